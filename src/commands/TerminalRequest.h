#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class CommandHost;
class DBConnection;

// One command to a system through Terminal_Requests: write the row, wait (window events keep
// running) until the Server marks it completed or a minute has passed, delete the row, tell the
// user the outcome, and refresh the host window.
//
// A row that stays behind uncompleted would be carried out later by the Server, after the user was
// told the command failed. So the deletion does not give up at the first refusal: it is retried
// for a bounded time with the waiting window up; a row that still stays is remembered
// (LeftRequests) and the user is told plainly that the command may still be carried out.
class TerminalRequest
{
public:
    enum Type { Notification = 1, Switch = 2, SystemName = 3, PointName = 4, NetworkName = 5 };
    // UnexpectedFailure: a fault that is not the database's own (a field it could not hand over).
    enum class Outcome { Completed, TimedOut, DatabaseFailure, UnexpectedFailure, Abandoned };
    struct Result {
        Outcome outcome = Outcome::DatabaseFailure;
        int reply = 0;        // the Server's reply code when completed
        bool rowLeft = false; // the row could not be deleted in time: remembered for the next chance
    };

    static constexpr int kPollMs = 500;
    // Whole seconds of a clock that never jumps, so a change of the computer's time neither
    // ends the wait early nor stretches it.
    static constexpr std::int64_t kTimeoutSeconds = 60;
    // How long a refused deletion is retried before the row is left for later.
    static constexpr std::int64_t kDeleteRetrySeconds = 30;

    TerminalRequest(DBConnection &db, CommandHost &host);

    // onDone runs when the Server answers 1 ("done") to a notification or switch command.
    // Renames take no reply: only a time-out or a database failure is reported for them.
    Result send(const QString &serial, int requestType, const QString &attributes, const QString &title,
                const std::function<void()> &onDone = {});

    // The program ends while send() runs (it is called from the event loop that send() keeps
    // running). The row is deleted now, as patiently as at the end of a command, or remembered for
    // the next start; send() then returns at once, without a message and without touching the
    // connection, which is about to close.
    void abandon();

private:
    Result waitForAnswer(std::int64_t key);
    // Deletes the row, retrying for kDeleteRetrySeconds; false when it is still there.
    bool deleteRow(std::int64_t key, bool stopWhenAbandoned);
    void report(const Result &result, int requestType, const QString &title, const std::function<void()> &onDone);

    DBConnection &m_db;
    CommandHost &m_host;
    std::optional<std::int64_t> m_key; // the row, while it may exist
    bool m_abandoned = false;
};
