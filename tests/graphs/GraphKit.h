#pragma once

#include "NaiveDateTime.h"
#include "RecordPoint.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

// Records given oldest first as (minutes after 10:00 on 3 March 2024, value), stored newest first
// as the records window keeps them.
inline std::int64_t graphBase()
{
    return NaiveDateTime::toSeconds(NaiveDateTime::make(2024, 3, 3, 10, 0));
}

inline RecordPoints recordsOldestFirst(std::initializer_list<std::pair<double, float>> records, int type = 0)
{
    RecordPoints points;
    for (const auto &[minute, value] : records) {
        RecordPoint p;
        p.value = value;
        p.sensorType = static_cast<std::uint8_t>(type);
        p.recordType = p.sensorType;
        p.time = graphBase() + static_cast<std::int64_t>(minute * 60);
        points.insert(points.begin(), p);
    }
    return points;
}
