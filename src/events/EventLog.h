#pragma once

#include "EventTexts.h"
#include "RecordSet.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <cstdint>

class DBConnection;

// One line of the event log window's source list: a point of a system, or its power inputs.
struct EventSourceEntry {
    QString serial;
    int source = 0; // 1 to 20 a point, 21 the power inputs
    QString line;   // "[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ", "ΣΥΣΤΗΜΑ [7] | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ"

    bool operator==(const EventSourceEntry &) const = default;
};

// Systems in use with a non-empty event memory by location number; for each, the points 1 to 20 and then
// the power inputs, each only when Events holds a row of it. A point with events but no
// Sensors_Info row is offered by its number, like an unnamed one. Throws DbError.
QList<EventSourceEntry> ReadEventSources(DBConnection &db);

// The names of a system's power inputs from Powermonitoring_Info. Throws DbError.
PowerNames ReadPowerNames(DBConnection &db, const QString &serial);

// One event as shown and printed: the date column, the description, and the text colour
// (dark red for alarms, invalid for the default colour).
struct EventRow {
    QString date;
    QString description;
    QColor colour;

    bool operator==(const EventRow &) const = default;
};

// The events of one source, newest first (highest Event_SystemEventSN first, whatever the dates
// say). Rows are kept as fetched and turned into text only when asked for, so a log of any size
// costs little more than its read.
class EventLog
{
public:
    EventLog() = default;

    // Reads the log of a source (and, for the power inputs, the names of the networks).
    // Throws DbError.
    static EventLog read(DBConnection &db, const QString &serial, int source,
                         const QLocale &locale = QLocale::system());

    int source() const { return m_source; }
    const PowerNames &powerNames() const { return m_names; }
    std::size_t size() const { return m_rows.rowCount(); }
    bool isEmpty() const { return size() == 0; }

    // Row 0 is the newest event.
    EventRow row(std::size_t i) const;
    QString dateText(std::size_t i) const;
    QString description(std::size_t i) const;
    bool isAlarm(std::size_t i) const;
    QDateTime moment(std::size_t i) const; // invalid when the event has none
    std::int64_t sequenceNumber(std::size_t i) const;

    // Equal for two rows whose descriptions are equal, so that a caller can measure or lay out
    // each distinct description once.
    std::uint64_t descriptionKey(std::size_t i) const;

private:
    std::size_t physical(std::size_t i) const { return m_rows.rowCount() - 1 - i; }
    int condition(std::size_t p) const;
    int sensorType(std::size_t p) const;
    double value(std::size_t p) const;

    RecordSet m_rows; // ascending Event_SystemEventSN
    int m_source = 0;
    PowerNames m_names;
    QLocale m_locale;
};
