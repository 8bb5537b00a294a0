#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>

// The period dialog's lists, the check of its ten choices, and the period the reports and the
// export take (no widgets). Moments are naive date-times (NaiveDateTime: QDateTime in UTC).

// The lines of the dialog's lists, in order; numbers below 10 with one leading "0".
namespace PeriodLists {
QStringList days();    // "01" .. "31", whatever the month
QStringList months();  // "01" .. "12"
QStringList years();   // "2000" .. "2255"
QStringList hours();   // "00" .. "23"
QStringList minutes(); // "00" .. "59"
} // namespace PeriodLists

// One row of the dialog ("ΑΠΟ" or "ΕΩΣ"): the line chosen in each list by its index in the list
// above; none when the list has no selected line.
struct PeriodRowChoice {
    std::optional<int> day, month, year, hour, minute;
    bool operator==(const PeriodRowChoice &) const = default;
};
struct PeriodChoices {
    PeriodRowChoice from, to;
    bool operator==(const PeriodChoices &) const = default;
};

// What the reports take: From <= t <= To, both ends included. To carries one second beyond its
// minute, so a record stamped in the first second of the "ΕΩΣ" minute belongs to the period.
struct ReportPeriod {
    QDateTime from, to;
    bool contains(std::int64_t naiveSeconds) const;
    bool contains(const QDateTime &moment) const; // false for an invalid moment (no date)
    bool operator==(const ReportPeriod &) const = default;
};

// The verdict on the ten choices: a list left empty (judged before any date is made), To earlier
// than From, or the period.
struct PeriodNotFilled {
    bool operator==(const PeriodNotFilled &) const = default;
};
struct PeriodOutOfOrder {
    bool operator==(const PeriodOutOfOrder &) const = default;
};
using PeriodVerdict = std::variant<PeriodNotFilled, PeriodOutOfOrder, ReportPeriod>;

// A day beyond the end of its month runs on into the next one (31/04 is 1 May, 30/02/2001 is
// 2 March 2001), since the day list offers 31 days for every month. To gets its extra second
// before the order check, so equal ends make a valid period of one second.
PeriodVerdict JudgePeriodChoices(const PeriodChoices &choices);

// " - ΑΠΟ 01-03-2024 00:00 ΕΩΣ 05-03-2024 14:30": how the reports' header lines name the period
// (To without its extra second).
QString PeriodRangeText(const ReportPeriod &period);

// The period of two minutes as the dialog makes it: From at its minute, To one second into its own.
ReportPeriod PeriodOfMinutes(const QDateTime &from, const QDateTime &to);

// --from and --to of the command line ("YYYY-MM-DD HH:MM"), meaning what the dialog's choices mean:
// To includes its first second. On a text that is not a real date in that form, or To earlier
// than From, no period and an error for standard error.
struct CommandLinePeriod {
    std::optional<ReportPeriod> period;
    QString error;
};
CommandLinePeriod PeriodFromCommandLine(const QString &from, const QString &to);

// What each caller of the dialog shows: the caption, the instruction in Label1, and the title
// of its message boxes.
struct PeriodCallerTexts {
    QString caption;
    QString instruction;
    QString messageTitle;
};
namespace PeriodCallers {
PeriodCallerTexts recordsReport();
PeriodCallerTexts recordsExport();
// Its messages carry the records report's title.
PeriodCallerTexts eventsReport();
} // namespace PeriodCallers

namespace PeriodTexts {
inline QString designCaption() { return QStringLiteral("Εισαγωγή παραμέτρου"); }
inline QString fromCaption() { return QStringLiteral("ΑΠΟ:"); }
inline QString toCaption() { return QStringLiteral("ΕΩΣ:"); }
inline QString notFilled()
{
    return QStringLiteral("Δέν έχετε συμπληρώσει κάποιο πεδίο ημερομηνίας/ώρας.\r\nΠαρακαλώ ξαναπροσπαθήστε.");
}
inline QString outOfOrder()
{
    return QStringLiteral("Η ημερομηνία/ώρα 'ΕΩΣ' πρέπει να είναι ίση ή μεταγενέστερη της 'ΑΠΟ'.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
// Both reports answer an empty period with it.
inline QString nothingInPeriod() { return QStringLiteral("Δέν υπάρχουν καταγραφές στη χρονική περίοδο που επιλέξατε."); }
} // namespace PeriodTexts
