#pragma once

#include "Clock.h"

#include <functional>

// A clock that tests move: delay() advances time at once and lets events run once.
// Installs itself for its lifetime.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC));
    ~ManualClock() override;

    QDateTime now() const override { return m_now; }
    std::int64_t monotonicMs() const override { return m_mono; }
    void delay(int ms) override;

    void advance(std::int64_t ms);
    void setNow(const QDateTime &t) { m_now = t; } // a change of the wall clock; the monotonic clock keeps going

    // Run on every delay, after time has moved (a test can answer a request from here).
    std::function<void()> onDelay;
    int delays = 0;

private:
    QDateTime m_now;
    std::int64_t m_mono = 1'000'000;
};
