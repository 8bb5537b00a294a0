#pragma once

#include "Motion.h"
#include "RequestHandler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <cstdint>

struct ServeOptions {
    QString code = QStringLiteral("1234");
    int delayMs = 0;          // answers no sooner than this after a request is first seen
    bool neverAnswer = false; // a Server that takes no requests
    int tickMs = 2000;        // how often the data moves
    bool motion = true;
    std::uint64_t seed = 20070105;
};

// Plays the Server on an open database: answers requests (polled every 100 ms) and moves the
// data every tick. Database failures are reported on stderr and retried on the next round.
class ServeLoop : public QObject
{
    Q_OBJECT

public:
    ServeLoop(SqlCipherEngine &engine, const ServeOptions &options, QObject *parent = nullptr);

    void start();

private:
    void poll();
    void tick();
    void report(const QString &line);
    void reportError(const QString &what);

    SqlCipherEngine &m_engine;
    ServeOptions m_options;
    RequestHandler m_requests;
    Motion m_motion;
    QTimer m_pollTimer;
    QTimer m_tickTimer;
    QElapsedTimer m_clock;
    QHash<std::int64_t, std::int64_t> m_firstSeenMs;
    QSet<std::int64_t> m_ignored;
    QString m_lastError;
};
