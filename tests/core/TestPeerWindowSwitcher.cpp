#include "DBConnection.h"
#include "FixtureDb.h"
#include "PeerWindowSwitcher.h"
#include "RecordingPrompts.h"
#include "TerminationSignals.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace {
// A peer window as the records, messages and event log windows are: its close box follows the
// shared close policy.
class PeerProbe : public QWidget
{
public:
    PeerProbe(PeerNavigation &navigation, PeerWindow which) : which(which), m_navigation(navigation) {}
    void closeEvent(QCloseEvent *event) override { HandlePeerClose(this, event, m_navigation); }

    const PeerWindow which;

private:
    PeerNavigation &m_navigation;
};

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// The program's one navigation: one of the four windows shown at a time, and one way to end.
class TestPeerWindowSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneWindowShownAtATime();
    void unavailableWindowsAreNotMade();
    void userClosesAnotherWindow_data();
    void userClosesAnotherWindow();
    void endingOrder();
    void systemEnds_data();
    void systemEnds();

private:
    QList<PeerWindow> made;
    QList<QPointer<PeerProbe>> probes;
    std::unique_ptr<FixtureDb> fx;
    std::unique_ptr<DBConnection> db;
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<PeerWindowSwitcher> nav;
};

void TestPeerWindowSwitcher::init()
{
    made.clear();
    probes.clear();
    fx = std::make_unique<FixtureDb>();
    db = std::make_unique<DBConnection>();
    db->open(fx->path());
    nav = std::make_unique<PeerWindowSwitcher>(*db);
    for (PeerWindow w : {PeerWindow::Records, PeerWindow::Messages, PeerWindow::Events}) {
        nav->registerWindow(w, [this, w](PeerNavigation &n) {
            made << w;
            auto *probe = new PeerProbe(n, w);
            probes << probe;
            return probe;
        });
    }
    mainWindow = std::make_unique<PeerProbe>(*nav, PeerWindow::Status);
    nav->setMainWindow(mainWindow.get());
    mainWindow->show();
}

void TestPeerWindowSwitcher::cleanup()
{
    nav.reset();
    mainWindow.reset();
    db.reset();
    fx.reset();
}

void TestPeerWindowSwitcher::oneWindowShownAtATime()
{
    RecordingPrompts prompts;
    const auto shownOnes = [this] {
        QList<PeerWindow> shown;
        if (mainWindow->isVisible())
            shown << PeerWindow::Status;
        for (const auto &p : std::as_const(probes)) {
            if (p && p->isVisible())
                shown << p->which;
        }
        return shown;
    };

    nav->go(mainWindow.get(), PeerWindow::Records);
    QCOMPARE(shownOnes(), QList<PeerWindow>{PeerWindow::Records});
    QPointer<PeerProbe> records = probes.last();

    // Leaving a window other than the main one closes it by code (no question) and destroys it.
    nav->go(records, PeerWindow::Events);
    QCOMPARE(shownOnes(), QList<PeerWindow>{PeerWindow::Events});
    runDeferredDeletes();
    QVERIFY(records.isNull());

    // Going where one already is does nothing.
    nav->go(probes.last(), PeerWindow::Events);
    QCOMPARE(made, (QList<PeerWindow>{PeerWindow::Records, PeerWindow::Events}));

    // Back to the main window: the same window, shown again, never made anew.
    QPointer<PeerProbe> events = probes.last();
    nav->go(events, PeerWindow::Status);
    QCOMPARE(shownOnes(), QList<PeerWindow>{PeerWindow::Status});
    runDeferredDeletes();
    QVERIFY(events.isNull());
    QCOMPARE(nav->shown(), PeerWindow::Status);

    nav->go(mainWindow.get(), PeerWindow::Messages);
    QCOMPARE(shownOnes(), QList<PeerWindow>{PeerWindow::Messages});
    QCOMPARE(prompts.prompts.size(), 0);
    QVERIFY(!nav->ending());
    QVERIFY(db->isOpen());
}

void TestPeerWindowSwitcher::unavailableWindowsAreNotMade()
{
    PeerWindowSwitcher bare(*db);
    QWidget main;
    bare.setMainWindow(&main);
    main.show();
    QVERIFY(bare.isAvailable(PeerWindow::Status));
    for (PeerWindow w : {PeerWindow::Records, PeerWindow::Messages, PeerWindow::Events}) {
        QVERIFY(!bare.isAvailable(w));
        bare.go(&main, w);
        QVERIFY(main.isVisible());
    }
}

void TestPeerWindowSwitcher::userClosesAnotherWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Yes ends the program") << int(Prompts::Answer::Yes) << true;
    QTest::newRow("No keeps the window") << int(Prompts::Answer::No) << false;
}

// The close box of another peer window asks the same exit question as the main window's.
void TestPeerWindowSwitcher::userClosesAnotherWindow()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    RecordingPrompts prompts;
    prompts.answer(Prompts::Answer(answer));
    QSignalSpy ended(nav.get(), &PeerWindowSwitcher::programEnded);
    nav->go(mainWindow.get(), PeerWindow::Messages);
    PeerProbe *messages = probes.last();

    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(messages, &e);

    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(db->isOpen(), !ends);
    QCOMPARE(messages->isVisible(), !ends);
    QVERIFY(!mainWindow->isVisible());
}

// A waiting command is resolved while the connection is still open; the connection closes before
// the windows and before the end is announced, once only; the event loop is left to main().
void TestPeerWindowSwitcher::endingOrder()
{
    QStringList steps;
    nav->setBeforeEnd([&] { steps << (db->isOpen() ? QStringLiteral("resolve, open") : QStringLiteral("resolve, closed")); });
    connect(nav.get(), &PeerWindowSwitcher::programEnded, this, [&] {
        steps << QStringLiteral("ended, %1, %2")
                     .arg(db->isOpen() ? QStringLiteral("open") : QStringLiteral("closed"),
                          mainWindow->isVisible() ? QStringLiteral("shown") : QStringLiteral("closed"));
    });
    nav->go(mainWindow.get(), PeerWindow::Records);

    nav->endProgram();
    nav->endProgram();

    QCOMPARE(steps, (QStringList{QStringLiteral("resolve, open"), QStringLiteral("ended, closed, closed")}));
    QVERIFY(nav->ending());
    QVERIFY(!probes.last()->isVisible());
    bool ran = false;
    QEventLoop later;
    QTimer::singleShot(0, &later, [&] {
        ran = true;
        later.quit();
    });
    later.exec();
    QVERIFY(ran);
}

void TestPeerWindowSwitcher::systemEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("fromMain");
    QTest::newRow("SIGTERM, main window shown") << "SIGTERM" << true;
    QTest::newRow("SIGINT, records window shown") << "SIGINT" << false;
    QTest::newRow("end of the desktop session") << "session" << true;
    QTest::newRow("end of the session, events window shown") << "session" << false;
}

// The system ends the program: the shown window is closed the system's way, so nothing is asked,
// a waiting command is resolved and the connection closed.
void TestPeerWindowSwitcher::systemEnds()
{
    QFETCH(QString, how);
    QFETCH(bool, fromMain);

    RecordingPrompts prompts;
    TerminationSignals terminations;
    connect(&terminations, &TerminationSignals::received, nav.get(), &PeerWindowSwitcher::closeBySystem);
    bool resolved = false;
    nav->setBeforeEnd([&] { resolved = db->isOpen(); });
    QSignalSpy ended(nav.get(), &PeerWindowSwitcher::programEnded);
    if (!fromMain)
        nav->go(mainWindow.get(), how == QLatin1String("SIGINT") ? PeerWindow::Records : PeerWindow::Events);
    QWidget *shown = nav->shownWindow();

    if (how == QLatin1String("session")) {
        QSessionManager *manager = qApp->findChild<QSessionManager *>();
        QVERIFY(manager);
        emit qGuiApp->commitDataRequest(*manager);
    } else {
        // Delivered by the kernel to this process; the handler only writes to its socket.
        ::raise(how == QLatin1String("SIGTERM") ? SIGTERM : SIGINT);
        QTRY_COMPARE(ended.count(), 1);
    }

    QCOMPARE(ended.count(), 1);
    QVERIFY(resolved);
    QVERIFY(!db->isOpen());
    QVERIFY(!shown->isVisible());
    QCOMPARE(prompts.prompts.size(), 0);
}

QTEST_MAIN(TestPeerWindowSwitcher)
#include "TestPeerWindowSwitcher.moc"
