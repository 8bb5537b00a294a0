#include "Controls.h"
#include "DBConnection.h"
#include "FakePeerNavigation.h"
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
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// The records window on real widgets over fixture databases, with scripted prompts and a
// navigation that records where the window asked to go.
class TestRecordsfrm : public QObject
{
    Q_OBJECT

private slots:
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
};

namespace {

const QString kSerial = QStringLiteral("SV-01");
const QString kFirstLine = QStringLiteral("[3] ΨΥΓΕΙΟ | [1] ΘΑΛΑΜΟΣ");

// Line 0: a cold room with limits 8 and 2 and records 1..5; line 1: a door; line 2: a point whose
// counters say it has records but none are left; line 3: a long history.
void fillStandard(FixtureDb &fx)
{
    fx.addSystem(RecordsKit::system(kSerial, 3, QStringLiteral("ΨΥΓΕΙΟ")));
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 1, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .minLimit = 2, .maxLimit = 8,
                              .minUsed = true, .maxUsed = true},
                         {}, {8.1, 8.0, 1.9, 2.0, 5.0});
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 2, .name = QStringLiteral("ΠΟΡΤΑ"), .type = 2, .maxUsed = true},
                         {}, {1.0, 0.0});
    fx.addSensor({.serial = kSerial, .number = 3, .type = 1, .maxLimit = 70, .maxUsed = true, .recordBytes = 8});
    fx.exec(QStringLiteral("BEGIN"));
    QList<double> many;
    for (int i = 0; i < 300; ++i)
        many << 4.0 + (i % 10) * 0.1;
    RecordsKit::addPoint(fx, {.serial = kSerial, .number = 4, .minLimit = 2, .maxLimit = 8, .minUsed = true, .maxUsed = true},
                         {}, many);
    fx.exec(QStringLiteral("COMMIT"));
}

struct Window {
    explicit Window(const QString &path)
    {
        db.open(path);
        w = std::make_unique<Recordsfrm>(db, nav);
        w->recordsModel().setLocale(QLocale::c());
    }
    template <typename T>
    T *control(const char *name) const
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    QComboBox *select() const { return control<QComboBox>("SensorSelect"); }
    QTableView *grid() const { return control<QTableView>("MSFlexGrid1"); }
    QString label(const char *name) const { return control<QLabel>(name)->text(); }
    void choose(int line) const
    {
        select()->setCurrentIndex(line);
        emit select()->activated(line);
    }
    int rows() const { return grid()->model()->rowCount(); }
    QString cell(int row, int column) const { return grid()->model()->index(row - 1, column).data().toString(); }
    QColor colour(int row) const
    {
        return grid()->model()->index(row - 1, 1).data(Qt::ForegroundRole).value<QColor>();
    }
    QPoint rowCentre(int row) const { return grid()->visualRect(grid()->model()->index(row - 1, 0)).center(); }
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
    RecordingPrompts prompts;
    win.w->Form_Load();

    QVERIFY(win.w->isVisible());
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
    QCOMPARE(readings, (QStringList{"5.0°C", "2.0°C", "1.9°C", "8.0°C", "8.1°C"}));
    QCOMPARE(dates.first(), QStringLiteral("05/01/2007 - 14:05"));
    QCOMPARE(dates.last(), QStringLiteral("05/01/2007 - 14:01"));
    QCOMPARE(win.colour(5), QColor(0xC0, 0x00, 0x00));
    QCOMPARE(win.colour(3), QColor(0x00, 0x00, 0xFF));
    for (int r : {1, 2, 4})
        QVERIFY(!win.colour(r).isValid());
    QCOMPARE(win.currentRow(), 5);
    QCOMPARE(win.grid()->currentIndex().column(), 0);
    QCOMPARE(win.grid()->rowAt(0), 0);
    QCOMPARE(win.label("RecsMaxbound"), QStringLiteral("8.0°C"));
    QCOMPARE(win.label("RecsMinbound"), QStringLiteral("2.0°C"));
    QCOMPARE(win.w->graphSelection().maxLimitText, QStringLiteral("8.0"));
    QCOMPARE(win.w->graphSelection().minLimitText, QStringLiteral("2.0"));
    // No graph window in this build: nothing to draw with.
    QVERIFY(!win.control<QPushButton>("GraphBut")->isEnabled());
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
    win.w->setGraphOpener([](QWidget *, const GraphSelection &) {});
    win.w->Form_Load();
    const RecordPoints &points = win.w->recordsModel().recordPoints();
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
    QCOMPARE(win.control<QPushButton>("GraphBut")->isEnabled(), !readings.isEmpty());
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
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("shiftClick"); // 0: none
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowSel");

    QTest::newRow("after the fill: the oldest record") << 0 << 0 << false << 5 << 5;
    QTest::newRow("one row") << 3 << 0 << false << 3 << 3;
    QTest::newRow("downwards") << 2 << 4 << false << 4 << 2;
    QTest::newRow("upwards") << 4 << 2 << false << 2 << 4;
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
    QCOMPARE(parent, win.w.get());
    QCOMPARE(s.points, &win.w->recordsModel().recordPoints());
    QCOMPARE(s.row, row);
    QCOMPARE(s.rowSel, rowSel);
    QCOMPARE(s.maxLimitText, QStringLiteral("8.0"));
    QCOMPARE(s.minLimitText, QStringLiteral("2.0"));
    QCOMPARE(s.sensorText, kFirstLine);
    // Both columns of every row between the two ends are selected, and nothing else.
    const int first = qMin(row, rowSel), last = qMax(row, rowSel);
    QCOMPARE(int(win.grid()->selectionModel()->selectedIndexes().size()), 2 * (last - first + 1));
    for (int r = first; r <= last; ++r)
        QVERIFY(win.grid()->selectionModel()->isRowSelected(r - 1, {}));
}

void TestRecordsfrm::graphRowChosenByTheGraph()
{
    FixtureDb fx;
    fillStandard(fx);
    Window win(fx.path());
    win.w->setGraphOpener([](QWidget *, const GraphSelection &s) { s.selectRow(120); });
    win.w->Form_Load();
    win.choose(3);
    userDoubleClick(win.grid()->viewport(), win.rowCentre(1));
    QTest::mouseClick(win.control<QPushButton>("GraphBut"), Qt::LeftButton);

    // TopRow, Row and RowSel on the row, Col 0 and ColSel 1.
    QCOMPARE(win.currentRow(), 120);
    QCOMPARE(win.grid()->currentIndex().column(), 0);
    QCOMPARE(win.grid()->rowAt(0), 119);
    QCOMPARE(win.w->graphSelection().row, 120);
    QCOMPARE(win.w->graphSelection().rowSel, 120);
    QCOMPARE(int(win.grid()->selectionModel()->selectedIndexes().size()), 2);
}

void TestRecordsfrm::navigation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<PeerWindow>>("visits");

    QTest::newRow("Τρέχουσα κατάσταση") << "Command1" << QList<PeerWindow>{PeerWindow::Status};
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
    QTest::mouseClick(win.control<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);

    QCOMPARE(win.nav.visits, visits);
    QVERIFY(prompts.prompts.isEmpty());
    QCOMPARE(win.nav.endRequests, 0);
    const bool left = !visits.isEmpty();
    QCOMPARE(win.w->isVisible(), !left);
    // PointCursor goes with the window.
    QCOMPARE(win.w->recordsModel().pointCount(), left ? 0 : 4);
    QVERIFY(win.db.isOpen());
}

void TestRecordsfrm::buttonsFollowTheWindowsOfThisBuild()
{
    FixtureDb fx;
    fillStandard(fx);
    DBConnection db;
    db.open(fx.path());
    FakePeerNavigation nav;
    nav.available = {PeerWindow::Status, PeerWindow::Records};
    Recordsfrm w(db, nav);
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled());
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("Command2"))->isEnabled());
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("Command3"))->isEnabled());
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("Command6"))->isEnabled());
}

enum class Exit { CloseBox, BySystem, Menu };
Q_DECLARE_METATYPE(Exit)

void TestRecordsfrm::closing_data()
{
    QTest::addColumn<Exit>("how");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("ends");

    QTest::newRow("close box, Yes") << Exit::CloseBox << int(Prompts::Answer::Yes) << true;
    QTest::newRow("close box, No") << Exit::CloseBox << int(Prompts::Answer::No) << false;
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
    if (answer >= 0)
        prompts.answer(Prompts::Answer(answer));
    win.w->Form_Load();

    switch (how) {
    case Exit::CloseBox: {
        QCloseEvent e; // the title-bar button arrives as a spontaneous close event
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(win.w.get(), &e);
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

    QCOMPARE(win.nav.endRequests, ends ? 1 : 0);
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
        QCOMPARE(win.rows(), 2);
    }
}

void TestRecordsfrm::noPointWithRecords()
{
    FixtureDb fx;
    fx.addSystem(RecordsKit::system(kSerial, 3));
    fx.addSensor({.serial = kSerial, .number = 1}); // empty record memory
    fx.addRecord(kSerial, 1, RecordsKit::recordTime(1), 4.0, 0, 1);
    Window win(fx.path());
    win.w->setGraphOpener([](QWidget *, const GraphSelection &) {});
    RecordingPrompts prompts;
    win.w->Form_Load();

    QCOMPARE(win.select()->count(), 0);
    QVERIFY(!win.select()->isEnabled());
    QVERIFY(!win.control<QAction>("Saverecords")->isEnabled());
    QVERIFY(!win.control<QAction>("Printrecords")->isEnabled());
    QVERIFY(!win.control<QPushButton>("GraphBut")->isEnabled());
    QCOMPARE(win.rows(), 0);
    QCOMPARE(win.label("RecsMaxbound"), QString());
    QVERIFY(prompts.prompts.isEmpty());
    QVERIFY(win.w->isEnabled());
}

void TestRecordsfrm::databaseFailures_data()
{
    QTest::addColumn<bool>("whileListing");
    QTest::addColumn<QString>("text");

    QTest::newRow("the point list") << true
                                    << "Δεν ήταν δυνατή η ανάγνωση της λίστας των σημείων με καταγραφές από τη βάση δεδομένων.";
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
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &) {
        waitGoneWhenAsked = win.w->isEnabled() && win.w->findChildren<Waitfrm *>().isEmpty();
    };
    const QString table = whileListing ? QStringLiteral("Sensors_Info") : QStringLiteral("Records");
    if (whileListing)
        fx.exec(QStringLiteral("ALTER TABLE Sensors_Info RENAME TO Hidden"));
    win.w->Form_Load();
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
    QCOMPARE(win.select()->isEnabled(), !whileListing);

    // Once the database reads again, the window carries on.
    fx.exec(QStringLiteral("ALTER TABLE Hidden RENAME TO ") + table);
    if (!whileListing) {
        win.choose(0);
        QCOMPARE(win.rows(), 5);
    }
    QCOMPARE(prompts.prompts.size(), 1);
}

QTEST_MAIN(TestRecordsfrm)
#include "TestRecordsfrm.moc"
