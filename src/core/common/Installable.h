#pragma once

// A seam that tests replace: current() is the implementation installed last, or the real one
// (Real, made at its first use) while none is. The seam's interface derives from it:
//
//     class Clock : public Installable<Clock, SystemClock> { ... };
//     Clock::install(&manualClock); ... Clock::install(nullptr); // the real one again
template <typename Interface, typename Real> class Installable
{
public:
    static Interface &current()
    {
        static Real real;
        Interface *installed = slot();
        return installed ? *installed : real;
    }
    // nullptr restores the real implementation.
    static void install(Interface *implementation) { slot() = implementation; }

protected:
    Installable() = default;
    ~Installable() = default;

private:
    static Interface *&slot()
    {
        static Interface *installed = nullptr;
        return installed;
    }
};
