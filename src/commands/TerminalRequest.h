#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class CommandHost;
class DBConnection;

// One command to a system through Terminal_Requests: write the row, wait (window events keep
// running) until the Server marks it completed or a minute has passed, tell the user the outcome,
// delete the row, and refresh the host window.
class TerminalRequest
{
public:
    enum Type { Notification = 1, Switch = 2, SystemName = 3, PointName = 4, NetworkName = 5 };
    enum class Outcome { Completed, TimedOut, DatabaseFailure };
    struct Result {
        Outcome outcome = Outcome::DatabaseFailure;
        int reply = 0;        // the Server's reply code when completed
        bool rowLeft = false; // the row could not be deleted (the database refused)
    };

    static constexpr int kPollMs = 500;
    // Whole seconds of a clock that never jumps, so a change of the computer's time neither
    // ends the wait early nor stretches it.
    static constexpr std::int64_t kTimeoutSeconds = 60;

    TerminalRequest(DBConnection &db, CommandHost &host);

    // onDone runs when the Server answers 1 ("done") to a notification or switch command.
    // Renames take no reply: only a time-out or a database failure is reported for them.
    Result send(const QString &serial, int requestType, const QString &attributes, const QString &title,
                const std::function<void()> &onDone = {});

private:
    Result waitForAnswer(std::int64_t key);
    bool deleteRow(std::int64_t key);
    void report(const Result &result, int requestType, const QString &title, const std::function<void()> &onDone);

    DBConnection &m_db;
    CommandHost &m_host;
};
