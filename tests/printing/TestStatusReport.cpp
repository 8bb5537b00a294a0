// The current status report against fixture databases, on the recording printer (2 mm a
// character, 4 mm a line, 200 x 280 mm printable area), and through the printer dialog into a PDF.
#include "Controls.h"
#include "StatusPrinting.h"
#include "StatusReport.h"

#include "BidiCheck.h"
#include "DBConnection.h"
#include "FixtureDb.h"
#include "FakePeerNavigation.h"
#include "Mainfrm.h"
#include "ManualClock.h"
#include "PrinterChoice.h"
#include "RecordingPrompts.h"
#include "RecordingReportPrinter.h"

#include <QAction>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Setup = std::function<void(FixtureDb &)>;
// Lets QTest carry a fixture-building callback as a data column; without it, addColumn<Setup> and
// QFETCH(Setup, ...) would not compile.
Q_DECLARE_METATYPE(Setup)

using Op = ReportPrinter::Operation;

namespace {
// Besides being the expected first text, its length sets the expected title position: at 2 mm a
// character on a 200 mm page, a centred title starts at 100 minus its length in characters.
const QString kTitle = QStringLiteral("SORNAVEX DUROVUZ plus / ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΩΝ");
const QString kEnd = QStringLiteral("ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ");
const QString kRtcText = QStringLiteral("Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ"); // the fixture's clock
const QString kNowText = QStringLiteral("Κυριακή 29 Μαρτίου 2026 2:30 πμ");     // the manual clock's now
// Printed in place of every point, power and status line whenever the report does not treat the
// system as connected or programming.
const QString kOffline = QStringLiteral("ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΘΙΑΘΕΣΙΜΗ");

// Expected system heading: the label, then the serial in parentheses. The label is "[location]
// name" for a named system and "ΣΥΣΤΗΜΑ [location]" for an unnamed one, as the rows below build
// it.
QString header(const QString &label, const QString &serial)
{
    return QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ") + label + QStringLiteral(" (") + serial + QStringLiteral(")");
}

// Expected closing lines of a connected system: notification line, relay line, the status caption,
// then the status lines. Callers put kEnd last in status, so the list also ends the report.
QStringList connectedTail(const QString &notification, const QString &relay, const QStringList &status)
{
    return QStringList{notification, relay, QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:")} + status;
}

// Default locale for layOut; its decimal comma is why expected readings read "4,3" where the C
// locale gives "4.3".
QLocale greek()
{
    return QLocale(QLocale::Greek, QLocale::Greece);
}

// The print dialog as a user works it: the first time the user picks a PDF file, three copies
// and landscape paper; every time it notes what it opened with.
class ChoosingPrompts final : public Prompts
{
public:
    // The object installs itself as the prompt handler for its whole lifetime and uninstalls on
    // destruction, so it must outlive every report that prompts.
    ChoosingPrompts() { Prompts::install(this); }
    ~ChoosingPrompts() override { Prompts::install(nullptr); }

    // Printer state as each dialog call found it, captured before this handler changes anything.
    struct Seen {
        QString file;
        int copies = 0;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
    };
    // Must be set before the first dialog; it is both the file the first call picks and the only
    // output any call accepts.
    QString chosenFile;
    QList<Seen> seen;

    // Every prompt other than the print dialog answers at once: Ok for messages, and an empty
    // optional for text and file requests.
    Answer message(QWidget *, const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
    std::optional<QString> input(QWidget *, const QString &, const QString &, const QString &, bool) override { return {}; }
    std::optional<QString> openFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool printDialog(QWidget *, QPrinter &printer) override
    {
        // Recorded first, so the second entry shows what survived from the first report rather
        // than this call's own changes.
        seen.append({printer.outputFileName(), printer.copyCount(), printer.pageLayout().orientation()});
        // Only the first call changes settings; later calls leave the printer untouched, so
        // seen[1] reflects only what the program kept.
        if (seen.size() == 1) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosenFile);
            printer.setCopyCount(3);
            printer.setPageOrientation(QPageLayout::Landscape);
        }
        // Anywhere but the chosen file is declined, so that nothing is printed elsewhere.
        return printer.outputFileName() == chosenFile;
    }
};
} // namespace

// Each *_data slot feeds rows to the test slot of the same name, which reads them with QFETCH.
class TestStatusReport : public QObject
{
    Q_OBJECT

private slots:
    void reportTexts_data();
    void reportTexts();
    void pointLine_data();
    void pointLine();
    void storedNamesCannotReorderTheLines_data();
    void storedNamesCannotReorderTheLines();
    void powerLineFollowsTheFirmware_data();
    void powerLineFollowsTheFirmware();
    void layoutPositions();
    void longReportContinuesOnNewPages();
    void printThroughTheDialog_data();
    void printThroughTheDialog();
    void busyDatabaseWaitedFor_data();
    void busyDatabaseWaitedFor();
    void menuItemPrintsTheReport_data();
    void menuItemPrintsTheReport();
    void printerChoiceStaysForTheNextReport();

private:
    RecordingReportPrinter &layOut(FixtureDb &fx, RecordingReportPrinter &printer, const QLocale &locale = greek());
};

// Opens a fresh connection to the fixture file for this call only, lays the report out into the
// recording printer in the given locale, and returns that same printer so callers can query it.
RecordingReportPrinter &TestStatusReport::layOut(FixtureDb &fx, RecordingReportPrinter &printer, const QLocale &locale)
{
    DBConnection db;
    db.open(fx.path());
    LayOutCurrentStatus(db, printer, locale);
    return printer;
}

// Each row builds a fixture and lists, in order, every text the report prints for it.
void TestStatusReport::reportTexts_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("texts");

    const QString sv1 = QStringLiteral("SV-1");

    // A system marked unused is left out entirely, so the report holds only the title and the end.
    QTest::newRow("no system in use") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV-9"), .location = 9, .name = QStringLiteral("Παλιό"), .used = false});
    }) << QStringList{kTitle, kEnd};

    // With online 0, the stored sensor and power rows are not listed; after the heading and clock,
    // only the offline line follows.
    QTest::newRow("offline system") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .online = 0});
        fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1, .name = QStringLiteral("Θάλαμος"), .value = 4});
        fx.addPower({.serial = QStringLiteral("SV-1"), .number = 1});
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kRtcText, kOffline, kEnd};

    // A connection value outside the ones the report knows prints the same as offline.
    QTest::newRow("unknown connection state") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .online = 5});
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kRtcText, kOffline, kEnd};

    // Online 2 gives the programming line instead of readings, and the unnamed system takes the
    // "ΣΥΣΤΗΜΑ [4]" label.
    QTest::newRow("programming, unnamed") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV-4"), .location = 4, .online = 2});
        fx.addSensor({.serial = QStringLiteral("SV-4"), .number = 1});
    }) << QStringList{kTitle, header(QStringLiteral("ΣΥΣΤΗΜΑ [4]"), QStringLiteral("SV-4")), kRtcText,
                      QStringLiteral("ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ"), kEnd};

    QTest::newRow("connected system") << Setup([](FixtureDb &fx) {
        const QString s = QStringLiteral("SV-1");
        // Alarm condition 3 gives the automatic, enabled notification line, and relay 1 gives the
        // enabled relay line.
        fx.addSystem({.serial = s, .location = 1, .name = QStringLiteral("Ψυγείο"), .alarmCondition = 3, .relay = 1});
        // Stored out of order: the report sorts by number.
        fx.addSensor({.serial = s, .number = 3, .name = QStringLiteral("Πόρτα"), .type = 2, .value = 0, .outOfBounds = 1});
        // Temperature type 0 with 4.27 prints one decimal, "4,3°C". A set out-of-bounds flag
        // appends " !".
        fx.addSensor({.serial = s, .number = 1, .name = QStringLiteral("Θάλαμος"), .type = 0, .value = 4.27, .outOfBounds = 1});
        fx.addSensor({.serial = s, .number = 5, .name = QStringLiteral("Αποθήκη"), .type = 4, .value = 1013});
        // An unnamed point takes "ΣΗΜΕΙΟ [n]". For type 2, value 1 prints ΚΛΕΙΣΤΗ and value 0
        // ΑΝΟΙΧΤΗ.
        fx.addSensor({.serial = s, .number = 2, .type = 2, .value = 1});
        // A point that is not powered prints the out-of-service text instead of its humidity
        // reading.
        fx.addSensor({.serial = s, .number = 4, .type = 1, .value = 55.64, .notPowered = true});
        // An unused point is dropped, so the expected list has five point lines for six stored
        // sensors.
        fx.addSensor({.serial = s, .number = 6, .name = QStringLiteral("Κρυφό"), .used = 0});
        // Power lines are shown one number lower than stored. Number 1 is the system supply line.
        // Named power 2 shows as "[1] Κουζίνα". Unnamed power 3 shows as "ΤΑΣΗ ΔΙΚΤΥΟΥ [2]", with
        // the interruption and " !" for its fault. Unused power 4 is dropped.
        fx.addPower({.serial = s, .number = 3, .condition = 1, .fault = 1});
        fx.addPower({.serial = s, .number = 1});
        fx.addPower({.serial = s, .number = 2, .name = QStringLiteral("Κουζίνα")});
        fx.addPower({.serial = s, .number = 4, .used = 0});
    }) << QStringList{kTitle,
                      header(QStringLiteral("[1] Ψυγείο"), sv1),
                      kRtcText,
                      QStringLiteral("[1] Θάλαμος    4,3°C !"),
                      QStringLiteral("ΣΗΜΕΙΟ [2]    ΚΛΕΙΣΤΗ"),
                      QStringLiteral("[3] Πόρτα    ΑΝΟΙΧΤΗ !"),
                      QStringLiteral("ΣΗΜΕΙΟ [4]    ΕΚΤΟΣ ΛΕΙΤΟΥΡΓΕΙΑΣ"),
                      QStringLiteral("[5] Αποθήκη    1013,0 mbar"),
                      QStringLiteral("ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ΚΑΝΟΝΙΚΗ"),
                      QStringLiteral("[1] Κουζίνα    ΚΑΝΟΝΙΚΗ"),
                      QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [2]    ΔΙΑΚΟΠΗ !")}
                         + connectedTail(QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)"),
                                         QStringLiteral("ΔΙΑΚΟΠΤΗΣ ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"), {QStringLiteral("OK"), kEnd});

    // Alarm 2 and relay 2 give the disabled wordings. The fault row added for SV-1 replaces the OK
    // status with the low-battery line.
    QTest::newRow("low battery only") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .alarmCondition = 2, .relay = 2});
        fx.addFault(QStringLiteral("SV-1"), 0, QStringLiteral("3"));
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kRtcText}
                         + connectedTail(QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)"),
                                         QStringLiteral("ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"),
                                         {QStringLiteral("ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"), kEnd});

    // A null system clock falls back to the manual clock's now. Alarm condition 1 gives the plain
    // enabled notification wording.
    QTest::newRow("Null clock shows now") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .alarmCondition = 1,
                      .rtc = QDateTime()});
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kNowText}
                         + connectedTail(QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"),
                                         QStringLiteral("ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"), {QStringLiteral("OK"), kEnd});

    // The 1899-12-30 midnight zero date is treated like no clock, so the heading is followed by
    // now.
    QTest::newRow("zero-date clock shows now") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .online = 0,
                      .rtc = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)});
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kNowText, kOffline, kEnd};

    // Without condition rows, the clock falls back to now. The point and power lines keep their
    // label and four-space separator with nothing after it. The notification and relay lines are
    // bare captions, and the status still reads OK.
    QTest::newRow("missing current conditions") << Setup([](FixtureDb &fx) {
        const QString s = QStringLiteral("SV-1");
        fx.addSystem({.serial = s, .location = 1, .name = QStringLiteral("Ψυγείο"), .withCondition = false});
        fx.addSensor({.serial = s, .number = 1, .name = QStringLiteral("Θάλαμος"), .withCondition = false});
        fx.addPower({.serial = s, .number = 1, .withCondition = false});
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kNowText,
                      QStringLiteral("[1] Θάλαμος    "), QStringLiteral("ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ")}
                         + connectedTail(QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ"), QStringLiteral("ΔΙΑΚΟΠΤΗΣ"),
                                         {QStringLiteral("OK"), kEnd});

    // Values the Server's columns can hold but that are no ordinary reading, number or flag.
    const auto oneConnected = [](FixtureDb &fx) {
        const QString s = QStringLiteral("SV-1");
        fx.addSystem({.serial = s, .location = 1, .name = QStringLiteral("Ψυγείο")});
        fx.addSensor({.serial = s, .number = 1, .name = QStringLiteral("Θάλαμος"), .value = 4});
        fx.addPower({.serial = s, .number = 2});
    };
    // Expected texts for the oneConnected fixture, with only the point, power and relay lines
    // varying by row. Its default alarm condition gives the disabled notification wording.
    const auto oneConnectedTexts = [&](const QString &point, const QString &power, const QString &relay) {
        return QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kRtcText, point, power}
            + connectedTail(QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"), relay, {QStringLiteral("OK"), kEnd});
    };
    // Value 4 prints "4,0°C". Stored power 2 prints as "[1]".
    const QString point = QStringLiteral("[1] Θάλαμος    4,0°C");
    const QString power = QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [1]    ΚΑΝΟΝΙΚΗ");
    const QString relayOff = QStringLiteral("ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");

    // Constraints are dropped only so that NULL can be stored. A missing reading leaves the
    // separator with nothing after it.
    QTest::newRow("missing reading") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.dropConstraints(QStringLiteral("Sensors_Current_Condition"));
        fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=NULL"));
    }) << oneConnectedTexts(QStringLiteral("[1] Θάλαμος    "), power, relayOff);
    // A non-numeric reading prints no value, but the out-of-bounds mark still follows: four
    // spaces, an empty value, then " !".
    QTest::newRow("reading that is no number") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue='--', SeCC_Outofbounds=1"));
    }) << oneConnectedTexts(QStringLiteral("[1] Θάλαμος     !"), power, relayOff);
    // 2147483648 is one past the largest 32-bit int. The shown number is 2147483647, one below the
    // stored value like the ordinary power 2 shown as [1], rather than a wrapped negative number.
    QTest::newRow("power number 2^31") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.exec(QStringLiteral("UPDATE Powermonitoring_Info SET PmI_Powernumber=2147483648"));
        fx.exec(QStringLiteral("UPDATE Powermonitoring_Current_Condition SET PmCC_Powernumber=2147483648"));
    }) << oneConnectedTexts(point, QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [2147483647]    ΚΑΝΟΝΙΚΗ"), relayOff);
    // 4294967297 is 2^32 + 1; cut to 32 bits it would read 1, the enabled value. The expected
    // disabled line shows the whole value is compared.
    QTest::newRow("switch 2^32+1 is not 1") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.exec(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_RelayBcondition=4294967297"));
    }) << oneConnectedTexts(point, power, relayOff);
    // The same 2^32 + 1 as a connection state must not read as 1; the report prints the system as
    // offline.
    QTest::newRow("connection 2^32+1 is not 1") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.exec(QStringLiteral("UPDATE Systems_Info SET SyI_Online=4294967297"));
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kRtcText, kOffline, kEnd};
    // A 17,000,000-character name is not printed; the point falls back to its unnamed label
    // "ΣΗΜΕΙΟ [1]".
    QTest::newRow("point name over the storage limit") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Sensorname=?"), {QString(17'000'000, u'x')});
    }) << oneConnectedTexts(QStringLiteral("ΣΗΜΕΙΟ [1]    4,0°C"), power, relayOff);
    // 2023 has no February 29, so the stored clock is rejected and the clock line falls back to
    // now.
    QTest::newRow("impossible clock date shows now") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.exec(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Rtc='2023-02-29 14:07:00'"));
    }) << QStringList{kTitle, header(QStringLiteral("[1] Ψυγείο"), sv1), kNowText, point, power}
                + connectedTail(QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"), relayOff,
                                {QStringLiteral("OK"), kEnd});
    // Constraints are dropped so the system row can be copied. The system must still appear once,
    // not twice.
    QTest::newRow("serial listed twice in Systems_Info") << Setup([=](FixtureDb &fx) {
        oneConnected(fx);
        fx.dropConstraints(QStringLiteral("Systems_Info"));
        fx.exec(QStringLiteral("INSERT INTO Systems_Info SELECT * FROM Systems_Info"));
    }) << oneConnectedTexts(point, power, relayOff);

    // Stored with location 7 first, yet location 2 is printed first. The apostrophes in the serial
    // and the name appear unchanged in the heading.
    QTest::newRow("by location number, quote in serial") << Setup([](FixtureDb &fx) {
        fx.addSystem({.serial = QStringLiteral("SV'7"), .location = 7, .name = QStringLiteral("Ο'Νηλ"), .online = 0});
        fx.addSystem({.serial = QStringLiteral("SV-2"), .location = 2, .online = 0});
    }) << QStringList{kTitle,
                      header(QStringLiteral("ΣΥΣΤΗΜΑ [2]"), QStringLiteral("SV-2")), kRtcText, kOffline,
                      header(QStringLiteral("[7] Ο'Νηλ"), QStringLiteral("SV'7")), kRtcText, kOffline, kEnd};
}

void TestStatusReport::reportTexts()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, texts);

    // Created before anything is laid out, so any fallback to now prints kNowText.
    ManualClock clock;
    FixtureDb fx;
    setup(fx);
    RecordingReportPrinter printer;
    layOut(fx, printer);

    QCOMPARE(printer.texts(), texts);
    // Two boxes, the title's and the closing one, whatever the number of systems.
    QCOMPARE(printer.ofKind(Op::Kind::Box).size(), 2);
    QVERIFY(!printer.ended && !printer.discarded); // ending the document is the caller's
}

// Each row varies one point's type, reading and flag; the C locale row shows the decimal point in
// place of the comma.
void TestStatusReport::pointLine_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("outOfBounds");
    QTest::addColumn<QString>("line");

    const QLocale c = QLocale::c();
    QTest::newRow("temperature out of bounds, Greek") << greek() << 0 << 4.27 << 1 << "[1] Θ    4,3°C !";
    QTest::newRow("temperature out of bounds, C") << c << 0 << 4.27 << 1 << "[1] Θ    4.3°C !";
    QTest::newRow("humidity") << greek() << 1 << 55.64 << 0 << "[1] Θ    55,6 %RH";
    QTest::newRow("bar") << greek() << 3 << 2.5 << 0 << "[1] Θ    2,5 bar";
    // An unknown type prints the reading with one decimal and no unit. A negative reading keeps
    // its minus sign.
    QTest::newRow("unknown type") << greek() << 7 << 12.0 << 0 << "[1] Θ    12,0";
    QTest::newRow("negative temperature") << greek() << 0 << -18.0 << 0 << "[1] Θ    -18,0°C";
    QTest::newRow("door open") << greek() << 2 << 0.0 << 0 << "[1] Θ    ΑΝΟΙΧΤΗ";
    QTest::newRow("door closed") << greek() << 2 << 1.0 << 0 << "[1] Θ    ΚΛΕΙΣΤΗ";
}

void TestStatusReport::pointLine()
{
    QFETCH(QLocale, locale);
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(int, outOfBounds);
    QFETCH(QString, line);

    FixtureDb fx;
    // A system with fixture defaults; the point line is the fourth text, after the title, heading
    // and clock.
    fx.addSystem({.serial = QStringLiteral("SV-1")});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1, .name = QStringLiteral("Θ"), .type = type, .value = value,
                  .outOfBounds = outOfBounds});
    RecordingReportPrinter printer;
    layOut(fx, printer, locale);
    // value() returns an empty string when fewer lines were printed, so a short report fails as a
    // mismatch rather than an out-of-range access.
    QCOMPARE(printer.texts().value(3), line);
}

void TestStatusReport::storedNamesCannotReorderTheLines_data()
{
    // Names carrying direction controls, a right-to-left script, or a CR LF pair.
    QTest::addColumn<QString>("name");
    QTest::newRow("right-to-left override") << QStringLiteral("\u202EΘάλαμος");
    QTest::newRow("right-to-left embedding, never closed") << QStringLiteral("\u202BΘάλαμος");
    QTest::newRow("Hebrew") << QStringLiteral("מקרר");
    QTest::newRow("line break") << QStringLiteral("Θά\r\nλαμος");
}

// A name stands before the reading on its line and before the serial number in the system's
// heading: whatever the name holds, those stay where they belong.
void TestStatusReport::storedNamesCannotReorderTheLines()
{
    QFETCH(QString, name);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = name});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 2, .name = name, .value = 21.4, .outOfBounds = 1});
    RecordingReportPrinter printer;
    layOut(fx, printer);
    const QStringList texts = printer.texts();
    QCOMPARE(texts.value(2), kRtcText); // the heading took one line, not more

    const QString heading = texts.value(1);
    const QString point = texts.value(3);
    // Prefix and suffix are checked on VisualText's result. So in display order, the label must
    // come first and the reading or serial last, whichever direction the name's characters take.
    QVERIFY2(BidiSafe(heading) && BidiSafe(point), qPrintable(heading + QLatin1Char('\n') + point));
    const QString visualHeading = VisualText(heading);
    QVERIFY2(visualHeading.startsWith(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] ")), qPrintable(visualHeading));
    QVERIFY2(visualHeading.endsWith(QStringLiteral(" (SV-1)")), qPrintable(visualHeading));
    const QString visualPoint = VisualText(point);
    QVERIFY2(visualPoint.startsWith(QStringLiteral("[2] ")), qPrintable(visualPoint));
    // 21.4 prints as "21,4°C" in the Greek locale, and the set out-of-bounds flag adds " !".
    QVERIFY2(visualPoint.endsWith(QStringLiteral("    21,4°C !")), qPrintable(visualPoint));
}

void TestStatusReport::powerLineFollowsTheFirmware_data()
{
    QTest::addColumn<QString>("softver");
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("state");

    // Before 1.22 the fault flag alone tells the state; from 1.22 the condition does, and a fault is marked.
    QTest::newRow("1.21 interrupted, no fault") << "1.21" << 1 << 0 << "ΚΑΝΟΝΙΚΗ";
    QTest::newRow("1.21 fault") << "1.21" << 0 << 1 << "ΔΙΑΚΟΠΗ";
    QTest::newRow("1.22 interrupted") << "1.22" << 1 << 0 << "ΔΙΑΚΟΠΗ";
    QTest::newRow("1.22 fault only") << "1.22" << 0 << 1 << "ΚΑΝΟΝΙΚΗ !";
    QTest::newRow("1.22 both") << "1.22" << 1 << 1 << "ΔΙΑΚΟΠΗ !";
    // Per the row name, "1.3" reads as 13, which falls before 1.22. So the fault flag alone
    // decides, and no fault gives ΚΑΝΟΝΙΚΗ though the condition is set.
    QTest::newRow("1.3 reads as 13") << "1.3" << 1 << 0 << "ΚΑΝΟΝΙΚΗ";
    // 2.05 is past 1.22, so the condition decides; with both flags clear the line is plainly
    // ΚΑΝΟΝΙΚΗ.
    QTest::newRow("2.05") << "2.05" << 0 << 0 << "ΚΑΝΟΝΙΚΗ";
}

void TestStatusReport::powerLineFollowsTheFirmware()
{
    QFETCH(QString, softver);
    QFETCH(int, condition);
    QFETCH(int, fault);
    QFETCH(QString, state);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .softver = softver});
    fx.addPower({.serial = QStringLiteral("SV-1"), .number = 2, .condition = condition, .fault = fault});
    RecordingReportPrinter printer;
    layOut(fx, printer);
    // Stored power 2 is shown as [1], the same offset as in reportTexts.
    QCOMPARE(printer.texts().value(3), QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [1]    ") + state);
}

// An offline system gives exactly five texts: title, heading, clock, offline line and end.
void TestStatusReport::layoutPositions()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .location = 1, .name = QStringLiteral("Ψυγείο"), .online = 0});
    RecordingReportPrinter printer;
    layOut(fx, printer);

    const QList<Op> boxes = printer.ofKind(Op::Kind::Box);
    const QList<Op> texts = printer.ofKind(Op::Kind::Text);
    QCOMPARE(texts.size(), 5);
    // Title box at (10, 10), one line plus 1 mm high, to 10 mm before the right edge; title centred on the page.
    QCOMPARE(boxes[0].x, 10.0);
    QCOMPARE(boxes[0].y, 10.0);
    QCOMPARE(boxes[0].x2, 190.0);
    // y2 15 is the top 10 plus one 4 mm line plus the extra 1 mm.
    QCOMPARE(boxes[0].y2, 15.0);
    QCOMPARE(texts[0].x, 100.0 - kTitle.size());
    QCOMPARE(texts[0].y, 10.5);
    // The body stands 10 mm in; an empty print moves two lines, and four of them end a system.
    const QList<double> ys = {19, 23, 35};
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(texts[i].x, 10.0);
        QCOMPARE(texts[i].y, ys[i - 1]);
    }
    // Closing box back on the paper's own origin, at the whole-number position the body reached.
    QCOMPARE(boxes[1].x, 10.0);
    // After the offline line comes 39, and four empty prints of 8 mm each give 71.
    QCOMPARE(boxes[1].y, 71.0);
    QCOMPARE(boxes[1].x2, 190.0);
    QCOMPARE(texts[4].text, kEnd);
    QCOMPARE(texts[4].x, 100.0 - kEnd.size());
    for (const Op &op : texts)
        QCOMPARE(op.font, (ReportPrinter::Font{QStringLiteral("Arial"), 8, true}));
    for (const Op &op : boxes)
        QCOMPARE(op.lineWidth, 25 * 25.4 / 600);
}

void TestStatusReport::longReportContinuesOnNewPages()
{
    FixtureDb fx;
    // Three systems of eight points each, so a 60 mm page must break several times.
    for (int n = 1; n <= 3; ++n) {
        const QString s = QStringLiteral("SV-%1").arg(n);
        fx.addSystem({.serial = s, .location = n});
        for (int p = 1; p <= 8; ++p)
            fx.addSensor({.serial = s, .number = p, .value = double(p)});
    }
    // At 2000 mm high everything fits on one page, giving the reference text sequence to compare
    // the paged run against.
    RecordingReportPrinter tall(200, 2000);
    layOut(fx, tall);
    RecordingReportPrinter paged(200, 60);
    layOut(fx, paged);

    QCOMPARE(tall.pageCount(), 1);
    QVERIFY(paged.pageCount() >= 6);
    QCOMPARE(paged.texts(), tall.texts()); // nothing lost or repeated at the page ends
    for (const Op &op : paged.ofKind(Op::Kind::Text))
        QVERIFY2(op.y + 4 <= 60, qPrintable(op.text));
}

void TestStatusReport::printThroughTheDialog_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("databaseFails");
    QTest::addColumn<bool>("printed");

    // The database row still accepts the dialog; the failure comes from a table dropped after the
    // connection is open.
    QTest::newRow("printed") << true << false << true;
    QTest::newRow("dialog cancelled") << false << false << false;
    QTest::newRow("database fails") << true << true << false;
}

void TestStatusReport::printThroughTheDialog()
{
    QFETCH(bool, chosen);
    QFETCH(bool, databaseFails);
    QFETCH(bool, printed);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .name = QStringLiteral("Ψυγείο")});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1, .value = 4.27});
    DBConnection db;
    // Opened before the table is dropped, so the failure arises while reading the report, not
    // while connecting.
    db.open(fx.path());
    if (databaseFails)
        fx.exec(QStringLiteral("DROP TABLE Sensors_Current_Condition"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePdfOutput(printer, path);
    // Landscape is set here only to show it does not survive.
    printer.setPageOrientation(QPageLayout::Landscape);
    RecordingPrompts prompts;
    // A false answer cancels the print dialog.
    prompts.answer(chosen);

    QWidget window;
    PrintCurrentStatus(db, &window, printer);

    // The dialog comes first even when the database fails, so the tables are read only after the
    // user accepts.
    QCOMPARE(prompts.prompts.value(0).kind, QStringLiteral("print"));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait); // set before the dialog
    // On cancel or on a read failure, no file is left at the chosen path.
    QCOMPARE(QFileInfo::exists(path), printed);
    if (databaseFails) {
        QCOMPARE(prompts.prompts.size(), 2);
        const RecordingPrompts::Prompt m = prompts.prompts[1];
        QCOMPARE(m.title, QStringLiteral("Εκτύπωση τρέχουσας κατάστασης"));
        QCOMPARE(m.text, QStringLiteral("Η αναφορά δεν εκτυπώθηκε: δεν είναι δυνατή η ανάγνωση της βάσης δεδομένων.\r\n"
                                        "Παρακαλώ ξαναπροσπαθήστε."));
        QCOMPARE(m.icon, Prompts::Icon::Critical);
        QCOMPARE(m.buttons, Prompts::Buttons::Ok);
    } else {
        QCOMPARE(prompts.prompts.size(), 1);
    }
    if (printed) {
        QProcess p;
        // pdftotext writes the PDF's text to standard output, given "-" as the output; the test
        // waits up to 30 seconds.
        p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] Ψυγείο (SV-1)")), qPrintable(text));
        QVERIFY2(text.contains(kEnd), qPrintable(text));
    }
    // The program stays usable: the same connection serves the next report.
    if (!databaseFails) {
        RecordingReportPrinter again;
        LayOutCurrentStatus(db, again, greek());
        // The point is unnamed and in range, so the fourth text is "ΣΗΜΕΙΟ [1]    4,3°C" with no
        // mark.
        QCOMPARE(again.texts().value(3), QStringLiteral("ΣΗΜΕΙΟ [1]    4,3°C"));
    }
}

void TestStatusReport::busyDatabaseWaitedFor_data()
{
    QTest::addColumn<int>("releaseAfter"); // delays before the other program lets go; -1 never
    QTest::addColumn<bool>("printed");

    QTest::newRow("the lock goes while the report waits") << 2 << true;
    QTest::newRow("the lock stays") << -1 << false;
}

// A report that finds the file locked by another program waits for it through the program's
// wait, with the window taking no input meanwhile; a lock that stays ends in the failure message.
void TestStatusReport::busyDatabaseWaitedFor()
{
    QFETCH(int, releaseAfter);
    QFETCH(bool, printed);

    ManualClock clock;
    FixtureDb fx;
    fx.useRollbackJournal(); // a writer's lock keeps readers out
    fx.addSystem({.serial = QStringLiteral("SV-1"), .name = QStringLiteral("Ψυγείο")});
    fx.addSensor({.serial = QStringLiteral("SV-1"), .number = 1, .value = 4.27});
    DBConnection db;
    db.open(fx.path());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("status.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePdfOutput(printer, path);
    RecordingPrompts prompts;
    prompts.answer(true);
    QWidget window;

    // Taken on the fixture's own connection before the report starts, so the report's first read
    // meets the lock.
    fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    bool held = true;
    bool inputRefused = true;
    // Runs on each wait of the manual clock. It records whether the window was disabled at every
    // wait, and commits on the wait numbered releaseAfter. With -1 no wait matches, so the lock is
    // held throughout.
    clock.onDelay = [&] {
        inputRefused = inputRefused && !window.isEnabled();
        if (clock.delays == releaseAfter) {
            fx.exec(QStringLiteral("COMMIT"));
            held = false;
        }
    };
    PrintCurrentStatus(db, &window, printer);
    clock.onDelay = nullptr;
    // If the report gave up while the lock was still held, it is released here so the fixture can
    // be used and removed afterwards.
    if (held)
        fx.exec(QStringLiteral("COMMIT"));

    QVERIFY(clock.delays > 0);
    QVERIFY(inputRefused);
    // Input must be given back once the report has finished, whether it printed or failed.
    QVERIFY(window.isEnabled());
    QCOMPARE(QFileInfo::exists(path), printed);
    if (printed) {
        QCOMPARE(prompts.prompts.size(), 1);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("ΣΗΜΕΙΟ [1]")), qPrintable(text));
        QVERIFY2(text.contains(kEnd), qPrintable(text));
    } else {
        // A lock that never goes uses every retry: the retry limit divided by the interval gives
        // the number of waits.
        QCOMPARE(clock.delays, DBConnection::kBusyRetryLimitMs / DBConnection::kBusyRetryIntervalMs);
        QCOMPARE(prompts.prompts.size(), 2);
        QCOMPARE(prompts.prompts[1].text, StatusReportText::databaseFailure());
    }
}

void TestStatusReport::menuItemPrintsTheReport_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("printed") << true;
    QTest::newRow("cancelled") << false;
}

void TestStatusReport::menuItemPrintsTheReport()
{
    QFETCH(bool, chosen);
    // With a printer installed the report would really be printed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed on this computer");

    // Without a printer the dialog proposes a PDF file in the user's folder: make that folder ours.
    QTemporaryDir home;
    // Saved so the guard can restore them. A null QByteArray from qgetenv means the variable was
    // unset, and then it is unset again rather than set empty.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .name = QStringLiteral("Ψυγείο"), .online = 0});
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation navigation;
    Mainfrm window(db, navigation);
    window.show();
    RecordingPrompts prompts;
    prompts.answer(chosen);
    // As in a program that has printed nothing yet.
    window.printer().setOutputFileName(QString());

    // Triggering the menu action runs the whole path: dialog, database read, layout and output.
    Control<QAction>(window, "Printcurrent")->trigger();

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].kind, QStringLiteral("print"));
    QVERIFY(window.isEnabled());
    // The file the dialog proposes: the title's Greek part plus ".pdf", in the redirected home
    // folder.
    const QString pdf = home.filePath(QStringLiteral("ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΩΝ.pdf"));
    QCOMPARE(QFileInfo::exists(pdf), chosen);
    if (chosen) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        // The fixture's only system is offline, so its report must contain the offline line.
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(kOffline));
    }
}

// The printer, paper, copies and file chosen for one report are what the next report's dialog
// opens with; only the orientation is the report's own, set before the dialog.
void TestStatusReport::printerChoiceStaysForTheNextReport()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SV-1"), .name = QStringLiteral("Ψυγείο"), .online = 0});
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation navigation;
    Mainfrm window(db, navigation);
    QTemporaryDir dir;
    // Installed for the whole test, so both menu triggers go through it.
    ChoosingPrompts prompts;
    prompts.chosenFile = dir.filePath(QStringLiteral("κατάσταση.pdf"));

    Control<QAction>(window, "Printcurrent")->trigger();
    QVERIFY(QFileInfo::exists(prompts.chosenFile));
    // Removed so that the file existing at the end proves the second report wrote it.
    QVERIFY(QFile::remove(prompts.chosenFile));
    Control<QAction>(window, "Printcurrent")->trigger();

    QCOMPARE(prompts.seen.size(), 2);
    // The first dialog opened in portrait though no orientation had been chosen yet.
    QCOMPARE(prompts.seen[0].orientation, QPageLayout::Portrait);
    QCOMPARE(prompts.seen[1].file, prompts.chosenFile);
    QCOMPARE(prompts.seen[1].copies, 3);
    // The first dialog chose landscape, yet the second opens in portrait, while its file and three
    // copies carried over.
    QCOMPARE(prompts.seen[1].orientation, QPageLayout::Portrait);
    QVERIFY(QFileInfo::exists(prompts.chosenFile));
}

// QTEST_MAIN builds the application object that widgets and QPrinter need. The moc include is
// required because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestStatusReport)
#include "TestStatusReport.moc"
