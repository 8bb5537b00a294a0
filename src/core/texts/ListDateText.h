#pragma once

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>

// "05/01/2007 - 14:07": the date and time of a row in the records and events lists, of the graph's
// time labels and of the spreadsheet export (day, month, four-digit year, a blank, a hyphen, a blank,
// 24-hour hour and minute). The moment is a naive date-time in seconds since the epoch
// (NaiveDateTime); its fields are shown as they stand. A year beyond four digits is written whole.
QString ListDateText(std::int64_t naiveSeconds);
// The same of a moment's date and time fields; "" for a moment that is no date.
QString ListDateText(const QDateTime &moment);

// The longest text WriteListDateText writes (a year of nineteen digits and its sign).
constexpr std::size_t kListDateTextMax = 40;
// Writes the text in ASCII into out (kListDateTextMax characters at the most) and gives its length.
std::size_t WriteListDateText(std::int64_t naiveSeconds, char *out);
