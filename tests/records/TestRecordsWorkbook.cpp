// The spreadsheet export: workbooks written from the template and read back with openpyxl (an
// independent reader), the all-or-nothing file, and the texts the save flow proposes.
#include "RecordsExportRules.h"
#include "RecordsWorkbook.h"

#include "NaiveDateTime.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Path of the template that every export here starts from. cells() checks that the template stays
// byte-identical after each export, which proves the writer only reads it.
const QString kTemplate = QStringLiteral(DUROVUZ_TEMPLATE_FILE);
// Path of the reader script, run through /usr/bin/python3. Given a workbook path, it prints
// tab-separated lines read with openpyxl. Given an option such as --resave or --prefix first, it
// writes a reshaped copy of a template instead.
const QString kReader = QStringLiteral(DUROVUZ_READ_WORKBOOK);
// Font colour that readBack turns into a trailing "!" so expectations can mark dark red cells
// briefly. Any other colour is written out in full, so an unexpected colour makes a comparison
// fail where it can be seen.
const QString kDarkRed = QStringLiteral("FFC00000");

// One stored record as the tests feed it in. It holds a local time, the measured value and the
// sensor type the value was taken under, which may differ from the exported point's own type.
struct Record {
    QDateTime time;
    float value = 0;
    int type = 0;
};

// Every test uses March 2024. For example, at(5, 14, 30, 1) is 5 March 2024 14:30:01, which the
// sheet shows as "05/03/2024 - 14:30" because the minute is the finest unit written.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return NaiveDateTime::make(2024, 3, day, hour, minute, second);
}

// What the reader saw: cells as "type:value" with "!" when dark red, and facts of the package.
struct ReadBack {
    bool ok = false;
    QString error;
    QMap<QString, QString> cells;
    QMap<QString, QString> facts;
};

// Runs the reader on a workbook and parses what it prints. A line with two fields is a package
// fact (key, value). A line with four fields is a cell: reference, type letter, value, and colour
// or "-". Lines with any other field count are ignored. On a timeout, a crash or a non-zero exit,
// ok stays false and the reader's stderr becomes the error.
ReadBack readBack(const QString &path)
{
    ReadBack result;
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {kReader, path});
    // The five-minute limit leaves room for openpyxl to parse the 65,536-row workbook built in
    // moreRowsThanTheOldFormatHeld.
    if (!reader.waitForFinished(300000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        result.error = QString::fromUtf8(reader.readAllStandardError());
        return result;
    }
    // SkipEmptyParts drops the empty piece after the final newline, so it never reaches the
    // field-count checks.
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 2) {
            result.facts.insert(f[0], f[1]);
        } else if (f.size() == 4) {
            // For example, the line "B2, n, 949.5, FFC00000" becomes cells["B2"] = "n:949.5!". A
            // plain cell with colour "-" becomes just "n:949.5".
            QString cell = f[1] + QLatin1Char(':') + f[2];
            if (f[3] == kDarkRed)
                cell += QLatin1Char('!');
            else if (f[3] != QLatin1String("-"))
                cell += QStringLiteral(" colour ") + f[3];
            // If a reference repeats, the later line overwrites the earlier one.
            result.cells.insert(f[0], cell);
        }
    }
    result.ok = true;
    return result;
}

// Returns an empty array when the file cannot be opened. Comparisons of bytes before and after
// therefore also catch a file that vanished, unless it was empty to begin with.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records in the Server's order (oldest first); the export writes them newest first.
RecordsWorkbookResult exportRecords(const QString &templatePath, const QString &target, const RecordsExportPoint &point,
                                    const QList<Record> &records, const QLocale &locale)
{
    // The period is fixed at 1 March 00:00 to 5 March 14:30:01. This is why every expectation that
    // includes the frame carries F3 and F4 with those dates.
    const RecordsWorkbookInfo info = RecordsExportInfo(point, at(1, 0, 0), at(5, 14, 30, 1), locale);
    const auto count = static_cast<std::int64_t>(records.size());
    // The writer asks for output rows by index k, counted from 0. Mapping k to records[count-1-k]
    // reverses the order: with three records, k = 0 reads the third (newest) and k = 2 reads the
    // first.
    return WriteRecordsWorkbook(templatePath, target, info, count, [&](std::int64_t k) {
        const Record &r = records[static_cast<qsizetype>(count - 1 - k)];
        return RecordsExportRow(point, NaiveDateTime::toSeconds(r.time), r.value, r.type);
    });
}

// Lists every entry in the folder, hidden ones included, minus the expected names. A non-empty
// result means the writer left a temporary or partial file behind. removeAll ignores names that
// are absent, so expected entries need not exist.
QStringList leftovers(const QString &folder, const QStringList &expected)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : expected)
        names.removeAll(name);
    return names;
}

// Builds a point at location 3, sensor 2, with fixed Greek names and serial; only the type and the
// two limits vary. A limit flagged unused still carries a value, and the export must ignore that
// value.
RecordsExportPoint point(int type, bool maxUsed, float max, bool minUsed, float min)
{
    RecordsExportPoint p;
    p.locationNumber = 3;
    p.systemName = QStringLiteral("ΨΥΓΕΙΟ");
    p.serialNumber = QStringLiteral("SV-0001");
    p.sensorNumber = 2;
    p.sensorName = QStringLiteral("ΘΑΛΑΜΟΣ");
    p.sensorType = type;
    p.maxLimitUsed = maxUsed;
    p.maxLimit = max;
    p.minLimitUsed = minUsed;
    p.minLimit = min;
    return p;
}

// The Greek locale writes limit texts with a comma decimal separator (8,5°C). Readings themselves
// stay numeric cells, whatever the locale.
const QLocale kGreek(QLocale::Greek, QLocale::Greece);

} // namespace

// These declarations let QTest data columns hold RecordsExportPoint and Record values.
Q_DECLARE_METATYPE(RecordsExportPoint)
Q_DECLARE_METATYPE(Record)

class TestRecordsWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void oneDarkRedStyleForAllRows();
    void moreRowsThanTheOldFormatHeld();
    void otherTemplateShapes_data();
    void otherTemplateShapes();
    void failures_data();
    void failures();
    void failureKeepsTheOlderFile();
    void existingTargets_data();
    void existingTargets();
    void fileName_data();
    void fileName();
    void limitText_data();
    void limitText();
};

void TestRecordsWorkbook::cells_data()
{
    QTest::addColumn<RecordsExportPoint>("point");
    QTest::addColumn<QList<Record>>("records");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("expected"); // "CELL=type:value[!]", or "CELL=" for an empty cell

    // Headings, labels, names and period text that any point left at the helper's defaults
    // produces. Rows append their own cells to this list; cells a row does not list are not
    // checked.
    const QStringList frame = {QStringLiteral("A1=s:ΗΜΕΡΟΜΗΝΙΑ"), QStringLiteral("B1=s:ΕΝΔΕΙΞΗ"),
                               QStringLiteral("C1=s:ΜΟΝΑΔΑ"), QStringLiteral("E1=s:ΣΥΣΤΗΜΑ:"),
                               QStringLiteral("E5=s:ΜΕΓΙΣΤΟ ΟΡΙΟ:"), QStringLiteral("E6=s:ΕΛΑΧΙΣΤΟ ΟΡΙΟ:"),
                               QStringLiteral("F1=s:[3] ΨΥΓΕΙΟ (SV-0001)"), QStringLiteral("F2=s:[2] ΘΑΛΑΜΟΣ"),
                               QStringLiteral("F3=s:01/03/2024 - 00:00"), QStringLiteral("F4=s:05/03/2024 - 14:30")};

    // Records are given oldest first, so row 2 holds 949.5 (below the minimum), row 3 holds 1000
    // and row 4 holds 1000.5 (above the maximum). 1000 sits exactly on the maximum and stays
    // unmarked. A marked row has its date, value and unit all in dark red.
    QTest::newRow("mbar limits 1000 and 950")
        << point(4, true, 1000, true, 950)
        << QList<Record>{{at(2, 8, 0), 1000.5f, 4}, {at(2, 9, 0), 1000, 4}, {at(2, 10, 0), 949.5f, 4}}
        << kGreek
        << frame + QStringList{QStringLiteral("F5=s:1000 mbar"), QStringLiteral("F6=s:950 mbar"),
                               QStringLiteral("B2=n:949.5!"), QStringLiteral("C2=s: mbar!"),
                               QStringLiteral("B3=n:1000"), QStringLiteral("C3=s: mbar"),
                               QStringLiteral("A4=s:02/03/2024 - 08:00!"), QStringLiteral("B4=n:1000.5!")};
    // Only the maximum is used, so F6 stays empty while its label in E6 remains. 8.6 exceeds 8.5
    // and is marked; 1 is not, although it lies below the unused minimum of 2.
    QTest::newRow("maximum 8,5 only")
        << point(0, true, 8.5f, false, 2) << QList<Record>{{at(2, 8, 0), 1, 0}, {at(2, 9, 0), 8.6f, 0}} << kGreek
        << QStringList{QStringLiteral("F5=s:8,5°C"), QStringLiteral("F6="), QStringLiteral("E6=s:ΕΛΑΧΙΣΤΟ ΟΡΙΟ:"),
                       QStringLiteral("B2=n:8.6!"), QStringLiteral("C2=s:°C!"), QStringLiteral("B3=n:1"),
                       QStringLiteral("C3=s:°C")};
    // The same limit under the C locale gets a point as its separator.
    QTest::newRow("maximum 8.5 with a point separator")
        << point(0, true, 8.5f, false, 2) << QList<Record>{{at(2, 8, 0), 1, 0}} << QLocale::c()
        << QStringList{QStringLiteral("F5=s:8.5°C"), QStringLiteral("F6=")};
    // For type 2 the readings become text and the unit cell stays empty. Newest first, -1 and 0
    // show the same word and 1 shows the other. Neither limit is written and nothing is marked,
    // although both limits of 0.5 are flagged used.
    QTest::newRow("door point")
        << point(2, true, 0.5f, true, 0.5f)
        << QList<Record>{{at(2, 8, 0), 1, 2}, {at(2, 9, 0), 0, 2}, {at(2, 10, 0), -1, 2}} << kGreek
        << frame + QStringList{QStringLiteral("B2=s:ΑΝΟΙΧΤΗ"), QStringLiteral("C2="), QStringLiteral("B3=s:ΑΝΟΙΧΤΗ"),
                               QStringLiteral("B4=s:ΚΛΕΙΣΤΗ"), QStringLiteral("C4="), QStringLiteral("F5="),
                               QStringLiteral("F6=")};
    // 1.9 falls below the minimum of 2, so its whole row is marked; 2 itself is not. The maximum
    // of 80 is unused, so F5 stays empty.
    QTest::newRow("1,9 below a humidity minimum of 2")
        << point(1, false, 80, true, 2) << QList<Record>{{at(2, 8, 0), 2, 1}, {at(3, 7, 45), 1.9f, 1}} << kGreek
        << QStringList{QStringLiteral("A2=s:03/03/2024 - 07:45!"), QStringLiteral("B2=n:1.9!"),
                       QStringLiteral("C2=s: %RH!"), QStringLiteral("A3=s:02/03/2024 - 08:00"),
                       QStringLiteral("B3=n:2"), QStringLiteral("F5="), QStringLiteral("F6=s:2 %RH")};
    // Each row takes its unit from the record's own type: bar for type 3 and %RH for type 1.
    // Neither row is marked, although 1.5 lies below the point's minimum of 2 and 55.64 above its
    // maximum of 8.
    QTest::newRow("record of another type")
        << point(0, true, 8, true, 2) << QList<Record>{{at(2, 8, 0), 55.64f, 1}, {at(2, 9, 0), 1.5f, 3}} << kGreek
        << QStringList{QStringLiteral("B2=n:1.5"), QStringLiteral("C2=s: bar"), QStringLiteral("B3=n:55.64"),
                       QStringLiteral("C3=s: %RH"), QStringLiteral("F5=s:8°C"), QStringLiteral("F6=s:2°C")};
    // With no limits nothing is marked. The five values land newest first in rows 2 to 6, and A7
    // is empty. The frame also covers the E2 to E4 labels checked here.
    QTest::newRow("records 1 to 5 newest first")
        << point(0, false, 0, false, 0)
        << QList<Record>{{at(2, 1, 0), 1, 0}, {at(2, 2, 0), 2, 0}, {at(2, 3, 0), 3, 0}, {at(2, 4, 0), 4, 0},
                         {at(2, 5, 0), 5, 0}}
        << kGreek
        << frame + QStringList{QStringLiteral("B2=n:5"), QStringLiteral("B3=n:4"), QStringLiteral("B4=n:3"),
                               QStringLiteral("B5=n:2"), QStringLiteral("B6=n:1"), QStringLiteral("A2=s:02/03/2024 - 05:00"),
                               QStringLiteral("A6=s:02/03/2024 - 01:00"), QStringLiteral("E2=s:ΣΗΜΕΙΟ:"),
                               QStringLiteral("E3=s:ΑΠΟ:"), QStringLiteral("E4=s:ΕΩΣ:"), QStringLiteral("A7="),
                               QStringLiteral("F5="), QStringLiteral("F6=")};
    // Outside its limits like any typed point, though the limits themselves are not written.
    QTest::newRow("type 7")
        << point(7, true, 10, true, 0) << QList<Record>{{at(2, 8, 0), 12.5f, 7}} << kGreek
        << QStringList{QStringLiteral("B2=n:12.5!"), QStringLiteral("C2="), QStringLiteral("F5="), QStringLiteral("F6=")};
    // Empty names fall back to a generic word before the bracketed number, while the serial number
    // still follows the system.
    QTest::newRow("unnamed system and point")
        << [] {
               RecordsExportPoint p = point(0, false, 0, false, 0);
               p.locationNumber = 7;
               p.systemName.clear();
               p.sensorNumber = 4;
               p.sensorName.clear();
               return p;
           }()
        << QList<Record>{{at(2, 8, 0), 4, 0}} << kGreek
        << QStringList{QStringLiteral("F1=s:ΣΥΣΤΗΜΑ [7] (SV-0001)"), QStringLiteral("F2=s:ΣΗΜΕΙΟ [4]")};
    // Characters special in XML and leading or trailing spaces must come back unchanged. The
    // writer has to escape the former and preserve the latter.
    QTest::newRow("names that need escaping")
        << [] {
               RecordsExportPoint p = point(0, false, 0, false, 0);
               p.systemName = QStringLiteral("A&B <Ψ> \"1\"");
               p.sensorName = QStringLiteral(" ΘΑΛΑΜΟΣ ");
               return p;
           }()
        << QList<Record>{{at(2, 8, 0), 0.1f, 0}} << kGreek
        << QStringList{QStringLiteral("F1=s:[3] A&B <Ψ> \"1\" (SV-0001)"), QStringLiteral("F2=s:[2]  ΘΑΛΑΜΟΣ "),
                       QStringLiteral("B2=n:0.1")};
}

// Checks each listed cell, then that the package does not use zip64. It also checks that the sheet
// dimension ends at column F and row max(6, records + 1): three records give A1:F6, and seven
// would give A1:F8.
void TestRecordsWorkbook::cells()
{
    QFETCH(RecordsExportPoint, point);
    QFETCH(QList<Record>, records);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("export.xlsx"));
    // The template's bytes are read before the export and compared afterwards, which shows the
    // export never writes to it.
    const QByteArray templateBefore = fileBytes(kTemplate);
    const RecordsWorkbookResult result = exportRecords(kTemplate, target, point, records, locale);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(fileBytes(kTemplate), templateBefore);

    const ReadBack book = readBack(target);
    QVERIFY2(book.ok, qPrintable(book.error));
    for (const QString &expectation : expected) {
        const QString cell = expectation.section(QLatin1Char('='), 0, 0);
        // Compares the whole "CELL=value" string so a failure names the cell. A cell the reader
        // did not report reads as "" and so matches an expectation of "CELL=".
        QCOMPARE(cell + QLatin1Char('=') + book.cells.value(cell), expectation);
    }
    QCOMPARE(book.facts.value(QStringLiteral("zip64")), QStringLiteral("no"));
    QCOMPARE(book.facts.value(QStringLiteral("dimension")), QStringLiteral("A1:F%1").arg(std::max<qsizetype>(6, records.size() + 1)));
}

// Every dark red row shares one added font and one added cell format.
void TestRecordsWorkbook::oneDarkRedStyleForAllRows()
{
    // Fifty records alternate 5 and 9 against a maximum of 8, so every odd i is marked. Newest
    // first, row 2 is i = 49 (9, marked), row 3 is i = 48 (5) and row 51 is i = 0 at 00:00.
    QList<Record> records;
    for (int i = 0; i < 50; ++i)
        records.append({at(2, 0, i), i % 2 ? 9.0f : 5.0f, 0});
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("red.xlsx"));
    QVERIFY(exportRecords(kTemplate, target, point(0, true, 8, false, 0), records, kGreek).ok);

    const ReadBack before = readBack(kTemplate);
    const ReadBack after = readBack(target);
    QVERIFY2(after.ok, qPrintable(after.error));
    // The counts of fonts and cell formats each grow by exactly one, although 25 rows are marked.
    // This shows the dark red style is added once and shared by every marked row.
    QCOMPARE(after.facts.value(QStringLiteral("fonts")).toInt(), before.facts.value(QStringLiteral("fonts")).toInt() + 1);
    QCOMPARE(after.facts.value(QStringLiteral("xfs")).toInt(), before.facts.value(QStringLiteral("xfs")).toInt() + 1);
    QCOMPARE(after.cells.value(QStringLiteral("C2")), QStringLiteral("s:°C!"));
    QCOMPARE(after.cells.value(QStringLiteral("C3")), QStringLiteral("s:°C"));
    QCOMPARE(after.cells.value(QStringLiteral("A51")), QStringLiteral("s:02/03/2024 - 00:00"));
}

// The old sheet format ended at row 65,536; this one takes every record.
void TestRecordsWorkbook::moreRowsThanTheOldFormatHeld()
{
    // 65,536 records plus the heading row need row 65,537.
    constexpr int kCount = 65536;
    const RecordsExportPoint p = point(0, false, 0, false, 0);
    const RecordsWorkbookInfo info = RecordsExportInfo(p, at(1, 0, 0), at(5, 0, 0), kGreek);
    const std::int64_t start = NaiveDateTime::toSeconds(at(1, 0, 0));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.xlsx"));
    // Calls the writer directly rather than through exportRecords, so no list of 65,536 records
    // has to be built.
    const RecordsWorkbookResult result = WriteRecordsWorkbook(kTemplate, target, info, kCount, [&](std::int64_t k) {
        const std::int64_t n = kCount - 1 - k; // oldest is n = 0
        // Times step one minute from 1 March 00:00, and values cycle as (n % 1000) / 4. The newest
        // record, n = 65535, gives 535 / 4 = 133.75 at 65535 minutes later: 45 days, 12 h and 15
        // min, which is 15 April 12:15.
        return RecordsExportRow(p, start + n * 60, static_cast<float>(n % 1000) / 4, 0);
    });
    QVERIFY2(result.ok, qPrintable(result.message));
    const ReadBack book = readBack(target);
    QVERIFY2(book.ok, qPrintable(book.error));
    QCOMPARE(book.facts.value(QStringLiteral("dimension")), QStringLiteral("A1:F65537"));
    QCOMPARE(book.cells.value(QStringLiteral("A65537")), QStringLiteral("s:01/03/2024 - 00:00"));
    QCOMPARE(book.cells.value(QStringLiteral("B65537")), QStringLiteral("n:0"));
    QCOMPARE(book.cells.value(QStringLiteral("B2")), QStringLiteral("n:133.75")); // n = 65535
    QCOMPARE(book.cells.value(QStringLiteral("A2")), QStringLiteral("s:15/04/2024 - 12:15"));
}

// A user may open the template in a spreadsheet program and save it again: its parts then take
// that program's shape (other string storage, attribute order, a theme part, prefixed elements).
void TestRecordsWorkbook::otherTemplateShapes_data()
{
    QTest::addColumn<QString>("reshape"); // the reader's option that makes the template's copy
    QTest::newRow("saved by openpyxl") << QStringLiteral("--resave");
    QTest::newRow("elements with a namespace prefix") << QStringLiteral("--prefix");
}

void TestRecordsWorkbook::otherTemplateShapes()
{
    QFETCH(QString, reshape);
    QTemporaryDir dir;
    const QString reshaped = dir.filePath(QStringLiteral("TEMPLATE.xlsx"));
    // The reader writes the reshaped copy of the template; it must exit with 0 before the export
    // reads that copy.
    QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/python3"), {kReader, reshape, kTemplate, reshaped}), 0);
    const QString target = dir.filePath(QStringLiteral("export.xlsx"));
    const QList<Record> records{{at(2, 8, 0), 2, 1}, {at(3, 7, 45), 1.9f, 1}};
    // Uses the same point and records as the humidity case in cells(), so the expected cells match
    // that case even though the template's internal form differs.
    const RecordsWorkbookResult result = exportRecords(reshaped, target, point(1, false, 80, true, 2), records, kGreek);
    QVERIFY2(result.ok, qPrintable(result.message));
    const ReadBack book = readBack(target);
    QVERIFY2(book.ok, qPrintable(book.error));
    QCOMPARE(book.cells.value(QStringLiteral("A1")), QStringLiteral("s:ΗΜΕΡΟΜΗΝΙΑ"));
    QCOMPARE(book.cells.value(QStringLiteral("E2")), QStringLiteral("s:ΣΗΜΕΙΟ:"));
    QCOMPARE(book.cells.value(QStringLiteral("F2")), QStringLiteral("s:[2] ΘΑΛΑΜΟΣ"));
    QCOMPARE(book.cells.value(QStringLiteral("B2")), QStringLiteral("n:1.9!"));
    QCOMPARE(book.cells.value(QStringLiteral("C2")), QStringLiteral("s: %RH!"));
    QCOMPARE(book.cells.value(QStringLiteral("B3")), QStringLiteral("n:2"));
    QCOMPARE(book.cells.value(QStringLiteral("F6")), QStringLiteral("s:2 %RH"));
}

void TestRecordsWorkbook::failures_data()
{
    // Each case names the template and the target relative to the fixture folder that failures()
    // builds. Every case must fail before any row is requested.
    QTest::addColumn<QString>("templateName"); // in the test folder; "@" is the real template
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<qint64>("rowCount");
    QTest::addColumn<QString>("message"); // %T the template's path, %F the target's path

    QTest::newRow("template missing")
        << QStringLiteral("none/TEMPLATE.xlsx") << QStringLiteral("out.xlsx") << qint64(3)
        << QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: δεν βρέθηκε το πρότυπο «%T».");
    QTest::newRow("template no workbook")
        << QStringLiteral("text.xlsx") << QStringLiteral("out.xlsx") << qint64(3)
        << QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το πρότυπο «%T» δεν είναι έγκυρο βιβλίο εργασίας.");
    QTest::newRow("template a zip without a workbook")
        << QStringLiteral("plain.zip") << QStringLiteral("out.xlsx") << qint64(3)
        << QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το πρότυπο «%T» δεν είναι έγκυρο βιβλίο εργασίας.");
    QTest::newRow("target folder missing")
        << QStringLiteral("@") << QStringLiteral("no such folder/out.xlsx") << qint64(3)
        << QStringLiteral("Δεν είναι δυνατή η εγγραφή του αρχείου «%F».\r\n"
                          "Ελέγξτε ότι ο φάκελος υπάρχει και ότι επιτρέπεται η εγγραφή σε αυτόν.");
    QTest::newRow("target is a folder")
        << QStringLiteral("@") << QStringLiteral("folder.xlsx") << qint64(3)
        << QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το «%F» είναι φάκελος.\r\nΠαρακαλώ επιλέξτε άλλο όνομα αρχείου.");
    QTest::newRow("target is the template")
        << QStringLiteral("copy/TEMPLATE.xlsx") << QStringLiteral("copy/TEMPLATE.xlsx") << qint64(3)
        << QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το «%F» είναι το πρότυπο του προγράμματος.\r\n"
                          "Παρακαλώ επιλέξτε άλλο όνομα αρχείου.");
    QTest::newRow("target is a link to the template")
        << QStringLiteral("copy/TEMPLATE.xlsx") << QStringLiteral("link.xlsx") << qint64(3)
        << QStringLiteral("Το αρχείο δεν αποθηκεύτηκε: το «%F» είναι το πρότυπο του προγράμματος.\r\n"
                          "Παρακαλώ επιλέξτε άλλο όνομα αρχείου.");
    // A sheet has 1,048,576 rows and one of them is the heading, so at most 1,048,575 records fit.
    // Asking for one more is refused up front.
    QTest::newRow("more rows than a sheet holds")
        << QStringLiteral("@") << QStringLiteral("out.xlsx") << qint64(1048576)
        << QStringLiteral("Η χρονική περίοδος που επιλέξατε περιέχει 1048576 καταγραφές, ενώ ένα φύλλο εργασίας "
                          "χωράει έως 1048575.\r\nΠαρακαλώ επιλέξτε μικρότερη χρονική περίοδο.");
}

void TestRecordsWorkbook::failures()
{
    QFETCH(QString, templateName);
    QFETCH(QString, targetName);
    QFETCH(qint64, rowCount);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // Builds the fixture: a folder named like a workbook, a copy of the template, a symlink to
    // that copy, a text file with a workbook extension, and a zip holding only a text entry.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.xlsx")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("copy")));
    QVERIFY(QFile::copy(kTemplate, dir.filePath(QStringLiteral("copy/TEMPLATE.xlsx"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("copy/TEMPLATE.xlsx")), dir.filePath(QStringLiteral("link.xlsx"))));
    QFile text(dir.filePath(QStringLiteral("text.xlsx")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a workbook") > 0);
    text.close();
    QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), QStringLiteral("import zipfile,sys; zipfile.ZipFile(sys.argv[1],'w').writestr('a.txt','x')"),
                                dir.filePath(QStringLiteral("plain.zip"))}),
             0);
    // Snapshot of the fixture's entries. After the failed export, nothing may have been added
    // beside them.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // "@" selects the real template, while every other name points into the fixture.
    const QString templatePath = templateName == QLatin1String("@") ? kTemplate : dir.filePath(templateName);
    const QByteArray templateBytes = fileBytes(templatePath);
    const QString target = dir.filePath(targetName);

    // Set by the row callback. Each failure case must be detected before the writer asks for any
    // row.
    bool rowsAsked = false;
    const RecordsWorkbookResult result =
        WriteRecordsWorkbook(templatePath, target, RecordsExportInfo(point(0, false, 0, false, 0), at(1, 0, 0), at(2, 0, 0), kGreek),
                             rowCount, [&](std::int64_t) {
                                 rowsAsked = true;
                                 return RecordsWorkbookRow{};
                             });
    QVERIFY(!result.ok);
    // The expected message's placeholders are filled with the actual template and target paths
    // before comparing.
    QCOMPARE(result.message, QString(message).replace(QStringLiteral("%T"), templatePath).replace(QStringLiteral("%F"), target));
    QVERIFY(!rowsAsked);
    QCOMPARE(leftovers(dir.path(), before), QStringList());
    // The template keeps its bytes, including the case where the target is the template itself.
    QCOMPARE(fileBytes(templatePath), templateBytes);
}

// A failure while the rows are written leaves the file that was there, and no temporary file.
void TestRecordsWorkbook::failureKeepsTheOlderFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.xlsx"));
    QFile old(target);
    // An older file already sits at the target, so the test can show that it survives the failed
    // write.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older file") > 0);
    old.close();
    // The row callback throws at row 42 of 100, partway through writing the sheet.
    const RecordsWorkbookResult result =
        WriteRecordsWorkbook(kTemplate, target, RecordsExportInfo(point(0, false, 0, false, 0), at(1, 0, 0), at(2, 0, 0), kGreek),
                             100, [](std::int64_t k) -> RecordsWorkbookRow {
                                 if (k == 42)
                                     throw std::runtime_error("η ανάγνωση διακόπηκε");
                                 return {};
                             });
    QVERIFY(!result.ok);
    // The exception's text follows the fixed message after a CRLF.
    QCOMPARE(result.message, QStringLiteral("Το αρχείο «%1» δεν αποθηκεύτηκε: η εγγραφή του απέτυχε.\r\nη ανάγνωση διακόπηκε").arg(target));
    // The older content is still there and no temporary file remains. The target is replaced only
    // once the whole workbook has been written.
    QCOMPARE(fileBytes(target), QByteArray("older file"));
    QCOMPARE(leftovers(dir.path(), {QStringLiteral("out.xlsx")}), QStringList());
}

void TestRecordsWorkbook::existingTargets_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("older file replaced") << false;
    QTest::newRow("link to a file: the file replaced, the link kept") << true;
}

void TestRecordsWorkbook::existingTargets()
{
    QFETCH(bool, throughLink);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.xlsx"));
    const QString target = throughLink ? dir.filePath(QStringLiteral("link.xlsx")) : file;
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older file") > 0);
    old.close();
    // Sets an unusual mode so the test can tell whether the replacement keeps the older file's
    // permissions rather than getting default ones.
    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFile::permissions(file);
    if (throughLink)
        QVERIFY(QFile::link(file, target));

    const RecordsWorkbookResult result =
        exportRecords(kTemplate, target, point(0, false, 0, false, 0), {{at(2, 8, 0), 4.5f, 0}}, kGreek);
    QVERIFY2(result.ok, qPrintable(result.message));
    // When the target is a link, it is still a link afterwards, and the file it points to holds
    // the new workbook with unchanged permissions.
    QCOMPARE(QFileInfo(target).isSymLink(), throughLink);
    QCOMPARE(QFile::permissions(file), permissions);
    const ReadBack book = readBack(file);
    QVERIFY2(book.ok, qPrintable(book.error));
    QCOMPARE(book.cells.value(QStringLiteral("B2")), QStringLiteral("n:4.5"));
    // Only the file and the link may remain in the folder, with no temporary file left beside
    // them.
    QCOMPARE(leftovers(dir.path(), {QStringLiteral("out.xlsx"), QStringLiteral("link.xlsx")}), QStringList());
}

void TestRecordsWorkbook::fileName_data()
{
    QTest::addColumn<RecordsExportPoint>("point");
    QTest::addColumn<QString>("expected");

    // File names use parentheses instead of brackets, dashes in dates and dots in times. A short
    // serial keeps the expected strings readable.
    RecordsExportPoint named = point(0, false, 0, false, 0);
    named.serialNumber = QStringLiteral("S");
    QTest::newRow("named") << named << QStringLiteral("(3) ΨΥΓΕΙΟ (S) - (2) ΘΑΛΑΜΟΣ - 01-03-2024 00.00 ΕΩΣ 05-03-2024 14.30");
    RecordsExportPoint unnamed = named;
    unnamed.locationNumber = 7;
    unnamed.systemName.clear();
    unnamed.sensorNumber = 4;
    unnamed.sensorName.clear();
    QTest::newRow("unnamed") << unnamed << QStringLiteral("ΣΥΣΤΗΜΑ (7) (S) - ΣΗΜΕΙΟ (4) - 01-03-2024 00.00 ΕΩΣ 05-03-2024 14.30");
    RecordsExportPoint slash = named;
    slash.sensorName = QStringLiteral("ΘΑΛΑΜΟΣ 1/2");
    // The slash in the sensor name becomes a dash, so the proposed name stays a single path
    // component.
    QTest::newRow("a slash would name a folder")
        << slash << QStringLiteral("(3) ΨΥΓΕΙΟ (S) - (2) ΘΑΛΑΜΟΣ 1-2 - 01-03-2024 00.00 ΕΩΣ 05-03-2024 14.30");
}

void TestRecordsWorkbook::fileName()
{
    QFETCH(RecordsExportPoint, point);
    QFETCH(QString, expected);
    // The period's end carries the dialog's extra second.
    QCOMPARE(RecordsExportFileName(point, at(1, 0, 0), at(5, 14, 30, 1)), expected);
}

void TestRecordsWorkbook::limitText_data()
{
    // Each case gives a limit's flag, value, sensor type and locale.
    QTest::addColumn<bool>("used");
    QTest::addColumn<float>("limit");
    QTest::addColumn<int>("type");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected"); // "-" for none

    // Values get the fewest digits that show them, with no trailing decimals. °C follows the
    // number directly, while other units come after a space.
    QTest::newRow("8,5 °C") << true << 8.5f << 0 << kGreek << QStringLiteral("8,5°C");
    QTest::newRow("8 °C, no decimals") << true << 8.0f << 0 << kGreek << QStringLiteral("8°C");
    QTest::newRow("1000 mbar") << true << 1000.0f << 4 << kGreek << QStringLiteral("1000 mbar");
    QTest::newRow("0,1 %RH, shortest") << true << 0.1f << 1 << kGreek << QStringLiteral("0,1 %RH");
    QTest::newRow("1,5 bar") << true << 1.5f << 3 << kGreek << QStringLiteral("1,5 bar");
    QTest::newRow("negative, point separator") << true << -5.5f << 0 << QLocale::c() << QStringLiteral("-5.5°C");
    // An unused limit, the door type and an unknown type all give no text.
    QTest::newRow("not used") << false << 8.0f << 0 << kGreek << QStringLiteral("-");
    QTest::newRow("door") << true << 1.0f << 2 << kGreek << QStringLiteral("-");
    QTest::newRow("unknown type") << true << 3.0f << 7 << kGreek << QStringLiteral("-");
}

void TestRecordsWorkbook::limitText()
{
    QFETCH(bool, used);
    QFETCH(float, limit);
    QFETCH(int, type);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // value_or turns an empty result into "-", so one string column covers both outcomes.
    QCOMPARE(RecordsExportLimitText(used, limit, type, locale).value_or(QStringLiteral("-")), expected);
}

QTEST_GUILESS_MAIN(TestRecordsWorkbook)
#include "TestRecordsWorkbook.moc"
