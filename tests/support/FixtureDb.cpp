/*
 * Builds a protected database file with the schema SchemaFile creates, in a temporary folder, and
 * keeps one engine connection open on it for every writer's SQL. The add methods turn the fixture
 * structs into INSERTs on the Info tables, plus a Current_Condition row unless withCondition is
 * false. dropConstraints and useRollbackJournal reshape the file for particular tests. closeWriter
 * drops the connection, so every other method must be called before it.
 */
#include "FixtureDb.h"

#include "DBConnection.h"
#include "SchemaFile.h"

namespace {
// An invalid time is bound as a null QVariant, so the column stores NULL.
QVariant nullableTime(const QDateTime &t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}
} // namespace

// m_path can use m_dir here because m_dir is declared first and so is constructed first.
FixtureDb::FixtureDb() : m_path(m_dir.filePath(QStringLiteral("svdb.db")))
{
    SchemaFile::createDatabase(m_path);
    // Opened with DBConnection's password, the same one the code under test reads with.
    m_engine = std::make_unique<SqlCipherEngine>(m_path, DBConnection::databasePassword());
}

// Members are destroyed in reverse order, so the engine closes before the temporary folder and its
// file are removed.
FixtureDb::~FixtureDb() = default;

void FixtureDb::closeWriter()
{
    m_engine.reset();
}

void FixtureDb::dropConstraints(const QString &table)
{
    // Table names come from the tests themselves; identifiers cannot be bound.
    const RecordSet info = m_engine->query(QStringLiteral("PRAGMA table_info(%1)").arg(table), {});
    // Each column becomes "name type" for the new table and plain "name" for the copy; a column
    // with no declared type gets its name and a trailing space.
    QStringList columns, names;
    for (std::size_t r = 0; r < info.rowCount(); ++r) {
        const QString name = info.value(r, info.columnIndex(QStringLiteral("name"))).toString();
        names << name;
        columns << name + QLatin1Char(' ') + info.value(r, info.columnIndex(QStringLiteral("type"))).toString();
    }
    // For a table T with columns a INTEGER and b TEXT, this creates T_loose (a INTEGER, b TEXT),
    // copies a, b from T, drops T and renames T_loose to T, all between BEGIN and COMMIT.
    m_engine->executeScript(QStringLiteral("BEGIN; CREATE TABLE %1_loose (%2); INSERT INTO %1_loose SELECT %3 FROM %1; "
                                           "DROP TABLE %1; ALTER TABLE %1_loose RENAME TO %1; COMMIT;")
                                .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
}

void FixtureDb::useRollbackJournal()
{
    m_engine->executeScript(QStringLiteral("PRAGMA journal_mode=DELETE;"));
}

void FixtureDb::exec(const QString &sql, const QVariantList &params)
{
    m_engine->execute(sql, params);
}

void FixtureDb::addSystem(const System &s)
{
    // used is stored as -1 for true and 0 for false, the same encoding the limit-used and
    // notPowered flags get below.
    exec(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Model, "
                        "SyI_Softver, SyI_Used, SyI_Online) VALUES (?,?,?,?,?,?,?)"),
         {s.serial, s.location, s.name, s.model, s.softver, s.used ? -1 : 0, s.online});
    // Without a condition row, the system appears in Systems_Info only.
    if (s.withCondition)
        exec(QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, SyCC_Alarmcondition, "
                            "SyCC_RelayBcondition, SyCC_Rtc) VALUES (?,?,?,?)"),
             {s.serial, s.alarmCondition, s.relay, nullableTime(s.rtc)});
}

void FixtureDb::addSensor(const Sensor &s)
{
    exec(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensorname, SeI_Sensortype, "
                        "SeI_Used, SeI_Minlimit, SeI_Maxlimit, SeI_Minlimitused, SeI_Maxlimitused, "
                        "SeI_RecordsTable_Pagebyteswritten, SeI_RecordsTable_Lastpagesn) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
         {s.serial, s.number, s.name, s.type, s.used, s.minLimit, s.maxLimit, s.minUsed ? -1 : 0, s.maxUsed ? -1 : 0,
          s.recordBytes, s.recordLastPage});
    if (s.withCondition)
        exec(QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, SeCC_Sensornumber, "
                            "SeCC_Currvalue, SeCC_Outofbounds, SeCC_Notpowered) VALUES (?,?,?,?,?)"),
             {s.serial, s.number, s.value, s.outOfBounds, s.notPowered ? -1 : 0});
}

void FixtureDb::addPower(const Power &p)
{
    exec(QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, PmI_Used) "
                        "VALUES (?,?,?,?)"),
         {p.serial, p.number, p.name, p.used});
    if (p.withCondition)
        exec(QStringLiteral("INSERT INTO Powermonitoring_Current_Condition (PmCC_SyI_Serialnumber, PmCC_Powernumber, "
                            "PmCC_Powercondition, PmCC_Powerfault) VALUES (?,?,?,?)"),
             {p.serial, p.number, p.condition, p.fault});
}

void FixtureDb::addFault(const QString &serial, int type, const QString &info)
{
    exec(QStringLiteral("INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo) VALUES (?,?,?)"),
         {serial, type, info});
}

void FixtureDb::addRecord(const QString &serial, int sensor, const QDateTime &at, double value, int type, qint64 sn)
{
    exec(QStringLiteral("INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, "
                        "Rec_Sensortype, Rec_SensRecSN) VALUES (?,?,?,?,?,?)"),
         {serial, sensor, at, value, type, sn});
}
