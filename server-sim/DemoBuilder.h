#pragma once

#include "SimRandom.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>

class SqlCipherEngine;
struct sqlite3_stmt;

struct DemoOptions {
    std::uint64_t seed = 20070105;
    int systems = 0;             // > 0 (or points > 0): the uniform layout for benchmarks
    int points = 0;              // points per system in the uniform layout, 1 to 20
    int days = 7;                // history kept by every point that has records
    int intervalMinutes = 15;    // time between two records of a point
    std::int64_t recordsPoint = -1; // records of the first point of the first system, instead of the history

    bool uniformLayout() const { return systems > 0 || points > 0; }
};

// Fills an empty monitoring database with demo content around "now". The default layout shows
// every case the monitor knows (see the showcase in DemoBuilder.cpp); the uniform layout gives
// many alike systems and long histories for measuring.
class DemoBuilder
{
public:
    struct Summary {
        int systems = 0;
        int points = 0;
        std::int64_t records = 0;
        std::int64_t events = 0;
        std::int64_t messages = 0;
    };

    DemoBuilder(SqlCipherEngine &engine, const DemoOptions &options, std::int64_t nowSeconds);
    ~DemoBuilder();
    DemoBuilder(const DemoBuilder &) = delete;
    DemoBuilder &operator=(const DemoBuilder &) = delete;

    Summary build();

    struct Point {
        int number = 1;
        QString name;
        int type = 0;
        int used = 1;
        double minLimit = 0, maxLimit = 0;
        bool minUsed = false, maxUsed = false;
        double value = 0;
        bool notPowered = false;
        int outOfBounds = -1;  // -1: as the limits say
        bool history = true;
        int olderType = -1;    // the older half of the records carries this sensor type
    };
    struct Power {
        int number = 1;
        QString name;
        int used = 1;
        int condition = 0;
        int fault = 0;
    };
    struct Message {
        int point = 1;
        int eventType = 0;
        double value = 0;
        std::int64_t agoSeconds = 0; // < 0: the unit did not know the time
        int beforeCounter = 0;
        int recipients = 1;
    };
    struct PowerMessage {
        int condition = 0;
        std::int64_t agoSeconds = 0;
        int beforeCounter = 0;
        int recipients = 1;
    };
    struct Fault {
        int type = 0;
        QString info;
    };
    enum class EventLog { None, Kept, Unread };
    struct System {
        QString serial;
        int location = 1;
        QString name;
        QString model;
        QString softver;
        bool used = true;
        int online = 1;
        int alarm = 0;
        int relay = 0;
        bool clockKnown = true;
        EventLog eventLog = EventLog::Kept;
        bool newestEventDatedEarlier = false;
        QList<Point> points;
        QList<Power> powers;
        QList<Fault> faults;
        QList<Message> messages;
        QList<PowerMessage> powerMessages;
    };

    static QList<System> showcase();
    static QList<System> uniform(const DemoOptions &options);

private:
    struct Event {
        std::int64_t at;
        int source;
        int condition;
        int sensorType;
        double value;
    };

    void writeSystem(const System &s, bool firstSystem);
    void writePoint(const System &s, const Point &p, bool recordsOverride);
    std::int64_t writeRecords(const QString &serial, const Point &p, std::int64_t count);
    double recordValue(const Point &p, int type, std::int64_t at);
    void writeEventLog(const System &s);
    QList<Event> eventsOf(const System &s) const;
    void writeMessages(const System &s);
    QVariant timeAgo(std::int64_t agoSeconds) const;

    SqlCipherEngine &m_engine;
    DemoOptions m_options;
    std::int64_t m_now;
    SimRandom m_random;
    sqlite3_stmt *m_recordInsert = nullptr;
    Summary m_summary;
};
