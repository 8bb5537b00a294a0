#pragma once

#include "DbEngine.h"
#include "RecordSet.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// The one connection of the program, shared by every window for the program's life.
//
// Two access profiles:
//  - read(): a fully fetched, read-only result set, optionally sorted on the client by a list of columns;
//  - the request profile on Terminal_Requests: add a row, re-read it by its key, delete it.
//
// A lock held by another program (the Server writing, a copy being taken) is waited for only
// briefly by the engine itself, so the window thread is never held for long; callers that must
// get through retry with retryWhileBusy(), which keeps the windows live between tries.
class DBConnection
{
public:
    // The engine's own wait for a lock before a statement fails with DbError::Kind::Busy.
    static constexpr int kEngineBusyWaitMs = 200;
    // retryWhileBusy(): the wait between two tries (the program's half-second wait) and the
    // default bound on the whole wait.
    static constexpr int kBusyRetryIntervalMs = 500;
    static constexpr int kBusyRetryLimitMs = 5000;

    // The fixed password that protects the Server's database file.
    static const QString &databasePassword();
    // The tables the monitor reads; a file without them is not the monitoring database.
    static const QStringList &requiredTables();

    DBConnection() = default;
    ~DBConnection();
    DBConnection(const DBConnection &) = delete;
    DBConnection &operator=(const DBConnection &) = delete;

    // Opens the database at a location (a file path). Throws DbError when the file cannot be
    // opened, is not a database, has another password, or lacks the monitoring tables.
    void open(const QString &location);
    void close();
    bool isOpen() const { return m_engine != nullptr; }
    QString location() const { return m_location; }

    // A file that was renamed, deleted or replaced stays readable through the handle already open,
    // so a window would go on showing a database nobody writes any more. Throws DbError when no
    // file is at the location; when another file is there than the one open (or the connection was
    // closed by a failed attempt), opens the connection on it. Does nothing for a location that is
    // no file path.
    void reopenIfReplaced();

    // Read profile. Throws DbError.
    RecordSet read(const QString &sql, const QVariantList &params = {}, const QStringList &sortColumns = {});
    // The same, retried while the database is busy (see retryWhileBusy).
    RecordSet readWhenFree(const QString &sql, const QVariantList &params = {}, const QStringList &sortColumns = {},
                           int maxWaitMs = kBusyRetryLimitMs);

    // Runs work and returns its result; while work fails with DbError::Kind::Busy it waits
    // GeneralDelay(kBusyRetryIntervalMs) (window events keep running meanwhile) and runs it again,
    // until maxWaitMs have passed on the program's clock; then the last Busy error is thrown.
    // Any other failure is thrown at once. Work must be safe to run again after a Busy failure
    // (a single statement is: a busy statement has changed nothing).
    template <typename Work>
    static auto retryWhileBusy(Work &&work, int maxWaitMs = kBusyRetryLimitMs) -> std::invoke_result_t<Work &>
    {
        using Result = std::invoke_result_t<Work &>;
        if constexpr (std::is_void_v<Result>) {
            retryLoop([&] { work(); }, maxWaitMs);
        } else {
            std::optional<Result> result;
            retryLoop([&] { result.emplace(work()); }, maxWaitMs);
            return std::move(*result);
        }
    }

    // Streamed read: each row goes to onRow as it is stepped, in the statement's own order (ORDER
    // BY), and nothing is kept. For long lists that build their own rows. Throws DbError.
    void readEach(const QString &sql, const QVariantList &params, const DbRowCallback &onRow);

    // Request profile. Throws DbError.
    struct RequestState {
        bool exists = false;
        bool completed = false;
        int reply = 0;
    };
    std::int64_t addRequest(const QString &serial, int requestType, const QString &attributes);
    RequestState readRequest(std::int64_t key);
    void deleteRequest(std::int64_t key);

    // For tests and tools that need to write (the monitor itself only writes Terminal_Requests).
    DbEngine *engine() const { return m_engine.get(); }
    void adopt(std::unique_ptr<DbEngine> engine, const QString &location);

private:
    DbEngine &requireEngine() const;
    static void retryLoop(const std::function<void()> &attempt, int maxWaitMs);

    // The file the engine has open, told by its device and inode.
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    static std::optional<FileIdentity> identityOf(const QString &path);

    std::unique_ptr<DbEngine> m_engine;
    QString m_location;
    std::optional<FileIdentity> m_openFile;
};
