#include "ListDateText.h"

namespace {

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The proleptic Gregorian date of a day counted from 1970-01-01.
CivilDate civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Rounds towards the earlier day, so that a moment before 1970 keeps its own day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

void twoDigits(QChar *out, unsigned v)
{
    out[0] = QLatin1Char(char('0' + v / 10 % 10));
    out[1] = QLatin1Char(char('0' + v % 10));
}

} // namespace

QString ListDateText(std::int64_t naiveSeconds)
{
    const std::int64_t days = floorDiv(naiveSeconds, 86400);
    const auto secondOfDay = static_cast<unsigned>(naiveSeconds - days * 86400);
    const CivilDate date = civilFromDays(days);
    if (date.year < 0 || date.year > 9999) // beyond four digits: no fixed layout to keep
        return QStringLiteral("%1/%2/%3 - %4:%5")
            .arg(date.day, 2, 10, QLatin1Char('0'))
            .arg(date.month, 2, 10, QLatin1Char('0'))
            .arg(date.year)
            .arg(secondOfDay / 3600, 2, 10, QLatin1Char('0'))
            .arg(secondOfDay / 60 % 60, 2, 10, QLatin1Char('0'));
    QString text(18, Qt::Uninitialized);
    QChar *p = text.data();
    twoDigits(p, date.day);
    p[2] = QLatin1Char('/');
    twoDigits(p + 3, date.month);
    p[5] = QLatin1Char('/');
    const auto year = static_cast<unsigned>(date.year);
    twoDigits(p + 6, year / 100);
    twoDigits(p + 8, year % 100);
    p[10] = QLatin1Char(' ');
    p[11] = QLatin1Char('-');
    p[12] = QLatin1Char(' ');
    twoDigits(p + 13, secondOfDay / 3600);
    p[15] = QLatin1Char(':');
    twoDigits(p + 16, secondOfDay / 60 % 60);
    return text;
}
