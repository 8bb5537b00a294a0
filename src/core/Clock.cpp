#include "Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

QDateTime SystemClock::now() const
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()), Qt::UTC);
}

std::int64_t SystemClock::monotonicMs() const
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void SystemClock::delay(int ms)
{
    // A single-shot timer ends a local event loop: events keep flowing while we wait.
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // Once the program's event loop has been told to end, every loop returns at once; the wait
    // must still last, or a retry bounded by time would spin.
    const qint64 left = ms - waited.elapsed();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
}

void GeneralDelay(int ms)
{
    Clock::current().delay(ms);
}
