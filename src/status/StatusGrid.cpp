/*
 * Builds and keeps the main window's status grids: the constructor fixes fonts, header items and
 * the width of each state column, then showRows overwrites the data rows in place, touching only
 * cells whose text or row colour changed. Each row's label width is cached so fitRowHeight can
 * grow a row by whole lines when its label wraps. fitLabelColumn runs on every resize, gives
 * column 0 the width left over and refits every row. The accessors number rows as they are shown,
 * with the header at row 0, so callers read the header and data alike.
 */
#include "StatusGrid.h"

#include "Colours.h"
#include "WindowLook.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace {
// Room above and below the text of a row, and beside the widest text of a column.
constexpr int kRowPadding = 6;
constexpr int kColumnPadding = 10;

// The table and its header both get this font, so the widths measured in the constructor match
// what is drawn.
QFont gridFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}
} // namespace

StatusGrid::StatusGrid(const QStringList &headers, const QStringList &widestTexts, QWidget *parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent)
{
    setFont(gridFont());
    horizontalHeader()->setFont(gridFont());
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAlternatingRowColors(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // A row whose label fits is one line of this font plus padding; fitRowHeight falls back to
    // this height.
    verticalHeader()->setDefaultSectionSize(lineHeight() + kRowPadding);
    setStyleSheet(GridHeaderStyleSheet());

    const QFontMetrics fm(font());
    // The focus-frame margin plus one pixel on each side, plus padding; labelWidth takes the same
    // cell margins off to find the room for text.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + kColumnPadding;
    for (int c = 0; c < headers.size(); ++c) {
        auto *item = new QTableWidgetItem(headers[c]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setForeground(Colours::blueText());
        item->setBackground(Colours::headerBackground());
        setHorizontalHeaderItem(c, item);
        int width = fm.horizontalAdvance(headers[c]);
        // Column 0 is sized by its header alone, while each state column must also fit the widest
        // text it may show: a 40 px header with a 70 px widest text gives 70 plus the margin.
        if (c > 0) {
            for (const QString &t : widestTexts)
                width = std::max(width, fm.horizontalAdvance(t));
        }
        setColumnWidth(c, width + margin);
    }
    // Column 0's first width is the floor that fitLabelColumn never goes below.
    m_minLabelColumn = columnWidth(0);

    // A double-click on the header raises the same signal as one on the table body.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { emit gridDoubleClicked(); });
}

QString StatusGrid::text(int row, int column) const
{
    // Row 0 reads the header item and row r > 0 reads table row r − 1; a missing item gives an
    // empty value.
    const QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return it ? it->text() : QString();
}

QColor StatusGrid::background(int row, int column) const
{
    const QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return it ? it->background().color() : QColor();
}

QColor StatusGrid::foreground(int row, int column) const
{
    const QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return it ? it->foreground().color() : QColor();
}

Qt::Alignment StatusGrid::alignment(int row, int column) const
{
    const QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return it ? Qt::Alignment(it->textAlignment()) : Qt::Alignment();
}

int StatusGrid::gridRowHeight(int row) const
{
    // Uses the same mapping as the accessors: row 0 is the header's height, and row r is table row
    // r − 1.
    return row == 0 ? horizontalHeader()->height() : rowHeight(row - 1);
}

int StatusGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int StatusGrid::lineHeight() const
{
    return QFontMetrics(font()).lineSpacing();
}

int StatusGrid::labelWidth() const
{
    // The cell keeps a margin on each side and gives one pixel to the grid line.
    return columnWidth(0) - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) - 1;
}

void StatusGrid::addRows(int count)
{
    const int first = rowCount();
    // The caches grow with the table, so index r always matches table row r.
    setRowCount(first + count);
    m_labelWidths.resize(first + count);
    m_colours.resize(first + count);
    for (int r = first; r < first + count; ++r) {
        m_labelWidths[r] = 0;
        m_colours[r] = 0; // no colour yet: the first write always paints
        for (int c = 0; c < columnCount(); ++c) {
            auto *it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsEnabled);
            it->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // New rows take the grid's current stale colour, so rows added while the data is stale
            // are greyed too.
            it->setForeground(m_stale ? Colours::staleText() : QColor(Qt::black));
            setItem(r, c, it);
        }
    }
}

void StatusGrid::showRows(const QList<StatusRow> &rows)
{
    const int n = static_cast<int>(rows.size());
    // Rows are added before the writes, so item(r, c) exists for every incoming row.
    if (n > rowCount())
        addRows(n - rowCount());
    const QFontMetrics fm(font());
    for (int r = 0; r < n; ++r) {
        const StatusRow &src = rows[r];
        bool labelChanged = false;
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *it = item(r, c);
            // A source row with fewer cells than columns blanks the columns it lacks.
            const QString t = c < src.cells.size() ? src.cells[c] : QString();
            // Unchanged text is skipped, so a repeated refresh repaints nothing, and a label is
            // measured again only when it changes.
            if (it->text() == t)
                continue;
            it->setText(t);
            if (c == 0) {
                m_labelWidths[r] = fm.horizontalAdvance(t);
                labelChanged = true;
            }
        }
        // The whole row shares one background, compared as rgba, so a change in alpha also
        // repaints.
        if (m_colours[r] != src.background.rgba()) {
            m_colours[r] = src.background.rgba();
            for (int c = 0; c < columnCount(); ++c)
                item(r, c)->setBackground(src.background);
        }
        // The height is refitted here only for a new label; a change of column width refits every
        // row through fitLabelColumn.
        if (labelChanged)
            fitRowHeight(r);
    }
    // Extra rows are dropped only after the writes, and the caches shrink with them.
    if (n < rowCount()) {
        setRowCount(n);
        m_labelWidths.resize(n);
        m_colours.resize(n);
    }
}

void StatusGrid::setStale(bool stale)
{
    // When the state is unchanged, nothing is repainted.
    if (stale == m_stale)
        return;
    m_stale = stale;
    const QColor colour = stale ? Colours::staleText() : QColor(Qt::black);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            item(r, c)->setForeground(colour);
    }
}

// A label wider than its column takes as many lines as the width ratio says, or more when
// breaking at words needs them, so that no label is cut.
void StatusGrid::fitRowHeight(int tableRow)
{
    const int w = m_labelWidths[tableRow];
    const int c = labelWidth();
    int height = defaultRowHeight();
    if (c > 0 && w > c) {
        // The width ratio is rounded up: a 250 px label in 100 px of room needs 3 lines.
        int lines = w / c + (w % c ? 1 : 0);
        // Measuring the real wrap catches words that push the text past the ratio; wrapping
        // anywhere lets one long word break too.
        const QRect wrapped = QFontMetrics(font()).boundingRect(
            QRect(0, 0, c, INT_MAX / 2), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextWrapAnywhere,
            item(tableRow, 0)->text());
        // The wrapped height is divided by the line height, rounded up: 40 px of text in 15 px
        // lines is 3 lines.
        lines = std::max(lines, (wrapped.height() + lineHeight() - 1) / lineHeight());
        // For example, 3 lines of 15 px plus 6 px of padding give 51 px.
        height = lines * lineHeight() + kRowPadding;
    }
    // The height is set only when it differs, which spares a relayout on every refresh.
    if (rowHeight(tableRow) != height)
        setRowHeight(tableRow, height);
}

// Column 0 takes whatever width the other columns leave, never less than its header needs.
// The vertical scroll bar's room is always kept so that its coming and going moves nothing.
void StatusGrid::fitLabelColumn()
{
    int others = 0;
    for (int c = 1; c < columnCount(); ++c)
        others += columnWidth(c);
    // The room is the contents width, less a scroll bar's width whether the bar is shown or not,
    // less the other columns: 600 − 17 − 300 = 283.
    const int room = contentsRect().width() - verticalScrollBar()->sizeHint().width() - others;
    const int width = std::max(m_minLabelColumn, room);
    // Returns early when column 0 keeps its width, so a resize that changes nothing refits no
    // rows.
    if (width == columnWidth(0))
        return;
    setColumnWidth(0, width);
    for (int r = 0; r < rowCount(); ++r)
        fitRowHeight(r);
}

void StatusGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // Column 0 and every row height are fitted again after each resize.
    fitLabelColumn();
}

void StatusGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handling runs first; a double-click anywhere on the table body then raises
    // gridDoubleClicked.
    QTableWidget::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}
