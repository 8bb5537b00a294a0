#pragma once

#include "RecordPoint.h"

#include <cstdint>
#include <vector>

// Smallest and largest value of any run of a graph's records, answered in about a hundred steps
// whatever the run's length: a min/max pyramid over the record indices, built once per graph.
// The graph draws one vertical stroke per pixel column from it when a view holds more records
// than the plot has columns, so a redraw costs the plot's width, not the record count.
class GraphSummary
{
public:
    struct MinMax {
        float min;
        float max;
        bool empty() const { return !(min <= max); }
    };

    GraphSummary() = default;
    // Records newest..oldest of points (inclusive); the points must outlive the summary.
    GraphSummary(const RecordPoints &points, int newest, int oldest);

    // Over records from..to (inclusive indices of the points, inside newest..oldest). Values that
    // are no numbers take no part; a run of only such values is empty().
    MinMax range(int from, int to) const;

    // The first record from newestBound towards the older ones whose minute (since the epoch) is at
    // most `minute`, given that record `known` (not newer than newestBound) is. Found in the
    // summary's own index of block minutes, starting near `guess` records newer than `known`, so a
    // search touches only a few records.
    int firstNotAfter(std::int64_t minute, int newestBound, int known, int guess = 1) const;

    bool isBuilt() const { return m_points != nullptr; }

private:
    static constexpr int kFanOut = 16;
    const RecordPoints *m_points = nullptr;
    int m_first = 0; // index of level 0's element 0 in the points
    std::vector<std::vector<MinMax>> m_levels; // level k: blocks of kFanOut^(k + 1) records
    std::vector<std::int64_t> m_blockLastMinute; // minute of the oldest record of each level-0 block
};
