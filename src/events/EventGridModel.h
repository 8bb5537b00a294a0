#pragma once

#include "EventLog.h"

#include <QAbstractTableModel>

// The event log grid's two columns over an EventLog: each cell's text is made when it is painted,
// so a log of a hundred thousand events costs no more than the rows on screen.
class EventGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // "ΗΜΕΡΟΜΗΝΙΑ" and "ΠΕΡΙΓΡΑΦΗ", shown centred over their columns.
    static QString header(int column);
    // The header after the blanks that give each column its width (41 and 135): each column is as
    // wide as this text. The blanks only size the column; shown, they would push the word against
    // the column's right edge.
    static QString widthText(int column);

    void setLog(EventLog log);
    void clear() { setLog(EventLog()); }
    const EventLog &log() const { return m_log; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    EventLog m_log;
};
