#pragma once

#include "SqlCipherEngine.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

// A real protected database file with the Server's schema, in a temporary folder, and a few
// writers that fill it the way the Server does. Tests read it through DBConnection.
class FixtureDb
{
public:
    FixtureDb();
    ~FixtureDb();

    QString path() const { return m_path; }
    SqlCipherEngine &engine() { return *m_engine; }
    void exec(const QString &sql, const QVariantList &params = {});
    // Closes the fixture's own connection (for tests that take the file away).
    void closeWriter();
    // Rebuilds a table with the same columns and declared types but no constraints (no key, no
    // NOT NULL, no defaults), keeping its rows: the Server's own files are not always as strict.
    void dropConstraints(const QString &table);
    // Switches the file to a rollback journal, where a writer's lock keeps readers out too.
    // Call while the fixture's connection is the only one open.
    void useRollbackJournal();

    struct System {
        QString serial;
        int location = 1;
        QString name;
        int online = 1;
        bool used = true;
        QString softver = QStringLiteral("1.22");
        QString model = QStringLiteral("DL-100");
        int alarmCondition = 0;
        int relay = 0;
        QDateTime rtc = QDateTime(QDate(2007, 1, 5), QTime(14, 7), Qt::UTC); // invalid: Null
        bool withCondition = true;
    };
    struct Sensor {
        QString serial;
        int number = 1;
        QString name;
        int type = 0;
        int used = 1;
        double minLimit = 0, maxLimit = 0;
        bool minUsed = false, maxUsed = false;
        double value = 0;
        int outOfBounds = 0;
        bool notPowered = false;
        bool withCondition = true;
        // The unit's record memory counters; either one above 0 means the point has records.
        qint64 recordBytes = 0;
        qint64 recordLastPage = 0;
    };
    struct Power {
        QString serial;
        int number = 1;
        QString name;
        int used = 1;
        int condition = 0;
        int fault = 0;
        bool withCondition = true;
    };

    void addSystem(const System &s);
    void addSensor(const Sensor &s);
    void addPower(const Power &p);
    void addFault(const QString &serial, int type, const QString &info);

    // --- event log and messages (FixtureDbEvents.cpp) ---
    struct Event {
        QString serial;
        qint64 sn = 1;  // Event_SystemEventSN
        int source = 1; // 1 to 20 a point, 21 the power inputs
        QDateTime at = QDateTime(QDate(2007, 3, 5), QTime(14, 7), Qt::UTC); // invalid: Null
        int condition = 0;
        int sensorType = 0;
        double value = 0;
    };
    struct SensorMessage {
        QString serial;
        int point = 1;
        qint64 number = 1; // SeE_Eventnumber
        int eventType = 0;
        double value = 0;
        QDateTime at; // invalid: Null (the age is then beforeCounter)
        int recipients = 1; // not 0: new; 0: archived
        qint64 beforeCounter = 0;
    };
    struct PowerMessage {
        QString serial;
        qint64 number = 1; // PmE_Eventnumber
        int condition = 0;
        QDateTime at;
        int recipients = 1;
        qint64 beforeCounter = 0;
    };
    void addEvent(const Event &e);
    // The unit's event memory counters; a system offers its event log only when one is above 0.
    void setEventMemory(const QString &serial, qint64 pageBytesWritten, qint64 lastPageSn = 0);
    void addSensorMessage(const SensorMessage &m);
    void addPowerMessage(const PowerMessage &m);
    void addRecord(const QString &serial, int sensor, const QDateTime &at, double value, int type, qint64 sn);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<SqlCipherEngine> m_engine;
};
