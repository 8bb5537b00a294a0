/*
 * Shows the chosen point's records as a two-column table view whose selection is always made of
 * whole rows. RecordsTableModel builds each cell's text, colour and alignment on demand from
 * RecordsModel, which it only references, so that model must outlive it. beginShow and endShow
 * must bracket every change of that model's rows, because they reset the view. RecordsGrid
 * converts between grid rows counted from 1 and the view's model rows counted from 0. It also
 * keeps a double-click from collapsing a row selection when the button is released.
 */
#include "RecordsGrid.h"

#include "Colours.h"
#include "RecordsModel.h"
#include "RecordsTexts.h"

#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

RecordsTableModel::RecordsTableModel(const RecordsModel &records, QObject *parent)
    : QAbstractTableModel(parent), m_records(records)
{
}

int RecordsTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child level, which this flat table does not have.
    return parent.isValid() ? 0 : m_records.rowCount();
}

int RecordsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant RecordsTableModel::data(const QModelIndex &index, int role) const
{
    // Rows at or past the read model's count give an empty value, so an index held by the view
    // after the rows shrink never reaches the records array.
    if (!index.isValid() || index.row() >= m_records.rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? m_records.dateText(index.row()) : m_records.readingText(index.row());
    case Qt::ForegroundRole:
        // A row inside its limits takes the view's default text colour; a band value outside the
        // three listed falls through to the empty value after the switch.
        switch (m_records.band(index.row())) {
        case RecordBand::AboveMax: return Colours::darkRedText();
        case RecordBand::BelowMin: return Colours::blueText();
        case RecordBand::Inside: return {};
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant RecordsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? RecordsTexts::dateHeader() : RecordsTexts::readingHeader();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

RecordsGrid::RecordsGrid(QWidget *parent) : QTableView(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Every row is one line high: the view never measures a row (a million of them stay cheap).
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height is fixed at one line of the view's font plus 6 pixels, whatever the cell
    // contents.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void RecordsGrid::setCurrentGridRow(int row, bool atTop)
{
    // Grid row 1 is model row 0. Row 0 (the header) or a row past the last data row is ignored.
    if (!model() || row < 1 || row > model()->rowCount())
        return;
    const QModelIndex cell = model()->index(row - 1, 0);
    // ClearAndSelect with Rows replaces any earlier block, leaving only the whole of this row
    // selected.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(cell, atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void RecordsGrid::selectAllRows()
{
    if (!model() || model()->rowCount() == 0)
        return;
    const int last = model()->rowCount() - 1;
    // NoUpdate moves the current index to the first row without touching the selection; the next
    // call then replaces the selection with the full block of rows 0..last across both columns.
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model()->index(0, 0), model()->index(last, 1)),
                             QItemSelectionModel::ClearAndSelect);
}

RecordsGrid::Rows RecordsGrid::selectedRows() const
{
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    if (!current.isValid())
        return {};
    // Worked example: with grid rows 4 to 9 selected, a current row of 9 gives {9, 4}, a current
    // row of 4 gives {4, 9}, and a current row of 6 gives {4, 9}.
    const int row = current.row() + 1;
    // The selection is one block of rows. The current row is normally one of its ends; when it is
    // not (a keyboard select-all), the block itself is what was chosen.
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        const int top = range.top() + 1;
        const int bottom = range.bottom() + 1;
        if (row == top)
            return {row, bottom};
        if (row == bottom)
            return {row, top};
        if (row > top && row < bottom)
            return {top, bottom};
    }
    // A current row that lies in no selected range counts as that row alone.
    return {row, row};
}

void RecordsGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler runs first, and the flag is raised only for the left button.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_releasingDoubleClick = true;
        emit gridDoubleClicked();
    }
}

// Qt's double-click sequence ends with one more button release, and the flag covers exactly that
// release.
void RecordsGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs before the flag is lowered, because the selectionCommand it calls
    // during this release must still see the flag set.
    QTableView::mouseReleaseEvent(event);
    m_releasingDoubleClick = false;
}

QItemSelectionModel::SelectionFlags RecordsGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // Releasing the button of a double-click on a selected row would select that row alone again.
    if (m_releasingDoubleClick && event && event->type() == QEvent::MouseButtonRelease)
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}
