#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class RecordSet;

// One row of a streamed read, valid only while the row callback runs. Columns are numbered as the
// statement lists them. Streaming keeps nothing per row, so a window can build its own compact
// rows from a million records without a result set in between.
class DbRow
{
public:
    virtual bool isNull(int column) const = 0;
    // The loose conversions of the engine: a number stored as text still reads as a number.
    virtual std::int64_t integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual std::string_view text(int column) const = 0; // UTF-8
    // A stored date-time as naive seconds since the epoch; false for Null or anything not a date.
    virtual bool dateTime(int column, std::int64_t &secondsOut) const = 0;

protected:
    ~DbRow() = default;
};

using DbRowCallback = std::function<void(const DbRow &)>;

// Walks a fetched result set as streamed rows (for engines without a streaming read of their own).
void ForEachRow(const RecordSet &rows, const DbRowCallback &onRow);
