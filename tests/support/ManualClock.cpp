/*
 * A test clock, installed as the Clock while it lives: delay moves both clocks forward at once,
 * runs pending events once, then calls onDelay.
 */
#include "ManualClock.h"

#include <QCoreApplication>

ManualClock::ManualClock(QDateTime start) : m_now(std::move(start))
{
    Clock::install(this);
}

ManualClock::~ManualClock()
{
    Clock::install(nullptr);
}

void ManualClock::advance(std::int64_t ms)
{
    m_mono += ms;
    m_now = m_now.addMSecs(ms);
}

void ManualClock::delay(int ms)
{
    ++delays;
    advance(ms);
    QCoreApplication::processEvents();
    if (onDelay)
        onDelay();
}
