#pragma once

#include "Installable.h"

#include <QDateTime>
#include <cstdint>

class SystemClock;

// "Now" and the short wait that keeps windows live come from here, so a test can run a
// 60-second time-out in milliseconds. The system clock unless a test installed its own.
class Clock : public Installable<Clock, SystemClock>
{
public:
    virtual ~Clock() = default;

    // The computer's local time as a naive date-time (see NaiveDateTime).
    virtual QDateTime now() const = 0;
    // Milliseconds of a clock that never jumps (time-outs are measured on it).
    virtual std::int64_t monotonicMs() const = 0;
    // Waits about ms milliseconds while window events keep running.
    virtual void delay(int ms) = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    std::int64_t monotonicMs() const override;
    void delay(int ms) override;
};

// Waits ms milliseconds on the program's clock, letting window events (and the refresh timer) run.
void GeneralDelay(int ms);
