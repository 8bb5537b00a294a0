#include "TerminalRequest.h"

#include "Clock.h"
#include "CommandHost.h"
#include "CommandTexts.h"
#include "DBConnection.h"
#include "DbError.h"
#include "Prompts.h"
#include "Waitfrm.h"

#include <optional>

namespace {
void tell(CommandHost &host, const QString &title, const QString &text, Prompts::Icon icon)
{
    Prompts::current().message(host.hostWindow(), title, text, icon, Prompts::Buttons::Ok);
}
} // namespace

TerminalRequest::TerminalRequest(DBConnection &db, CommandHost &host) : m_db(db), m_host(host) {}

TerminalRequest::Result TerminalRequest::send(const QString &serial, int requestType, const QString &attributes,
                                              const QString &title, const std::function<void()> &onDone)
{
    Result result;
    {
        WaitScope wait(m_host.hostWindow());
        std::optional<std::int64_t> key;
        try {
            key = m_db.addRequest(serial, requestType, attributes);
            result = waitForAnswer(*key);
        } catch (const DbError &) {
            result = Result{};
        }
        // The row goes before the user reads the outcome: a late Server must not carry out a
        // command the user has just been told failed.
        if (key)
            result.rowLeft = !deleteRow(*key);
        report(result, requestType, title, onDone);
    }
    m_host.refreshStatus();
    return result;
}

TerminalRequest::Result TerminalRequest::waitForAnswer(std::int64_t key)
{
    const std::int64_t t0 = Clock::current().monotonicMs();
    for (;;) {
        GeneralDelay(kPollMs);
        if ((Clock::current().monotonicMs() - t0) / 1000 > kTimeoutSeconds)
            return Result{Outcome::TimedOut, 0, false};
        const DBConnection::RequestState state = m_db.readRequest(key);
        if (state.completed)
            return Result{Outcome::Completed, state.reply, false};
    }
}

bool TerminalRequest::deleteRow(std::int64_t key)
{
    try {
        m_db.deleteRequest(key);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void TerminalRequest::report(const Result &result, int requestType, const QString &title,
                             const std::function<void()> &onDone)
{
    using Icon = Prompts::Icon;
    switch (result.outcome) {
    case Outcome::DatabaseFailure:
        tell(m_host, title, CommandTexts::databaseUnreachable(), Icon::Critical);
        return;
    case Outcome::TimedOut:
        tell(m_host, title, CommandTexts::timedOut(), Icon::Critical);
        break;
    case Outcome::Completed:
        if (requestType != Notification && requestType != Switch)
            break;
        switch (result.reply) {
        case 1:
            if (onDone)
                onDone();
            break;
        case 2: tell(m_host, title, CommandTexts::wrongCode(), Icon::Critical); break;
        case 3: tell(m_host, title, CommandTexts::systemUnreachable(), Icon::Critical); break;
        case 4: tell(m_host, title, CommandTexts::systemProgramming(), Icon::Exclamation); break;
        default:
            tell(m_host, title, CommandTexts::functionUnavailable(),
                 requestType == Notification ? Icon::Exclamation : Icon::Critical);
            break;
        }
        break;
    }
    if (result.rowLeft)
        tell(m_host, title, CommandTexts::databaseUnreachable(), Icon::Critical);
}
