#pragma once

#include "MainStatusModel.h"

#include <QTableWidget>
#include <QVector>

// A status grid of the main window: one header row, no header column, rows overwritten in place.
//
// Rows are numbered as the grid shows them: row 0 is the header, data rows start at 1.
// Column 0 takes the width the window gives beyond the other columns; a label wider than it
// wraps and its row grows by whole lines.
class StatusGrid : public QTableWidget
{
    Q_OBJECT

public:
    // widestTexts: texts the state columns must show unclipped besides their header.
    StatusGrid(const QStringList &headers, const QStringList &widestTexts, QWidget *parent = nullptr);

    int rows() const { return rowCount() + 1; }
    QString text(int row, int column) const;
    QColor background(int row, int column) const;
    QColor foreground(int row, int column) const;
    Qt::Alignment alignment(int row, int column) const;
    int gridRowHeight(int row) const;
    int defaultRowHeight() const;
    int lineHeight() const;
    // Width available to the text of column 0 (the column less its cell margins).
    int labelWidth() const;

    // Writes the rows over the ones shown, adds rows as needed and trims the rest.
    void showRows(const QList<StatusRow> &rows);
    // Greys the text of every data row (what is shown is no longer current), or gives it back.
    void setStale(bool stale);

signals:
    void gridDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addRows(int count);
    void fitLabelColumn();
    void fitRowHeight(int tableRow);

    QVector<int> m_labelWidths; // width of each row's label in the grid's font
    QVector<QRgb> m_colours;
    int m_minLabelColumn = 0;
    bool m_stale = false;
};
