#pragma once

#include <QString>
#include <cstdint>

// "05/01/2007 - 14:07": the date and time of a row in the records and events lists (day, month,
// four-digit year, a blank, a hyphen, a blank, 24-hour hour and minute). The moment is a naive
// date-time in seconds since the epoch (NaiveDateTime); its fields are shown as they stand.
QString ListDateText(std::int64_t naiveSeconds);
