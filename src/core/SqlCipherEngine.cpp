/*
 * Opens an SQLCipher-keyed SQLite file, proves the key with a first read, and runs parameterised
 * SQL through prepared statements cached by their text. statement() prepares or reuses a statement
 * and bind() checks the value count and maps each QVariant to an SQLite type. query, execute,
 * insert and readEach then step it, and a StatementReset restores it however the call ends. query
 * copies every row into a RecordSet and turns text in date-typed columns into seconds; readEach
 * instead lends the live row to a callback. Every failure leaves as a DbError whose kind comes
 * from the SQLite result code.
 */
#include "SqlCipherEngine.h"

#include "DbError.h"
#include "NaiveDateTime.h"

// Makes sqlite3.h declare the codec functions, such as sqlite3_key, that SQLCipher supplies.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QFileInfo>
#include <vector>

namespace {
// Resets a statement however its scope ends, a throw in the middle of a fetch included: a statement
// left stepping keeps its read transaction open, so this connection would go on seeing an old
// snapshot and the Server's log could never be checkpointed.
class StatementReset
{
public:
    explicit StatementReset(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    // Resetting ends the statement's run so the next call can step it from the start. Clearing the
    // bindings sets every parameter back to NULL, so a value left by a bind that threw halfway
    // never reaches a later call.
    ~StatementReset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    // A copy would reset the same statement a second time from another scope.
    StatementReset(const StatementReset &) = delete;
    StatementReset &operator=(const StatementReset &) = delete;

private:
    sqlite3_stmt *m_stmt;
};

// The declared type is upper-cased and searched, so "datetime" and "TIMESTAMP" count as dates and
// "INTEGER" does not. A null declared type, as for an expression column, is never a date.
bool isDateDeclType(const char *decl)
{
    if (!decl)
        return false;
    const QByteArray d = QByteArray(decl).toUpper();
    return d.contains("DATE") || d.contains("TIME");
}
} // namespace

SqlCipherEngine::SqlCipherEngine(const QString &path, const QString &password, Mode mode, int busyTimeoutMs)
    : m_path(path)
{
    // CREATE is added only in Create mode, so ReadWrite on a missing file fails here with
    // CannotOpen. NOMUTEX leaves the connection unserialised by SQLite, so one engine must be used
    // by one thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
    // closed; a null handle means no memory could be had.
    if (rc != SQLITE_OK) {
        const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("%1: %2").arg(path, msg));
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    const QByteArray key = password.toUtf8();
    // The key must be given before any page is read; its bytes are the UTF-8 form of the password.
    sqlite3_key(m_db, key.constData(), static_cast<int>(key.size()));
    try {
        // A smaller cipher page than the default halves the decryption cost of long reads.
        executeScript(QStringLiteral("PRAGMA cipher_page_size = 4096;"));
        // A wrong key or a file that is no database shows only at the first read.
        query(QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
        // WAL is stored in the file itself, so only a new file needs it set, and later opens keep
        // it.
        if (mode == Mode::Create)
            executeScript(QStringLiteral("PRAGMA journal_mode = WAL;"));
    } catch (const DbError &) {
        // A constructor that throws never runs its destructor, so the connection and any statement
        // cached by the probe query are released here.
        close();
        throw;
    }
}

SqlCipherEngine::~SqlCipherEngine()
{
    close();
}

// Cached statements are finalized first, because sqlite3_close refuses with SQLITE_BUSY while
// prepared statements remain. A second call finds an empty cache and a null handle and does
// nothing.
void SqlCipherEngine::close()
{
    for (sqlite3_stmt *s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

void SqlCipherEngine::fail(const QString &what, int rc) const
{
    const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("connection closed");
    DbError::Kind kind = DbError::Kind::Statement;
    // Sorting the code lets callers tell a lock worth retrying (Busy) from a file that is not this
    // database (NotADatabase).
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        kind = DbError::Kind::NotADatabase;
    else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        kind = DbError::Kind::Busy;
    else if (rc == SQLITE_CANTOPEN || rc == SQLITE_IOERR)
        kind = DbError::Kind::CannotOpen;
    throw DbError(kind, QStringLiteral("%1: %2 (%3)").arg(what, msg).arg(rc));
}

sqlite3_stmt *SqlCipherEngine::statement(const QString &sql)
{
    if (!m_db)
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("the database is closed"));
    // The cache key is the exact SQL text, so two texts that differ only in spacing get separate
    // statements, each kept until close().
    sqlite3_stmt *stmt = m_cache.value(sql, nullptr);
    if (!stmt) {
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
        // fail() throws before the insert, so a statement that failed to prepare never enters the
        // cache.
        if (rc != SQLITE_OK)
            fail(sql, rc);
        m_cache.insert(sql, stmt);
    }
    return stmt;
}

void SqlCipherEngine::bind(sqlite3_stmt *stmt, const QString &sql, const QVariantList &params)
{
    // The count must match exactly: "WHERE a = ? AND b = ?" with one value throws "...: 1 values
    // for 2 parameters".
    if (params.size() != sqlite3_bind_parameter_count(stmt))
        throw DbError(DbError::Kind::Statement, QStringLiteral("%1: %2 values for %3 parameters")
                                                    .arg(sql).arg(params.size()).arg(sqlite3_bind_parameter_count(stmt)));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        const int idx = i + 1;
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt, idx);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // Bool and every integer type are bound as 64-bit integers.
            rc = sqlite3_bind_int64(stmt, idx, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, idx, v.toDouble());
            break;
        case QMetaType::QDateTime: {
            const QByteArray t = NaiveDateTime::toStorageText(v.toDateTime()).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t ends with
            // this block.
            rc = sqlite3_bind_text(stmt, idx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A null QString is excluded on purpose: it goes on to bind as empty text, not as
            // NULL.
            if (v.isNull() && v.typeId() != QMetaType::QString) {
                rc = sqlite3_bind_null(stmt, idx);
                break;
            }
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, idx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(sql, rc);
    }
}

RecordSet SqlCipherEngine::query(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = statement(sql);
    // The reset guard is declared before bind, so a bind that throws still leaves the statement
    // reset.
    const StatementReset reset(stmt);
    bind(stmt, sql, params);
    const int n = sqlite3_column_count(stmt);
    QStringList names;
    std::vector<bool> dateColumn(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
        // The declared types are read once per call, not once per row.
        dateColumn[static_cast<std::size_t>(i)] = isDateDeclType(sqlite3_column_decltype(stmt, i));
    }
    RecordSet rs(names);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            // One column fetch per cell; the value accessors below need no further locking.
            sqlite3_value *v = sqlite3_column_value(stmt, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                rs.appendInteger(i, sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                rs.appendReal(i, sqlite3_value_double(v));
                break;
            case SQLITE_NULL:
                rs.appendNull(i);
                break;
            // Both TEXT and BLOB values arrive here, read through sqlite3_value_text. Its length
            // is taken afterwards, so it is the byte count of that UTF-8 form.
            default: {
                const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
                const int len = sqlite3_value_bytes(v);
                std::int64_t secs = 0;
                // A value becomes a date only in a date-typed column and only when it parses;
                // anything else is kept as text.
                if (dateColumn[static_cast<std::size_t>(i)] && NaiveDateTime::parse(t, len, secs))
                    rs.appendDateTime(i, secs);
                else
                    rs.appendText(i, t, static_cast<std::size_t>(len));
                break;
            }
            }
        }
        rs.finishRow();
    }
    // Any other code ends the fetch with a throw, and the rows gathered so far are dropped with
    // the RecordSet.
    if (rc != SQLITE_DONE)
        fail(sql, rc);
    rs.finishFetch();
    return rs;
}

std::int64_t SqlCipherEngine::execute(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = statement(sql);
    const StatementReset reset(stmt);
    bind(stmt, sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(sql, rc);
    // sqlite3_changes counts the rows changed by the latest INSERT, UPDATE or DELETE on this
    // connection. After a SELECT it still reports that earlier count.
    return sqlite3_changes(m_db);
}

// The key column is ignored; the result is the connection's last inserted rowid, which comes from
// an earlier insert if this statement inserted no row.
std::int64_t SqlCipherEngine::insert(const QString &sql, const QVariantList &params, const QString &)
{
    execute(sql, params);
    return sqlite3_last_insert_rowid(m_db);
}

void SqlCipherEngine::executeScript(const QString &sql)
{
    if (!m_db)
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("the database is closed"));
    char *err = nullptr;
    // sqlite3_exec runs the statements in turn without the cache and stops at the first failure;
    // the statements before it stay applied.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        // Only NOTADB and BUSY get their own kinds; every other code, corruption included, is
        // reported as Statement.
        DbError::Kind kind = rc == SQLITE_NOTADB ? DbError::Kind::NotADatabase
                             : rc == SQLITE_BUSY ? DbError::Kind::Busy
                                                 : DbError::Kind::Statement;
        throw DbError(kind, QStringLiteral("%1 (%2)").arg(msg).arg(rc));
    }
}

namespace {

// The current row of a stepped statement, read column by column without copying.
class StatementRow final : public DbRow
{
public:
    // Valid only while its statement rests on a row, that is, inside a readEach callback.
    explicit StatementRow(sqlite3_stmt *stmt) : m_stmt(stmt) {}

    bool isNull(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    std::int64_t integer(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const override { return sqlite3_column_double(m_stmt, column); }
    // A NULL column gives a null pointer, which becomes an empty view.
    std::string_view text(int column) const override
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return t ? std::string_view(t, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
    }
    // Unlike query, this does not consult the declared type: any TEXT value that parses counts as
    // a date.
    bool dateTime(int column, std::int64_t &secondsOut) const override
    {
        if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT)
            return false;
        const std::string_view t = text(column);
        return NaiveDateTime::parse(t.data(), static_cast<int>(t.size()), secondsOut);
    }

private:
    sqlite3_stmt *m_stmt;
};

} // namespace

// The callback gets the same row object for every row. Text views taken from it change at the next
// step, so anything kept must be copied. An exception from onRow leaves here with the statement
// still reset.
void SqlCipherEngine::readEach(const QString &sql, const QVariantList &params, const DbRowCallback &onRow)
{
    sqlite3_stmt *stmt = statement(sql);
    const StatementReset reset(stmt);
    bind(stmt, sql, params);
    const StatementRow row(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        onRow(row);
    if (rc != SQLITE_DONE)
        fail(sql, rc);
}
