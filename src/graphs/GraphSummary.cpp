#include "GraphSummary.h"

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
    for (std::size_t i = 0; i < n; ++i)
        include(level[i / kFanOut], points[static_cast<std::size_t>(newest) + i].value);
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
