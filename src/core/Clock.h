#pragma once

#include <QDateTime>
#include <cstdint>

// "Now" and the short wait that keeps windows live come from here, so a test can run a
// 60-second time-out in milliseconds.
class Clock
{
public:
    virtual ~Clock() = default;

    // The computer's local time as a naive date-time (see NaiveDateTime).
    virtual QDateTime now() const = 0;
    // Milliseconds of a clock that never jumps (time-outs are measured on it).
    virtual std::int64_t monotonicMs() const = 0;
    // Waits about ms milliseconds while window events keep running.
    virtual void delay(int ms) = 0;

    static Clock &current();
    static void install(Clock *clock); // nullptr restores the system clock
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
