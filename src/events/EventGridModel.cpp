/*
 * Presents an EventLog as a flat two-column table for Qt views: column 0 holds the date text,
 * column 1 the description, and alarm rows are drawn in dark red. setLog swaps the whole log
 * inside a model reset, so views reread every row.
 */
#include "EventGridModel.h"

#include "Colours.h"

#include <QBrush>

QString EventGridModel::header(int column)
{
    return column == 0 ? QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ") : QStringLiteral("ΠΕΡΙΓΡΑΦΗ");
}

QString EventGridModel::widthText(int column)
{
    // Column 0 gets 41 leading blanks and column 1 gets 135 before the header word.
    return QString(column == 0 ? 41 : 135, QLatin1Char(' ')) + header(column);
}

void EventGridModel::setLog(EventLog log)
{
    beginResetModel();
    m_log = std::move(log);
    endResetModel();
}

int EventGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows, and no item has children.
    return parent.isValid() ? 0 : static_cast<int>(m_log.size());
}

int EventGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant EventGridModel::data(const QModelIndex &index, int role) const
{
    // Rows past the log's end give no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? m_log.dateText(row) : m_log.description(row);
    case Qt::ForegroundRole:
        if (m_log.isAlarm(row))
            return QBrush(Colours::darkRedText());
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant EventGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the two horizontal sections have headers; vertical headers stay empty.
    if (orientation != Qt::Horizontal || section < 0 || section > 1)
        return {};
    if (role == Qt::DisplayRole)
        return header(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}
