/*
 * Exercises the status main window (Mainfrm) against a real fixture database file, one behaviour
 * per private slot. Each test fills a FixtureDb with systems, points (sensors) and power inputs,
 * opens a Monitor or a bare Mainfrm on that file, and then looks up the window's named controls
 * through Control<T> to compare texts, colours, row counts, visibility and timer state. A change
 * between two refreshes is written into the fixture and then delivered with Monitor::tick, which
 * fires the refresh timer's timeout. Prompts, dialogs, the clock, the navigation and the database
 * engine are swapped for recording, cancelling or failing helpers, so commands, read failures and
 * every way of closing can be driven without a user or a Server. Each foo_data slot declares named
 * columns that foo then QFETCHes by the same names and types.
 */
#include "BidiCheck.h"
#include "Controls.h"
#include "FakePeerNavigation.h"
#include "FixtureDb.h"
#include "LeftRequests.h"
#include "ManualClock.h"
#include "MonitorKit.h"
#include "PrinterChoice.h"
#include "RecordingPrompts.h"
#include "StatusGrid.h"
#include "TerminationSignals.h"
#include "ThrowingEngine.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QMenu>
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <csignal>
#include <functional>

using Setup = std::function<void(FixtureDb &)>;
// Lets a std::function travel through a QTest data column, so each row of
// oddStoredValuesInTheGrids_data can carry its own change to the fixture database.
Q_DECLARE_METATYPE(Setup)

namespace {
// Colours the tests expect: kGrey is the quiet background of rows, buttons and the status label,
// and kAlarm is the background they take when the stored state calls for attention.
const QColor kGrey(0xE0, 0xE0, 0xE0);
const QColor kAlarm(0xFF, 0x80, 0x80);
// kRed and kGreen are the text colours of the connection label: green only for a connected system,
// red for offline, programming and any other connection value.
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
// Status texts exactly as the program produces them. kFaults contains a CR LF pair, so a
// comparison against a label must first pass it through onScreen.
const QString kOk = QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ ΟΚ");
const QString kFaults = QStringLiteral("ΥΠΑΡΧΟΥΝ ΠΡΟΒΛΗΜΑΤΑ ΣΤΟ ΣΥΣΤΗΜΑ\r\nΔΕΙΤΕ ΝΕΑ ΜΗΝΥΜΑΤΑ ΓΙΑ ΛΕΠΤΟΜΕΡΕΙΕΣ");
const QString kUnreadable = QStringLiteral("ΑΔΥΝΑΜΙΑ ΑΝΑΓΝΩΣΗΣ ΤΗΣ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ");
const QString kOnline = QStringLiteral("ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ");
const QString kOffline = QStringLiteral("ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ");
const QString kProgramming = QStringLiteral("ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ");
const QString kConnectionUnknown = QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΝΔΕΣΗΣ ΑΓΝΩΣΤΗ");
// Text colour every control keeps after a failed read. It marks what is still on screen as no
// longer current until a good read restores the normal colours.
const QColor kStale(0x80, 0x80, 0x80);

// Labels show the program's CR LF as one line break.
QString onScreen(QString text)
{
    // The string is taken by value, so the caller's constant keeps its CR LF. For example, kFaults
    // comes back with one "\n" between its two lines.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Reads one row across every column of the grid. Row 0 gives the header texts and any row from 1
// on gives a data row.
QStringList rowTexts(const StatusGrid *g, int row)
{
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c)
        t << g->text(row, c);
    return t;
}

// Reads column 0 of each data row and skips the header row 0. A grid that shows only its header
// therefore yields an empty list.
QStringList labels(const StatusGrid *g)
{
    QStringList t;
    for (int r = 1; r < g->rows(); ++r)
        t << g->text(r, 0);
    return t;
}

// Every data row of a grid, its cells joined with '|'.
QStringList gridRows(const StatusGrid *g)
{
    QStringList t;
    // Starts at row 1 to skip the header. Empty cells stay visible as adjacent separators, so a
    // row with no limits reads "label|5.0°C||".
    for (int r = 1; r < g->rows(); ++r)
        t << rowTexts(g, r).join(QLatin1Char('|'));
    return t;
}

// Collects the foreground colours row by row, then column by column. In the four-column point
// grid, index 1 is therefore row 1, column 1: the reading cell of the first data row.
QList<QColor> gridForegrounds(const StatusGrid *g)
{
    QList<QColor> colours;
    for (int r = 1; r < g->rows(); ++r) {
        for (int c = 0; c < g->columnCount(); ++c)
            colours << g->foreground(r, c);
    }
    return colours;
}

// Builds the time in UTC so the panel test can name the hour the clock label must show. For
// example, at(2007, 1, 5, 14, 7) is expected to show as "2:07 μμ".
QDateTime at(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}
} // namespace

// QtTest runs these private slots in the order they are declared, and it calls each foo_data slot
// to fill the table that the matching foo slot runs once per row.
class TestMainfrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void designTimeControls();
    void pointRow_data();
    void pointRow();
    void powerRow_data();
    void powerRow();
    void gridsFollowSystemsInUse();
    void rowsOverwrittenAndTrimmed();
    void longLabelsGrowRows();
    void storedNamesCannotReorderTheLabels_data();
    void storedNamesCannotReorderTheLabels();
    void panel_data();
    void panel();
    void firstSelectionOnce();
    void firstSelectionWaitsForASystem();
    void userChoosesSystem();
    void listFollowsSystemsInUse_data();
    void listFollowsSystemsInUse();
    void databaseFailureAndRecovery_data();
    void databaseFailureAndRecovery();
    void busyRefreshRetriedAtTheNextTick();
    void oddStoredValuesInTheGrids_data();
    void oddStoredValuesInTheGrids();
    void oddStoredValuesOnThePanel_data();
    void oddStoredValuesOnThePanel();
    void commandsWired();
    void commandGoesToTheSystemOnThePanel();
    void closeBox_data();
    void closeBox();
    void navigationButtons_data();
    void navigationButtons();
    void exitMenuAsksTheNavigation();
    void faultsThatAreNoDbError_data();
    void faultsThatAreNoDbError();
    void rowsLeftBehindGoAtTheNextChance_data();
    void rowsLeftBehindGoAtTheNextChance();
    void appReadsWithTheUsersLocale();

private:
    // Temporary folder that serves as the configuration home for the whole run. Request rows
    // remembered by LeftRequests are written under it and removed together with it.
    QTemporaryDir m_config;
};

// Request rows left behind are remembered in the settings: these tests keep theirs apart.
void TestMainfrm::initTestCase()
{
    // Without a usable folder, the environment variable below would point the settings somewhere
    // unknown.
    QVERIFY(m_config.isValid());
    // Set before any window exists, so every settings access in the run, including LeftRequests,
    // lands inside the temporary folder instead of the user's real configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

// The window is built but not shown, so the first block checks the texts it has before any refresh
// has run.
void TestMainfrm::designTimeControls()
{
    FixtureDb fx;
    Monitor m(fx.path(), QLocale::c(), false);
    Mainfrm &w = m.w();

    QCOMPARE(Control<QLabel>(w, "Label9")->text(), QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΕΠΙΛΕΓΜΕΝΟΥ ΣΥΣΤΗΜΑΤΟΣ"));
    QCOMPARE(Control<QLabel>(w, "Label9")->toolTip(),
             QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα του επιλεγμένου συστήματος"));
    // Before any read, the connection label already shows the offline text rather than being
    // blank.
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kOffline);
    QCOMPARE(Control<QLabel>(w, "Systemdatetimelabel")->text(), QString());
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), QString());
    QCOMPARE(Control<QLabel>(w, "Label8")->text(), QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ"));
    QCOMPARE(Control<QPushButton>(w, "Command4")->text(), QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"));
    QCOMPARE(Control<QLabel>(w, "Label7")->text(), QStringLiteral("ΔΙΑΚΟΠΤΗΣ"));
    QCOMPARE(Control<QPushButton>(w, "Command5")->text(), QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"));
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->toolTip(), QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα αισθητηρίου"));
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid2")->toolTip(),
             QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα δικτύου ρεύματος"));
    QCOMPARE(Control<QPushButton>(w, "Command1")->text(), QStringLiteral("Τρέχουσα κατάσταση"));
    QCOMPARE(Control<QPushButton>(w, "Command2")->text(), QStringLiteral("Αρχείο καταγραφών"));
    QCOMPARE(Control<QPushButton>(w, "Command3")->text(), QStringLiteral("Mηνύματα"));
    // The caption begins with a Latin capital M, not the Greek capital Mu that looks the same, and
    // the test holds it to that exact character.
    QCOMPARE(Control<QPushButton>(w, "Command3")->text().at(0), QChar(u'M')); // Latin capital M
    QCOMPARE(Control<QPushButton>(w, "Command6")->text(), QStringLiteral("Αρχείο συμβάντων"));
    QCOMPARE(Control<QMenu>(w, "Diahirisi")->title(), QStringLiteral("Διαχείριση"));
    QCOMPARE(Control<QMenu>(w, "Diahirisi")->actions(), QList<QAction *>({Control<QAction>(w, "Printcurrent"), Control<QAction>(w, "Terminateprg")}));
    QCOMPARE(Control<QAction>(w, "Printcurrent")->text(), QStringLiteral("Εκτύπωση τρέχουσας κατάστασης"));
    QCOMPARE(Control<QAction>(w, "Terminateprg")->text(), QStringLiteral("Έξοδος"));
    QCOMPARE(Control<QMenu>(w, "Diafora")->title(), QStringLiteral("Διάφορα"));
    QCOMPARE(Control<QMenu>(w, "Diafora")->actions(), QList<QAction *>({Control<QAction>(w, "ChangeDBfile"), Control<QAction>(w, "ShowSoftInfo")}));
    QCOMPARE(Control<QAction>(w, "ChangeDBfile")->text(), QStringLiteral("Καθορισμός αρχείου βάσης δεδομένων"));
    QCOMPARE(Control<QAction>(w, "ShowSoftInfo")->text(), QStringLiteral("Πληροφορίες Λογισμικού"));
    // The refresh timer fires every 10000 ms, that is every ten seconds, and it stays stopped
    // until the window is shown.
    QCOMPARE(Control<QTimer>(w, "UpdateMainfrm")->interval(), 10000);
    QVERIFY(!Control<QTimer>(w, "UpdateMainfrm")->isActive());

    // Headers: the blanks make the columns wide, and are kept as they are.
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->rows(), 1);
    // The point grid has four columns (point, reading, low limit, high limit) and the power grid
    // has two (network, state). Before any refresh, only header row 0 exists.
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->columnCount(), 4);
    QCOMPARE(rowTexts(Control<StatusGrid>(w, "MSFlexGrid1"), 0),
             QStringList({QString(59, u' ') + QStringLiteral("ΣΗΜΕΙΟ"), QStringLiteral("  ΕΝΔΕΙΞΗ"),
                          QStringLiteral("ΕΛΑΧ. ΟΡΙΟ"), QStringLiteral("ΜΕΓ. ΟΡΙΟ")}));
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid2")->rows(), 1);
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid2")->columnCount(), 2);
    QCOMPARE(rowTexts(Control<StatusGrid>(w, "MSFlexGrid2"), 0),
             QStringList({QString(13, u' ') + QStringLiteral("ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ") + QString(15, u' '),
                          QStringLiteral(" ΚΑΤΑΣΤΑΣΗ")}));
    for (const StatusGrid *g : {Control<StatusGrid>(w, "MSFlexGrid1"), Control<StatusGrid>(w, "MSFlexGrid2")}) {
        QCOMPARE(g->font().family(), QStringLiteral("Arial"));
        QCOMPARE(g->font().pointSizeF(), 9.75);
        QVERIFY(g->font().bold());
        // The row-number header is hidden, so column 0 is the first thing at the left edge.
        QVERIFY(g->verticalHeader()->isHidden());
        const QFontMetrics fm(g->font());
        for (int c = 0; c < g->columnCount(); ++c) {
            QCOMPARE(g->foreground(0, c), QColor(0x00, 0x00, 0xFF));
            QCOMPARE(g->background(0, c), QColor(0xFF, 0xFF, 0xFF));
            QCOMPARE(g->alignment(0, c), Qt::Alignment(Qt::AlignCenter));
            // Each column must be wider than its own header text measured in the grid's font, so
            // the padding blanks do make room and no header is clipped.
            QVERIFY2(g->columnWidth(c) > fm.horizontalAdvance(g->text(0, c)), qPrintable(g->text(0, c)));
        }
    }
    // These controls carry the same Arial family as the grids.
    for (QWidget *c : std::initializer_list<QWidget *>{Control<QComboBox>(w, "SystemSelect"), Control<QLabel>(w, "Label9"), Control<QLabel>(w, "Label6"), Control<QPushButton>(w, "Command4"), Control<QPushButton>(w, "Command1")})
        QCOMPARE(c->font().family(), QStringLiteral("Arial"));

    // Navigation: this window's own button does nothing; the other windows are not there yet.
    RecordingPrompts prompts;
    // The spy starts before show so it counts the first refresh, which showing the window runs.
    // Clicking this window's own button must add nothing to that count and must raise no prompt.
    QSignalSpy refreshed(&w, &Mainfrm::statusRefreshed);
    w.show();
    QTest::mouseClick(Control<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(prompts.prompts.size(), 0);
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(Control<QPushButton>(w, "Command1")->isEnabled());
    // The Monitor's navigation knows no other window, so these three buttons are visible but
    // disabled.
    for (QPushButton *b : {Control<QPushButton>(w, "Command2"), Control<QPushButton>(w, "Command3"), Control<QPushButton>(w, "Command6")}) {
        QVERIFY(b->isVisible());
        QVERIFY(!b->isEnabled());
    }
}

// Each row fixes one point and the texts and background its grid row must show. The columns are
// fetched in pointRow in this same order and with these same types.
void TestMainfrm::pointRow_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<QString>("pointName");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("outOfBounds");
    QTest::addColumn<bool>("notPowered");
    QTest::addColumn<bool>("limitsUsed"); // low 2, high 8
    QTest::addColumn<bool>("withCondition");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QColor>("colour");

    // Label form "[location] system  /  [number] point", with location 3 and point number 2 as set
    // up by pointRow.
    const QString named = QStringLiteral("[3] Ψυγείο  /  [2] Θάλαμος");
    const QString ps = QStringLiteral("Ψυγείο");
    const QString pt = QStringLiteral("Θάλαμος");
    // Readings and limits show one decimal place followed by the unit of the type. The locale
    // changes only the decimal separator, as the el_GR row shows: "21,4°C".
    QTest::newRow("temperature with limits") << ps << pt << 0 << 21.4 << 0 << false << true << true << "C"
                                             << QStringList{named, "21.4°C", "2.0°C", "8.0°C"} << kGrey;
    QTest::newRow("comma separator") << ps << pt << 0 << 21.4 << 0 << false << true << true << "el_GR"
                                     << QStringList{named, "21,4°C", "2,0°C", "8,0°C"} << kGrey;
    QTest::newRow("negative, no limits") << ps << pt << 0 << -5.0 << 0 << false << false << true << "C"
                                         << QStringList{named, "-5.0°C", "", ""} << kGrey;
    // Type 1 is shown with " %RH". 55.64 rounds to one decimal place, giving 55.6.
    QTest::newRow("humidity") << ps << pt << 1 << 55.64 << 0 << false << true << true << "C"
                              << QStringList{named, "55.6 %RH", "2.0 %RH", "8.0 %RH"} << kGrey;
    QTest::newRow("bar") << ps << pt << 3 << 1.5 << 0 << false << false << true << "C"
                         << QStringList{named, "1.5 bar", "", ""} << kGrey;
    // Type 4 is shown in mbar. Even in the Greek locale, 1013.0 gets no thousands separator:
    // "1013,0 mbar". The stored out-of-bounds flag of 1 gives the alarm background.
    QTest::newRow("mbar, no grouping") << ps << pt << 4 << 1013.0 << 1 << false << false << true << "el_GR"
                                       << QStringList{named, "1013,0 mbar", "", ""} << kAlarm;
    // Type 2 is a door: 0 and any negative value read as open and 1 as closed. Its limit cells
    // stay blank even when limits are in force.
    QTest::newRow("door open, limits in force") << ps << pt << 2 << 0.0 << 0 << false << true << true << "C"
                                                << QStringList{named, "ΑΝΟΙΧΤΗ", "", ""} << kGrey;
    QTest::newRow("door closed") << ps << pt << 2 << 1.0 << 0 << false << true << true << "C"
                                 << QStringList{named, "ΚΛΕΙΣΤΗ", "", ""} << kGrey;
    QTest::newRow("door below zero") << ps << pt << 2 << -1.0 << 0 << false << false << true << "C"
                                     << QStringList{named, "ΑΝΟΙΧΤΗ", "", ""} << kGrey;
    // A point that is not powered shows a fixed text in place of the reading and the alarm
    // background. The next row shows this holds even when its out-of-bounds flag is 0.
    QTest::newRow("not powered") << ps << pt << 0 << 99.0 << 1 << true << true << true << "C"
                                 << QStringList{named, "ΕΚΤΟΣ Λ.", "2.0°C", "8.0°C"} << kAlarm;
    QTest::newRow("not powered, within limits") << ps << pt << 0 << 5.0 << 0 << true << false << true << "C"
                                                << QStringList{named, "ΕΚΤΟΣ Λ.", "", ""} << kAlarm;
    QTest::newRow("out of bounds") << ps << pt << 0 << 9.0 << 1 << false << true << true << "C"
                                   << QStringList{named, "9.0°C", "2.0°C", "8.0°C"} << kAlarm;
    // The colour follows the stored out-of-bounds flag, not a comparison with the limits: 8.0 on
    // an 8.0 limit is grey with flag 0 and alarm with flag 1.
    QTest::newRow("on the limit, inside") << ps << pt << 0 << 8.0 << 0 << false << true << true << "C"
                                          << QStringList{named, "8.0°C", "2.0°C", "8.0°C"} << kGrey;
    QTest::newRow("on the limit, outside") << ps << pt << 0 << 8.0 << 1 << false << true << true << "C"
                                           << QStringList{named, "8.0°C", "2.0°C", "8.0°C"} << kAlarm;
    // A type with no known unit shows bare numbers, limits included.
    QTest::newRow("unknown type 7") << ps << pt << 7 << 12.0 << 0 << false << true << true << "C"
                                    << QStringList{named, "12.0", "2.0", "8.0"} << kGrey;
    // An empty system or point name falls back to "ΣΥΣΤΗΜΑ [location]" or "ΣΗΜΕΙΟ [number]".
    QTest::newRow("unnamed system and point")
        << QString() << QString() << 0 << 4.0 << 0 << false << false << true << "C"
        << QStringList{"ΣΥΣΤΗΜΑ [3]  /  ΣΗΜΕΙΟ [2]", "4.0°C", "", ""} << kGrey;
    // With no current-condition row, the reading is blank and the background is grey even though
    // flags were given. The limits still come from the point's own row.
    QTest::newRow("no current condition") << ps << pt << 0 << 4.0 << 1 << true << true << false << "C"
                                          << QStringList{named, "", "2.0°C", "8.0°C"} << kGrey;
}

void TestMainfrm::pointRow()
{
    QFETCH(QString, systemName);
    QFETCH(QString, pointName);
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(int, outOfBounds);
    QFETCH(bool, notPowered);
    QFETCH(bool, limitsUsed);
    QFETCH(bool, withCondition);
    QFETCH(QString, locale);
    QFETCH(QStringList, cells);
    QFETCH(QColor, colour);

    // One system S1 at location 3 with one point, number 2, whose limits are 2 and 8 and whose
    // current condition is built from the row's values.
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 3, .name = systemName});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 2, .name = pointName, .type = type, .minLimit = 2,
                  .maxLimit = 8, .minUsed = limitsUsed, .maxUsed = limitsUsed, .value = value,
                  .outOfBounds = outOfBounds, .notPowered = notPowered, .withCondition = withCondition});
    // The locale is handed to the Monitor, which sets it on the status model before showing the
    // window, so the first refresh already formats with it.
    Monitor m(fx.path(), QLocale(locale));
    const StatusGrid *g = Control<StatusGrid>(m.w(), "MSFlexGrid1");

    // One header row plus one data row.
    QCOMPARE(g->rows(), 2);
    QCOMPARE(rowTexts(g, 1), cells);
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(g->background(1, c), colour);
        QCOMPARE(g->foreground(1, c), QColor(Qt::black));
        // The label column is left-aligned and vertically centred; every other cell is centred.
        QCOMPARE(g->alignment(1, c), c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    // A short label fits one line, so the row keeps the grid's default height.
    QCOMPARE(g->gridRowHeight(1), g->defaultRowHeight());
}

void TestMainfrm::storedNamesCannotReorderTheLabels_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<QString>("pointName");
    // The system name opens with U+202E (right-to-left override) or U+2067 (right-to-left isolate)
    // and never closes it, or is written in Hebrew. The last row puts U+202D (left-to-right
    // override) and a line break into the point name.
    QTest::newRow("system name with a right-to-left override") << QStringLiteral("\u202EΨυγείο") << QStringLiteral("Θάλαμος");
    QTest::newRow("system name with an unclosed isolate") << QStringLiteral("\u2067Ψυγείο") << QStringLiteral("Θάλαμος");
    QTest::newRow("Hebrew system name") << QStringLiteral("מקרר 2") << QStringLiteral("Θάλαμος");
    QTest::newRow("point name with an override and a line break") << QStringLiteral("Ψυγείο") << QStringLiteral("\u202DΘά\nλαμος");
}

// The grid label and the list entry go on after the system name ("  /  [2] ...", " (S1)"): a
// stored name must not turn that text around or break the line.
void TestMainfrm::storedNamesCannotReorderTheLabels()
{
    QFETCH(QString, systemName);
    QFETCH(QString, pointName);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 3, .name = systemName});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 2, .name = pointName, .value = 21.4});
    Monitor m(fx.path());
    // The same stored name reaches the screen twice: in the grid label and in the system list
    // entry.
    const QString label = Control<StatusGrid>(m.w(), "MSFlexGrid1")->text(1, 0);
    const QString entry = Control<QComboBox>(m.w(), "SystemSelect")->itemText(0);

    for (const QString &text : {label, entry}) {
        // VisualText gives the order in which the text appears on screen. Whatever the name
        // contains, the location prefix must still come first.
        const QString visual = VisualText(text, Control<StatusGrid>(m.w(), "MSFlexGrid1")->font());
        QVERIFY2(visual.startsWith(QStringLiteral("[3] ")), qPrintable(visual));
        QVERIFY2(BidiSafe(text), qPrintable(text));
    }
    // The parts that follow the name must stay in order after it, as the comment above the test
    // describes.
    QVERIFY2(VisualText(label).contains(QStringLiteral("  /  [2] ")), qPrintable(VisualText(label)));
    QVERIFY2(VisualText(entry).endsWith(QStringLiteral(" (S1)")), qPrintable(VisualText(entry)));
    // The reading cell on the same row is unaffected by the name.
    QCOMPARE(Control<StatusGrid>(m.w(), "MSFlexGrid1")->text(1, 1), QStringLiteral("21.4°C"));
}

// Each row sets one power input of S1, whose system software version decides how the condition and
// fault values are read.
void TestMainfrm::powerRow_data()
{
    QTest::addColumn<QString>("softver");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("withCondition");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("colour");

    const QString net1 = QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [1]");
    // With 1.22, the condition alone gives the state text and the fault alone gives the colour.
    // For example, condition 0 with fault 1 reads "OK" on the alarm background.
    QTest::newRow("1.22 normal") << "1.22" << 2 << "" << 0 << 0 << true << net1 << "OK" << kGrey;
    QTest::newRow("1.22 interrupted, no fault") << "1.22" << 2 << "" << 1 << 0 << true << net1 << "ΔΙΑΚΟΠΗ" << kGrey;
    QTest::newRow("1.22 back, fault kept") << "1.22" << 2 << "" << 0 << 1 << true << net1 << "OK" << kAlarm;
    QTest::newRow("1.22 interrupted, fault") << "1.22" << 2 << "" << 1 << 1 << true << net1 << "ΔΙΑΚΟΠΗ" << kAlarm;
    // With 1.21, the condition is ignored and the fault alone gives both the state and the colour.
    QTest::newRow("1.21 interrupted, no fault") << "1.21" << 2 << "" << 1 << 0 << true << net1 << "ΚΑΝΟΝΙΚΗ" << kGrey;
    QTest::newRow("1.21 fault") << "1.21" << 2 << "" << 0 << 1 << true << net1 << "ΔΙΑΚΟΠΗ" << kAlarm;
    // The version is compared by its dotted parts as numbers, not as a decimal: 5 is less than 21,
    // so 1.5 follows the older rule.
    QTest::newRow("1.5 is older than 1.21") << "1.5" << 2 << "" << 1 << 0 << true << net1 << "ΚΑΝΟΝΙΚΗ" << kGrey;
    // Number 1 is the system's own supply, and its stored name is not shown.
    QTest::newRow("own supply, name ignored") << "1.22" << 1 << "Κεντρική" << 0 << 0 << true
                                              << "ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ" << "OK" << kGrey;
    // Numbers from 2 up are mains networks counted from 1: input 3 shows as network [2]. A named
    // input 4 shows as "[3] Κουζίνα".
    QTest::newRow("input 3 unnamed") << "1.22" << 3 << "" << 0 << 0 << true << "ΤΑΣΗ ΔΙΚΤΥΟΥ [2]" << "OK" << kGrey;
    QTest::newRow("input 4 named") << "1.22" << 4 << "Κουζίνα" << 0 << 0 << true << "[3] Κουζίνα" << "OK" << kGrey;
    // Without a current-condition row, the state cell is blank and grey.
    QTest::newRow("no current condition") << "1.22" << 2 << "" << 0 << 0 << false << net1 << "" << kGrey;
}

void TestMainfrm::powerRow()
{
    QFETCH(QString, softver);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(int, condition);
    QFETCH(int, fault);
    QFETCH(bool, withCondition);
    QFETCH(QString, input);
    QFETCH(QString, state);
    QFETCH(QColor, colour);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 3, .name = QStringLiteral("Ψυγείο"), .softver = softver});
    fx.addPower({.serial = QStringLiteral("S1"), .number = number, .name = name, .condition = condition,
                 .fault = fault, .withCondition = withCondition});
    Monitor m(fx.path());
    const StatusGrid *g = Control<StatusGrid>(m.w(), "MSFlexGrid2");

    QCOMPARE(g->rows(), 2);
    // The power label joins the system part and the input part with "  /  ", as in the point grid.
    QCOMPARE(rowTexts(g, 1), QStringList({QStringLiteral("[3] Ψυγείο  /  ") + input, state}));
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(g->background(1, c), colour);
        // Same alignment rule as the point grid: label left, state centred.
        QCOMPARE(g->alignment(1, c), c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}

// Only connected systems in use fill the grids, by location number, points by their number;
// the list holds every system in use.
void TestMainfrm::gridsFollowSystemsInUse()
{
    // A and B are connected and in use; C is offline and unnamed; D is not in use; E has
    // connection value 2. Location numbers are deliberately out of serial order.
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("A"), .location = 2, .name = QStringLiteral("Β")});
    fx.addSystem({.serial = QStringLiteral("B"), .location = 1, .name = QStringLiteral("Α")});
    fx.addSystem({.serial = QStringLiteral("C"), .location = 3, .online = 0});
    fx.addSystem({.serial = QStringLiteral("D"), .location = 4, .name = QStringLiteral("Δ"), .used = false});
    fx.addSystem({.serial = QStringLiteral("E"), .location = 5, .name = QStringLiteral("Ε"), .online = 2});
    // Points and power inputs are added in a shuffled order, with one of each not in use, so the
    // grids must sort by number and drop unused rows.
    for (const char *s : {"A", "B", "C", "D", "E"}) {
        fx.addSensor({.serial = QString::fromLatin1(s), .number = 3});
        fx.addSensor({.serial = QString::fromLatin1(s), .number = 1});
        fx.addSensor({.serial = QString::fromLatin1(s), .number = 2, .used = 0});
        fx.addPower({.serial = QString::fromLatin1(s), .number = 2});
        fx.addPower({.serial = QString::fromLatin1(s), .number = 1});
        fx.addPower({.serial = QString::fromLatin1(s), .number = 3, .used = 0});
    }
    Monitor m(fx.path());
    Mainfrm &w = m.w();

    // Only A and B fill the grids, ordered by location, so B (location 1) comes first. Unused
    // point 2 and power input 3 are missing.
    QCOMPARE(labels(Control<StatusGrid>(w, "MSFlexGrid1")), QStringList({"[1] Α  /  ΣΗΜΕΙΟ [1]", "[1] Α  /  ΣΗΜΕΙΟ [3]",
                                                 "[2] Β  /  ΣΗΜΕΙΟ [1]", "[2] Β  /  ΣΗΜΕΙΟ [3]"}));
    QCOMPARE(labels(Control<StatusGrid>(w, "MSFlexGrid2")), QStringList({"[1] Α  /  ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ", "[1] Α  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1]",
                                                 "[2] Β  /  ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ", "[2] Β  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1]"}));
    // The list holds every system in use, by location, whether connected or not. Unused D alone is
    // absent, and C takes the unnamed form with its serial.
    QCOMPARE(entries(Control<QComboBox>(w, "SystemSelect")),
             QStringList({"[1] Α (B)", "[2] Β (A)", "ΣΥΣΤΗΜΑ [3] (C)", "[5] Ε (E)"}));

    // No connected system left: each grid shows its header alone.
    fx.exec(QStringLiteral("UPDATE Systems_Info SET SyI_Online=?"), {0});
    // The refresh timer's tick rereads the database with no system connected.
    m.tick();
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->rows(), 1);
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid2")->rows(), 1);
    // The list still holds the four systems in use: it follows use, not connection.
    QCOMPARE(Control<QComboBox>(w, "SystemSelect")->count(), 4);
}

void TestMainfrm::rowsOverwrittenAndTrimmed()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1, .name = QStringLiteral("Ψυγείο")});
    // Five points reading 11.0 to 15.0 and five power inputs give each grid six rows: the header
    // plus five.
    for (int n = 1; n <= 5; ++n) {
        fx.addSensor({.serial = QStringLiteral("S1"), .number = n, .value = 10.0 + n});
        fx.addPower({.serial = QStringLiteral("S1"), .number = n});
    }
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->rows(), 6);
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid2")->rows(), 6);
    // The header item of the reading column is kept so the test can check that a refresh writes
    // into the existing items instead of replacing them.
    const QTableWidgetItem *first = Control<StatusGrid>(w, "MSFlexGrid1")->item(0, 1);

    // Points 2 and 4 leave, power inputs above 3 leave, and point 1 gets a new reading. All of
    // this happens before the next tick.
    fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Used=? WHERE SeI_Sensornumber IN (?,?)"), {0, 2, 4});
    fx.exec(QStringLiteral("UPDATE Powermonitoring_Info SET PmI_Used=? WHERE PmI_Powernumber>?"), {0, 3});
    fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=? WHERE SeCC_Sensornumber=?"), {7.5, 1});
    m.tick();

    // Five data rows become three (points 1, 3 and 5), and the surplus rows are removed. The third
    // row holds point 5, which reads 10.0 + 5, that is 15.0.
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->rows(), 4);
    QCOMPARE(labels(Control<StatusGrid>(w, "MSFlexGrid1")),
             QStringList({"[1] Ψυγείο  /  ΣΗΜΕΙΟ [1]", "[1] Ψυγείο  /  ΣΗΜΕΙΟ [3]", "[1] Ψυγείο  /  ΣΗΜΕΙΟ [5]"}));
    QCOMPARE(rowTexts(Control<StatusGrid>(w, "MSFlexGrid1"), 1).at(1), QStringLiteral("7.5°C"));
    QCOMPARE(rowTexts(Control<StatusGrid>(w, "MSFlexGrid1"), 3).at(1), QStringLiteral("15.0°C"));
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->item(0, 1), first); // the same cell, written over
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid2")->rows(), 4);
    // Power inputs 1 to 3 remain: own supply, network [1] and network [2], the last one shown.
    QCOMPARE(labels(Control<StatusGrid>(w, "MSFlexGrid2")).last(), QStringLiteral("[1] Ψυγείο  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [2]"));
}

void TestMainfrm::longLabelsGrowRows()
{
    const QString longSystem = QStringLiteral("Αποθήκη κατεψυγμένων τροφίμων ανατολικής πτέρυγας"); // 49
    const QString longPoint = QStringLiteral("Θάλαμος συντήρησης γαλακτοκομικών προϊόντων"); // 43
    // The lengths are asserted so the labels are known to be too long for the narrowest label
    // column.
    QCOMPARE(longSystem.size(), 49);
    QCOMPARE(longPoint.size(), 43);
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 12, .name = longSystem});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1, .name = longPoint});
    fx.addPower({.serial = QStringLiteral("S1"), .number = 2, .name = longPoint});
    fx.addSystem({.serial = QStringLiteral("S2"), .location = 13, .name = QStringLiteral("Ψυγείο")});
    fx.addSensor({.serial = QStringLiteral("S2"), .number = 1});
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    w.resize(700, 600); // the label column at its narrowest
    // Lets the resize and the grid's relayout take effect before row heights are measured.
    QCoreApplication::processEvents();

    for (const StatusGrid *g : {Control<StatusGrid>(w, "MSFlexGrid1"), Control<StatusGrid>(w, "MSFlexGrid2")}) {
        const QFontMetrics fm(g->font());
        const QString label = g->text(1, 0);
        const int width = fm.horizontalAdvance(label);
        const int column = g->labelWidth();
        QVERIFY(width > column);
        // Ceiling division of the label's pixel width by the column width. For example, 530 pixels
        // in a 200-pixel column needs 2 + 1 = 3 lines.
        const int lines = width / column + (width % column ? 1 : 0);
        QVERIFY(lines >= 2);
        QVERIFY(g->gridRowHeight(1) >= lines * g->lineHeight());
        // Nothing of the label is cut when it is broken at words.
        const QRect wrapped = fm.boundingRect(QRect(0, 0, column, INT_MAX / 2),
                                              Qt::TextWordWrap | Qt::TextWrapAnywhere, label);
        // The row must be at least as tall as the label laid out with word wrapping in the
        // column's width, so no line is cut off.
        QVERIFY(g->gridRowHeight(1) >= wrapped.height());
    }
    // The second system's short label keeps the default height in the same grid, so row heights
    // are set per row.
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->text(2, 0), QStringLiteral("[13] Ψυγείο  /  ΣΗΜΕΙΟ [1]"));
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->gridRowHeight(2), Control<StatusGrid>(w, "MSFlexGrid1")->defaultRowHeight());
    // Height of the long row at the narrow width, kept for comparison after widening.
    const int narrow = Control<StatusGrid>(w, "MSFlexGrid1")->gridRowHeight(1);

    // A wider window gives the label column the room: the row needs fewer lines.
    w.resize(1600, 750);
    QCoreApplication::processEvents();
    // Strictly lower: a wider label column needs fewer wrapped lines.
    QVERIFY(Control<StatusGrid>(w, "MSFlexGrid1")->gridRowHeight(1) < narrow);

    // A short name again: the row returns to the default height.
    w.resize(700, 600);
    QCoreApplication::processEvents();
    fx.exec(QStringLiteral("UPDATE Systems_Info SET SyI_Systemname=? WHERE SyI_Serialnumber=?"),
            {QStringLiteral("Ψυγείο"), QStringLiteral("S1")});
    // Clearing every point name makes the label fall back to "ΣΗΜΕΙΟ [1]".
    fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Sensorname=?"), {QString()});
    m.tick();
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->text(1, 0), QStringLiteral("[12] Ψυγείο  /  ΣΗΜΕΙΟ [1]"));
    // Once the text fits again, the row shrinks back to the default height.
    QCOMPARE(Control<StatusGrid>(w, "MSFlexGrid1")->gridRowHeight(1), Control<StatusGrid>(w, "MSFlexGrid1")->defaultRowHeight());
}

// Each row sets the single system's connection, notification and switch values and its clock, then
// gives what the panel must show.
void TestMainfrm::panel_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("relay");
    QTest::addColumn<QDateTime>("rtc");
    QTest::addColumn<bool>("withCondition");
    QTest::addColumn<bool>("faults");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QColor>("connectionColour");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QString>("notification");
    QTest::addColumn<QColor>("notificationColour");
    QTest::addColumn<QString>("switchState");
    QTest::addColumn<QColor>("switchColour");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("statusColour");

    // Friday 5 January 2007 at 14:07, expected as a long Greek date, CR LF, and a 12-hour time
    // with the afternoon marker.
    const QDateTime friday = at(2007, 1, 5, 14, 7);
    const QString fridayText = QStringLiteral("Παρασκευή 5 Ιανουαρίου 2007\r\n2:07 μμ");
    const QString off = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
    const QString on = QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
    const QString automatic = QStringLiteral("ΑΥΤΟΜΑΤΗ");
    const QString swOff = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
    const QString swOn = QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");

    // Connection 1 shows the online text in green and reveals the buttons. Notification 0 reads as
    // disabled and switch 0 as off, both grey.
    QTest::newRow("connected, all off") << 1 << 0 << 0 << friday << true << false << kOnline << kGreen << true
                                        << off << kGrey << swOff << kGrey << fridayText << kOk << kGrey;
    // Notification 1 and switch 1 read as enabled, both on the alarm background.
    QTest::newRow("notification and switch on")
        << 1 << 1 << 1 << at(2007, 3, 12, 9, 45) << true << false << kOnline << kGreen << true << on << kAlarm << swOn
        << kAlarm << QStringLiteral("Δευτέρα 12 Μαρτίου 2007\r\n9:45 πμ") << kOk << kGrey;
    // Notification 2 is automatic on grey. Switch 2 counts as off, since only 1 means on. Five
    // past midnight shows as "12:05 πμ".
    QTest::newRow("automatic, quiet; switch other value")
        << 1 << 2 << 2 << at(2008, 6, 1, 0, 5) << true << false << kOnline << kGreen << true << automatic << kGrey
        << swOff << kGrey << QStringLiteral("Κυριακή 1 Ιουνίου 2008\r\n12:05 πμ") << kOk << kGrey;
    // Notification 3 is automatic on the alarm background.
    QTest::newRow("automatic, calling") << 1 << 3 << 0 << friday << true << false << kOnline << kGreen << true
                                        << automatic << kAlarm << swOff << kGrey << fridayText << kOk << kGrey;
    // A null clock value gives an empty clock text.
    QTest::newRow("clock never read") << 1 << 0 << 0 << QDateTime() << true << false << kOnline << kGreen << true
                                      << off << kGrey << swOff << kGrey << "" << kOk << kGrey;
    // A fault row turns the status into the faults text on the alarm background, independent of
    // the other values.
    QTest::newRow("faults") << 1 << 0 << 0 << friday << true << true << kOnline << kGreen << true << off << kGrey
                            << swOff << kGrey << fridayText << kFaults << kAlarm;
    // Offline hides the four button controls and empties the clock, yet the fault status is still
    // shown.
    QTest::newRow("offline with faults") << 0 << 1 << 1 << friday << true << true << kOffline << kRed << false << ""
                                         << QColor() << "" << QColor() << "" << kFaults << kAlarm;
    QTest::newRow("programming") << 2 << 0 << 0 << friday << true << false << kProgramming << kRed << false << ""
                                 << QColor() << "" << QColor() << "" << kOk << kGrey;
    // Any connection value other than 0 or 1 reads like programming.
    QTest::newRow("unknown connection value") << 7 << 0 << 0 << friday << true << false << kProgramming << kRed
                                              << false << "" << QColor() << "" << QColor() << "" << kOk << kGrey;
    // A connected system without a condition row still hides the buttons and shows no clock.
    QTest::newRow("connected, no condition row") << 1 << 0 << 0 << friday << false << false << kOnline << kGreen
                                                 << false << "" << QColor() << "" << QColor() << "" << kOk << kGrey;
}

void TestMainfrm::panel()
{
    QFETCH(int, online);
    QFETCH(int, alarm);
    QFETCH(int, relay);
    QFETCH(QDateTime, rtc);
    QFETCH(bool, withCondition);
    QFETCH(bool, faults);
    QFETCH(QString, connection);
    QFETCH(QColor, connectionColour);
    QFETCH(bool, buttons);
    QFETCH(QString, notification);
    QFETCH(QColor, notificationColour);
    QFETCH(QString, switchState);
    QFETCH(QColor, switchColour);
    QFETCH(QString, clock);
    QFETCH(QString, status);
    QFETCH(QColor, statusColour);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1, .online = online, .alarmCondition = alarm,
                  .relay = relay, .rtc = rtc, .withCondition = withCondition});
    // One fault row for S1 is enough to switch the status to the faults text.
    if (faults)
        fx.addFault(QStringLiteral("S1"), 0, QStringLiteral("3"));
    Monitor m(fx.path());
    Mainfrm &w = m.w();

    // The texts as the program makes them (CR LF line breaks)...
    MainStatusModel model(m.db, QLocale::c());
    // A second status model on the same connection with the C locale exposes the panel texts
    // before they reach any label, CR LF included.
    const MainStatus read = model.read(0, {});
    QVERIFY(read.panel.has_value());
    QCOMPARE(read.panel->clockText, clock);
    QCOMPARE(read.panel->statusText, status);

    // ...and on screen.
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), connection);
    QCOMPARE(textColour(Control<QLabel>(w, "Label6")), connectionColour);
    // The notification and switch labels and buttons are shown or hidden together.
    for (QWidget *c : std::initializer_list<QWidget *>{Control<QLabel>(w, "Label8"), Control<QPushButton>(w, "Command4"), Control<QLabel>(w, "Label7"), Control<QPushButton>(w, "Command5")})
        QCOMPARE(c->isVisible(), buttons);
    if (buttons) {
        QCOMPARE(Control<QPushButton>(w, "Command4")->text(), notification);
        QCOMPARE(buttonColour(Control<QPushButton>(w, "Command4")), notificationColour);
        QCOMPARE(Control<QPushButton>(w, "Command5")->text(), switchState);
        QCOMPARE(buttonColour(Control<QPushButton>(w, "Command5")), switchColour);
    }
    // The labels receive the same texts with CR LF turned into a single line break.
    QCOMPARE(Control<QLabel>(w, "Systemdatetimelabel")->text(), onScreen(clock));
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), onScreen(status));
    QCOMPARE(backgroundColour(Control<QLabel>(w, "Systemstatus")), statusColour);
}

void TestMainfrm::firstSelectionOnce()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    fx.addSystem({.serial = QStringLiteral("S2"), .location = 2, .online = 0});
    Monitor m(fx.path(), QLocale::c(), false);
    Mainfrm &w = m.w();
    QSignalSpy refreshed(&w, &Mainfrm::statusRefreshed);
    // Building the window does not fill the list; only showing it does.
    QVERIFY(!w.systemListInitialised());

    w.show();
    // The first refresh, and inside it the one that selecting the first entry runs.
    QCOMPARE(refreshed.count(), 2);
    QVERIFY(w.systemListInitialised());
    // Selecting the first entry makes the connected S1 the panel's system.
    QCOMPARE(Control<QComboBox>(w, "SystemSelect")->currentIndex(), 0);
    QCOMPARE(w.selectedSystemIndex(), 0);
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kOnline);
    // Showing the window starts the refresh timer.
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());

    m.tick();
    // A tick adds exactly one refresh, since the list is already initialised and selects nothing
    // again.
    QCOMPARE(refreshed.count(), 3);
    w.hide();
    w.show();
    // Hiding and showing again neither refreshes nor reinitialises the list, and the timer keeps
    // running.
    QCOMPARE(refreshed.count(), 3);
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
}

void TestMainfrm::firstSelectionWaitsForASystem()
{
    FixtureDb fx;
    Monitor m(fx.path(), QLocale::c(), false);
    Mainfrm &w = m.w();
    QSignalSpy refreshed(&w, &Mainfrm::statusRefreshed);
    w.show();
    // With no system in the database, the first refresh finds nothing to select and leaves the
    // list uninitialised.
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(!w.systemListInitialised());
    QCOMPARE(Control<QComboBox>(w, "SystemSelect")->count(), 0);

    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    m.tick();
    // As soon as a system exists, the tick's refresh fills the list and selecting its first entry
    // runs a second refresh: 1 + 2 = 3.
    QCOMPARE(refreshed.count(), 3);
    QVERIFY(w.systemListInitialised());
    QCOMPARE(entries(Control<QComboBox>(w, "SystemSelect")), QStringList({"ΣΥΣΤΗΜΑ [1] (S1)"}));
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kOnline);
}

void TestMainfrm::userChoosesSystem()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    fx.addSystem({.serial = QStringLiteral("S2"), .location = 2, .online = 0});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1});
    // S2 is offline and has one fault row, so choosing it changes every part of the panel.
    fx.addFault(QStringLiteral("S2"), 1, QStringLiteral("2"));
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    QSignalSpy refreshed(&w, &Mainfrm::statusRefreshed);

    // Moving down the list selects S2 at index 1, which costs exactly one refresh.
    QTest::keyClick(Control<QComboBox>(w, "SystemSelect"), Qt::Key_Down);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(w.selectedSystemIndex(), 1);
    QCOMPARE(Control<QComboBox>(w, "SystemSelect")->currentIndex(), 1);
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kOffline);
    // Offline hides the notification button and the panel shows S2's faults.
    QVERIFY(!Control<QPushButton>(w, "Command4")->isVisible());
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), onScreen(kFaults));
    // The grids always show every connected system.
    QCOMPARE(labels(Control<StatusGrid>(w, "MSFlexGrid1")), QStringList({"ΣΥΣΤΗΜΑ [1]  /  ΣΗΜΕΙΟ [1]"}));

    // Back to S1: online, buttons visible, and the timer still running.
    QTest::keyClick(Control<QComboBox>(w, "SystemSelect"), Qt::Key_Up);
    QCOMPARE(refreshed.count(), 2);
    QCOMPARE(w.selectedSystemIndex(), 0);
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kOnline);
    QVERIFY(Control<QPushButton>(w, "Command4")->isVisible());
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
}

void TestMainfrm::listFollowsSystemsInUse_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("used");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("connection");

    // Entry form "[location] name (serial)". Each row changes one system's use and gives the list,
    // the chosen index and the connection text after the tick.
    const QString a = QStringLiteral("[1] Α (S1)");
    const QString b = QStringLiteral("[2] Β (S2)");
    const QString c = QStringLiteral("[3] Γ (S3)");
    // S2 stays chosen after S1 leaves, now at index 0, and still shows offline.
    QTest::newRow("an earlier system leaves") << "S1" << 0 << QStringList{b, c} << 0 << kOffline;
    QTest::newRow("a later system leaves") << "S3" << 0 << QStringList{a, b} << 1 << kOffline;
    // When the chosen system leaves, the choice falls on index 0, S1, which is online.
    QTest::newRow("the chosen system leaves") << "S2" << 0 << QStringList{a, c} << 0 << kOnline;
    // Use value -1 still counts as in use, so S0 joins at the front and the chosen S2 moves to
    // index 2.
    QTest::newRow("a system joins before it") << "S0" << -1 << QStringList{"[0] Ο (S0)", a, b, c} << 2 << kOffline;
    // "%" matches every serial under LIKE, so no system is left. The connection text is then
    // empty.
    QTest::newRow("no system left in use") << "%" << 0 << QStringList{} << 0 << "";
}

// The chosen system stays chosen while it is in use, wherever it now stands in the list.
void TestMainfrm::listFollowsSystemsInUse()
{
    QFETCH(QString, serial);
    QFETCH(int, used);
    QFETCH(QStringList, list);
    QFETCH(int, index);
    QFETCH(QString, connection);

    FixtureDb fx;
    // S0 starts out of use. S2, the only offline one, is the system chosen before each change.
    fx.addSystem({.serial = QStringLiteral("S0"), .location = 0, .name = QStringLiteral("Ο"), .used = false});
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1, .name = QStringLiteral("Α")});
    fx.addSystem({.serial = QStringLiteral("S2"), .location = 2, .name = QStringLiteral("Β"), .online = 0});
    fx.addSystem({.serial = QStringLiteral("S3"), .location = 3, .name = QStringLiteral("Γ")});
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    QTest::keyClick(Control<QComboBox>(w, "SystemSelect"), Qt::Key_Down);
    QCOMPARE(w.selectedSystemIndex(), 1);

    // LIKE lets the "%" row reach every system with one statement.
    fx.exec(QStringLiteral("UPDATE Systems_Info SET SyI_Used=? WHERE SyI_Serialnumber LIKE ?"), {used, serial});
    m.tick();
    QCOMPARE(entries(Control<QComboBox>(w, "SystemSelect")), list);
    QCOMPARE(w.selectedSystemIndex(), index);
    // With an empty list the combo box has no current item (-1) while the window's own index stays
    // 0.
    QCOMPARE(Control<QComboBox>(w, "SystemSelect")->currentIndex(), list.isEmpty() ? -1 : index);
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), connection);
    if (list.isEmpty()) {
        // With no system, the panel hides the buttons and clears the status.
        QVERIFY(!Control<QPushButton>(w, "Command4")->isVisible());
        QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), QString());
    }
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
}

void TestMainfrm::databaseFailureAndRecovery_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("beforeFirstFill");
    QTest::newRow("file renamed away and back") << false << false;
    QTest::newRow("file replaced by one that is no database") << true << false;
    QTest::newRow("file gone before the first refresh") << false << true;
}

// The window keeps its last good state, says what is wrong, keeps ticking and recovers alone.
void TestMainfrm::databaseFailureAndRecovery()
{
    QFETCH(bool, replaced);
    QFETCH(bool, beforeFirstFill);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1, .value = 5});
    // The fixture file is moved to this path to make it vanish and later moved back.
    const QString away = fx.path() + QStringLiteral(".away");
    // For the before-first-fill case the window is not shown yet, so its first refresh happens
    // only after the file is gone.
    Monitor m(fx.path(), QLocale::c(), !beforeFirstFill);
    Mainfrm &w = m.w();
    // The last grid row as shown after the good read, compared again after the failure.
    const QStringList shown = rowTexts(Control<StatusGrid>(w, "MSFlexGrid1"), Control<StatusGrid>(w, "MSFlexGrid1")->rows() - 1);

    // Only the window's connection is left on the file, as when the Server is stopped.
    fx.closeWriter();
    // After the rename, the window's path names no file, or, when replaced, names 8192 bytes that
    // are not a database.
    QVERIFY(QFile::rename(fx.path(), away));
    if (replaced) {
        QFile f(fx.path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    // The failing read comes from the first show's refresh or from a tick, depending on the row.
    if (beforeFirstFill)
        w.show();
    else
        m.tick();
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), kUnreadable);
    QCOMPARE(backgroundColour(Control<QLabel>(w, "Systemstatus")), kAlarm);
    // The grid keeps the last good rows instead of clearing them.
    QCOMPARE(rowTexts(Control<StatusGrid>(w, "MSFlexGrid1"), Control<StatusGrid>(w, "MSFlexGrid1")->rows() - 1), shown);
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
    // The list counts as initialised only if a good read happened before the failure.
    QCOMPARE(w.systemListInitialised(), !beforeFirstFill);
    // What is still on screen no longer claims to be current; before any good read the buttons
    // show no state at all.
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kConnectionUnknown);
    QCOMPARE(textColour(Control<QLabel>(w, "Label6")), kStale);
    QCOMPARE(textColour(Control<QLabel>(w, "Systemdatetimelabel")), kStale);
    for (const QPushButton *b : {Control<QPushButton>(w, "Command4"), Control<QPushButton>(w, "Command5")})
        QCOMPARE(b->palette().color(QPalette::ButtonText), kStale);
    for (const StatusGrid *g : {Control<StatusGrid>(w, "MSFlexGrid1"), Control<StatusGrid>(w, "MSFlexGrid2")}) {
        for (const QColor &c : gridForegrounds(g))
            QCOMPARE(c, kStale);
    }
    // Before any good read, the button controls were never shown and remain hidden.
    if (beforeFirstFill) {
        for (QWidget *c : std::initializer_list<QWidget *>{Control<QLabel>(w, "Label8"), Control<QPushButton>(w, "Command4"), Control<QLabel>(w, "Label7"), Control<QPushButton>(w, "Command5")})
            QVERIFY(!c->isVisible());
    }

    // Another failing tick changes nothing.
    m.tick();
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), kUnreadable);
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());

    // The junk file must go before the real file can be renamed back.
    if (replaced)
        QVERIFY(QFile::remove(fx.path()));
    QVERIFY(QFile::rename(away, fx.path()));
    // A new reading is written through a separate engine with the program's password, so recovery
    // is proven by the window rereading it.
    SqlCipherEngine(fx.path(), DBConnection::databasePassword())
        .execute(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=?"), {6.5});
    m.tick();
    // The first good tick restores the status, grid, list, connection text and button row.
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), kOk);
    QCOMPARE(backgroundColour(Control<QLabel>(w, "Systemstatus")), kGrey);
    QCOMPARE(rowTexts(Control<StatusGrid>(w, "MSFlexGrid1"), 1),
             QStringList({"ΣΥΣΤΗΜΑ [1]  /  ΣΗΜΕΙΟ [1]", "6.5°C", "", ""}));
    QCOMPARE(entries(Control<QComboBox>(w, "SystemSelect")), QStringList({"ΣΥΣΤΗΜΑ [1] (S1)"}));
    QVERIFY(w.systemListInitialised());
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kOnline);
    QCOMPARE(textColour(Control<QLabel>(w, "Label6")), kGreen);
    QVERIFY(Control<QPushButton>(w, "Command4")->isVisible());
    // Every grid cell is back to black text, and the clock and buttons lose the stale colour.
    for (const StatusGrid *g : {Control<StatusGrid>(w, "MSFlexGrid1"), Control<StatusGrid>(w, "MSFlexGrid2")}) {
        for (const QColor &c : gridForegrounds(g))
            QCOMPARE(c, QColor(Qt::black));
    }
    QVERIFY(textColour(Control<QLabel>(w, "Systemdatetimelabel")) != kStale);
    for (const QPushButton *b : {Control<QPushButton>(w, "Command4"), Control<QPushButton>(w, "Command5")})
        QVERIFY(b->palette().color(QPalette::ButtonText) != kStale);
}

// Another program holding a lock on the file is not a failure yet: the window stays as it was and
// tries again at the next tick; only a lock that is still held then is shown as a failure.
void TestMainfrm::busyRefreshRetriedAtTheNextTick()
{
    FixtureDb fx;
    // The fixture switches the database to a rollback journal before any data is written.
    fx.useRollbackJournal(); // readers wait for a writer's lock, as with a Server on such a file
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1, .value = 5});
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    const QStringList fresh = gridRows(Control<StatusGrid>(w, "MSFlexGrid1"));
    QCOMPARE(fresh, QStringList({"ΣΥΣΤΗΜΑ [1]  /  ΣΗΜΕΙΟ [1]|5.0°C||"}));

    // BEGIN EXCLUSIVE holds the lock until COMMIT, so the changed value stays invisible to the
    // window while the lock is held.
    const auto lockAndChange = [&](double value) {
        fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=?"), {value});
    };
    // Checks that nothing on screen looks stale or failed.
    const auto looksCurrent = [&] {
        QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), kOk);
        QCOMPARE(Control<QLabel>(w, "Label6")->text(), kOnline);
        for (const QColor &c : gridForegrounds(Control<StatusGrid>(w, "MSFlexGrid1")))
            QCOMPARE(c, QColor(Qt::black));
    };

    // The first tick that meets the lock changes nothing: same rows, current look, timer running.
    lockAndChange(6);
    m.tick();
    QCOMPARE(gridRows(Control<StatusGrid>(w, "MSFlexGrid1")), fresh);
    looksCurrent();
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());

    // A second consecutive busy tick is shown as a failure.
    m.tick(); // still held ten seconds later
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), kUnreadable);
    QCOMPARE(Control<QLabel>(w, "Label6")->text(), kConnectionUnknown);
    // Index 1 is the reading cell of the first data row, now in the stale colour.
    QCOMPARE(gridForegrounds(Control<StatusGrid>(w, "MSFlexGrid1")).value(1), kStale);
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());

    // Once the lock is released, the next tick reads the value written inside the transaction.
    fx.exec(QStringLiteral("COMMIT"));
    m.tick();
    QCOMPARE(gridRows(Control<StatusGrid>(w, "MSFlexGrid1")), QStringList({"ΣΥΣΤΗΜΑ [1]  /  ΣΗΜΕΙΟ [1]|6.0°C||"}));
    looksCurrent();

    // A good read starts the count again: one busy tick after it is not shown either.
    lockAndChange(7);
    // A single busy tick after a good read is again hidden.
    m.tick();
    looksCurrent();
    fx.exec(QStringLiteral("COMMIT"));
    // The value written under the lock appears once the lock is gone.
    m.tick();
    QCOMPARE(gridRows(Control<StatusGrid>(w, "MSFlexGrid1")), QStringList({"ΣΥΣΤΗΜΑ [1]  /  ΣΗΜΕΙΟ [1]|7.0°C||"}));
}

void TestMainfrm::oddStoredValuesInTheGrids_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QStringList>("power");
    QTest::addColumn<QStringList>("list");

    // The fixture of every row: system S1 at location 3, point 1 (temperature, limits 2 and 8 in
    // force, reading 4), point 2 unnamed (reading 5), mains network 1.
    const QString one = QStringLiteral("[3] Ψυγείο  /  [1] Θάλαμος");
    const QString two = QStringLiteral("[3] Ψυγείο  /  ΣΗΜΕΙΟ [2]");
    const QString pointTwo = two + QStringLiteral("|5.0°C||");
    const QStringList power = {QStringLiteral("[3] Ψυγείο  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1]|OK")};
    const QStringList list = {QStringLiteral("[3] Ψυγείο (S1)")};
    // Returns a Setup that, for a non-empty table name, first drops that table's constraints so
    // the statement can store a value the schema would refuse. It then runs the statement with its
    // parameters.
    const auto sql = [](const QString &table, const QString &statement, const QVariantList &params = {}) {
        return Setup([=](FixtureDb &fx) {
            if (!table.isEmpty())
                fx.dropConstraints(table);
            fx.exec(statement, params);
        });
    };

    // Baseline with nothing changed. Power input 2 is mains network [1].
    QTest::newRow("as stored") << Setup([](FixtureDb &) {})
                               << QStringList{one + "|4.0°C|2.0°C|8.0°C", pointTwo} << power << list;
    // A NULL reading leaves only the reading cell empty; the limits are still shown.
    QTest::newRow("missing reading")
        << sql("Sensors_Current_Condition", "UPDATE Sensors_Current_Condition SET SeCC_Currvalue=NULL WHERE SeCC_Sensornumber=1")
        << QStringList{one + "||2.0°C|8.0°C", pointTwo} << power << list;
    // A text reading is treated like a missing one.
    QTest::newRow("reading that is no number")
        << sql({}, "UPDATE Sensors_Current_Condition SET SeCC_Currvalue='--' WHERE SeCC_Sensornumber=1")
        << QStringList{one + "||2.0°C|8.0°C", pointTwo} << power << list;
    // A door point with no reading shows empty reading and limit cells.
    QTest::newRow("missing door reading") << Setup([](FixtureDb &fx) {
        fx.dropConstraints(QStringLiteral("Sensors_Current_Condition"));
        fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Sensortype=2 WHERE SeI_Sensornumber=1"));
        fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=NULL WHERE SeCC_Sensornumber=1"));
    }) << QStringList{one + "|||", pointTwo} << power << list;
    // Missing or non-numeric limits leave their cells blank even though they are in force.
    QTest::newRow("missing and non-numeric limits in force")
        << sql("Sensors_Info", "UPDATE Sensors_Info SET SeI_Minlimit=NULL, SeI_Maxlimit='x' WHERE SeI_Sensornumber=1")
        << QStringList{one + "|4.0°C||", pointTwo} << power << list;
    // ±1e300 do not fit single precision, and the test expects them shown as -inf and inf rather
    // than as some other finite value.
    QTest::newRow("limits beyond single precision")
        << sql({}, "UPDATE Sensors_Info SET SeI_Minlimit=-1e300, SeI_Maxlimit=1e300 WHERE SeI_Sensornumber=1")
        << QStringList{one + "|4.0°C|-inf°C|inf°C", pointTwo} << power << list;
    // 4294967296 is 2^32. Cut to 32 bits it would be 0, a temperature, but the row shows bare
    // numbers, the format of an unknown type.
    QTest::newRow("type beyond 32 bits is an unknown type")
        << sql({}, "UPDATE Sensors_Info SET SeI_Sensortype=4294967296 WHERE SeI_Sensornumber=1")
        << QStringList{one + "|4.0|2.0|8.0", pointTwo} << power << list;
    // Point number 2^31 appears in full in the label, with no wrap to a negative number.
    QTest::newRow("point number beyond 32 bits") << Setup([](FixtureDb &fx) {
        fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Sensornumber=2147483648 WHERE SeI_Sensornumber=2"));
        fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Sensornumber=2147483648 WHERE SeCC_Sensornumber=2"));
    }) << QStringList{one + "|4.0°C|2.0°C|8.0°C", "[3] Ψυγείο  /  ΣΗΜΕΙΟ [2147483648]|5.0°C||"} << power << list;
    // Power number 2^31 names network number minus one: 2147483648 - 1 = 2147483647.
    QTest::newRow("power number 2^31") << Setup([](FixtureDb &fx) {
        fx.exec(QStringLiteral("UPDATE Powermonitoring_Info SET PmI_Powernumber=2147483648"));
        fx.exec(QStringLiteral("UPDATE Powermonitoring_Current_Condition SET PmCC_Powernumber=2147483648"));
    }) << QStringList{one + "|4.0°C|2.0°C|8.0°C", pointTwo}
       << QStringList{"[3] Ψυγείο  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [2147483647]|OK"} << list;
    // 2^32 in a flag must not read as 0. The power condition reads as interrupted, and point 2's
    // row keeps its usual texts.
    QTest::newRow("flags beyond 32 bits") << Setup([](FixtureDb &fx) {
        fx.exec(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Outofbounds=4294967296 WHERE SeCC_Sensornumber=2"));
        fx.exec(QStringLiteral("UPDATE Powermonitoring_Current_Condition SET PmCC_Powercondition=4294967296"));
    }) << QStringList{one + "|4.0°C|2.0°C|8.0°C", pointTwo} << QStringList{"[3] Ψυγείο  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1]|ΔΙΑΚΟΠΗ"}
       << list;
    // A name of seventeen million characters is not shown; the label falls back to "ΣΗΜΕΙΟ [1]".
    QTest::newRow("point name over the storage limit")
        << sql({}, "UPDATE Sensors_Info SET SeI_Sensorname=? WHERE SeI_Sensornumber=1", {QString(17'000'000, u'x')})
        << QStringList{"[3] Ψυγείο  /  ΣΗΜΕΙΟ [1]|4.0°C|2.0°C|8.0°C", pointTwo} << power << list;
    // Each self-insert doubles the rows, leaving four copies of S1. The grids and the list must
    // still show it once.
    QTest::newRow("serial listed twice in Systems_Info") << Setup([](FixtureDb &fx) {
        fx.dropConstraints(QStringLiteral("Systems_Info"));
        fx.exec(QStringLiteral("INSERT INTO Systems_Info SELECT * FROM Systems_Info"));
        fx.exec(QStringLiteral("INSERT INTO Systems_Info SELECT * FROM Systems_Info"));
    }) << QStringList{one + "|4.0°C|2.0°C|8.0°C", pointTwo} << power << list;
}

// Values the Server's columns can hold but that are no ordinary reading, limit, number or flag:
// each shows as unknown (empty) or as itself, never as another value, and never stops the rest.
void TestMainfrm::oddStoredValuesInTheGrids()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, points);
    QFETCH(QStringList, power);
    QFETCH(QStringList, list);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 3, .name = QStringLiteral("Ψυγείο")});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1, .name = QStringLiteral("Θάλαμος"), .minLimit = 2,
                  .maxLimit = 8, .minUsed = true, .maxUsed = true, .value = 4});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 2, .value = 5});
    fx.addPower({.serial = QStringLiteral("S1"), .number = 2});
    // The odd values are stored before the Monitor opens, so the very first refresh meets them.
    setup(fx);
    Monitor m(fx.path());
    Mainfrm &w = m.w();

    // None of these values counts as a read failure.
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), kOk);
    QCOMPARE(gridRows(Control<StatusGrid>(w, "MSFlexGrid1")), points);
    QCOMPARE(gridRows(Control<StatusGrid>(w, "MSFlexGrid2")), power);
    QCOMPARE(entries(Control<QComboBox>(w, "SystemSelect")), list);
}

void TestMainfrm::oddStoredValuesOnThePanel_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("notification");
    QTest::addColumn<QColor>("notificationColour");
    QTest::addColumn<QString>("switchState");
    QTest::addColumn<QString>("clock");

    const QString off = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
    const QString swOff = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
    const QString friday = QStringLiteral("Παρασκευή 5 Ιανουαρίου 2007\r\n2:07 μμ");
    // 2^32 + 1: cut to 32 bits it would be 1, and one less would be 0. Each row checks that the
    // panel does not read it as that small value.
    const qint64 beyond = (qint64(1) << 32) + 1;

    // Connection 2^32 + 1 reads as programming, not online, and hides the buttons and clock.
    QTest::newRow("connection 2^32+1 is not 1") << "SyI_Online" << QVariant(beyond) << kProgramming << "" << QColor()
                                               << "" << "";
    // Switch 2^32 + 1 reads as off.
    QTest::newRow("switch 2^32+1 is not 1") << "SyCC_RelayBcondition" << QVariant(beyond) << kOnline << off << kGrey
                                           << swOff << friday;
    // Notification 2^32 reads as automatic on the alarm background, not as disabled.
    QTest::newRow("notification 2^32 is not 0") << "SyCC_Alarmcondition" << QVariant(beyond - 1) << kOnline
                                               << QStringLiteral("ΑΥΤΟΜΑΤΗ") << kAlarm << swOff << friday;
    // A date that does not exist and a date in year 0 both give an empty clock text.
    QTest::newRow("impossible clock date") << "SyCC_Rtc" << QVariant(QStringLiteral("2024-02-30 10:00:00")) << kOnline
                                          << off << kGrey << swOff << "";
    QTest::newRow("clock in year 0") << "SyCC_Rtc" << QVariant(QStringLiteral("0000-01-01 10:00:00")) << kOnline << off
                                    << kGrey << swOff << "";
    // 29 February 2024 is a real date and is shown normally.
    QTest::newRow("clock on a leap day") << "SyCC_Rtc" << QVariant(QStringLiteral("2024-02-29 10:00:00")) << kOnline
                                        << off << kGrey << swOff
                                        << QStringLiteral("Πέμπτη 29 Φεβρουαρίου 2024\r\n10:00 πμ");
}

void TestMainfrm::oddStoredValuesOnThePanel()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, connection);
    QFETCH(QString, notification);
    QFETCH(QColor, notificationColour);
    QFETCH(QString, switchState);
    QFETCH(QString, clock);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    // The column's prefix chooses the table: SyI_ columns belong to Systems_Info, the rest to the
    // condition table.
    const QString table = column.startsWith(QLatin1String("SyI_")) ? QStringLiteral("Systems_Info")
                                                                    : QStringLiteral("Systems_Current_Condition");
    // The column name is placed into the statement text and the value is bound.
    fx.exec(QStringLiteral("UPDATE %1 SET %2=?").arg(table, column), {value});
    Monitor m(fx.path());
    Mainfrm &w = m.w();

    QCOMPARE(Control<QLabel>(w, "Label6")->text(), connection);
    // A row with an empty notification text expects the buttons hidden.
    const bool buttons = !notification.isEmpty();
    QCOMPARE(Control<QPushButton>(w, "Command4")->isVisible(), buttons);
    QCOMPARE(Control<QPushButton>(w, "Command5")->isVisible(), buttons);
    if (buttons) {
        QCOMPARE(Control<QPushButton>(w, "Command4")->text(), notification);
        QCOMPARE(buttonColour(Control<QPushButton>(w, "Command4")), notificationColour);
        QCOMPARE(Control<QPushButton>(w, "Command5")->text(), switchState);
    }
    QCOMPARE(Control<QLabel>(w, "Systemdatetimelabel")->text(), onScreen(clock));
}

// The buttons, the heading and the grids start the commands; the commands see this window.
void TestMainfrm::commandsWired()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 1});
    fx.addPower({.serial = QStringLiteral("S1"), .number = 2});
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    // Installed for the test's lifetime: every code or list dialog a command opens has its caption
    // recorded and is cancelled.
    CancellingDialogs dialogs;
    RecordingPrompts prompts;

    // Clicks on the notification and switch buttons and double-clicks on the two grid headers each
    // start a command. The captions must arrive in that order.
    QTest::mouseClick(Control<QPushButton>(w, "Command4"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(w, "Command5"), Qt::LeftButton);
    QTest::mouseDClick(Control<StatusGrid>(w, "MSFlexGrid1")->viewport(), Qt::LeftButton, {}, Control<StatusGrid>(w, "MSFlexGrid1")->visualItemRect(Control<StatusGrid>(w, "MSFlexGrid1")->item(0, 0)).center());
    QTest::mouseDClick(Control<StatusGrid>(w, "MSFlexGrid2")->viewport(), Qt::LeftButton, {}, Control<StatusGrid>(w, "MSFlexGrid2")->visualItemRect(Control<StatusGrid>(w, "MSFlexGrid2")->item(0, 0)).center());
    QCOMPARE(dialogs.captions, QStringList({"Αλλαγή κατάστασης τηλεφωνικης ειδοποίησης", "Αλλαγή κατάστασης διακόπτη",
                                            "Εισαγωγή ονόματος σημείου", "Εισαγωγή ονόματος δικτύου ρεύματος"}));

    // The rename prompt started from the heading is cancelled, after which the window must be
    // enabled again.
    prompts.cancelInput();
    QTest::mouseDClick(Control<QLabel>(w, "Label9"), Qt::LeftButton);
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].kind, QStringLiteral("input"));
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("Εισαγωγή ονόματος συστήματος"));
    QVERIFY(w.isEnabled());

    // Commands reach the window through this CommandHost interface: its host window, its two
    // buttons and its refresh.
    CommandHost &host = w;
    QCOMPARE(host.hostWindow(), static_cast<QWidget *>(&w));
    // Writing the switch button through the host changes both its caption and its colour, and
    // switchButtonCaption reads back the new caption.
    host.setSwitchButton(QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"), kAlarm);
    QCOMPARE(Control<QPushButton>(w, "Command5")->text(), QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"));
    QCOMPARE(host.switchButtonCaption(), QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"));
    QCOMPARE(buttonColour(Control<QPushButton>(w, "Command5")), kAlarm);
    host.setNotificationButton(QStringLiteral("ΑΥΤΟΜΑΤΗ"), kGrey);
    QCOMPARE(Control<QPushButton>(w, "Command4")->text(), QStringLiteral("ΑΥΤΟΜΑΤΗ"));
    // A refresh puts back what the database says.
    host.refreshStatus();
    // The refresh replaces the host-set captions and colours with the database's values.
    QCOMPARE(Control<QPushButton>(w, "Command5")->text(), QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"));
    QCOMPARE(buttonColour(Control<QPushButton>(w, "Command5")), kGrey);
    QCOMPARE(Control<QPushButton>(w, "Command4")->text(), QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"));
}

// Systems that join or leave between two refreshes do not move a command onto a neighbour of the
// system the panel shows.
void TestMainfrm::commandGoesToTheSystemOnThePanel()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    fx.addSystem({.serial = QStringLiteral("S2"), .location = 2});
    fx.addSystem({.serial = QStringLiteral("S3"), .location = 3});
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    // S2, in the middle, is the system on the panel.
    QTest::keyClick(Control<QComboBox>(w, "SystemSelect"), Qt::Key_Down);
    QCOMPARE(Control<QComboBox>(w, "SystemSelect")->currentText(), QStringLiteral("ΣΥΣΤΗΜΑ [2] (S2)"));

    // S1 leaves the database without a refresh, so positions in the stored list no longer match
    // the database order.
    fx.exec(QStringLiteral("UPDATE Systems_Info SET SyI_Used=? WHERE SyI_Serialnumber=?"), {0, QStringLiteral("S1")});
    RecordingPrompts prompts;
    prompts.cancelInput();
    QTest::mouseDClick(Control<QLabel>(w, "Label9"), Qt::LeftButton);
    QCOMPARE(prompts.prompts.size(), 1);
    // The prompt still names S2's entry, after a CR LF, and not the system that now occupies its
    // old position.
    QVERIFY2(prompts.prompts[0].text.endsWith(QStringLiteral("\r\nΣΥΣΤΗΜΑ [2] (S2)")), qPrintable(prompts.prompts[0].text));
}

void TestMainfrm::closeBox_data()
{
    QTest::addColumn<QString>("how");         // user: the title-bar button; code; session: its end; SIGTERM
    QTest::addColumn<bool>("duringCommand");  // a command waits for the Server meanwhile
    QTest::addColumn<int>("answer");          // to the exit question, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ended");

    // Only a close by the user asks; No keeps the program running and Yes ends it.
    QTest::newRow("user answers No") << "user" << false << int(Prompts::Answer::No) << true << false;
    QTest::newRow("user answers Yes") << "user" << false << int(Prompts::Answer::Yes) << true << true;
    // A close from code ends the program without asking.
    QTest::newRow("not from the user: no question") << "code" << false << -1 << false << true;
    // The window is disabled while the command waits, its close box with it: the command ends
    // normally and takes its request row with it.
    QTest::newRow("while a command waits") << "user" << true << int(Prompts::Answer::Yes) << false << false;
    // Any other ending while the command waits: no question, the command's row is deleted before
    // the connection closes, and the command says nothing more.
    QTest::newRow("closed by code while a command waits") << "code" << true << -1 << false << true;
    QTest::newRow("session ends while a command waits") << "session" << true << -1 << false << true;
    QTest::newRow("SIGTERM while a command waits") << "SIGTERM" << true << -1 << false << true;
}

void TestMainfrm::closeBox()
{
    QFETCH(QString, how);
    QFETCH(bool, duringCommand);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, ended);

    // Installed before the command starts. Each wait of the command calls onDelay, which the test
    // sets to close the window in the middle of the wait.
    ManualClock clock;
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    TerminationSignals terminations;
    // SIGTERM is routed to the navigation's system close, as the program does.
    connect(&terminations, &TerminationSignals::received, &m.navigation, &PeerWindowSwitcher::closeBySystem);
    QSignalSpy endedSpy(&m.navigation, &PeerWindowSwitcher::programEnded);
    RecordingPrompts prompts;
    // The rename prompt is answered so that the command writes a request and then waits for the
    // Server.
    if (duringCommand)
        prompts.answerText(QStringLiteral("Νέο"));
    // Queued answer to the exit question; -1 rows queue none.
    if (answer >= 0)
        prompts.answer(Prompts::Answer(answer));

    const auto closeNow = [&] {
        if (how == QLatin1String("user")) {
            // The title-bar button arrives as a spontaneous close event.
            QCloseEvent e;
            // Marked spontaneous so the window treats it as the title-bar button and not as a
            // close from code.
            QSpontaneKeyEvent::setSpontaneous(&e);
            qApp->notify(&w, &e);
        } else if (how == QLatin1String("session")) {
            // The application's session manager, found as its child; ending the session is
            // simulated by emitting its data request.
            QSessionManager *manager = qApp->findChild<QSessionManager *>();
            QVERIFY(manager);
            emit qGuiApp->commitDataRequest(*manager);
        } else if (how == QLatin1String("SIGTERM")) {
            ::raise(SIGTERM);
            // The signal is handled through the event loop, so the test spins it until the
            // navigation reports it is ending.
            QTRY_VERIFY(m.navigation.ending());
        } else {
            w.close();
        }
    };
    int promptsBefore = 0;
    if (duringCommand) {
        // onDelay runs at every wait step; the flag makes only the first step close.
        bool closed = false;
        int rowsWhileWaiting = -1;
        bool openAtEnd = false;
        // Records whether the connection was still open when the end was announced. It must
        // already be closed.
        QObject::connect(&m.navigation, &PeerWindowSwitcher::programEnded, &w, [&] { openAtEnd = m.db.isOpen(); });
        clock.onDelay = [&] {
            if (closed)
                return;
            closed = true;
            QVERIFY(!w.isEnabled());
            // While waiting, exactly one request row is in the table.
            rowsWhileWaiting = fx.engine().query(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).value(0, 0).toInt();
            promptsBefore = int(prompts.prompts.size());
            closeNow();
            // Closing during the wait raises no prompt of its own, and the connection is closed at
            // once only when the row expects an end.
            QCOMPARE(int(prompts.prompts.size()), promptsBefore);
            QCOMPARE(m.db.isOpen(), !ended);
        };
        QTest::mouseDClick(Control<QLabel>(w, "Label9"), Qt::LeftButton); // the Server never answers
        // Cleared so later waits do not run the closing code.
        clock.onDelay = nullptr;
        QVERIFY(closed);
        QCOMPARE(rowsWhileWaiting, 1);
        if (ended) {
            // Nothing after the close: no time-out message, no refresh on a closed connection.
            QCOMPARE(int(prompts.prompts.size()), promptsBefore);
            QVERIFY(!openAtEnd);
        } else {
            // The command ran to its own end: the time-out message.
            QCOMPARE(prompts.prompts.last().title, QStringLiteral("Εισαγωγή ονόματος συστήματος"));
            QCOMPARE(prompts.prompts.last().text,
                     QStringLiteral("Η εκτέλεση της εντολής είναι αδύνατη.\r\nΒεβαιωθείτε ότι η εφαρμογή SORNAVEX Server "
                                    "βρίσκεται σε λειτουργία και είναι συνδεδεμένη"));
        }
        // Either way its request row is gone.
        QCOMPARE(fx.engine().query(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).value(0, 0).toInt(), 0);
        QVERIFY(w.isEnabled());
    } else {
        closeNow();
    }

    // The exit question is counted by its text, so other prompts, such as the rename input, are
    // not counted.
    const auto exitQuestions = std::count_if(prompts.prompts.cbegin(), prompts.prompts.cend(), [](const auto &p) {
        return p.text == QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή SORNAVEX Durovuz plus ;");
    });
    QCOMPARE(exitQuestions, asked ? 1 : 0);
    if (asked) {
        // When asked, the exit question is the first prompt: Yes/No buttons and no icon.
        const RecordingPrompts::Prompt q = prompts.prompts.first();
        QCOMPARE(q.title, QStringLiteral("SORNAVEX Durovuz plus"));
        QCOMPARE(q.icon, Prompts::Icon::None);
        QCOMPARE(q.buttons, Prompts::Buttons::YesNo);
    }
    QCOMPARE(endedSpy.count(), ended ? 1 : 0);
    QCOMPARE(m.db.isOpen(), !ended);
    // Ending the program stops the refresh timer; a program that keeps running still ticks.
    QCOMPARE(Control<QTimer>(w, "UpdateMainfrm")->isActive(), !ended);

    // The window announced the end and left the event loop to the program: later loops still run.
    bool ran = false;
    QEventLoop later;
    // A zero timer in a fresh loop must still fire, so the close did not leave the event loop
    // unable to run.
    QTimer::singleShot(0, &later, [&] {
        ran = true;
        later.quit();
    });
    later.exec();
    QVERIFY(ran);
}

void TestMainfrm::navigationButtons_data()
{
    QTest::addColumn<QList<PeerWindow>>("available");
    QTest::newRow("no other window in the build") << QList<PeerWindow>{};
    QTest::newRow("records only") << QList<PeerWindow>{PeerWindow::Records};
    QTest::newRow("all three") << QList<PeerWindow>{PeerWindow::Records, PeerWindow::Messages, PeerWindow::Events};
}

// The buttons of the windows in the build go there through the navigation; the others are
// disabled; this window's own button does nothing.
void TestMainfrm::navigationButtons()
{
    QFETCH(QList<PeerWindow>, available);
    FixtureDb fx;
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation navigation;
    // The fake navigation always lists this window's own Status, plus the windows of the row.
    navigation.available = {PeerWindow::Status};
    for (PeerWindow w : available)
        navigation.available.insert(w);
    // A bare window on a fake navigation that records visits and end requests.
    Mainfrm w(db, navigation);
    w.show();

    const QList<std::pair<QPushButton *, PeerWindow>> buttons = {
        {Control<QPushButton>(w, "Command2"), PeerWindow::Records}, {Control<QPushButton>(w, "Command3"), PeerWindow::Messages}, {Control<QPushButton>(w, "Command6"), PeerWindow::Events}};
    QList<PeerWindow> expected;
    for (const auto &[button, which] : buttons) {
        // Each button is enabled only for a window the navigation offers, and only those clicks
        // become visits, in click order.
        QCOMPARE(button->isEnabled(), available.contains(which));
        QTest::mouseClick(button, Qt::LeftButton);
        if (available.contains(which))
            expected << which;
    }
    // This window's own button must add no visit.
    QTest::mouseClick(Control<QPushButton>(w, "Command1"), Qt::LeftButton);
    QCOMPARE(navigation.visits, expected);
    QCOMPARE(navigation.endRequests, 0);
}

// "Έξοδος" asks, and on Yes asks the navigation to end the program: the window ends nothing itself.
void TestMainfrm::exitMenuAsksTheNavigation()
{
    FixtureDb fx;
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation navigation;
    Mainfrm w(db, navigation);
    w.show();
    RecordingPrompts prompts;
    // The first trigger gets No and the second gets Yes.
    prompts.answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    Control<QAction>(w, "Terminateprg")->trigger();
    // After No, nothing ends and the timer keeps running.
    QCOMPARE(navigation.endRequests, 0);
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
    Control<QAction>(w, "Terminateprg")->trigger();
    QCOMPARE(navigation.endRequests, 1);
    // After Yes, exactly one end request is made and the window stops its own timer.
    QVERIFY(!Control<QTimer>(w, "UpdateMainfrm")->isActive());
    QVERIFY(db.isOpen()); // closing it is the navigation's part
    QCOMPARE(prompts.prompts.size(), 2);
    // Both queued answers were consumed, one by each question.
    QCOMPARE(prompts.unanswered, 0);
}

void TestMainfrm::faultsThatAreNoDbError_data()
{
    QTest::addColumn<QString>("handler");
    // failingRead is SQL text handed to ThrowingEngine::failOn for the row.
    QTest::addColumn<QString>("failingRead");
    QTest::addColumn<QString>("title"); // of the message; empty: shown on the window, no message
    QTest::addColumn<QString>("text");
    // Text shown when a command's read fails for a reason other than DbError.
    const QString unexpected = QStringLiteral("Η εντολή δεν εκτελέστηκε: σφάλμα κατά την ανάγνωση της βάσης δεδομένων.");
    // A failing refresh puts the unreadable text on the window and shows no message box.
    QTest::newRow("refresh") << "tick" << "FROM Systems_Info" << QString() << kUnreadable;
    QTest::newRow("status report") << "print" << "FROM Systems_Info" << "Εκτύπωση τρέχουσας κατάστασης"
                                   << "Η αναφορά δεν εκτυπώθηκε: δεν είναι δυνατή η ανάγνωση της βάσης δεδομένων.\r\n"
                                      "Παρακαλώ ξαναπροσπαθήστε.";
    QTest::newRow("command, choosing the system") << "rename" << "FROM Systems_Info"
                                                  << "Εισαγωγή ονόματος συστήματος" << unexpected;
    // The read fails after the request was written, while the command waits for the Server's
    // answer.
    QTest::newRow("command, waiting for the Server") << "rename" << "SELECT TrmReq_Requestcompleted"
                                                     << "Εισαγωγή ονόματος συστήματος" << unexpected;
}

// A read that fails with anything but DbError is told in Greek like a database failure and leaves
// the window usable; nothing escapes into the event loop.
void TestMainfrm::faultsThatAreNoDbError()
{
    QFETCH(QString, handler);
    QFETCH(QString, failingRead);
    QFETCH(QString, title);
    QFETCH(QString, text);

    ManualClock clock;
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    Monitor m(fx.path());
    Mainfrm &w = m.w();
    // The real engine is wrapped in ThrowingEngine and handed to the window's own connection, so
    // the failure hits the window's reads and not the fixture's.
    auto engine = std::make_unique<ThrowingEngine>(
        std::make_unique<SqlCipherEngine>(fx.path(), DBConnection::databasePassword()));
    ThrowingEngine *faults = engine.get();
    m.db.adopt(std::move(engine), fx.path());
    QTemporaryDir out;
    // The report goes to a PDF in a temporary folder.
    w.printer().setOutputFileName(out.filePath(QStringLiteral("report.pdf")));
    RecordingPrompts prompts;
    faults->failOn(failingRead);

    if (handler == QLatin1String("tick")) {
        m.tick();
    } else if (handler == QLatin1String("print")) {
        // Answers the print question so the report is attempted.
        prompts.answer(true);
        Control<QAction>(w, "Printcurrent")->trigger();
    } else {
        prompts.answerText(QStringLiteral("Νέο"));
        QTest::mouseDClick(Control<QLabel>(w, "Label9"), Qt::LeftButton);
    }

    if (title.isEmpty()) {
        QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), text);
    } else {
        // Otherwise, the last prompt must be a critical message with the row's title and text.
        QCOMPARE(prompts.prompts.last().kind, QStringLiteral("message"));
        QCOMPARE(prompts.prompts.last().title, title);
        QCOMPARE(prompts.prompts.last().text, text);
        QCOMPARE(prompts.prompts.last().icon, Prompts::Icon::Critical);
    }
    // Even when the wait fails, no request row is left behind.
    QCOMPARE(fx.engine().query(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).value(0, 0).toInt(), 0);
    QVERIFY(w.isEnabled());
    QVERIFY(Control<QTimer>(w, "UpdateMainfrm")->isActive());
    // Usable afterwards: the next refresh shows the system again.
    faults->failOn(QString());
    m.tick();
    QCOMPARE(Control<QLabel>(w, "Systemstatus")->text(), kOk);
}

void TestMainfrm::rowsLeftBehindGoAtTheNextChance_data()
{
    QTest::addColumn<bool>("lockedAtStart");
    QTest::newRow("at the next start") << false;
    QTest::newRow("locked at the start, at the next refresh") << true;
}

// Rows an earlier run could not delete are deleted by the first refresh that can; rows of another
// database, and rows that are not this program's to delete, stay.
void TestMainfrm::rowsLeftBehindGoAtTheNextChance()
{
    QFETCH(bool, lockedAtStart);

    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 1});
    // Inserts one request row for S1 and returns its TrmReq_Id.
    const auto addRow = [&fx] {
        return fx.engine().insert(QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, TrmReq_Requesttype, "
                                                 "TrmReq_Attributes) VALUES (?, ?, ?)"),
                                  {QStringLiteral("S1"), 2, QStringLiteral("1234;1")}, QStringLiteral("TrmReq_Id"));
    };
    const std::int64_t left = addRow();
    const std::int64_t notOurs = addRow();
    // Path of a database that never exists, used only as a key in the remembered rows.
    const QString otherDb = QDir(m_config.path()).filePath(QStringLiteral("other.db"));
    // Only left is remembered for this file, and 7 for the other; notOurs is never remembered, so
    // it must survive.
    LeftRequests::remember(fx.path(), left);
    LeftRequests::remember(otherDb, 7);
    const auto rows = [&fx] {
        QList<std::int64_t> keys;
        const RecordSet rs = fx.engine().query(QStringLiteral("SELECT TrmReq_Id FROM Terminal_Requests"), {});
        for (std::size_t r = 0; r < rs.rowCount(); ++r)
            keys << rs.value(r, 0).toInt64();
        return keys;
    };

    Monitor m(fx.path(), QLocale::c(), false);
    // The window's connection waits at most 20 ms for a lock, so a blocked delete gives up
    // quickly.
    m.db.read(QStringLiteral("PRAGMA busy_timeout=20"));
    if (lockedAtStart)
        fx.engine().executeScript(QStringLiteral("BEGIN IMMEDIATE;"));
    m.w().show();
    if (lockedAtStart) {
        // Both rows and the remembered id remain, while the status still reads as OK: a blocked
        // delete is not shown as a read failure.
        QCOMPARE(rows(), (QList<std::int64_t>{left, notOurs}));
        QCOMPARE(LeftRequests::remembered(fx.path()), QList<std::int64_t>{left});
        QCOMPARE(Control<QLabel>(m.w(), "Systemstatus")->text(), kOk);
        // Releasing the lock lets the next tick delete the remembered row.
        fx.engine().executeScript(QStringLiteral("COMMIT;"));
        m.tick();
    }
    // Only the row that was never remembered is left, and this file's remembered list is empty.
    QCOMPARE(rows(), QList<std::int64_t>{notOurs});
    QVERIFY(LeftRequests::remembered(fx.path()).isEmpty());
    // The other database's remembered id is not touched by this file's deletions.
    QCOMPARE(LeftRequests::remembered(otherDb), QList<std::int64_t>{7});
    LeftRequests::deleteRemembered(m.db); // nothing of this database is left to do
    QCOMPARE(LeftRequests::remembered(otherDb), QList<std::int64_t>{7});
}

void TestMainfrm::appReadsWithTheUsersLocale()
{
    FixtureDb fx;
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation navigation;
    Mainfrm w(db, navigation);
    // Without the Monitor's pinned locale, the window's status model reads with the system locale.
    QCOMPARE(w.statusModel().locale(), QLocale::system());
}

// Creates the application object the widgets need and runs every slot; the moc file is included
// because TestMainfrm declares Q_OBJECT in this file.
QTEST_MAIN(TestMainfrm)
#include "TestMainfrm.moc"
