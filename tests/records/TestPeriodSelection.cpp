// The period dialog's lists and the verdict on its ten choices, the period's ends, and the period
// of the command line.
#include "NaiveDateTime.h"
#include "PeriodSelection.h"

#include <QtTest>

// Registers the three types with Qt's meta-type system so they can serve as QTest data columns;
// QFETCH and addColumn need this for every column type that is not built in.
Q_DECLARE_METATYPE(PeriodChoices)
Q_DECLARE_METATYPE(PeriodVerdict)
Q_DECLARE_METATYPE(PeriodCallerTexts)

namespace {

// Builds expected moments with the same NaiveDateTime::make the code under test is compared
// against, so both sides use one time representation; seconds default to 0 because only a period's
// end carries a second.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return NaiveDateTime::make(y, mo, d, h, mi, s);
}

// A row as the user picks it: day, month, year, hour, minute as shown (turned into list lines).
PeriodRowChoice row(int day, int month, int year, int hour, int minute)
{
    return {day - 1, month - 1, year - 2000, hour, minute};
}

// Pairs the two rows in the order ΑΠΟ, ΕΩΣ.
PeriodChoices choices(PeriodRowChoice from, PeriodRowChoice to)
{
    return {from, to};
}

// The ten fields by name, for tables that leave each one empty in turn.
const QList<QPair<const char *, std::optional<int> PeriodRowChoice::*>> kFields = {
    {"day", &PeriodRowChoice::day},   {"month", &PeriodRowChoice::month},   {"year", &PeriodRowChoice::year},
    {"hour", &PeriodRowChoice::hour}, {"minute", &PeriodRowChoice::minute},
};

} // namespace

// QTest runs each slot that has a _data twin once for every row that twin adds, pairing them by
// name.
class TestPeriodSelection : public QObject
{
    Q_OBJECT

private slots:
    void lists_data();
    void lists();
    void verdict_data();
    void verdict();
    void periodEnds_data();
    void periodEnds();
    void rangeText();
    void commandLine_data();
    void commandLine();
    void callerTexts_data();
    void callerTexts();
};

void TestPeriodSelection::lists_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("firstTwo");
    QTest::addColumn<QString>("tenth");
    QTest::addColumn<QString>("last");
    QTest::newRow("days") << PeriodLists::days() << 31 << QStringList{"01", "02"} << "10" << "31";
    QTest::newRow("months") << PeriodLists::months() << 12 << QStringList{"01", "02"} << "10" << "12";
    QTest::newRow("years") << PeriodLists::years() << 256 << QStringList{"2000", "2001"} << "2009" << "2255";
    QTest::newRow("hours") << PeriodLists::hours() << 24 << QStringList{"00", "01"} << "09" << "23";
    QTest::newRow("minutes") << PeriodLists::minutes() << 60 << QStringList{"00", "01"} << "09" << "59";
}

void TestPeriodSelection::lists()
{
    QFETCH(QStringList, lines);
    QFETCH(int, count);
    QFETCH(QStringList, firstTwo);
    QFETCH(QString, tenth);
    QFETCH(QString, last);
    QCOMPARE(lines.size(), count);
    QCOMPARE(lines.mid(0, 2), firstTwo);
    // Index 9 is the tenth line. The size is compared first, and every list has at least 12 lines,
    // so this never runs past the end.
    QCOMPARE(lines.at(9), tenth);
    QCOMPARE(lines.last(), last);
}

void TestPeriodSelection::verdict_data()
{
    QTest::addColumn<PeriodChoices>("choices");
    QTest::addColumn<PeriodVerdict>("expected");

    const PeriodRowChoice from = row(5, 3, 2024, 14, 30);
    const PeriodRowChoice to = row(6, 3, 2024, 9, 5);
    // A valid period's ΕΩΣ is one second after the chosen minute (09:05 becomes 09:05:01);
    // periodEnds shows that this second still counts as inside.
    const PeriodVerdict ok = ReportPeriod{at(2024, 3, 5, 14, 30), at(2024, 3, 6, 9, 5, 1)};

    QTest::newRow("a period") << choices(from, to) << ok;
    QTest::newRow("equal ends: one second") << choices(from, from)
                                            << PeriodVerdict(ReportPeriod{at(2024, 3, 5, 14, 30), at(2024, 3, 5, 14, 30, 1)});
    // One minute reversed is refused, while the equal ends of the row above are accepted as a
    // one-second period.
    QTest::newRow("ends a minute apart, reversed") << choices(row(5, 3, 2024, 14, 31), from) << PeriodVerdict(PeriodOutOfOrder{});
    // Days past a month's end carry over rather than being refused: 31/04 is 30 April plus one
    // day; 30/02/2001 is 28 days of a non-leap February plus two, so 2 March.
    QTest::newRow("31/04 is 1 May") << choices(row(31, 4, 2024, 0, 0), row(2, 5, 2024, 0, 0))
                                    << PeriodVerdict(ReportPeriod{at(2024, 5, 1, 0, 0), at(2024, 5, 2, 0, 0, 1)});
    QTest::newRow("30/02/2001 is 2 March") << choices(row(1, 1, 2001, 0, 0), row(30, 2, 2001, 12, 0))
                                           << PeriodVerdict(ReportPeriod{at(2001, 1, 1, 0, 0), at(2001, 3, 2, 12, 0, 1)});
    QTest::newRow("29/02 of a leap year stays") << choices(row(29, 2, 2024, 0, 0), row(29, 2, 2024, 0, 0))
                                                << PeriodVerdict(ReportPeriod{at(2024, 2, 29, 0, 0), at(2024, 2, 29, 0, 0, 1)});
    // "ΕΩΣ" 31/04 runs on to 1 May, so it is not before "ΑΠΟ" 1 May.
    QTest::newRow("overflow judged after carrying") << choices(row(1, 5, 2024, 0, 0), row(31, 4, 2024, 0, 0))
                                                    << PeriodVerdict(ReportPeriod{at(2024, 5, 1, 0, 0), at(2024, 5, 1, 0, 0, 1)});
    // The last line of each list, 31/12/2255 23:59, still yields a period without running past the
    // years list.
    QTest::newRow("31/12 of the last year") << choices(row(31, 12, 2255, 23, 59), row(31, 12, 2255, 23, 59))
                                            << PeriodVerdict(ReportPeriod{at(2255, 12, 31, 23, 59), at(2255, 12, 31, 23, 59, 1)});

    // 5 fields times 2 ends gives ten rows; each copies the valid period and clears a single field
    // through its pointer-to-member, and every one must be judged not filled.
    for (const auto &[name, field] : kFields) {
        for (int end = 0; end < 2; ++end) {
            PeriodChoices c = choices(from, to);
            // A reference into the copy, so clearing the field changes the choices that are
            // streamed into the row.
            PeriodRowChoice &emptied = end == 0 ? c.from : c.to;
            emptied.*field = std::nullopt;
            QTest::addRow("%s of %s empty", name, end == 0 ? "ΑΠΟ" : "ΕΩΣ") << c << PeriodVerdict(PeriodNotFilled{});
        }
    }
    // Judged before any date is made: a reversed period with an empty field is "not filled".
    PeriodChoices reversed = choices(to, from);
    // Complete, this period would be PeriodOutOfOrder. Expecting PeriodNotFilled shows that
    // emptiness is judged before order.
    reversed.to.minute = std::nullopt;
    QTest::newRow("empty field of a reversed period") << reversed << PeriodVerdict(PeriodNotFilled{});
    PeriodChoices outside = choices(from, to);
    outside.from.day = 31;
    QTest::newRow("a line beyond the list") << outside << PeriodVerdict(PeriodNotFilled{});
}

void TestPeriodSelection::verdict()
{
    QFETCH(PeriodChoices, choices);
    QFETCH(PeriodVerdict, expected);
    // The variant's index is compared first, so a wrong alternative fails here instead of std::get
    // throwing std::bad_variant_access below; only ReportPeriod has ends to compare.
    const PeriodVerdict got = JudgePeriodChoices(choices);
    QCOMPARE(got.index(), expected.index());
    if (const auto *period = std::get_if<ReportPeriod>(&expected)) {
        QCOMPARE(std::get<ReportPeriod>(got).from, period->from);
        QCOMPARE(std::get<ReportPeriod>(got).to, period->to);
    }
}

void TestPeriodSelection::periodEnds_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("inside");
    QTest::newRow("a second before ΑΠΟ") << at(2024, 3, 5, 13, 59, 59) << false;
    QTest::newRow("ΑΠΟ itself") << at(2024, 3, 5, 14, 0) << true;
    QTest::newRow("the ΕΩΣ minute") << at(2024, 3, 5, 14, 30) << true;
    QTest::newRow("its first second") << at(2024, 3, 5, 14, 30, 1) << true;
    QTest::newRow("its second second") << at(2024, 3, 5, 14, 30, 2) << false;
    QTest::newRow("the next minute") << at(2024, 3, 5, 14, 31) << false;
    QTest::newRow("no date") << QDateTime() << false;
}

void TestPeriodSelection::periodEnds()
{
    QFETCH(QDateTime, moment);
    QFETCH(bool, inside);
    // The period runs from 14:00 to 14:30:01, so both bounds are inclusive: 14:30:01 is in and
    // 14:30:02 is out.
    const PeriodVerdict v = JudgePeriodChoices(choices(row(5, 3, 2024, 14, 0), row(5, 3, 2024, 14, 30)));
    const ReportPeriod period = std::get<ReportPeriod>(v);
    QCOMPARE(period.contains(moment), inside);
    // An invalid QDateTime is outside the period; only valid moments are also checked in their
    // seconds form through toSeconds.
    if (moment.isValid())
        QCOMPARE(period.contains(NaiveDateTime::toSeconds(moment)), inside);
}

void TestPeriodSelection::rangeText()
{
    const PeriodVerdict v = JudgePeriodChoices(choices(row(1, 3, 2024, 0, 0), row(5, 3, 2024, 14, 30)));
    // The text shows ΕΩΣ as the chosen minute, 14:30, without the extra second that
    // ReportPeriod::to holds.
    QCOMPARE(PeriodRangeText(std::get<ReportPeriod>(v)), QStringLiteral(" - ΑΠΟ 01-03-2024 00:00 ΕΩΣ 05-03-2024 14:30"));
}

void TestPeriodSelection::commandLine_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // An invalid start means the arguments are refused; error is then the expected message, and it
    // is empty on success.
    QTest::addColumn<QDateTime>("start"); // invalid: refused
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("error");

    const QDateTime none;
    QTest::newRow("a period") << "2024-03-01 00:00" << "2024-03-05 14:30" << at(2024, 3, 1, 0, 0) << at(2024, 3, 5, 14, 30, 1) << "";
    QTest::newRow("equal ends") << "2024-03-05 14:30" << "2024-03-05 14:30" << at(2024, 3, 5, 14, 30)
                                << at(2024, 3, 5, 14, 30, 1) << "";
    QTest::newRow("reversed") << "2024-03-05 14:31" << "2024-03-05 14:30" << none << none << "--to is earlier than --from";
    // Unlike the dialog, the command line refuses impossible dates such as 30/02 and 31/04 instead
    // of carrying them over. The rows below show that only the exact "YYYY-MM-DD HH:MM" form is
    // accepted: two-digit fields, a blank rather than T, no seconds, and no bare date.
    QTest::newRow("no such day") << "2024-02-30 10:00" << "2024-03-05 14:30" << none << none
                                 << "--from is no date in the form \"YYYY-MM-DD HH:MM\": 2024-02-30 10:00";
    QTest::newRow("31 April") << "2024-03-01 00:00" << "2024-04-31 00:00" << none << none
                              << "--to is no date in the form \"YYYY-MM-DD HH:MM\": 2024-04-31 00:00";
    QTest::newRow("hour 24") << "2024-03-05 24:00" << "2024-03-06 00:00" << none << none
                             << "--from is no date in the form \"YYYY-MM-DD HH:MM\": 2024-03-05 24:00";
    QTest::newRow("short fields") << "2024-3-5 14:30" << "2024-03-06 00:00" << none << none
                                  << "--from is no date in the form \"YYYY-MM-DD HH:MM\": 2024-3-5 14:30";
    QTest::newRow("seconds") << "2024-03-05 14:30:00" << "2024-03-06 00:00" << none << none
                             << "--from is no date in the form \"YYYY-MM-DD HH:MM\": 2024-03-05 14:30:00";
    QTest::newRow("T for the blank") << "2024-03-05T14:30" << "2024-03-06 00:00" << none << none
                                     << "--from is no date in the form \"YYYY-MM-DD HH:MM\": 2024-03-05T14:30";
    QTest::newRow("date alone") << "2024-03-05" << "2024-03-06 00:00" << none << none
                                << "--from is no date in the form \"YYYY-MM-DD HH:MM\": 2024-03-05";
    // An empty --to fails the same form check, with nothing after the colon of the message.
    QTest::newRow("empty") << "2024-03-05 14:30" << "" << none << none
                           << "--to is no date in the form \"YYYY-MM-DD HH:MM\": ";
}

void TestPeriodSelection::commandLine()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, error);
    // The error is compared in every row, so a successful parse must leave it empty. The period
    // must be present exactly when a start is expected.
    const CommandLinePeriod got = PeriodFromCommandLine(from, to);
    QCOMPARE(got.error, error);
    QCOMPARE(got.period.has_value(), start.isValid());
    if (got.period) {
        QCOMPARE(got.period->from, start);
        QCOMPARE(got.period->to, end);
    }
}

// The three callers of the period dialog differ only in these texts. The event log report is
// expected to reuse the records report's message title.
void TestPeriodSelection::callerTexts_data()
{
    QTest::addColumn<PeriodCallerTexts>("texts");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("title");
    QTest::newRow("records report") << PeriodCallers::recordsReport() << "Εκτύπωση αρχείου καταγραφών"
                                    << "Παρακαλώ επιλέξτε σημείο και χρονική περίοδο" << "Εκτύπωση αρχείου καταγραφών";
    QTest::newRow("records export") << PeriodCallers::recordsExport() << "Αποθήκευση αρχείου καταγραφών"
                                    << "Παρακαλώ επιλέξτε σημείο και χρονική περίοδο" << "Αποθήκευση αρχείου καταγραφών";
    QTest::newRow("event log report") << PeriodCallers::eventsReport() << "Εκτύπωση αρχείου συμβάντων"
                                      << "Παρακαλώ επιλέξτε τη πυγή συμβάντων και χρονική περίοδο"
                                      << "Εκτύπωση αρχείου καταγραφών";
}

void TestPeriodSelection::callerTexts()
{
    QFETCH(PeriodCallerTexts, texts);
    QFETCH(QString, caption);
    QFETCH(QString, instruction);
    QFETCH(QString, title);
    QCOMPARE(texts.caption, caption);
    QCOMPARE(texts.instruction, instruction);
    QCOMPARE(texts.messageTitle, title);
}

// Runs the tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestPeriodSelection)
#include "TestPeriodSelection.moc"
