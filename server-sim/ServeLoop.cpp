/*
 * Drives the request handler and the motion from two Qt timers: poll every 100 ms and tick at the
 * configured interval, and start also polls once right away. poll remembers when each pending
 * request id was first seen, and carries a request out only after delayMs has passed. With
 * neverAnswer set, it reports each request once and leaves it unanswered. Database errors from
 * either timer are printed on stderr, and repeats of the same error stay silent until a poll
 * succeeds.
 */
#include "ServeLoop.h"

#include "DbError.h"
#include "SimTime.h"

#include <cstdio>

namespace {
constexpr int kPollMs = 100;
}

ServeLoop::ServeLoop(SqlCipherEngine &engine, const ServeOptions &options, QObject *parent)
    : QObject(parent), m_engine(engine), m_options(options), m_requests(engine, options.code), m_motion(engine, options.seed)
{
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &ServeLoop::poll);
    // A tick interval below 1 ms is raised to 1.
    m_tickTimer.setInterval(std::max(1, options.tickMs));
    connect(&m_tickTimer, &QTimer::timeout, this, &ServeLoop::tick);
}

void ServeLoop::start()
{
    m_clock.start();
    m_pollTimer.start();
    if (m_options.motion)
        m_tickTimer.start();
    poll();
}

void ServeLoop::poll()
{
    try {
        const QList<TerminalRequest> waiting = m_requests.pending();
        QHash<std::int64_t, std::int64_t> stillWaiting;
        for (const TerminalRequest &r : waiting) {
            // One pass, so a '%' in a serial or in attributes is printed as it stands.
            const QString what = QStringLiteral("request %1 %2 type %3 \"%4\"")
                                     .arg(QString::number(r.id), r.serial, QString::number(r.type), r.attributes);
            if (m_options.neverAnswer) {
                if (!m_ignored.contains(r.id)) {
                    m_ignored.insert(r.id);
                    report(what + QStringLiteral(": left unanswered"));
                }
                continue;
            }
            // A request seen for the first time starts its wait now, so with delayMs 0 it is
            // carried out on that same poll.
            const std::int64_t seen = m_firstSeenMs.value(r.id, m_clock.elapsed());
            if (m_clock.elapsed() - seen < m_options.delayMs) {
                stillWaiting.insert(r.id, seen);
                continue;
            }
            const RequestHandler::Reply reply = m_requests.carryOut(r);
            if (reply != RequestHandler::Gone)
                report(what + QStringLiteral(": reply %1").arg(int(reply)));
        }
        // Only ids still waiting are kept, so rows carried out or deleted drop out; after an error
        // the old times stay.
        m_firstSeenMs = stillWaiting;
        m_lastError.clear();
    } catch (const DbError &e) {
        reportError(e.detail());
    }
}

void ServeLoop::tick()
{
    try {
        m_motion.tick(SimTime::nowSeconds());
    } catch (const DbError &e) {
        reportError(e.detail());
    }
}

void ServeLoop::report(const QString &line)
{
    // One line per request, whatever the attributes hold.
    QString oneLine = line;
    oneLine.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    std::fputs((oneLine + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void ServeLoop::reportError(const QString &what)
{
    // A lasting failure (file locked for long) is told once, not ten times a second.
    if (what == m_lastError)
        return;
    m_lastError = what;
    std::fputs(QStringLiteral("database error: %1\n").arg(what).toUtf8().constData(), stderr);
    std::fflush(stderr);
}
