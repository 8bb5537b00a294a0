#pragma once

#include <QAbstractTableModel>
#include <QTableView>

class RecordsModel;

// The records of the chosen point as table rows. Nothing is stored per row: a cell's text and
// colour are made from its RecordPoint when the view paints it.
class RecordsTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsTableModel(const RecordsModel &records, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Around every change of the read model's rows.
    void beginShow() { beginResetModel(); }
    void endShow() { endResetModel(); }

private:
    const RecordsModel &m_records;
};

// MSFlexGrid1: one header row ("ΗΜΕΡΟΜΗΝΙΑ", "ΕΝΔΕΙΞΗ") and two columns. Grid rows are counted as
// the header row 0 and data rows from 1; the view's model rows are data rows less one.
class RecordsGrid final : public QTableView
{
    Q_OBJECT

public:
    explicit RecordsGrid(QWidget *parent = nullptr);

    // Current cell on (row, column 0) alone, scrolled into view; `atTop` puts the row first.
    void setCurrentGridRow(int row, bool atTop);
    // Every data row over both columns, the current cell on row 1.
    void selectAllRows();
    // The selected rows as grid rows: `row` is the current row and `rowSel` the other end of the
    // selection (equal when one row is selected); both 0 when the grid has no data rows.
    struct Rows {
        int row = 0;
        int rowSel = 0;
    };
    Rows selectedRows() const;

signals:
    void gridDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;

private:
    bool m_releasingDoubleClick = false;
};
