/*
 * Drives the event log window Eventsfrm over fixture databases: its controls, loading and choosing
 * a source, the wait window during reads, row heights, navigation, closing, failed reads and
 * printing to a PDF. EventsWindow opens a DBConnection and builds the window against a
 * FakePeerNavigation, calling Form_Load unless asked not to, so a test can change navigation or
 * the database before the load. RecordingPrompts records message boxes and supplies their answers,
 * while ModalDriver and PeriodDialogAnswers answer the modal period dialog. Several tests rename
 * the Events table so that reads fail, then rename it back.
 */
#include "Controls.h"
#include "DBConnection.h"
#include "EventGridModel.h"
#include "Eventsfrm.h"
#include "EventsPrinting.h"
#include "FakePeerNavigation.h"
#include "FixtureDb.h"
#include "PdfText.h"
#include "PeerClosing.h"
#include "PeriodDialogAnswers.h"
#include "RecordingPrompts.h"
#include "Waitfrm.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {
const QString S1 = QStringLiteral("S1");
// The foreground of both cells of an alarm row.
const QColor kDarkRed(0xC0, 0x00, 0x00);

// The window on a database file, loaded as the program loads it.
struct EventsWindow {
    // With load false, Form_Load is left to the test.
    explicit EventsWindow(const QString &path, bool load = true)
    {
        db.open(path);
        window = std::make_unique<Eventsfrm>(db, nav);
        if (load)
            window->Form_Load();
    }
    Eventsfrm &w() { return *window; }

    // gridRow counts the header as row 0, so grid row 1 is model row 0. rows() adds the header
    // too, so an empty grid reports 1.
    QStringList row(int gridRow)
    {
        const QAbstractItemModel *m = Control<QTableView>(window, "MSFlexGrid1")->model();
        return {m->index(gridRow - 1, 0).data().toString(), m->index(gridRow - 1, 1).data().toString()};
    }
    QColor colour(int gridRow, int column)
    {
        const QVariant v = Control<QTableView>(window, "MSFlexGrid1")->model()->index(gridRow - 1, column).data(Qt::ForegroundRole);
        // A cell with no foreground set compares equal to QColor(), which is how non-alarm rows
        // are recognised.
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    }
    int rows() { return Control<QTableView>(window, "MSFlexGrid1")->model()->rowCount() + 1; }

    DBConnection db;
    FakePeerNavigation nav;
    std::unique_ptr<Eventsfrm> window;
};

QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

QDateTime at(int y, int mo, int d, int h, int mi)
{
    // The stamps are in UTC and the window shows them as given: 14:07 here appears as "05/03/2007
    // - 14:07".
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// A system with a point log and a power log.
void fillTwoSources(FixtureDb &fx)
{
    fx.addSystem({.serial = S1, .location = 3, .name = QStringLiteral("ΨΥΓΕΙΟ")});
    fx.setEventMemory(S1, 100);
    fx.addSensor({.serial = S1, .number = 2, .name = QStringLiteral("ΘΑΛΑΜΟΣ")});
    fx.addPower({.serial = S1, .number = 2, .name = QStringLiteral("ΚΤΙΡΙΟ")});
    // On the point log, condition 1 shows as out of limits and condition 0 as within them; the
    // out-of-limits row is painted dark red.
    fx.addEvent({.serial = S1, .sn = 1, .source = 2, .at = at(2007, 3, 5, 14, 7), .condition = 1, .value = 12.5});
    fx.addEvent({.serial = S1, .sn = 2, .source = 2, .at = at(2007, 3, 5, 14, 42), .condition = 0, .value = 4.5});
    fx.addEvent({.serial = S1, .sn = 3, .source = 21, .at = at(2007, 3, 6, 9, 0), .condition = 1});
    // Condition 35 on the power log names three networks. Network 2, the only one with a name,
    // appears as "[1] ΚΤΙΡΙΟ", and the unnamed network 3 as just "[2]".
    fx.addEvent({.serial = S1, .sn = 4, .source = 21, .at = at(2007, 3, 6, 9, 30), .condition = 35});
}
} // namespace

class TestEventsfrm : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void loadShowsTheFirstSource();
    void nothingToOffer();
    void choosingASource();
    void waitWhileReading();
    void printItemRule_data();
    void printItemRule();
    void rowHeights_data();
    void rowHeights();
    void navigation_data();
    void navigation();
    void closing_data();
    void closing();
    void failedReads();
    void failedList();
    void printEventLog_data();
    void printEventLog();
    void programWindowPrints();
};

void TestEventsfrm::controls_data()
{
    QTest::addColumn<bool>("recordsAvailable");
    QTest::newRow("every window") << true;
    QTest::newRow("no records window in this build") << false;
}

void TestEventsfrm::controls()
{
    QFETCH(bool, recordsAvailable);
    FixtureDb fx;
    EventsWindow e(fx.path(), false);
    // Removing Records before the window is rebuilt means the new Eventsfrm is constructed with
    // that availability, which Command2's enabled state then follows.
    if (!recordsAvailable)
        e.nav.available.erase(PeerWindow::Records);
    // Replaces the window built by EventsWindow, which was made before the availability changed.
    e.window = std::make_unique<Eventsfrm>(e.db, e.nav);
    Eventsfrm &w = e.w();

    QCOMPARE(w.windowTitle(), QStringLiteral("SORNAVEX Durovuz plus / Αρχείο συμβάντων"));
    QCOMPARE(Control<QPushButton>(w, "Command1")->text(), QStringLiteral("Τρέχουσα κατάσταση"));
    QCOMPARE(Control<QPushButton>(w, "Command2")->text(), QStringLiteral("Αρχείο καταγραφών"));
    QCOMPARE(Control<QPushButton>(w, "Command3")->text(), QStringLiteral("Mηνύματα"));
    QCOMPARE(Control<QPushButton>(w, "Command3")->text().at(0), QChar(u'M')); // Latin capital M
    QCOMPARE(Control<QPushButton>(w, "Command6")->text(), QStringLiteral("Αρχείο συμβάντων"));
    QVERIFY(Control<QPushButton>(w, "Command1")->isEnabled());
    QCOMPARE(Control<QPushButton>(w, "Command2")->isEnabled(), recordsAvailable);
    QVERIFY(Control<QPushButton>(w, "Command3")->isEnabled());
    // Command6 is this window's own button and stays disabled.
    QVERIFY(!Control<QPushButton>(w, "Command6")->isEnabled());
    QCOMPARE(Control<QMenu>(w, "Diahirisi")->title(), QStringLiteral("Διαχείριση"));
    const QList<QAction *> items = Control<QMenu>(w, "Diahirisi")->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0], Control<QAction>(w, "Printrecords"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2], Control<QAction>(w, "Terminateprg"));
    QCOMPARE(Control<QAction>(w, "Printrecords")->text(), QStringLiteral("Εκτύπωση αρχείου συμβάντων"));
    QCOMPARE(Control<QAction>(w, "Terminateprg")->text(), QStringLiteral("Έξοδος"));
    // Before Form_Load there is nothing to choose from and nothing to print.
    QVERIFY(!Control<QComboBox>(w, "SensorSelect")->isEnabled());
    QVERIFY(!Control<QAction>(w, "Printrecords")->isEnabled());

    // Headers: centred, and each column as wide as its header after 41 and 135 blanks.
    const QAbstractItemModel *m = Control<QTableView>(w, "MSFlexGrid1")->model();
    QCOMPARE(m->columnCount(), 2);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ΠΕΡΙΓΡΑΦΗ"));
    const QFontMetrics fm(Control<QTableView>(w, "MSFlexGrid1")->font());
    const QStringList padded = {QString(41, u' ') + QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"), QString(135, u' ') + QStringLiteral("ΠΕΡΙΓΡΑΦΗ")};
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // Each column must be at least as wide as its padded header and at most 12 pixels wider.
        const int header = fm.horizontalAdvance(padded[c]);
        QVERIFY(Control<QTableView>(w, "MSFlexGrid1")->columnWidth(c) >= header);
        QVERIFY(Control<QTableView>(w, "MSFlexGrid1")->columnWidth(c) <= header + 12);
    }
    QCOMPARE(Control<QTableView>(w, "MSFlexGrid1")->font(), w.font());
    QVERIFY(Control<QTableView>(w, "MSFlexGrid1")->verticalHeader()->isHidden());
}

void TestEventsfrm::loadShowsTheFirstSource()
{
    FixtureDb fx;
    fillTwoSources(fx);
    RecordingPrompts prompts;
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();

    QVERIFY(w.isVisible());
    // One entry per source with events: the point appears as "[number] name", and the power log as
    // "ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ".
    QCOMPARE(entries(Control<QComboBox>(w, "SensorSelect")), QStringList({"[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ", "[3] ΨΥΓΕΙΟ | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ"}));
    QVERIFY(Control<QComboBox>(w, "SensorSelect")->isEnabled());
    QCOMPARE(Control<QComboBox>(w, "SensorSelect")->currentIndex(), 0);
    // The header plus the two point events, newest first: 14:42 before 14:07.
    QCOMPARE(e.rows(), 3);
    QCOMPARE(e.row(1), QStringList({"05/03/2007 - 14:42", "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 4.5°C"}));
    QCOMPARE(e.row(2), QStringList({"05/03/2007 - 14:07", "ΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: 12.5°C"}));
    QCOMPARE(prompts.prompts.size(), 0);
}

void TestEventsfrm::nothingToOffer()
{
    FixtureDb fx;
    fx.addSystem({.serial = S1});
    fx.addEvent({.serial = S1, .sn = 1, .source = 1}); // but an empty event memory
    RecordingPrompts prompts;
    EventsWindow e(fx.path());
    // A print handler is present, yet the print item stays disabled because there is no source
    // (see printItemRule).
    e.w().setPrintHandler([](Eventsfrm &) {});

    QCOMPARE(Control<QComboBox>(e.w(), "SensorSelect")->count(), 0);
    QVERIFY(!Control<QComboBox>(e.w(), "SensorSelect")->isEnabled());
    QVERIFY(!Control<QAction>(e.w(), "Printrecords")->isEnabled());
    // Only the header row is left.
    QCOMPARE(e.rows(), 1);
    QCOMPARE(prompts.prompts.size(), 0);
}

void TestEventsfrm::choosingASource()
{
    FixtureDb fx;
    fillTwoSources(fx);
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();

    Control<QComboBox>(w, "SensorSelect")->setCurrentIndex(1);
    // The handler is called directly with the index, after the combo box has been set to match.
    w.SensorSelect_Click(1);
    QCOMPARE(e.rows(), 3);
    QCOMPARE(e.row(1), QStringList({"06/03/2007 - 09:30", "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΔΙΑΚΟΠΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1] ΚΤΙΡΙΟ:ΔΙΑΚΟΠΗ  /  "
                                                           "ΤΑΣΗ ΔΙΚΤΥΟΥ [2]:ΚΑΝΟΝΙΚΗ"}));
    QCOMPARE(e.row(2), QStringList({"06/03/2007 - 09:00", "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"}));
    // Dark red on both cells of an alarm row only; the description left-aligned and centred vertically.
    for (int c = 0; c < 2; ++c) {
        // Row 1 is not an alarm and keeps the default colour. Row 2, condition 1, is dark red in
        // both cells.
        QCOMPARE(e.colour(1, c), QColor());
        QCOMPARE(e.colour(2, c), kDarkRed);
    }
    const QModelIndex description = Control<QTableView>(w, "MSFlexGrid1")->model()->index(0, 1);
    QCOMPARE(description.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));

    // Back to the point: its own rows again, nothing of the power log left.
    w.SensorSelect_Click(0);
    QCOMPARE(e.rows(), 3);
    QCOMPARE(e.row(1)[1], QStringLiteral("ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: 4.5°C"));
    // Row 2 of the point log is the out-of-limits 12.5°C reading.
    QCOMPARE(e.colour(2, 0), kDarkRed);
}

// While a log is read the window is disabled and the please-wait window is up; both are undone.
void TestEventsfrm::waitWhileReading()
{
    FixtureDb fx;
    fillTwoSources(fx);
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();

    bool enabledMeanwhile = true;
    bool waitShown = false;
    // A zero-delay timer fires only when an event loop runs, which happens here during the read
    // inside SensorSelect_Click. It then records the window's enabled state and whether a visible
    // Waitfrm exists. If no events were processed during the read, it would not fire in time and
    // enabledMeanwhile would stay true.
    QTimer::singleShot(0, &w, [&] {
        enabledMeanwhile = w.isEnabled();
        for (QWidget *top : QApplication::topLevelWidgets())
            waitShown = waitShown || (qobject_cast<Waitfrm *>(top) && top->isVisible());
    });
    w.SensorSelect_Click(1);
    QVERIFY(!enabledMeanwhile);
    QVERIFY(waitShown);
    QVERIFY(w.isEnabled());
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<Waitfrm *>(top) && top->isVisible()));
}

void TestEventsfrm::printItemRule_data()
{
    QTest::addColumn<bool>("withSources");
    QTest::addColumn<bool>("withReport");
    QTest::addColumn<bool>("enabled");
    // The item is enabled only when there are sources and a print handler has been set.
    QTest::newRow("no printed log in this build") << true << false << false;
    QTest::newRow("sources and a printed log") << true << true << true;
    QTest::newRow("nothing to print") << false << true << false;
}

void TestEventsfrm::printItemRule()
{
    QFETCH(bool, withSources);
    QFETCH(bool, withReport);
    QFETCH(bool, enabled);

    FixtureDb fx;
    if (withSources)
        fillTwoSources(fx);
    EventsWindow e(fx.path());
    int printed = 0;
    if (withReport)
        e.w().setPrintHandler([&](Eventsfrm &) { ++printed; });
    QCOMPARE(Control<QAction>(e.w(), "Printrecords")->isEnabled(), enabled);
    // Triggering a disabled QAction emits nothing, so the handler runs exactly when the item is
    // enabled.
    Control<QAction>(e.w(), "Printrecords")->trigger();
    QCOMPARE(printed, enabled ? 1 : 0);
}

void TestEventsfrm::rowHeights_data()
{
    QTest::addColumn<int>("nameLength"); // of each of the three networks' names
    QTest::newRow("short names") << 0;
    QTest::newRow("medium names") << 20;
    QTest::newRow("long names") << 43;
}

// A description wider than its column: ceil(width / column) lines at least, and as many as breaking
// it at words needs; a narrower one keeps the default height.
void TestEventsfrm::rowHeights()
{
    QFETCH(int, nameLength);
    FixtureDb fx;
    fx.addSystem({.serial = S1});
    fx.setEventMemory(S1, 100);
    // Each network gets the first nameLength characters of the long name; 0 leaves them unnamed.
    const QString name = QStringLiteral("ΑΠΟΘΗΚΗ ΚΑΤΕΨΥΓΜΕΝΩΝ ΤΡΟΦΙΜΩΝ ΑΝΑΤΟΛΙΚΗΣ ΠΤ").left(nameLength);
    for (int n = 2; n <= 4; ++n)
        fx.addPower({.serial = S1, .number = n, .name = name});
    // Inserted oldest first, these appear in the grid as sn 3 in row 1, sn 2 (condition 1) in row
    // 2 and sn 1 in row 3.
    fx.addEvent({.serial = S1, .sn = 1, .source = 21, .condition = 48 | 2});
    fx.addEvent({.serial = S1, .sn = 2, .source = 21, .condition = 1});
    fx.addEvent({.serial = S1, .sn = 3, .source = 21, .condition = 16});
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();
    QCOMPARE(e.rows(), 4);

    const QFontMetrics fm(w.font());
    const int c = w.descriptionWidth();
    QVERIFY(c > 0);
    bool someTaller = false;
    for (int r = 1; r < e.rows(); ++r) {
        const QString text = e.row(r)[1];
        const int width = fm.horizontalAdvance(text);
        if (width <= c) {
            QCOMPARE(w.gridRowHeight(r), w.defaultRowHeight());
            continue;
        }
        someTaller = true;
        // This rounds the width up to whole column widths: a 450-pixel description in a 200-pixel
        // column needs 2 full lines plus 1 for the remainder, so 3.
        const int lines = width / c + (width % c ? 1 : 0);
        QVERIFY(lines >= 2);
        QVERIFY2(w.gridRowHeight(r) >= lines * w.lineHeight(), qPrintable(text));
        // The upper bound allows one extra line beyond the estimate plus the default row height.
        QVERIFY(w.gridRowHeight(r) <= (lines + 1) * w.lineHeight() + w.defaultRowHeight());
        // Nothing of it is cut when it is broken at words.
        const QRect wrapped = fm.boundingRect(QRect(0, 0, c, 100000), Qt::TextWordWrap, text);
        QVERIFY(w.gridRowHeight(r) >= wrapped.height());
    }
    // With long names the three-network description cannot fit on one line.
    if (nameLength == 43)
        QVERIFY(someTaller);
    // Row 2 is the short condition-1 description, which never wraps.
    QCOMPARE(w.gridRowHeight(2), w.defaultRowHeight()); // "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ..."
}

void TestEventsfrm::navigation_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("destination");
    QTest::newRow("current status") << 1 << int(PeerWindow::Status);
    QTest::newRow("records") << 2 << int(PeerWindow::Records);
    QTest::newRow("messages") << 3 << int(PeerWindow::Messages);
}

// The navigation buttons leave quietly for the other window; this window's own button does nothing.
void TestEventsfrm::navigation()
{
    QFETCH(int, button);
    QFETCH(int, destination);
    FixtureDb fx;
    fillTwoSources(fx);
    RecordingPrompts prompts;
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();

    // Command6 is disabled, so the click produces no visit and the window stays shown.
    QTest::mouseClick(Control<QPushButton>(w, "Command6"), Qt::LeftButton);
    QVERIFY(e.nav.visits.isEmpty());
    QVERIFY(w.isVisible());

    QPushButton *b = button == 1 ? Control<QPushButton>(w, "Command1") : button == 2 ? Control<QPushButton>(w, "Command2") : Control<QPushButton>(w, "Command3");
    QTest::mouseClick(b, Qt::LeftButton);
    // Exactly one visit, to the button's window, after which this window hides. It asks no
    // question and sends no request to end the program.
    QCOMPARE(e.nav.visits, QList<PeerWindow>({PeerWindow(destination)}));
    QVERIFY(!w.isVisible());
    QCOMPARE(prompts.prompts.size(), 0);
    QCOMPARE(e.nav.endRequests, 0);
}

void TestEventsfrm::closing_data()
{
    // Supplies the how, answer, stays and ends columns fetched below.
    PeerClosing::addRows();
}

void TestEventsfrm::closing()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, stays);
    QFETCH(int, ends);
    FixtureDb fx;
    fillTwoSources(fx);
    RecordingPrompts prompts;
    // A negative answer means no question is expected. Otherwise the one exit question receives
    // this answer.
    if (answer >= 0)
        prompts.answer(Prompts::Answer(answer));
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();

    PeerClosing::close(w, how);
    QCOMPARE(w.isVisible(), stays);
    QCOMPARE(e.nav.endRequests, ends);
    QCOMPARE(prompts.prompts.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(prompts.prompts[0].title, QStringLiteral("SORNAVEX Durovuz plus"));
        QCOMPARE(prompts.prompts[0].text, PeerClosing::kExitQuestion);
        QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::YesNo);
    }
}

// A log that cannot be read: a Greek message, no rows of any source, the window usable; choosing
// again when the database is back shows the log.
void TestEventsfrm::failedReads()
{
    FixtureDb fx;
    fillTwoSources(fx);
    RecordingPrompts prompts;
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();
    QCOMPARE(e.rows(), 3);

    // The connection stays open, but the next read of events fails.
    fx.exec(QStringLiteral("ALTER TABLE Events RENAME TO Events_away"));
    w.SensorSelect_Click(1);
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("Αρχείο συμβάντων"));
    QCOMPARE(prompts.prompts[0].text,
             QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου συμβάντων από τη βάση δεδομένων.\r\n"
                            "Επιλέξτε ξανά την πηγή συμβάντων για νέα προσπάθεια."));
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Critical);
    // The point log shown before is cleared too, leaving only the header.
    QCOMPARE(e.rows(), 1);
    QVERIFY(w.isEnabled());
    QVERIFY(Control<QComboBox>(w, "SensorSelect")->isEnabled());
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<Waitfrm *>(top) && top->isVisible()));

    // With the table back, choosing the same source again succeeds without any new message.
    fx.exec(QStringLiteral("ALTER TABLE Events_away RENAME TO Events"));
    w.SensorSelect_Click(1);
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(e.rows(), 3);
}

// The list cannot be read: a Greek message; the window is shown with nothing to choose and its
// navigation works.
void TestEventsfrm::failedList()
{
    FixtureDb fx;
    fillTwoSources(fx);
    RecordingPrompts prompts;
    // Built without loading, so the table can be renamed before Form_Load reads the source list.
    EventsWindow e(fx.path(), false);
    fx.exec(QStringLiteral("ALTER TABLE Events RENAME TO Events_away"));
    Eventsfrm &w = e.w();
    w.Form_Load();

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].text,
             QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των πηγών συμβάντων από τη βάση δεδομένων.\r\n"
                            "Ανοίξτε ξανά το αρχείο συμβάντων για νέα προσπάθεια."));
    QVERIFY(w.isVisible());
    QVERIFY(w.isEnabled());
    QVERIFY(!Control<QComboBox>(w, "SensorSelect")->isEnabled());
    QCOMPARE(e.rows(), 1);
    // Navigation still works after the failed list.
    QTest::mouseClick(Control<QPushButton>(w, "Command1"), Qt::LeftButton);
    QCOMPARE(e.nav.visits, QList<PeerWindow>({PeerWindow::Status}));
}

namespace {
// True when some Waitfrm is visible and enabled while the given window is disabled, which is the
// state expected while the printer choice is on screen.
bool waitingShown(QWidget *window)
{
    bool shown = false;
    for (QWidget *top : QApplication::topLevelWidgets())
        shown = shown || (qobject_cast<Waitfrm *>(top) && top->isVisible() && top->isEnabled());
    return shown && !window->isEnabled();
}

// True when no Waitfrm is visible.
bool waitGone()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<Waitfrm *>(top) && top->isVisible())
            return false;
    }
    return true;
}
} // namespace

void TestEventsfrm::printEventLog_data()
{
    QTest::addColumn<int>("line"); // chosen in the dialog; -1: Άκυρο
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("trouble"); // "", "database", "printer"
    QTest::addColumn<int>("printer");     // answer to the printer choice; -1: not asked
    QTest::addColumn<QString>("message"); // the message that ends the command
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QString>("outside"); // a date line of the source that the period leaves out

    // The period from 09:00 to 09:29 keeps the power event at 09:00 and leaves out the one at
    // 09:30.
    const QStringList morning = {"06", "03", "2007", "09", "00"}, beforeHalfPast = {"06", "03", "2007", "09", "29"};
    QTest::newRow("a source other than the window's")
        << 1 << morning << beforeHalfPast << "" << 1 << ""
        << QStringList{"SORNAVEX Durovuz plus / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ Σελίδα 1/1",
                       "ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: [3] ΨΥΓΕΙΟ | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ - ΑΠΟ 06-03-2007 09:00 ΕΩΣ 06-03-2007 09:29",
                       "06/03/2007 - 09:00\nΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"}
        << "06/03/2007 - 09:30";
    QTest::newRow("the window's source")
        << 0 << QStringList{"05", "03", "2007", "14", "07"} << QStringList{"05", "03", "2007", "14", "41"} << "" << 1 << ""
        << QStringList{"ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: [3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ - ΑΠΟ 05-03-2007 14:07 ΕΩΣ 05-03-2007 14:41",
                       "05/03/2007 - 14:07\nΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: 12.5°C"}
        << "05/03/2007 - 14:42";
    // With nothing to print, the printer is never asked and the command ends with a warning.
    QTest::newRow("nothing in the period")
        << 1 << QStringList{"07", "03", "2007", "00", "00"} << QStringList{"08", "03", "2007", "00", "00"} << "" << -1
        << "Δέν υπάρχουν καταγραφές στη χρονική περίοδο που επιλέξατε." << QStringList{} << "";
    // Cancelling the dialog ends everything silently, with no prompt and no PDF.
    QTest::newRow("Άκυρο in the period dialog") << -1 << morning << beforeHalfPast << "" << -1 << "" << QStringList{} << "";
    // Declining the printer choice ends with no message and no PDF.
    QTest::newRow("Άκυρο in the printer choice") << 1 << morning << beforeHalfPast << "" << 0 << "" << QStringList{} << "";
    // The database fails before the printer is asked, so the only prompt is the error.
    QTest::newRow("database failure") << 1 << morning << beforeHalfPast << "database" << -1
                                      << "Το αρχείο συμβάντων δεν εκτυπώθηκε: δεν είναι δυνατή η ανάγνωση της βάσης "
                                         "δεδομένων.\r\nΠαρακαλώ ξαναπροσπαθήστε."
                                      << QStringList{} << "";
    // The PDF is aimed into a folder that does not exist, so the output fails after the printer
    // was accepted.
    QTest::newRow("printer failure") << 1 << morning << beforeHalfPast << "printer" << 1
                                     << "Το αρχείο συμβάντων δεν εκτυπώθηκε: ο εκτυπωτής δεν είναι διαθέσιμος.\r\n"
                                        "Παρακαλώ ξαναπροσπαθήστε."
                                     << QStringList{} << "";
}

// Printrecords from the menu to the paper: the period dialog over the window's sources, the
// printer choice and the report of the source chosen in the dialog; every other ending with its
// message (titled as the records report's) or none, the window usable after.
void TestEventsfrm::printEventLog()
{
    QFETCH(int, line);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QString, trouble);
    QFETCH(int, printer);
    QFETCH(QString, message);
    QFETCH(QStringList, printed);
    QFETCH(QString, outside);

    FixtureDb fx;
    fillTwoSources(fx);
    EventsWindow e(fx.path());
    Eventsfrm &w = e.w();
    // The real printing path, from the dialog through to the printer.
    w.setPrintHandler(PrintEventLog);
    QTemporaryDir out;
    const QString pdf = out.filePath(trouble == QLatin1String("printer") ? "no folder/events.pdf" : "events.pdf");
    // PDF output lets the printed text be read back with PdfLayoutText.
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(pdf);
    if (trouble == QLatin1String("database"))
        fx.exec(QStringLiteral("ALTER TABLE Events RENAME TO Events_away"));

    RecordingPrompts prompts;
    if (printer >= 0)
        prompts.answer(printer == 1);
    bool waitedWhileChoosing = false;
    // Runs at each prompt. At the printer choice it records whether the wait window is up over a
    // disabled window. At any other prompt, the closing message, the window must already be
    // enabled and the wait window gone.
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &p) {
        if (p.kind == QLatin1String("print"))
            waitedWhileChoosing = waitingShown(&w);
        else
            QVERIFY(w.isEnabled() && waitGone());
    };
    ModalDriver driver;
    PeriodDialogAnswers period;
    // The answer to the modal period dialog is queued before the menu item is triggered.
    if (line < 0)
        period.cancel(driver);
    else
        period.ok(driver, line, from, to);
    QVERIFY(Control<QAction>(w, "Printrecords")->isEnabled());
    Control<QAction>(w, "Printrecords")->trigger();
    // Fails with the driver's own account if the dialog was not met as queued.
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));

    QCOMPARE(period.seen.size(), 1);
    QCOMPARE(period.seen[0].caption, QStringLiteral("Εκτύπωση αρχείου συμβάντων"));
    QCOMPARE(period.seen[0].instruction, QStringLiteral("Παρακαλώ επιλέξτε τη πυγή συμβάντων και χρονική περίοδο"));
    QCOMPARE(period.seen[0].lines, QStringList({"[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ", "[3] ΨΥΓΕΙΟ | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ"}));
    QCOMPARE(period.seen[0].offeredLine, 0);
    QCOMPARE(waitedWhileChoosing, printer >= 0);
    const qsizetype asked = printer >= 0 ? 1 : 0;
    QCOMPARE(prompts.prompts.size(), asked + (message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(prompts.prompts.last().title, QStringLiteral("Εκτύπωση αρχείου καταγραφών"));
        QCOMPARE(prompts.prompts.last().text, message);
        // A plain ending such as an empty period gets the exclamation icon, and a failure gets the
        // critical one.
        QCOMPARE(prompts.prompts.last().icon, trouble.isEmpty() ? Prompts::Icon::Exclamation : Prompts::Icon::Critical);
    }
    // A PDF exists only in the rows that expect printed text.
    QCOMPARE(QFileInfo::exists(pdf), !printed.isEmpty());
    if (!printed.isEmpty()) {
        const QString text = PdfLayoutText(pdf);
        for (const QString &l : printed)
            QVERIFY2(text.contains(l), qPrintable(l + QStringLiteral("\n---\n") + text));
        // The event just beyond the period must not be printed.
        QVERIFY2(!text.contains(outside), qPrintable(text));
    }

    QVERIFY(w.isEnabled());
    QVERIFY(waitGone());
    if (trouble == QLatin1String("database"))
        fx.exec(QStringLiteral("ALTER TABLE Events_away RENAME TO Events"));
    // Afterwards the window still reads the power log, so neither the printing nor a failure has
    // left it broken.
    w.SensorSelect_Click(1);
    QCOMPARE(e.rows(), 3);
}

// The program's event log window prints: its menu item is enabled by the source list.
void TestEventsfrm::programWindowPrints()
{
    FixtureDb fx;
    fillTwoSources(fx);
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation nav;
    // A bare Eventsfrm keeps this item disabled without a print handler (printItemRule). The
    // window built by MakeEventsWindow has it enabled over this two-source database.
    std::unique_ptr<QWidget> w(MakeEventsWindow(db, nav));
    QVERIFY(Control<QAction>(w, "Printrecords")->isEnabled());
}

QTEST_MAIN(TestEventsfrm)
#include "TestEventsfrm.moc"
