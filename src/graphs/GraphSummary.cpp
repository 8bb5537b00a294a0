#include "GraphSummary.h"

#include "GraphMath.h"

#include <algorithm>
#include <limits>

namespace {
constexpr GraphSummary::MinMax kEmpty{std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity()};

void include(GraphSummary::MinMax &into, float v)
{
    if (v < into.min)
        into.min = v;
    if (v > into.max)
        into.max = v;
}
void include(GraphSummary::MinMax &into, const GraphSummary::MinMax &m)
{
    if (m.min < into.min)
        into.min = m.min;
    if (m.max > into.max)
        into.max = m.max;
}
} // namespace

GraphSummary::GraphSummary(const RecordPoints &points, int newest, int oldest)
    : m_points(&points)
    , m_first(newest)
{
    const std::size_t n = oldest >= newest ? static_cast<std::size_t>(oldest - newest + 1) : 0;
    std::vector<MinMax> level((n + kFanOut - 1) / kFanOut, kEmpty);
    m_blockLastMinute.resize(level.size());
    for (std::size_t i = 0; i < n; ++i) {
        const RecordPoint &p = points[static_cast<std::size_t>(newest) + i];
        include(level[i / kFanOut], p.value);
        m_blockLastMinute[i / kFanOut] = Graph::minuteOf(p.time);
    }
    while (level.size() > 1) {
        std::vector<MinMax> up((level.size() + kFanOut - 1) / kFanOut, kEmpty);
        for (std::size_t i = 0; i < level.size(); ++i)
            include(up[i / kFanOut], level[i]);
        m_levels.push_back(std::move(level));
        level = std::move(up);
    }
    m_levels.push_back(std::move(level));
}

GraphSummary::MinMax GraphSummary::range(int from, int to) const
{
    MinMax result = kEmpty;
    if (!m_points || from > to)
        return result;
    // Half-open [a, b) relative to the first record; the loose ends of each level are read one by
    // one, the aligned middle from the level above.
    std::size_t a = static_cast<std::size_t>(from - m_first);
    std::size_t b = static_cast<std::size_t>(to - m_first) + 1;
    const RecordPoint *raw = m_points->data() + m_first;
    while (a < b && a % kFanOut != 0)
        include(result, raw[a++].value);
    while (b > a && b % kFanOut != 0)
        include(result, raw[--b].value);
    a /= kFanOut;
    b /= kFanOut;
    for (std::size_t k = 0; a < b; ++k) {
        const std::vector<MinMax> &level = m_levels[k];
        if (k + 1 == m_levels.size()) {
            for (std::size_t i = a; i < b; ++i)
                include(result, level[i]);
            break;
        }
        while (a < b && a % kFanOut != 0)
            include(result, level[a++]);
        while (b > a && b % kFanOut != 0)
            include(result, level[--b]);
        a /= kFanOut;
        b /= kFanOut;
    }
    return result;
}

int GraphSummary::firstNotAfter(std::int64_t minute, int newestBound, int known, int guess) const
{
    // Block minutes never increase with the index, so "the block's oldest record is not after
    // `minute`" is false for the newest blocks and true from some block B on; known's block is one
    // of the true ones. Gallop from the guessed block to bracket B, then halve.
    const auto blockOf = [this](int index) { return static_cast<std::int64_t>(index - m_first) / kFanOut; };
    const auto notAfter = [&](std::int64_t b) { return m_blockLastMinute[static_cast<std::size_t>(b)] <= minute; };
    const std::int64_t lowest = blockOf(std::max(newestBound, m_first));
    std::int64_t yes = blockOf(known); // not after
    std::int64_t no = lowest - 1;      // after (or before the range)
    std::int64_t probe = std::clamp(blockOf(known - std::max(guess, 1)), lowest, yes);
    for (std::int64_t step = 1; probe > no && probe < yes; step *= 2) {
        if (notAfter(probe)) {
            yes = probe;
            probe = std::max(no + 1, probe - step);
        } else {
            no = probe;
            probe = std::min(yes - 1, probe + step);
            if (probe <= no)
                break;
        }
    }
    while (yes - no > 1) {
        const std::int64_t mid = no + (yes - no) / 2;
        (notAfter(mid) ? yes : no) = mid;
    }
    int i = std::max(newestBound, m_first + static_cast<int>(yes * kFanOut));
    while (i < known && Graph::minuteOf((*m_points)[static_cast<std::size_t>(i)].time) > minute)
        ++i;
    return i;
}
