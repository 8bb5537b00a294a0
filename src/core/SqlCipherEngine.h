#pragma once

#include "DbEngine.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// Password-protected SQLite file (SQLCipher). The same keying is used by whoever creates the
// file and whoever opens it, so the page size and key settings live here only.
class SqlCipherEngine final : public DbEngine
{
public:
    enum class Mode { ReadWrite, Create };

    // Opens and keys the file, and proves the key with a first read; throws DbError.
    // busyTimeoutMs: how long a statement waits for a lock another connection holds before it
    // fails with DbError::Kind::Busy.
    SqlCipherEngine(const QString &path, const QString &password, Mode mode = Mode::ReadWrite,
                    int busyTimeoutMs = kBusyTimeoutMs);
    ~SqlCipherEngine() override;
    SqlCipherEngine(const SqlCipherEngine &) = delete;
    SqlCipherEngine &operator=(const SqlCipherEngine &) = delete;

    RecordSet query(const QString &sql, const QVariantList &params) override;
    void readEach(const QString &sql, const QVariantList &params, const DbRowCallback &onRow) override;
    std::int64_t execute(const QString &sql, const QVariantList &params) override;
    std::int64_t insert(const QString &sql, const QVariantList &params, const QString &keyColumn) override;
    void close() override;

    // Runs several statements without parameters (schema scripts).
    void executeScript(const QString &sql);

    sqlite3 *handle() const { return m_db; }

    static constexpr int kBusyTimeoutMs = 5000;

private:
    sqlite3_stmt *statement(const QString &sql);
    void bind(sqlite3_stmt *stmt, const QString &sql, const QVariantList &params);
    [[noreturn]] void fail(const QString &what, int rc) const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_cache;
};
