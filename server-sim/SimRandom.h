#pragma once

#include <cstdint>
#include <random>

// A seeded generator with its own distributions, so the same seed gives the same demo on
// every standard library.
class SimRandom
{
public:
    explicit SimRandom(std::uint64_t seed) : m_gen(seed) {}

    double uniform() { return static_cast<double>(m_gen() >> 11) * 0x1.0p-53; } // [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(uniform() * n); }
    bool chance(double p) { return uniform() < p; }

private:
    std::mt19937_64 m_gen;
};
