#include "TerminalRequest.h"

#include "Clock.h"
#include "CommandHost.h"
#include "CommandTexts.h"
#include "DBConnection.h"
#include "DbError.h"
#include "LeftRequests.h"
#include "Prompts.h"
#include "SystemStateTexts.h"
#include "Waitfrm.h"

#include <exception>

namespace {
void tell(CommandHost &host, const QString &title, const QString &text, Prompts::Icon icon)
{
    Prompts::current().message(host.hostWindow(), title, text, icon, Prompts::Buttons::Ok);
}

// The host knows the waiting request for as long as send() runs.
class WaitingIn
{
public:
    WaitingIn(CommandHost &host, TerminalRequest *request) : m_host(host) { m_host.setWaitingRequest(request); }
    ~WaitingIn() { m_host.setWaitingRequest(nullptr); }
    WaitingIn(const WaitingIn &) = delete;
    WaitingIn &operator=(const WaitingIn &) = delete;

private:
    CommandHost &m_host;
};
} // namespace

TerminalRequest::TerminalRequest(DBConnection &db, CommandHost &host) : m_db(db), m_host(host) {}

TerminalRequest::Result TerminalRequest::send(const QString &serial, int requestType, const QString &attributes,
                                              const QString &title, const std::function<void()> &onDone)
{
    m_abandoned = false;
    m_key.reset();
    const WaitingIn waiting(m_host, this);
    Result result;
    {
        WaitScope wait(m_host.hostWindow());
        try {
            // A lock held by the Server for a moment is waited out with the window live.
            m_key = DBConnection::retryWhileBusy([&] { return m_db.addRequest(serial, requestType, attributes); });
            result = waitForAnswer(*m_key);
        } catch (const DbError &) {
            result = Result{};
        } catch (const std::exception &) {
            // Not the database's own failure: the command still ends here, with its row deleted
            // and the window usable.
            result = Result{Outcome::UnexpectedFailure, 0, false};
        }
        if (m_abandoned)
            return Result{Outcome::Abandoned, 0, false};
        // The row goes before the user reads the outcome: a late Server must not carry out a
        // command the user has just been told failed.
        if (m_key) {
            result.rowLeft = !deleteRow(*m_key, true);
            if (m_abandoned)
                return Result{Outcome::Abandoned, 0, false};
            if (result.rowLeft)
                LeftRequests::remember(m_db.location(), *m_key);
            m_key.reset();
        }
        report(result, requestType, title, onDone);
    }
    if (!m_abandoned)
        m_host.refreshStatus();
    return result;
}

TerminalRequest::Result TerminalRequest::waitForAnswer(std::int64_t key)
{
    const std::int64_t t0 = Clock::current().monotonicMs();
    for (;;) {
        GeneralDelay(kPollMs);
        if (m_abandoned)
            return Result{Outcome::Abandoned, 0, false};
        if ((Clock::current().monotonicMs() - t0) / 1000 > kTimeoutSeconds)
            return Result{Outcome::TimedOut, 0, false};
        try {
            const DBConnection::RequestState state = m_db.readRequest(key);
            if (state.completed)
                return Result{Outcome::Completed, state.reply, false};
        } catch (const DbError &e) {
            // A lock held by another program: this poll saw nothing, the next one looks again.
            if (e.kind() != DbError::Kind::Busy)
                throw;
        }
    }
}

bool TerminalRequest::deleteRow(std::int64_t key, bool stopWhenAbandoned)
{
    const std::int64_t t0 = Clock::current().monotonicMs();
    for (;;) {
        try {
            m_db.deleteRequest(key);
            return true;
        } catch (const std::exception &) {
            // Every failure is retried within the bound (a lock, a file briefly away), except a
            // closed connection, which no waiting brings back.
            if (!m_db.isOpen())
                return false;
        }
        if ((Clock::current().monotonicMs() - t0) / 1000 >= kDeleteRetrySeconds)
            return false;
        GeneralDelay(kPollMs);
        if (stopWhenAbandoned && m_abandoned)
            return false;
    }
}

void TerminalRequest::abandon()
{
    if (m_abandoned)
        return;
    m_abandoned = true;
    if (!m_key)
        return;
    const std::int64_t key = *m_key;
    m_key.reset();
    if (!deleteRow(key, false))
        LeftRequests::remember(m_db.location(), key);
}

void TerminalRequest::report(const Result &result, int requestType, const QString &title,
                             const std::function<void()> &onDone)
{
    using Icon = Prompts::Icon;
    // The Server has not taken the row and the row is still there: whatever went wrong, the one
    // thing the user must know is that the command may yet run.
    if (result.rowLeft && result.outcome != Outcome::Completed) {
        tell(m_host, title, CommandTexts::mayStillBeCarriedOut(), Icon::Critical);
        return;
    }
    switch (result.outcome) {
    case Outcome::Abandoned:
        return;
    case Outcome::DatabaseFailure:
        tell(m_host, title, CommandTexts::databaseUnreachable(), Icon::Critical);
        return;
    case Outcome::UnexpectedFailure:
        tell(m_host, title, CommandTexts::unexpectedFailure(), Icon::Critical);
        return;
    case Outcome::TimedOut:
        tell(m_host, title, CommandTexts::timedOut(), Icon::Critical);
        return;
    case Outcome::Completed:
        if (requestType != Notification && requestType != Switch)
            return;
        switch (result.reply) {
        case 1:
            if (onDone)
                onDone();
            return;
        case 2: tell(m_host, title, CommandTexts::wrongCode(), Icon::Critical); return;
        case 3: tell(m_host, title, SystemStateTexts::unreachable(), Icon::Critical); return;
        case 4: tell(m_host, title, SystemStateTexts::programming(), Icon::Exclamation); return;
        default:
            tell(m_host, title, CommandTexts::functionUnavailable(),
                 requestType == Notification ? Icon::Exclamation : Icon::Critical);
            return;
        }
    }
}
