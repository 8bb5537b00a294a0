/*
 * Converts naive date-times between seconds since 1970, QDateTime in UTC and the stored
 * "yyyy-MM-dd HH:mm:ss" text. parse and fieldsOf do their own calendar arithmetic on whole days:
 * daysFromCivil goes one way, and the inverse sits inside fieldsOf. QDateTime is built only at the
 * edges, always in UTC, so no time-zone rule changes a value.
 */
#include "NaiveDateTime.h"

namespace NaiveDateTime {

namespace {
// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March so that the leap day falls last: January and February belong to
    // the previous year. For example, 2024-02-29 becomes day 365 of the year that starts on
    // 2023-03-01.
    y -= m <= 2;
    // This floors the 400-year era for negative years too: y = -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // With this offset 1970-01-01 gives 0: era 4 times 146097 plus doe 135080 is exactly 719468.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rounds towards the earlier value, so that a moment before 1970 keeps its own day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // floorDiv(-1, 86400) is -1, so one second before 1970 falls on 1969-12-31 at 23:59:59 and not
    // on day 0.
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12. parse checks the month before it calls this, so the table is never
    // indexed out of range.
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

bool digits(const char *p, int n, int &out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    out = v;
    return true;
}
} // namespace

QDateTime fromSeconds(std::int64_t s)
{
    return QDateTime::fromSecsSinceEpoch(s, Qt::UTC);
}

std::int64_t toSeconds(const QDateTime &dt)
{
    // A non-UTC value is read by its wall-clock date and time, not converted, so 10:00 local stays
    // 10:00 naive.
    const QDateTime u = dt.timeSpec() == Qt::UTC ? dt : QDateTime(dt.date(), dt.time(), Qt::UTC);
    return u.toSecsSinceEpoch();
}

bool parse(const char *t, int len, std::int64_t &out)
{
    // Accept "yyyy-MM-dd", "yyyy-MM-dd HH:mm" and "yyyy-MM-dd HH:mm:ss" (a 'T' may stand for the blank).
    if (len != 10 && len != 16 && len != 19)
        return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The date is read at fixed positions with exact separators. "2024-1-05" already fails the
    // length check.
    if (!digits(t, 4, y) || t[4] != '-' || !digits(t + 5, 2, mo) || t[7] != '-' || !digits(t + 8, 2, d))
        return false;
    if (len >= 16) {
        if ((t[10] != ' ' && t[10] != 'T') || !digits(t + 11, 2, h) || t[13] != ':' || !digits(t + 14, 2, mi))
            return false;
        if (len == 19 && (t[16] != ':' || !digits(t + 17, 2, s)))
            return false;
    }
    // A day the calendar does not have (30 February, year 0) is no date, as an empty text is.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return false;
    // For example, "1970-01-02 01:00:00" gives 1 * 86400 + 3600 = 90000.
    out = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

Fields fieldsOf(std::int64_t secondsSinceEpoch)
{
    const std::int64_t days = floorDiv(secondsSinceEpoch, 86400);
    const auto secondOfDay = static_cast<unsigned>(secondsSinceEpoch - days * 86400);
    // The civil date of a day count (days from 1970-01-01).
    const std::int64_t z = days + 719468;
    // This reverses daysFromCivil. It uses the same era floor, then finds the day within the era,
    // the year within it, and the day of a year that starts in March.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    Fields f;
    f.day = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so mp 10 and 11 are January and February of the next year,
    // hence the +1 on the year.
    f.month = mp < 10 ? mp + 3 : mp - 9;
    f.year = static_cast<std::int64_t>(yoe) + era * 400 + (f.month <= 2 ? 1 : 0);
    f.hour = secondOfDay / 3600;
    f.minute = secondOfDay / 60 % 60;
    f.second = secondOfDay % 60;
    return f;
}

QString toStorageText(const QDateTime &dt)
{
    // The round trip through seconds drops milliseconds and keeps a local value's wall-clock
    // fields unchanged.
    const QDateTime u = fromSeconds(toSeconds(dt));
    return u.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime make(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

bool isZeroDate(const QDateTime &dt)
{
    return dt.isValid() && dt.date() == QDate(1899, 12, 30) && dt.time() == QTime(0, 0);
}

std::int64_t wholeMinutesBetween(const QDateTime &a, const QDateTime &b)
{
    // This floors toward the earlier minute, also for negative seconds. From 00:00:59 to 00:01:00
    // counts 1, though only one second passed.
    auto floorMinute = [](std::int64_t s) { return s >= 0 ? s / 60 : -((-s + 59) / 60); };
    return floorMinute(toSeconds(b)) - floorMinute(toSeconds(a));
}

} // namespace NaiveDateTime
