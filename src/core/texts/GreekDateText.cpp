/*
 * Writes Greek date and elapsed-time texts by joining words from fixed tables with numbers
 * formatted by Qt. The day and month names carry their own blanks, so the pieces are simply
 * concatenated.
 */
#include "GreekDateText.h"

#include <array>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString dayName(int isoDayOfWeek)
{
    // Qt counts Monday as 1 and Sunday as 7.
    static const std::array<QString, 7> names = {
        QStringLiteral("Δευτέρα "), QStringLiteral("Τρίτη "), QStringLiteral("Τετάρτη "),
        QStringLiteral("Πέμπτη "), QStringLiteral("Παρασκευή "), QStringLiteral("Σάββατο "),
        QStringLiteral("Κυριακή "),
    };
    // dayOfWeek is 1 to 7 for a valid date, so the index is 0 to 6; at() would throw for anything
    // else.
    return names.at(static_cast<std::size_t>(isoDayOfWeek - 1));
}

QString monthName(int month)
{
    static const std::array<QString, 12> names = {
        QStringLiteral(" Ιανουαρίου "), QStringLiteral(" Φεβρουαρίου "), QStringLiteral(" Μαρτίου "),
        QStringLiteral(" Απριλίου "),   QStringLiteral(" Μαΐου "),        QStringLiteral(" Ιουνίου "),
        QStringLiteral(" Ιουλίου "),    QStringLiteral(" Αυγούστου "),    QStringLiteral(" Σεπτεμβρίου "),
        QStringLiteral(" Οκτωβρίου "),  QStringLiteral(" Νοεμβρίου "),    QStringLiteral(" Δεκεμβρίου "),
    };
    return names.at(static_cast<std::size_t>(month - 1));
}

QString countText(std::int32_t count, const char16_t *unit)
{
    return QString::number(count) + QString::fromUtf16(unit);
}

} // namespace

QString GreekDateText(const QDateTime &moment, bool oneLine)
{
    // A moment that is no date (an empty clock) has no words.
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Both fields are checked because the text needs the date and the time alike.
    if (!date.isValid() || !time.isValid())
        return QString();

    const int hour = time.hour();
    // Twelve-hour clock: hour 0 shows as 12 πμ, 12 as 12 μμ and 14 as 2 μμ.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // Minutes are zero-padded to two digits, so 14:07 ends as "2:07 μμ".
    return dayName(date.dayOfWeek()) + QString::number(date.day()) + monthName(date.month())
        + QString::number(date.year()) + (oneLine ? QStringLiteral(" ") : kCrLf)
        + QString::number(hour12) + QLatin1Char(':') + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'))
        + (hour < 12 ? QStringLiteral(" πμ") : QStringLiteral(" μμ"));
}

QString ElapsedTimeText(std::int32_t seconds)
{
    constexpr std::int32_t kMinute = 60, kHour = 3600, kDay = 86400, kYear = 31536000;
    const std::int32_t s = seconds;
    QString main, second;
    std::int32_t secondCount = 0;
    // The largest unit that fits leads and the next smaller one follows. For example, 330 gives 5
    // ΛΕΠΤΑ and 30 ΔΕΥΤΕΡΟΛΕΠΤΑ, and 90061 gives 1 ΗΜΕΡΕΣ and 1 ΩΡΕΣ, with the remaining 61
    // seconds dropped.
    if (s < kMinute) {
        main = countText(s, u" ΔΕΥΤΕΡΟΛΕΠΤΑ ");
    } else if (s < kHour) {
        main = countText(s / kMinute, u" ΛΕΠΤΑ ");
        secondCount = s % kMinute;
        second = countText(secondCount, u" ΔΕΥΤΕΡΟΛΕΠΤΑ ");
    } else if (s < kDay) {
        main = countText(s / kHour, u" ΩΡΕΣ ");
        secondCount = (s % kHour) / kMinute;
        second = countText(secondCount, u" ΛΕΠΤΑ ");
    } else if (s < kYear) {
        main = countText(s / kDay, u" ΗΜΕΡΕΣ ");
        secondCount = (s % kDay) / kHour;
        second = countText(secondCount, u" ΩΡΕΣ ");
    } else {
        // A year is counted as 365 days of seconds, with no leap days.
        main = countText(s / kYear, u" ΧΡΟΝΙΑ ");
        secondCount = (s % kYear) / kDay;
        second = countText(secondCount, u" ΗΜΕΡΕΣ ");
    }
    QString text = QStringLiteral("ΠΡΙΝ ") + main;
    // A zero second unit is left out: 3600 gives "ΠΡΙΝ 1 ΩΡΕΣ ".
    if (secondCount > 0)
        text += QStringLiteral("ΚΑΙ ") + second;
    return text;
}
