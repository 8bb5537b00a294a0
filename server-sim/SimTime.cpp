#include "SimTime.h"

#include "NaiveDateTime.h"

namespace SimTime {

namespace {
void civilFromDays(std::int64_t z, std::int64_t &y, unsigned &m, unsigned &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

void put(char *out, unsigned value, int width)
{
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
    return NaiveDateTime::toSeconds(QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC));
}

QDateTime toDateTime(std::int64_t seconds)
{
    return NaiveDateTime::fromSeconds(seconds);
}

void formatStorage(std::int64_t seconds, char *out)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(days, y, m, d);
    put(out, static_cast<unsigned>(y), 4);
    out[4] = '-';
    put(out + 5, m, 2);
    out[7] = '-';
    put(out + 8, d, 2);
    out[10] = ' ';
    put(out + 11, static_cast<unsigned>(rest / 3600), 2);
    out[13] = ':';
    put(out + 14, static_cast<unsigned>(rest / 60 % 60), 2);
    out[16] = ':';
    put(out + 17, static_cast<unsigned>(rest % 60), 2);
}

} // namespace SimTime
