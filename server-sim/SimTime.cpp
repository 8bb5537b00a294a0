/*
 * Converts between naive local times held as seconds and QDateTime, and writes the fixed-width
 * storage text by hand.
 */
#include "SimTime.h"

#include "NaiveDateTime.h"

namespace SimTime {

namespace {
void put(char *out, unsigned value, int width)
{
    // Fills width digits from the right with zero padding: 7 with width 2 gives "07".
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}
} // namespace

std::int64_t nowSeconds()
{
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    // The local fields are relabelled as UTC, so no zone shift is applied and milliseconds are
    // dropped.
    return NaiveDateTime::toSeconds(QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC));
}

QDateTime toDateTime(std::int64_t seconds)
{
    return NaiveDateTime::fromSeconds(seconds);
}

void formatStorage(std::int64_t seconds, char *out)
{
    const NaiveDateTime::Fields f = NaiveDateTime::fieldsOf(seconds);
    put(out, static_cast<unsigned>(f.year), 4);
    out[4] = '-';
    put(out + 5, f.month, 2);
    out[7] = '-';
    put(out + 8, f.day, 2);
    out[10] = ' ';
    put(out + 11, f.hour, 2);
    out[13] = ':';
    put(out + 14, f.minute, 2);
    out[16] = ':';
    put(out + 17, f.second, 2);
}

} // namespace SimTime
