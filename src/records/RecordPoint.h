#pragma once

#include <cstdint>
#include <vector>

// One record of a point, as the records window lists it and the graph draws it.
//
// The records window keeps every record of the chosen point in one array of these, newest first
// (element i is grid row i + 1), so a million records take 16 MB and no text is stored per record:
// the grid formats a row only when it is painted.
struct RecordPoint {
    float value = 0;               // the reading (Rec_Value), single precision as stored
    std::uint8_t sensorType = 0;   // the point's sensor type (not the record's own)
    bool outOfLimits = false;      // the row is coloured as outside a limit
    std::uint8_t recordType = 0;   // the record's own sensor type, which decides its text and unit
    std::uint8_t band = 0;         // RecordBand: which colour the row takes
    std::int64_t time = 0;         // Rec_Datetime, naive seconds since the epoch (NaiveDateTime)
};
static_assert(sizeof(RecordPoint) == 16, "a record is kept in 16 bytes");

// Colour of a record's row in the records window.
enum class RecordBand : std::uint8_t {
    Inside = 0, // default text colour
    AboveMax,   // Colours::darkRedText()
    BelowMin,   // Colours::blueText()
};

using RecordPoints = std::vector<RecordPoint>;
