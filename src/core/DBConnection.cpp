/*
 * Wraps one database engine opened from a file location, checks the tables on open, and keeps the
 * file's device and inode. reopenIfReplaced uses them to notice when the file at the path has been
 * swapped and to reopen it. Every read and write goes through requireEngine, which throws when
 * nothing is open. readWhenFree and retryLoop repeat an attempt while the engine reports busy,
 * waiting on the program clock between tries up to a time limit. The request helpers insert, read
 * and delete Terminal_Requests rows by key.
 */
#include "DBConnection.h"

#include "Clock.h"
#include "DbError.h"
#include "SqlCipherEngine.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Built once and passed to the engine on every open.
const QString &DBConnection::databasePassword()
{
    static const QString password = QStringLiteral("q4jp6tcy1vu3mw7p");
    return password;
}

const QStringList &DBConnection::requiredTables()
{
    static const QStringList tables = {
        QStringLiteral("Systems_Info"),
        QStringLiteral("Sensors_Info"),
        QStringLiteral("Powermonitoring_Info"),
        QStringLiteral("Systems_Current_Condition"),
        QStringLiteral("Sensors_Current_Condition"),
        QStringLiteral("Powermonitoring_Current_Condition"),
        QStringLiteral("Systems_Faults"),
        QStringLiteral("Sensors_Events"),
        QStringLiteral("Powermonitoring_Events"),
        QStringLiteral("Records"),
        QStringLiteral("Events"),
        QStringLiteral("Terminal_Requests"),
    };
    return tables;
}

DBConnection::~DBConnection()
{
    close();
}

void DBConnection::open(const QString &location)
{
    // Closing first means a failed open leaves the connection closed rather than still on the
    // previous database.
    close();
    if (location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive))
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("networked databases are not supported by this build"));
    if (!QFileInfo(location).isFile())
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("%1: no such file").arg(location));

    auto engine = std::make_unique<SqlCipherEngine>(location, databasePassword(), SqlCipherEngine::Mode::ReadWrite,
                                                    kEngineBusyWaitMs);
    // Table names are compared without case, as SQLite treats them.
    const RecordSet tables = engine->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"), {});
    QStringList present;
    for (std::size_t r = 0; r < tables.rowCount(); ++r)
        present << tables.value(r, 0).toString();
    QStringList missing;
    for (const QString &t : requiredTables()) {
        if (!present.contains(t, Qt::CaseInsensitive))
            missing << t;
    }
    // All missing names go into one error; the new engine is then dropped with its unique_ptr
    // instead of being adopted.
    if (!missing.isEmpty())
        throw DbError(DbError::Kind::MissingTables, QStringLiteral("missing tables: %1").arg(missing.join(QStringLiteral(", "))));
    adopt(std::move(engine), location);
}

std::optional<DBConnection::FileIdentity> DBConnection::identityOf(const QString &path)
{
    struct stat st {};
    // No identity is given for a missing path or for anything that is not a regular file, such as
    // a folder.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void DBConnection::reopenIfReplaced()
{
    const QString location = m_location;
    if (location.isEmpty() || location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive))
        return;
    const std::optional<FileIdentity> now = identityOf(location);
    // A vanished file throws rather than leaving the old handle in use.
    if (!now)
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("%1: no such file").arg(location));
    // The same device and inode mean the same file is still at the path; a replaced file leads to
    // a full open, including the table check.
    if (isOpen() && m_openFile == now)
        return;
    open(location);
}

void DBConnection::adopt(std::unique_ptr<DbEngine> engine, const QString &location)
{
    close();
    m_engine = std::move(engine);
    m_location = location;
    // The file at the location now is the one the engine has open.
    m_openFile = identityOf(location);
}

void DBConnection::close()
{
    if (m_engine) {
        m_engine->close();
        m_engine.reset();
    }
}

DbEngine &DBConnection::requireEngine() const
{
    if (!m_engine)
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("the database is not open"));
    return *m_engine;
}

RecordSet DBConnection::read(const QString &sql, const QVariantList &params, const QStringList &sortColumns)
{
    RecordSet rs = requireEngine().query(sql, params);
    if (!sortColumns.isEmpty())
        rs.sort(sortColumns);
    return rs;
}

RecordSet DBConnection::readWhenFree(const QString &sql, const QVariantList &params, const QStringList &sortColumns,
                                     int maxWaitMs)
{
    return retryWhileBusy([&] { return read(sql, params, sortColumns); }, maxWaitMs);
}

void DBConnection::retryLoop(const std::function<void()> &attempt, int maxWaitMs)
{
    const std::int64_t start = Clock::current().monotonicMs();
    for (;;) {
        try {
            attempt();
            return;
        } catch (const DbError &e) {
            // Only Busy errors are retried. Any other kind is rethrown, and so is a Busy once
            // maxWaitMs has passed since the first attempt, measured on the monotonic clock. With
            // a limit of 0, the first Busy is rethrown.
            if (e.kind() != DbError::Kind::Busy || Clock::current().monotonicMs() - start >= maxWaitMs)
                throw;
        }
        // The wait keeps window events running, so the windows stay live between attempts.
        GeneralDelay(kBusyRetryIntervalMs);
    }
}

void DBConnection::readEach(const QString &sql, const QVariantList &params, const DbRowCallback &onRow)
{
    requireEngine().readEach(sql, params, onRow);
}

std::int64_t DBConnection::addRequest(const QString &serial, int requestType, const QString &attributes)
{
    // A new row starts not completed with reply 0; the engine gives back the new TrmReq_Id.
    return requireEngine().insert(
        QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, TrmReq_Requesttype, TrmReq_Attributes, "
                       "TrmReq_Requestcompleted, TrmReq_Requestreply) VALUES (?, ?, ?, 0, 0)"),
        {serial, requestType, attributes}, QStringLiteral("TrmReq_Id"));
}

DBConnection::RequestState DBConnection::readRequest(std::int64_t key)
{
    const RecordSet rs = requireEngine().query(
        QStringLiteral("SELECT TrmReq_Requestcompleted, TrmReq_Requestreply FROM Terminal_Requests WHERE TrmReq_Id=?"),
        {QVariant::fromValue<qlonglong>(key)});
    RequestState st;
    // A missing row gives exists false with the default fields.
    if (rs.isEmpty())
        return st;
    st.exists = true;
    // Any nonzero value counts as completed.
    st.completed = rs.value(0, 0).toInt64() != 0;
    // A reply beyond the range of the codes is no code the program knows.
    st.reply = rs.value(0, 1).toIntInRange().value_or(-1);
    return st;
}

void DBConnection::deleteRequest(std::int64_t key)
{
    requireEngine().execute(QStringLiteral("DELETE FROM Terminal_Requests WHERE TrmReq_Id=?"),
                            {QVariant::fromValue<qlonglong>(key)});
}
