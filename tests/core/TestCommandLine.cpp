// The command line's one parser and its registry of outputs, with outputs registered by the test.
#include "CommandLine.h"
#include "DBConnection.h"
#include "FixtureDb.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// An output that keeps what it was given and ends with the code it is told to.
struct Recorded {
    // Counts calls of the run callback; arguments expects one call when a row is written and none
    // otherwise, so a command line the parser refuses, or a database it cannot open, must never
    // reach an output.
    int calls = 0;
    QString file;
    QString system;
    // Optional rather than a plain number, so an option not given stays distinct from a given
    // zero; the export run in valuesReachTheOutput leaves source empty.
    std::optional<std::int64_t> point;
    std::optional<std::int64_t> source;
    QDateTime from;
    QDateTime to;
    QString view;
    // Taken from r.db.isOpen() while run executes, so a test can show that the database was open
    // when the output was called.
    bool databaseOpen = false;
};

// Builds an output whose run copies each Request field into seen and returns code unchanged. The
// lambda keeps a reference to seen, so seen must outlive every call of run; each test declares
// seen before outputs. Outputs that share one seen overwrite it, so it holds whichever ran last.
CommandLine::Output recordingOutput(CommandLine::Output::Kind kind, const QString &name,
                                    QList<CommandLine::Option> required, QList<CommandLine::Option> optional,
                                    Recorded &seen, int code)
{
    CommandLine::Output o;
    o.kind = kind;
    o.name = name;
    o.description = QStringLiteral("test output");
    o.required = std::move(required);
    o.optional = std::move(optional);
    o.run = [&seen, code](const CommandLine::Request &r) {
        ++seen.calls;
        seen.file = r.file;
        seen.system = r.system;
        seen.point = r.point;
        seen.source = r.source;
        seen.from = r.from;
        seen.to = r.to;
        seen.view = r.view;
        seen.databaseOpen = r.db.isOpen();
        return code;
    };
    return o;
}

} // namespace

// Tests CommandLine::Outputs: which command lines reach which output and with what exit code, how
// parsed values arrive in the Request, and the usage text built from the registered outputs.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void valuesReachTheOutput();
    void usageNamesEveryOutput();
};

using Option = CommandLine::Option;
using Kind = CommandLine::Output::Kind;

// Codes in the rows: 0 for an output that ran and succeeded, 3 for the output that returns
// CommandLine::ExitNothingToReport, 2 for each command line the parser refuses, and 1 for a
// database path that cannot be opened.
void TestCommandLine::arguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" is the fixture database
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("written");

    QTest::newRow("report") << QStringList{"--report", "status", "--pdf", "a.pdf", "--database", "@"} << 0 << true;
    // Uses the --database=PATH spelling, so both the '@' replacement and the parser have to handle
    // a value joined to its option.
    QTest::newRow("export with its point") << QStringList{"--export", "records", "--xlsx", "a.xlsx", "--system", "S1",
                                                          "--point", "2", "--database=@"}
                                           << 0 << true;
    QTest::newRow("nothing to report") << QStringList{"--report", "empty", "--pdf", "a.pdf", "--database", "@"} << 3 << true;
    // records requires both System and Point, so leaving out --point is refused before the output
    // runs.
    QTest::newRow("a needed option missing") << QStringList{"--export", "records", "--xlsx", "a.xlsx", "--system", "S1",
                                                            "--database", "@"}
                                             << 2 << false;
    // status declares no required or optional options, so --source is refused for it.
    QTest::newRow("an option the output does not take")
        << QStringList{"--report", "status", "--pdf", "a.pdf", "--source", "21", "--database", "@"} << 2 << false;
    QTest::newRow("a report's file with an export") << QStringList{"--export", "records", "--xlsx", "a.xlsx", "--pdf",
                                                                   "a.pdf", "--system", "S1", "--point", "2"}
                                                    << 2 << false;
    QTest::newRow("a point that is no number") << QStringList{"--export", "records", "--xlsx", "a.xlsx", "--system",
                                                              "S1", "--point", "two", "--database", "@"}
                                               << 2 << false;
    // Moments are accepted only as "YYYY-MM-DD HH:MM", the form the usage text shows.
    QTest::newRow("a moment in another form") << QStringList{"--report", "period", "--pdf", "a.pdf", "--from",
                                                             "05/01/2007 14:00", "--database", "@"}
                                              << 2 << false;
    QTest::newRow("a day the calendar lacks") << QStringList{"--report", "period", "--pdf", "a.pdf", "--from",
                                                             "2007-02-30 14:00", "--database", "@"}
                                              << 2 << false;
    // --to equal to --from is accepted; the next row, with --from one minute after --to, is
    // refused.
    QTest::newRow("equal ends") << QStringList{"--report", "period", "--pdf", "a.pdf", "--from", "2007-01-05 14:00",
                                               "--to", "2007-01-05 14:00", "--database", "@"}
                                << 0 << true;
    QTest::newRow("the end before the start") << QStringList{"--report", "period", "--pdf", "a.pdf", "--from",
                                                             "2007-01-05 14:01", "--to", "2007-01-05 14:00", "--database", "@"}
                                              << 2 << false;
    // status is registered as a Report, so --export finds no output of that name.
    QTest::newRow("an export of a report's name") << QStringList{"--export", "status", "--xlsx", "a.xlsx"} << 2 << false;
    // "archive" is accepted and "Archive" refused, so the values --view accepts are matched
    // exactly, case included.
    QTest::newRow("a view") << QStringList{"--report", "messages", "--pdf", "a.pdf", "--view", "archive", "--database", "@"}
                            << 0 << true;
    QTest::newRow("a view the option does not list")
        << QStringList{"--report", "messages", "--pdf", "a.pdf", "--view", "Archive", "--database", "@"} << 2 << false;
    // After replacement the path is the fixture's path plus ".none", a file that does not exist;
    // this gives 1, apart from the 2 of a refused command line.
    QTest::newRow("no such database") << QStringList{"--report", "status", "--pdf", "a.pdf", "--database", "@.none"}
                                      << 1 << false;
}

void TestCommandLine::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, written);

    FixtureDb fx;
    // Every '@' in every argument is replaced, so "--database=@" and "@.none" get the path too.
    for (QString &a : arguments)
        a.replace(QLatin1Char('@'), fx.path());
    Recorded seen;
    CommandLine::Outputs outputs;
    outputs.add(recordingOutput(Kind::Report, QStringLiteral("status"), {}, {}, seen, 0));
    outputs.add(recordingOutput(Kind::Report, QStringLiteral("empty"), {}, {}, seen, CommandLine::ExitNothingToReport));
    outputs.add(recordingOutput(Kind::Report, QStringLiteral("period"), {Option::From}, {Option::To}, seen, 0));
    outputs.add(recordingOutput(Kind::Export, QStringLiteral("records"), {Option::System, Option::Point},
                                {Option::From, Option::To}, seen, 0));
    outputs.add(recordingOutput(Kind::Report, QStringLiteral("messages"), {Option::View}, {}, seen, 0));

    // run parses the arguments, picks the output by kind and name, and returns either the output's
    // code or a code of its own.
    QCOMPARE(outputs.run(arguments), exitCode);
    QCOMPARE(seen.calls, written ? 1 : 0);
    // The connection is checked only when an output ran, since seen keeps its defaults otherwise.
    if (written)
        QVERIFY(seen.databaseOpen);
}

// Values arrive typed: "SV 1" stays one value with its blank, "12" becomes point 12, and both the
// --from VALUE and --to=VALUE spellings become dates.
void TestCommandLine::valuesReachTheOutput()
{
    FixtureDb fx;
    Recorded seen;
    CommandLine::Outputs outputs;
    outputs.add(recordingOutput(Kind::Export, QStringLiteral("records"), {Option::System, Option::Point},
                                {Option::From, Option::To}, seen, 0));
    outputs.add(recordingOutput(Kind::Report, QStringLiteral("events"), {Option::System, Option::Source}, {}, seen, 0));

    QCOMPARE(outputs.run({"--export", "records", "--xlsx", "out.xlsx", "--system", "SV 1", "--point", "12", "--from",
                          "2024-03-01 00:00", "--to=2024-03-05 14:30", "--database", fx.path()}),
             0);
    QCOMPARE(seen.file, QStringLiteral("out.xlsx"));
    QCOMPARE(seen.system, QStringLiteral("SV 1"));
    QCOMPARE(seen.point, std::optional<std::int64_t>(12));
    QCOMPARE(seen.source, std::optional<std::int64_t>());
    // Naive moments: their fields as given, whatever the computer's time zone.
    QCOMPARE(seen.from.date(), QDate(2024, 3, 1));
    QCOMPARE(seen.to.date(), QDate(2024, 3, 5));
    QCOMPARE(seen.to.time(), QTime(14, 30));

    // The second run overwrites every field of seen, so the checks that follow show the events
    // Request carries no point, no from and an empty view.
    QCOMPARE(outputs.run({"--report", "events", "--pdf", "out.pdf", "--system", "SV 1", "--source", "21", "--database",
                          fx.path()}),
             0);
    QCOMPARE(seen.source, std::optional<std::int64_t>(21));
    QVERIFY(!seen.point);
    QVERIFY(!seen.from.isValid());
    QCOMPARE(seen.view, QString());

    // An output can be added after run has already been called on the same registry.
    outputs.add(recordingOutput(Kind::Report, QStringLiteral("messages"), {Option::View}, {}, seen, 0));
    QCOMPARE(outputs.run({"--report", "messages", "--pdf", "out.pdf", "--view", "new", "--database", fx.path()}), 0);
    QCOMPARE(seen.view, QStringLiteral("new"));
}

// The expected text lists outputs in the order they were added, one synopsis line each: required
// options bare, optional ones in brackets, --database last and optional.
void TestCommandLine::usageNamesEveryOutput()
{
    Recorded seen;
    CommandLine::Outputs outputs;
    outputs.add(recordingOutput(Kind::Report, QStringLiteral("status"), {}, {}, seen, 0));
    outputs.add(recordingOutput(Kind::Export, QStringLiteral("records"), {Option::System, Option::Point},
                                {Option::From, Option::To}, seen, 0));
    QCOMPARE(outputs.usage(),
             QStringLiteral("usage: durovuz --report status --pdf FILE [--database PATH]\n"
                            "       durovuz --export records --xlsx FILE --system SERIAL --point N "
                            "[--from \"YYYY-MM-DD HH:MM\"] [--to \"YYYY-MM-DD HH:MM\"] [--database PATH]\n"
                            "Run durovuz --help for every option."));
    QVERIFY(outputs.help().contains(QStringLiteral("durovuz --export records --xlsx FILE --system SERIAL --point N")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
