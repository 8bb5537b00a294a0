#pragma once

#include "DbEngine.h"
#include "RecordSet.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <memory>

// The one connection of the program, shared by every window for the program's life.
//
// Two access profiles:
//  - read(): a fully fetched, read-only result set, optionally sorted on the client by a list of columns;
//  - the request profile on Terminal_Requests: add a row, re-read it by its key, delete it.
class DBConnection
{
public:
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

    // Read profile. Throws DbError.
    RecordSet read(const QString &sql, const QVariantList &params = {}, const QStringList &sortColumns = {});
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

    std::unique_ptr<DbEngine> m_engine;
    QString m_location;
};
