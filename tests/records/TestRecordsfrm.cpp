/*
 * Drives the records window on real widgets over fixture databases, checking its list of points,
 * its grid of readings with limit colours, the graph selection it hands on, its peer navigation,
 * its closing question, its database failure messages, and the print and save commands. Each test
 * fills a FixtureDb, opens a Window helper that builds the window over that database and a
 * FakePeerNavigation, and calls Form_Load before anything else. Prompts are scripted and recorded
 * by RecordingPrompts, modal period dialogs are answered by PeriodDialogAnswers through a
 * ModalDriver, and printed PDFs and saved workbooks are read back for their contents.
 */
#include "Controls.h"
#include "DBConnection.h"
#include "FakePeerNavigation.h"
#include "PdfText.h"
#include "PeriodDialogAnswers.h"
#include "RecordingPrompts.h"
#include "Recordsfrm.h"
#include "RecordsKit.h"
#include "Waitfrm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// The records window on real widgets over fixture databases, with scripted prompts and a
// navigation that records where the window asked to go.
class TestRecordsfrm : public QObject
{
    Q_OBJECT

private slots:
    // Each slot that has a _data partner runs once per row that its partner adds, with that row's
    // values fetched by QFETCH.
    void loadShowsTheFirstPoint();
    void choosingAPoint_data();
    void choosingAPoint();
    void waitsWhileReading();
    void graphSelection_data();
    void graphSelection();
    void graphRowChosenByTheGraph();
    void navigation_data();
    void navigation();
    void buttonsFollowTheWindowsOfThisBuild();
    void closing_data();
    void closing();
    void noPointWithRecords();
    void databaseFailures_data();
    void databaseFailures();
    void printRecords_data();
    void printRecords();
    void saveRecords_data();
    void saveRecords();
    void tooManyRecordsForASheet();
};

namespace {

// The system serial used for every fixture point; it reappears in the printed header, the saved
// cells and the proposed file name.
const QString kSerial = QStringLiteral("SV-01");
const QString kFirstLine = QStringLiteral("[3] ΨΥΓΕΙΟ | [1] ΘΑΛΑΜΟΣ");

// Line 0: a cold room with limits 8 and 2 and records 1..5; line 1: a door; line 2: a point whose
// counters say it has records but none are left; line 3: a long history.
void fillStandard(FixtureDb &fx)
{
    // System number 3 with a name, so each point line starts with the same system part.
    fx.addSystem(RecordsKit::system(kSerial, 3, QStringLiteral("ΨΥΓΕΙΟ")));
    // Records 1..5 hold 8.1, 8.0, 1.9, 2.0 and 5.0 against limits 2 and 8; only 8.1 and 1.9 lie
    // outside, because the readings equal to a limit stay uncoloured.
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 1, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .minLimit = 2, .maxLimit = 8,
                              .minUsed = true, .maxUsed = true},
                         {}, {8.1, 8.0, 1.9, 2.0, 5.0});
    // A point of type 2 whose readings 1.0 and 0.0 are shown as state words rather than numbers,
    // with no minimum limit.
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 2, .name = QStringLiteral("ΠΟΡΤΑ"), .type = 2, .maxUsed = true},
                         {}, {1.0, 0.0});
    // A type 1 sensor with a maximum of 70 and record memory set but no record rows, so it is
    // listed yet reads empty; its bound shows as "70.0 %RH".
    fx.addSensor({.serial = kSerial, .number = 3, .type = 1, .maxLimit = 70, .maxUsed = true, .recordBytes = 8});
    fx.exec(QStringLiteral("BEGIN"));
    QList<double> many;
    for (int i = 0; i < 300; ++i)
        many << 4.0 + (i % 10) * 0.1;
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 4, .minLimit = 2, .maxLimit = 8, .minUsed = true, .maxUsed = true},
                         {}, many);
    fx.exec(QStringLiteral("COMMIT"));
}

// Builds the window over its own connection and fake navigation; db and nav are declared before w,
// so they are destroyed after the window that refers to them.
struct Window {
    explicit Window(const QString &path)
    {
        db.open(path);
        w = std::make_unique<Recordsfrm>(db, nav);
        // The C locale fixes the decimal point to '.', so readings format as "5.0°C" on any test
        // machine.
        w->recordsModel().setLocale(QLocale::c());
    }
    template <typename T>
    T *control(const char *name) const
    {
        // A missing control aborts the whole run with its name rather than failing on a null
        // pointer later.
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    QComboBox *select() const { return control<QComboBox>("SensorSelect"); }
    QTableView *grid() const { return control<QTableView>("MSFlexGrid1"); }
    QString label(const char *name) const { return control<QLabel>(name)->text(); }
    // Picks a line as a user would: setCurrentIndex alone does not emit activated, so the signal
    // is emitted by hand to make the window load that point.
    void choose(int line) const
    {
        select()->setCurrentIndex(line);
        emit select()->activated(line);
    }
    int rows() const { return grid()->model()->rowCount(); }
    // Rows are 1-based like the grid's own row numbers, so row 1 maps to model row 0.
    QString cell(int row, int column) const { return grid()->model()->index(row - 1, column).data().toString(); }
    QColor colour(int row) const
    {
        // The reading column's foreground colour; an invalid QColor means the row has no colour.
        return grid()->model()->index(row - 1, 1).data(Qt::ForegroundRole).value<QColor>();
    }
    // The centre of the date cell of a 1-based row, in viewport coordinates, for mouse clicks.
    QPoint rowCentre(int row) const { return grid()->visualRect(grid()->model()->index(row - 1, 0)).center(); }
    // The current row as a 1-based number; with no current index, row() is -1 and this returns 0.
    int currentRow() const { return grid()->currentIndex().row() + 1; }

    DBConnection db;
    FakePeerNavigation nav;
    std::unique_ptr<Recordsfrm> w;
};

// A double-click as the window system delivers it: press, release, press, double-click, release.
void userDoubleClick(QWidget *widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Menu entries in order, separators written as "-", so a whole menu compares as one list.
QStringList menuItems(const QMenu *menu)
{
    QStringList items;
    for (const QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

} // namespace

void TestRecordsfrm::loadShowsTheFirstPoint()
{
    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    // Prompts are recorded from this point on, so any prompt that Form_Load raised would show up
    // in the final check.
    RecordingPrompts prompts;
    win.w->Form_Load();

    QVERIFY(win.w->isVisible());
    // The title is the program name and the window name joined by " / ".
    QCOMPARE(win.w->windowTitle(), QStringLiteral("SORNAVEX Durovuz plus / Αρχείο καταγραφών"));
    const auto *menu = win.control<QMenu>("Diahirisi");
    QCOMPARE(menu->title(), QStringLiteral("Διαχείριση"));
    QCOMPARE(menuItems(menu), (QStringList{"Αποθήκευση αρχείου καταγραφών", "Εκτύπωση αρχείου καταγραφών", "-", "Έξοδος"}));
    QCOMPARE(win.control<QPushButton>("Command1")->text(), QStringLiteral("Τρέχουσα κατάσταση"));
    QCOMPARE(win.control<QPushButton>("Command2")->text(), QStringLiteral("Αρχείο καταγραφών"));
    QCOMPARE(win.control<QPushButton>("Command3")->text(), QStringLiteral("Mηνύματα"));
    QCOMPARE(win.control<QPushButton>("Command6")->text(), QStringLiteral("Αρχείο συμβάντων"));
    QCOMPARE(win.control<QPushButton>("GraphBut")->text(), QStringLiteral("Γράφημα"));
    QCOMPARE(win.label("Label2"), QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ"));
    QCOMPARE(win.label("Label9"), QStringLiteral("ΜΕΓΙΣΤΟ ΟΡΙΟ:"));
    QCOMPARE(win.label("Label7"), QStringLiteral("ΕΛΑΧΙΣΤΟ ΟΡΙΟ:"));
    const QAbstractItemModel *model = win.grid()->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ΕΝΔΕΙΞΗ"));
    // Only the first header's alignment is checked; it must be centred.
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);

    QVERIFY(win.select()->isEnabled());
    QCOMPARE(win.select()->count(), 4);
    QCOMPARE(win.select()->itemText(0), kFirstLine);
    QCOMPARE(win.select()->currentIndex(), 0);
    // Records 1..5 listed 5..1, the current cell on record 1, the newest in view.
    QCOMPARE(win.rows(), 5);
    QStringList readings, dates;
    for (int r = 1; r <= 5; ++r) {
        readings << win.cell(r, 1);
        dates << win.cell(r, 0);
    }
    // Listed newest first: row 1 is record 5 (5.0) and row 5 is record 1 (8.1).
    QCOMPARE(readings, (QStringList{"5.0°C", "2.0°C", "1.9°C", "8.0°C", "8.1°C"}));
    QCOMPARE(dates.first(), QStringLiteral("05/01/2007 - 14:05"));
    QCOMPARE(dates.last(), QStringLiteral("05/01/2007 - 14:01"));
    // Row 5 is record 1, whose 8.1 is above the maximum 8, and is dark red; row 3 is record 3,
    // whose 1.9 is below the minimum 2, and is blue.
    QCOMPARE(win.colour(5), QColor(0xC0, 0x00, 0x00));
    QCOMPARE(win.colour(3), QColor(0x00, 0x00, 0xFF));
    for (int r : {1, 2, 4})
        QVERIFY(!win.colour(r).isValid());
    // The current cell is on the oldest record (row 5), while rowAt(0) being 0 keeps row 1, the
    // newest, at the top of the view.
    QCOMPARE(win.currentRow(), 5);
    QCOMPARE(win.grid()->currentIndex().column(), 0);
    QCOMPARE(win.grid()->rowAt(0), 0);
    QCOMPARE(win.label("RecsMaxbound"), QStringLiteral("8.0°C"));
    QCOMPARE(win.label("RecsMinbound"), QStringLiteral("2.0°C"));
    // The graph gets the limits as bare numbers, without the unit that the labels carry.
    QCOMPARE(win.w->graphSelection().maxLimitText, QStringLiteral("8.0"));
    QCOMPARE(win.w->graphSelection().minLimitText, QStringLiteral("2.0"));
    // No graph window in this build: nothing to draw with.
    QVERIFY(!win.control<QPushButton>("GraphBut")->isEnabled());
    // Loading a point with records raises no prompt at all.
    QVERIFY(prompts.prompts.isEmpty());
}

void TestRecordsfrm::choosingAPoint_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QString>("maxBound");
    QTest::addColumn<QString>("minBound");
    QTest::addColumn<bool>("recordPointsKept");

    QTest::newRow("door: state words, no colour, no limits") << 1 << QStringList{"ΑΝΟΙΧΤΗ", "ΚΛΕΙΣΤΗ"} << "" << "" << false;
    QTest::newRow("no records left: header row only") << 2 << QStringList{} << "70.0 %RH" << "" << true;
}

void TestRecordsfrm::choosingAPoint()
{
    QFETCH(int, line);
    QFETCH(QStringList, readings);
    QFETCH(QString, maxBound);
    QFETCH(QString, minBound);
    QFETCH(bool, recordPointsKept);

    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    // A graph opener that does nothing; with an opener set, GraphBut follows whether the grid has
    // readings.
    win.w->setGraphOpener([](QWidget *, const GraphSelection &) {});
    win.w->Form_Load();
    const RecordPoints &points = win.w->recordsModel().recordPoints();
    // The address of the point storage before the choice tells whether the choice replaced it or
    // left it.
    const RecordPoint *before = points.data();

    win.choose(line);
    QStringList shown;
    for (int r = 1; r <= win.rows(); ++r) {
        shown << win.cell(r, 1);
        QVERIFY(!win.colour(r).isValid());
    }
    QCOMPARE(shown, readings);
    QCOMPARE(win.label("RecsMaxbound"), maxBound);
    QCOMPARE(win.label("RecsMinbound"), minBound);
    QCOMPARE(points.data() == before, recordPointsKept);
    QCOMPARE(points.size(), recordPointsKept ? std::size_t(5) : std::size_t(readings.size()));
    // With an opener set, the graph button is enabled exactly when the chosen point shows
    // readings.
    QCOMPARE(win.control<QPushButton>("GraphBut")->isEnabled(), !readings.isEmpty());
    // The current row lands on the oldest reading, which is the last row; with no rows this is 0.
    QCOMPARE(win.currentRow(), int(readings.size()));
}

void TestRecordsfrm::waitsWhileReading()
{
    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    win.w->Form_Load();

    bool checked = false;
    QTimer::singleShot(0, win.w.get(), [&] {
        checked = true;
        QVERIFY(!win.w->isEnabled());
        const QList<Waitfrm *> waits = win.w->findChildren<Waitfrm *>();
        QCOMPARE(waits.size(), 1);
        QVERIFY(waits.first()->isVisible());
        QVERIFY(waits.first()->isEnabled());
        QCOMPARE(Control<QLabel>(waits.first(), "Label1")->text(), QStringLiteral("Παρακαλώ περιμένετε"));
    });
    win.choose(3);
    // Proves that the read spun an event loop; without this the checks in the lambda could be
    // skipped silently.
    QVERIFY(checked);
    QVERIFY(win.w->isEnabled());
    QVERIFY(win.w->findChildren<Waitfrm *>().isEmpty());
    QCOMPARE(win.rows(), 300);
    // The current cell on the oldest record, the newest records in view.
    QCOMPARE(win.currentRow(), 300);
    QCOMPARE(win.grid()->rowAt(0), 0);
}

void TestRecordsfrm::graphSelection_data()
{
    // 1-based grid row clicked first; 0 means no plain click.
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("shiftClick"); // 0: none
    QTest::addColumn<bool>("doubleClick");
    // The expected Row and RowSel of the graph selection, as 1-based grid rows.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowSel");

    // After loading, both ends sit on row 5, the oldest record.
    QTest::newRow("after the fill: the oldest record") << 0 << 0 << false << 5 << 5;
    QTest::newRow("one row") << 3 << 0 << false << 3 << 3;
    // Shift-click moves Row to the clicked row and leaves RowSel at the row first clicked: click 2
    // then shift-click 4 gives Row 4 and RowSel 2.
    QTest::newRow("downwards") << 2 << 4 << false << 4 << 2;
    QTest::newRow("upwards") << 4 << 2 << false << 2 << 4;
    // A double-click selects the whole grid from Row 1 to RowSel 5, whether or not a row was
    // chosen before.
    QTest::newRow("double-click: every row") << 0 << 0 << true << 1 << 5;
    QTest::newRow("double-click on a chosen row") << 3 << 0 << true << 1 << 5;
}

void TestRecordsfrm::graphSelection()
{
    QFETCH(int, click);
    QFETCH(int, shiftClick);
    QFETCH(bool, doubleClick);
    QFETCH(int, row);
    QFETCH(int, rowSel);

    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    QList<GraphSelection> opened;
    QWidget *parent = nullptr;
    win.w->setGraphOpener([&](QWidget *p, const GraphSelection &s) {
        parent = p;
        opened << s;
    });
    win.w->Form_Load();
    QWidget *viewport = win.grid()->viewport();
    if (click)
        QTest::mouseClick(viewport, Qt::LeftButton, {}, win.rowCentre(click));
    if (shiftClick)
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, win.rowCentre(shiftClick));
    if (doubleClick)
        userDoubleClick(viewport, win.rowCentre(click ? click : 2));

    QTest::mouseClick(win.control<QPushButton>("GraphBut"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    const GraphSelection &s = opened.first();
    // The graph is opened with the records window as its parent.
    QCOMPARE(parent, win.w.get());
    // The selection points at the model's own point storage; the addresses are compared, not the
    // contents.
    QCOMPARE(s.points, &win.w->recordsModel().recordPoints());
    QCOMPARE(s.row, row);
    QCOMPARE(s.rowSel, rowSel);
    QCOMPARE(s.maxLimitText, QStringLiteral("8.0"));
    QCOMPARE(s.minLimitText, QStringLiteral("2.0"));
    QCOMPARE(s.sensorText, kFirstLine);
    // Both columns of every row between the two ends are selected, and nothing else.
    const int first = qMin(row, rowSel), last = qMax(row, rowSel);
    // Two columns per selected row: rows 2..4 give 2 * 3 = 6 selected indexes.
    QCOMPARE(int(win.grid()->selectionModel()->selectedIndexes().size()), 2 * (last - first + 1));
    for (int r = first; r <= last; ++r)
        QVERIFY(win.grid()->selectionModel()->isRowSelected(r - 1, {}));
}

void TestRecordsfrm::graphRowChosenByTheGraph()
{
    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    // The opener calls back into the window to pick row 120, as a graph would when a point of it
    // is chosen.
    win.w->setGraphOpener([](QWidget *, const GraphSelection &s) { s.selectRow(120); });
    win.w->Form_Load();
    win.choose(3);
    userDoubleClick(win.grid()->viewport(), win.rowCentre(1));
    QTest::mouseClick(win.control<QPushButton>("GraphBut"), Qt::LeftButton);

    // TopRow, Row and RowSel on the row, Col 0 and ColSel 1.
    QCOMPARE(win.currentRow(), 120);
    QCOMPARE(win.grid()->currentIndex().column(), 0);
    // rowAt(0) is 0-based, so 119 means row 120 is scrolled to the top of the view.
    QCOMPARE(win.grid()->rowAt(0), 119);
    QCOMPARE(win.w->graphSelection().row, 120);
    QCOMPARE(win.w->graphSelection().rowSel, 120);
    // Only the two cells of row 120 stay selected.
    QCOMPARE(int(win.grid()->selectionModel()->selectedIndexes().size()), 2);
}

void TestRecordsfrm::navigation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<PeerWindow>>("visits");

    QTest::newRow("Τρέχουσα κατάσταση") << "Command1" << QList<PeerWindow>{PeerWindow::Status};
    // The button for this window asks for no visit and leaves the window showing.
    QTest::newRow("Αρχείο καταγραφών names this window") << "Command2" << QList<PeerWindow>{};
    QTest::newRow("Mηνύματα") << "Command3" << QList<PeerWindow>{PeerWindow::Messages};
    QTest::newRow("Αρχείο συμβάντων") << "Command6" << QList<PeerWindow>{PeerWindow::Events};
}

void TestRecordsfrm::navigation()
{
    QFETCH(QString, button);
    QFETCH(QList<PeerWindow>, visits);

    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    RecordingPrompts prompts;
    win.w->Form_Load();
    // Controls are looked up by object name as a char pointer, hence the Latin-1 conversion.
    QTest::mouseClick(win.control<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);

    QCOMPARE(win.nav.visits, visits);
    QVERIFY(prompts.prompts.isEmpty());
    // Moving to a peer window never asks to end the program.
    QCOMPARE(win.nav.endRequests, 0);
    const bool left = !visits.isEmpty();
    // The window hides when it hands over to a peer and stays shown otherwise.
    QCOMPARE(win.w->isVisible(), !left);
    // PointCursor goes with the window.
    QCOMPARE(win.w->recordsModel().pointCount(), left ? 0 : 4);
    // Leaving the window keeps the shared connection open for the peer window.
    QVERIFY(win.db.isOpen());
}

void TestRecordsfrm::buttonsFollowTheWindowsOfThisBuild()
{
    FixtureDb fx;
    fillStandard(fx);
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation nav;
    // Only the status and records windows exist in this build, so the messages and events buttons
    // must be disabled.
    nav.available = {PeerWindow::Status, PeerWindow::Records};
    // Built without Form_Load: the buttons are enabled or disabled when the window is constructed.
    Recordsfrm w(db, nav);
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled());
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("Command2"))->isEnabled());
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("Command3"))->isEnabled());
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("Command6"))->isEnabled());
}

// The three ways the window can be closed; Q_DECLARE_METATYPE lets a test table carry this type as
// a column.
enum class Exit { CloseBox, BySystem, Menu };
Q_DECLARE_METATYPE(Exit)

void TestRecordsfrm::closing_data()
{
    QTest::addColumn<Exit>("how");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("ends");

    QTest::newRow("close box, Yes") << Exit::CloseBox << int(Prompts::Answer::Yes) << true;
    QTest::newRow("close box, No") << Exit::CloseBox << int(Prompts::Answer::No) << false;
    // A close that is not spontaneous asks no question and ends the program, so no answer is
    // scripted.
    QTest::newRow("closed by the system: no question") << Exit::BySystem << -1 << true;
    QTest::newRow("Έξοδος, Yes") << Exit::Menu << int(Prompts::Answer::Yes) << true;
    QTest::newRow("Έξοδος, No") << Exit::Menu << int(Prompts::Answer::No) << false;
}

void TestRecordsfrm::closing()
{
    QFETCH(Exit, how);
    QFETCH(int, answer);
    QFETCH(bool, ends);

    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    RecordingPrompts prompts;
    // Only cases that expect the question script an answer; any unexpected prompt would then
    // change the prompt count checked below.
    if (answer >= 0)
        prompts.answer(Prompts::Answer(answer));
    win.w->Form_Load();

    switch (how) {
    case Exit::CloseBox: {
        QCloseEvent e; // the title-bar button arrives as a spontaneous close event
        QSpontaneKeyEvent::setSpontaneous(&e);
        // notify delivers the event straight to the window, so its accepted state is read back as
        // the handler left it.
        qApp->notify(win.w.get(), &e);
        // Answering No ignores the event and the window stays; Yes accepts it.
        QCOMPARE(e.isAccepted(), ends);
        break;
    }
    case Exit::BySystem:
        QVERIFY(win.w->close());
        break;
    case Exit::Menu:
        win.control<QAction>("Terminateprg")->trigger();
        break;
    }

    // An end of the program is asked for once when the window ends, and never when the answer was
    // No.
    QCOMPARE(win.nav.endRequests, ends ? 1 : 0);
    // The question is asked once when an answer was scripted and never for a system close.
    QCOMPARE(int(prompts.prompts.size()), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        const RecordingPrompts::Prompt &p = prompts.prompts.first();
        QCOMPARE(p.title, QStringLiteral("SORNAVEX Durovuz plus"));
        QCOMPARE(p.text, QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή SORNAVEX Durovuz plus ;"));
        QCOMPARE(p.icon, Prompts::Icon::None);
        QCOMPARE(p.buttons, Prompts::Buttons::YesNo);
    }
    if (how != Exit::Menu) // the menu leaves closing the windows to the program's end
        QCOMPARE(win.w->recordsModel().pointCount(), ends ? 0 : 4);
    if (!ends) {
        QVERIFY(win.w->isVisible());
        win.choose(1); // still usable
        // The door line still loads its two rows after a refused close.
        QCOMPARE(win.rows(), 2);
    }
}

void TestRecordsfrm::noPointWithRecords()
{
    FixtureDb fx;
    // A system without a name, with one sensor.
    fx.addSystem(RecordsKit::system(kSerial, 3));
    fx.addSensor({.serial = kSerial, .number = 1}); // empty record memory
    // A stored record alone does not put the point in the list, because the sensor's record memory
    // is empty.
    fx.addRecord(kSerial, 1, RecordsKit::recordTime(1), 4.0, 0, 1);
    Window win(fx.path());
    win.w->setGraphOpener([](QWidget *, const GraphSelection &) {});
    RecordingPrompts prompts;
    win.w->Form_Load();

    // With no point to list, the selector, both menu commands and the graph button are disabled
    // and the grid is empty.
    QCOMPARE(win.select()->count(), 0);
    QVERIFY(!win.select()->isEnabled());
    QVERIFY(!win.control<QAction>("Saverecords")->isEnabled());
    QVERIFY(!win.control<QAction>("Printrecords")->isEnabled());
    QVERIFY(!win.control<QPushButton>("GraphBut")->isEnabled());
    QCOMPARE(win.rows(), 0);
    QCOMPARE(win.label("RecsMaxbound"), QString());
    QVERIFY(prompts.prompts.isEmpty());
    // No wait window is left behind and the window stays enabled, with no prompt shown.
    QVERIFY(win.w->isEnabled());
}

void TestRecordsfrm::databaseFailures_data()
{
    QTest::addColumn<bool>("whileListing");
    QTest::addColumn<QString>("text");

    // Failure while listing points at load time.
    QTest::newRow("the point list") << true
                                    << "Δεν ήταν δυνατή η ανάγνωση της λίστας των σημείων με καταγραφές από τη βάση δεδομένων.";
    // Failure while reading one point's records; the message names the point by its list line.
    QTest::newRow("the records of a point")
        << false << "Δεν ήταν δυνατή η ανάγνωση των καταγραφών του σημείου «[3] ΨΥΓΕΙΟ | [2] ΠΟΡΤΑ» από τη βάση δεδομένων.";
}

void TestRecordsfrm::databaseFailures()
{
    QFETCH(bool, whileListing);
    QFETCH(QString, text);

    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    RecordingPrompts prompts;
    bool waitGoneWhenAsked = false;
    // Records whether, when the error is shown, the window is already enabled again and the
    // please-wait window gone.
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &) {
        waitGoneWhenAsked = win.w->isEnabled() && win.w->findChildren<Waitfrm *>().isEmpty();
    };
    // The table that is hidden by renaming, kept so it can be renamed back afterwards.
    const QString table = whileListing ? QStringLiteral("Sensors_Info") : QStringLiteral("Records");
    if (whileListing)
        fx.exec(QStringLiteral("ALTER TABLE Sensors_Info RENAME TO Hidden"));
    win.w->Form_Load();
    // The records table is hidden only after a successful load, so the failure comes from choosing
    // the door line.
    if (!whileListing) {
        fx.exec(QStringLiteral("ALTER TABLE Records RENAME TO Hidden"));
        win.choose(1);
    }

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts.first().title, QStringLiteral("Αρχείο καταγραφών"));
    QCOMPARE(prompts.prompts.first().text, text);
    QCOMPARE(prompts.prompts.first().icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.prompts.first().buttons, Prompts::Buttons::Ok);
    QVERIFY(waitGoneWhenAsked);
    QVERIFY(win.w->isEnabled());
    QCOMPARE(win.rows(), 0);
    QCOMPARE(win.label("RecsMaxbound"), QString());
    // The selector stays usable after a records failure, but not after the list itself failed.
    QCOMPARE(win.select()->isEnabled(), !whileListing);

    // Once the database reads again, the window carries on.
    fx.exec(QStringLiteral("ALTER TABLE Hidden RENAME TO ") + table);
    if (!whileListing) {
        win.choose(0);
        QCOMPARE(win.rows(), 5);
    }
    // Recovery raises no new prompt.
    QCOMPARE(prompts.prompts.size(), 1);
}

namespace {

const QString kPrintTitle = QStringLiteral("Εκτύπωση αρχείου καταγραφών");
const QString kSaveTitle = QStringLiteral("Αποθήκευση αρχείου καταγραφών");
const QString kInstruction = QStringLiteral("Παρακαλώ επιλέξτε σημείο και χρονική περίοδο");
const QString kNothing = QStringLiteral("Δέν υπάρχουν καταγραφές στη χρονική περίοδο που επιλέξατε.");
// 05/01/2007 14:02 to 14:04: records 2, 3 and 4 of line 0 and record 2 of the door.
const QStringList kFrom = {"05", "01", "2007", "14", "02"};
const QStringList kTo = {"05", "01", "2007", "14", "04"};
// A later period that holds no fixture records, for the nothing-to-do cases.
const QStringList kLaterFrom = {"06", "01", "2007", "00", "00"};
const QStringList kLaterTo = {"31", "12", "2007", "23", "59"};

// "cell type value colour" lines of the first sheet, read by an independent reader.
QString workbookCells(const QString &path)
{
    // Runs the reader script whose path the build defines, under python3, on the saved file; a
    // timeout or a failed exit returns the reader's error text, so the contains checks fail with
    // it shown.
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(DUROVUZ_READ_WORKBOOK), path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return QStringLiteral("unreadable: ") + QString::fromUtf8(reader.readAllStandardError());
    // The reader separates fields with tabs; spaces make its lines match the "cell type value
    // colour" rows of the test tables.
    return QString::fromUtf8(reader.readAllStandardOutput()).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so two reads of the same file compare equal even
    // then.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a command's prompts were, as "kind: title: text".
QStringList promptLines(const RecordingPrompts &prompts)
{
    QStringList lines;
    for (const RecordingPrompts::Prompt &p : prompts.prompts)
        lines << p.kind + QStringLiteral(": ") + p.title + QStringLiteral(": ") + p.text;
    return lines;
}

// True while the command works: the window disabled and the please-wait window up.
bool waitingShown(QWidget *window)
{
    const QList<Waitfrm *> waits = window->findChildren<Waitfrm *>();
    // Exactly one please-wait child, visible and enabled, over a disabled window.
    return !window->isEnabled() && waits.size() == 1 && waits.first()->isVisible() && waits.first()->isEnabled();
}

} // namespace

void TestRecordsfrm::printRecords_data()
{
    // The period dialog's line choice; -1 makes the driver press cancel.
    QTest::addColumn<int>("line");          // chosen in the dialog; -1: Άκυρο
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("trouble");   // "", "database", "printer"
    // 1 accepts the printer choice and 0 cancels it.
    QTest::addColumn<int>("printer");       // answer to the printer choice; -1: not asked
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("printed"); // lines of the PDF; empty: no file

    // The printer choice is recorded with an empty title and text.
    const QString print = QStringLiteral("print: : ");
    const QString info = QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ: [3] ΨΥΓΕΙΟ [SV-01] - ");
    QTest::newRow("printed") << 0 << kFrom << kTo << "" << 1 << QStringList{print}
                             << QStringList{"SORNAVEX DUROVUZ plus / ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ Σελίδα 1/1",
                                            info + "[1] ΘΑΛΑΜΟΣ - ΑΠΟ 05-01-2007 14:02 ΕΩΣ 05-01-2007 14:04",
                                            "05/01/2007 - 14:04 2.0°C", "05/01/2007 - 14:03 1.9°C",
                                            "05/01/2007 - 14:02 8.0°C"};
    QTest::newRow("another point chosen in the dialog")
        << 1 << kFrom << kTo << "" << 1 << QStringList{print}
        << QStringList{info + "[2] ΠΟΡΤΑ - ΑΠΟ 05-01-2007 14:02 ΕΩΣ 05-01-2007 14:04", "05/01/2007 - 14:02 ΑΝΟΙΧΤΗ"};
    // With nothing in the period the printer is never asked for, and only a message is shown.
    QTest::newRow("nothing in the period") << 0 << kLaterFrom << kLaterTo << "" << -1
                                           << QStringList{"message: " + kPrintTitle + ": " + kNothing} << QStringList{};
    QTest::newRow("Άκυρο in the period dialog") << -1 << kFrom << kTo << "" << -1 << QStringList{} << QStringList{};
    // Cancelling the printer choice prints nothing and shows no message.
    QTest::newRow("Άκυρο in the printer choice") << 0 << kFrom << kTo << "" << 0 << QStringList{print} << QStringList{};
    QTest::newRow("database failure")
        << 0 << kFrom << kTo << "database" << -1
        << QStringList{"message: " + kPrintTitle + ": Οι καταγραφές δεν εκτυπώθηκαν: δεν είναι δυνατή η ανάγνωση της "
                                                   "βάσης δεδομένων.\r\nΠαρακαλώ ξαναπροσπαθήστε."}
        << QStringList{};
    // The printer writes into a folder that does not exist, so printing fails after the printer
    // was chosen.
    QTest::newRow("printer failure")
        << 0 << kFrom << kTo << "printer" << 1
        << QStringList{print, "message: " + kPrintTitle + ": Οι καταγραφές δεν εκτυπώθηκαν: ο εκτυπωτής δεν είναι "
                                                          "διαθέσιμος.\r\nΠαρακαλώ ξαναπροσπαθήστε."}
        << QStringList{};
}

// Printrecords from the menu to the paper: the period dialog over the window's point list, the
// printer choice, the report; every other ending with its message or none, the window usable after.
void TestRecordsfrm::printRecords()
{
    QFETCH(int, line);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QString, trouble);
    QFETCH(int, printer);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, printed);

    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    win.w->Form_Load();
    win.choose(2);
    QTemporaryDir out;
    const QString pdf = out.filePath(trouble == QLatin1String("printer") ? "no folder/records.pdf" : "records.pdf");
    // Printing to a PDF file lets the test read back what was printed.
    win.w->printer().setOutputFormat(QPrinter::PdfFormat);
    win.w->printer().setOutputFileName(pdf);
    if (trouble == QLatin1String("database"))
        fx.exec(QStringLiteral("ALTER TABLE Records RENAME TO Hidden"));

    RecordingPrompts answers;
    if (printer >= 0)
        answers.answer(printer == 1);
    bool waitedWhileChoosing = false;
    answers.onPrompt = [&](const RecordingPrompts::Prompt &p) {
        if (p.kind == QLatin1String("print"))
            waitedWhileChoosing = waitingShown(win.w.get());
        else // the outcome is told once the window is usable again
            QVERIFY(win.w->isEnabled() && win.w->findChildren<Waitfrm *>().isEmpty());
    };
    // The driver answers the modal period dialog when it opens; PeriodDialogAnswers records what
    // the dialog showed.
    ModalDriver driver;
    PeriodDialogAnswers period;
    if (line < 0)
        period.cancel(driver);
    else
        period.ok(driver, line, from, to);
    QVERIFY(win.control<QAction>("Printrecords")->isEnabled());
    win.control<QAction>("Printrecords")->trigger();
    // Any step of the dialog script that failed is reported with its reason.
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));

    QCOMPARE(period.seen.size(), 1);
    QCOMPARE(period.seen[0].caption, kPrintTitle);
    QCOMPARE(period.seen[0].instruction, kInstruction);
    // The dialog lists the same four lines as the window's selector.
    QCOMPARE(period.seen[0].lines.size(), 4);
    QCOMPARE(period.seen[0].lines[0], kFirstLine);
    QCOMPARE(period.seen[0].offeredLine, 2);
    QCOMPARE(promptLines(answers), prompts);
    // The waiting state is seen only in cases where the printer question was asked.
    QCOMPARE(waitedWhileChoosing, printer >= 0);
    // A PDF exists only in the cases that print.
    QCOMPARE(QFileInfo::exists(pdf), !printed.isEmpty());
    const QString text = printed.isEmpty() ? QString() : PdfLayoutText(pdf);
    for (const QString &l : printed)
        QVERIFY2(text.contains(l), qPrintable(l + QStringLiteral("\n---\n") + text));
    // Records 1 and 5, at 14:01 and 14:05, lie outside the period and must not be printed.
    for (const char *outside : {"14:01", "14:05"})
        QVERIFY2(!text.contains(QLatin1String(outside)), qPrintable(text));

    QVERIFY(win.w->isEnabled());
    QVERIFY(win.w->findChildren<Waitfrm *>().isEmpty());
    if (trouble == QLatin1String("database"))
        fx.exec(QStringLiteral("ALTER TABLE Hidden RENAME TO Records"));
    win.choose(0);
    QCOMPARE(win.rows(), 5);
}

void TestRecordsfrm::saveRecords_data()
{
    QTest::addColumn<int>("line");         // chosen in the dialog; -1: Άκυρο
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("trouble");  // "", "database", "template"
    QTest::addColumn<QString>("target");   // answer to the save dialog ("@" the folder); "-": not asked; "": Άκυρο
    QTest::addColumn<QString>("message");  // the last prompt's text, when a message ends the command
    QTest::addColumn<int>("icon");
    // Each entry is one "cell type value colour" line of the saved workbook, with "-" for no
    // colour.
    QTest::addColumn<QStringList>("cells"); // of the saved workbook; empty: no file

    const int none = int(Prompts::Icon::None), critical = int(Prompts::Icon::Critical);
    // F1..F6 carry the system, point, period ends and limits; records start at A2, newest first,
    // readings as numbers; 1.9 is coloured because it is below the minimum 2.
    QTest::newRow("saved")
        << 0 << kFrom << kTo << "" << "@/records.xlsx" << "" << none
        << QStringList{"F1 s [3] ΨΥΓΕΙΟ (SV-01) -", "F2 s [1] ΘΑΛΑΜΟΣ -", "F3 s 05/01/2007 - 14:02 -",
                       "F4 s 05/01/2007 - 14:04 -", "F5 s 8°C -", "F6 s 2°C -", "A2 s 05/01/2007 - 14:04 -",
                       "B2 n 2 -", "C2 s °C -", "A3 s 05/01/2007 - 14:03 FFC00000", "B3 n 1.9 FFC00000",
                       "A4 s 05/01/2007 - 14:02 -", "B4 n 8 -"};
    // Nothing in the period is told with an exclamation icon before any save dialog, so no file
    // name is asked for.
    QTest::newRow("nothing in the period") << 0 << kLaterFrom << kLaterTo << "" << "-" << kNothing
                                           << int(Prompts::Icon::Exclamation) << QStringList{};
    QTest::newRow("Άκυρο in the period dialog") << -1 << kFrom << kTo << "" << "-" << "" << none << QStringList{};
    // An empty target cancels the save dialog: no file and no message follow.
    QTest::newRow("Άκυρο in the save dialog") << 0 << kFrom << kTo << "" << "" << "" << none << QStringList{};
    QTest::newRow("database failure") << 0 << kFrom << kTo << "database" << "-"
                                      << "Οι καταγραφές δεν αποθηκεύτηκαν: δεν είναι δυνατή η ανάγνωση της βάσης "
                                         "δεδομένων.\r\nΠαρακαλώ ξαναπροσπαθήστε."
                                      << critical << QStringList{};
    // The template path points into the empty temporary folder, so it cannot be found after the
    // file name is chosen.
    QTest::newRow("template missing") << 0 << kFrom << kTo << "template" << "@/records.xlsx"
                                      << "Το αρχείο δεν αποθηκεύτηκε: δεν βρέθηκε το πρότυπο «@/TEMPLATE.xlsx»."
                                      << critical << QStringList{};
    // The target's folder does not exist, so the workbook cannot be written.
    QTest::newRow("target not writable") << 0 << kFrom << kTo << "" << "@/no folder/records.xlsx"
                                         << "Δεν είναι δυνατή η εγγραφή του αρχείου «@/no folder/records.xlsx»."
                                         << critical << QStringList{};
    // The target names an existing folder.
    QTest::newRow("target is a folder") << 0 << kFrom << kTo << "" << "@/folder"
                                        << "Το αρχείο δεν αποθηκεύτηκε: το «@/folder» είναι φάκελος." << critical
                                        << QStringList{};
}

// Saverecords from the menu to the file: the period dialog, the proposed name in the save dialog,
// the workbook read back by an independent reader; every other ending with its message or none.
void TestRecordsfrm::saveRecords()
{
    QFETCH(int, line);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QString, trouble);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QStringList, cells);

    QTemporaryDir out;
    // The folder serves as a target for one case and is checked as still empty in every case.
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("folder")));
    // '@' in the tables stands for the temporary folder's path, in the target and in the expected
    // message.
    target.replace(QLatin1Char('@'), out.path());
    message.replace(QLatin1Char('@'), out.path());
    // The template's bytes are kept to check that saving never changes it.
    const QByteArray templateBefore = fileBytes(QStringLiteral(DUROVUZ_TEMPLATE_FILE));
    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    win.w->setTemplatePath(trouble == QLatin1String("template") ? out.filePath(QStringLiteral("TEMPLATE.xlsx"))
                                                                : QStringLiteral(DUROVUZ_TEMPLATE_FILE));
    win.w->Form_Load();
    if (trouble == QLatin1String("database"))
        fx.exec(QStringLiteral("ALTER TABLE Records RENAME TO Hidden"));

    RecordingPrompts answers;
    if (target != QLatin1String("-"))
        answers.answer(target.isEmpty() ? std::optional<QString>() : std::optional<QString>(target));
    bool waitedWhileAsking = false;
    answers.onPrompt = [&](const RecordingPrompts::Prompt &p) {
        if (p.kind == QLatin1String("save"))
            waitedWhileAsking = waitingShown(win.w.get());
        else
            QVERIFY(win.w->isEnabled() && win.w->findChildren<Waitfrm *>().isEmpty());
    };
    ModalDriver driver;
    PeriodDialogAnswers period;
    if (line < 0)
        period.cancel(driver);
    else
        period.ok(driver, line, from, to);
    QVERIFY(win.control<QAction>("Saverecords")->isEnabled());
    win.control<QAction>("Saverecords")->trigger();
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));

    QCOMPARE(period.seen.size(), 1);
    QCOMPARE(period.seen[0].caption, kSaveTitle);
    QCOMPARE(period.seen[0].instruction, kInstruction);
    QCOMPARE(period.seen[0].offeredLine, 0);
    const qsizetype asked = target == QLatin1String("-") ? 0 : 1;
    // One save question when a name was asked, plus one final message when the command ends with
    // one.
    QCOMPARE(answers.prompts.size(), asked + (message.isEmpty() ? 0 : 1));
    if (asked) {
        const RecordingPrompts::Prompt &save = answers.prompts.first();
        QCOMPARE(save.kind, QStringLiteral("save"));
        QCOMPARE(save.title, kSaveTitle);
        QCOMPARE(save.text, QStringLiteral("Excel Files (*.xlsx)"));
        // The proposed name is built from the system, serial, point and period, with brackets made
        // parentheses and colons made dots.
        QVERIFY2(save.initial.endsWith(QStringLiteral("/(3) ΨΥΓΕΙΟ (SV-01) - (1) ΘΑΛΑΜΟΣ - 05-01-2007 14.02 ΕΩΣ "
                                                      "05-01-2007 14.04.xlsx")),
                 qPrintable(save.initial));
        QVERIFY(waitedWhileAsking);
    }
    if (!message.isEmpty()) {
        const RecordingPrompts::Prompt &told = answers.prompts.last();
        QCOMPARE(told.kind, QStringLiteral("message"));
        QCOMPARE(told.title, kSaveTitle);
        // Only the start is compared, since the message may carry more text after it.
        QVERIFY2(told.text.startsWith(message), qPrintable(told.text));
        QCOMPARE(int(told.icon), icon);
    }

    const QString saved = out.filePath(QStringLiteral("records.xlsx"));
    QCOMPARE(QFileInfo::exists(saved), !cells.isEmpty());
    if (!cells.isEmpty()) {
        const QString read = workbookCells(saved);
        for (const QString &c : cells)
            QVERIFY2(read.contains(c + QLatin1Char('\n')), qPrintable(c + QStringLiteral("\n---\n") + read));
        // A row A5 would be a fourth record, which the period does not contain.
        QVERIFY2(!read.contains(QStringLiteral("\nA5 ")), qPrintable(read)); // 14:01 and 14:05 are outside
    }
    // Nothing half-written is left, and the template is as it was.
    QStringList left = QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only records.xlsx may remain beside the folder; no temporary files are left after any
    // ending.
    left.removeAll(QStringLiteral("records.xlsx"));
    QCOMPARE(left, QStringList{"folder"});
    QVERIFY(QDir(out.filePath(QStringLiteral("folder"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QCOMPARE(fileBytes(QStringLiteral(DUROVUZ_TEMPLATE_FILE)), templateBefore);
    QVERIFY(win.w->isEnabled());
    QVERIFY(win.w->findChildren<Waitfrm *>().isEmpty());
}

// More records in the period than a sheet's rows below its header: told before any file name is
// asked for, and nothing is written.
void TestRecordsfrm::tooManyRecordsForASheet()
{
    // One record more than the 1048575 rows a sheet holds below its header, as the expected
    // message states.
    constexpr qint64 kRecords = 1048576;
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 3, QStringLiteral("ΨΥΓΕΙΟ")));
    fx.addSensor({.serial = kSerial, .number = 1, .recordBytes = 8});
    // A recursive query inserts all records in one statement; i % 1000 minutes keep every time
    // within the day, and i fills the record serial column.
    fx.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, "
                           "Rec_Sensortype, Rec_SensRecSN) "
                           "SELECT ?, 1, datetime('2007-01-05 00:00:00', '+' || (i % 1000) || ' minutes'), 4.5, 0, i FROM n"),
            {kRecords, kSerial});
    Window win(fx.path());
    win.w->setTemplatePath(QStringLiteral(DUROVUZ_TEMPLATE_FILE));
    win.w->Form_Load();

    RecordingPrompts answers;
    ModalDriver driver;
    PeriodDialogAnswers period;
    // A period covering the whole day, so all 1048576 records fall inside it.
    period.ok(driver, 0, {"05", "01", "2007", "00", "00"}, {"06", "01", "2007", "00", "00"});
    win.control<QAction>("Saverecords")->trigger();
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));

    // Only the message is shown: no save dialog came first and no file was written.
    QCOMPARE(promptLines(answers),
             QStringList{"message: " + kSaveTitle +
                         ": Η χρονική περίοδος που επιλέξατε περιέχει 1048576 καταγραφές, ενώ ένα φύλλο εργασίας "
                         "χωράει έως 1048575.\r\nΠαρακαλώ επιλέξτε μικρότερη χρονική περίοδο."});
    QCOMPARE(answers.prompts.first().icon, Prompts::Icon::Exclamation);
    QVERIFY(win.w->isEnabled());
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRecordsfrm)
#include "TestRecordsfrm.moc"
