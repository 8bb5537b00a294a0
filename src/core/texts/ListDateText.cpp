/*
 * Formats the list date into a fixed char buffer. NaiveDateTime splits the seconds into fields,
 * twoDigits writes each field zero-padded, and the QString versions wrap that buffer.
 */
#include "ListDateText.h"

#include "NaiveDateTime.h"

#include <charconv>

namespace {

char *twoDigits(char *out, unsigned v)
{
    // Only the last two digits of v are written, so callers pass values below 100.
    out[0] = static_cast<char>('0' + v / 10 % 10);
    out[1] = static_cast<char>('0' + v % 10);
    return out + 2;
}

} // namespace

std::size_t WriteListDateText(std::int64_t naiveSeconds, char *out)
{
    const NaiveDateTime::Fields f = NaiveDateTime::fieldsOf(naiveSeconds);
    char *p = twoDigits(out, f.day);
    *p++ = '/';
    p = twoDigits(p, f.month);
    *p++ = '/';
    // A four-digit year is split into two pairs (2007 gives "20" and "07"). Other years, such as
    // -5 or 12345, are written by to_chars unpadded, with any minus sign.
    if (f.year >= 0 && f.year <= 9999) {
        p = twoDigits(p, static_cast<unsigned>(f.year / 100));
        p = twoDigits(p, static_cast<unsigned>(f.year % 100));
    } else {
        p = std::to_chars(p, out + kListDateTextMax, f.year).ptr;
    }
    *p++ = ' ';
    *p++ = '-';
    *p++ = ' ';
    p = twoDigits(p, f.hour);
    *p++ = ':';
    p = twoDigits(p, f.minute);
    return static_cast<std::size_t>(p - out);
}

QString ListDateText(std::int64_t naiveSeconds)
{
    char text[kListDateTextMax];
    const std::size_t n = WriteListDateText(naiveSeconds, text);
    return QString::fromLatin1(text, static_cast<qsizetype>(n));
}

QString ListDateText(const QDateTime &moment)
{
    if (!moment.isValid())
        return QString();
    return ListDateText(NaiveDateTime::toSeconds(moment));
}
