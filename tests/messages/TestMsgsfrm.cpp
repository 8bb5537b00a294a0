#include "Controls.h"
#include "DBConnection.h"
#include "FakePeerNavigation.h"
#include "FixtureDb.h"
#include "Msgsfrm.h"
#include "RecordingPrompts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
const QString S1 = QStringLiteral("S1");
const QString kExitQuestion = QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή SORNAVEX Durovuz plus ;");

struct MessagesWindow {
    explicit MessagesWindow(const QString &path, bool load = true)
    {
        db.open(path);
        window = std::make_unique<Msgsfrm>(db, nav);
        if (load)
            window->Form_Load();
    }
    Msgsfrm &w() { return *window; }
    QString shown() const { return Control<QPlainTextEdit>(window, "Text1")->toPlainText(); }

    DBConnection db;
    FakePeerNavigation nav;
    std::unique_ptr<Msgsfrm> window;
};

// A system with a new sensor message, an archived power message and a fault.
void fill(FixtureDb &fx)
{
    fx.addSystem({.serial = S1, .location = 1, .name = QStringLiteral("ΨΥΓΕΙΟ")});
    fx.addSensor({.serial = S1, .number = 1, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .type = 0});
    fx.addSensorMessage({.serial = S1, .eventType = 1, .value = 9, .recipients = 1, .beforeCounter = 10});
    fx.addPowerMessage({.serial = S1, .condition = 1, .recipients = 0, .beforeCounter = 20});
    fx.addFault(S1, 0, QStringLiteral("3"));
}

QString lf(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

class TestMsgsfrm : public QObject
{
    Q_OBJECT

private slots:
    void controls();
    void opensOnTheNewMessages();
    void switchingViews();
    void emptyViewsAreCentred_data();
    void emptyViewsAreCentred();
    void printItem();
    void navigation_data();
    void navigation();
    void closing_data();
    void closing();
    void failedView();
};

void TestMsgsfrm::controls()
{
    FixtureDb fx;
    MessagesWindow m(fx.path(), false);
    Msgsfrm &w = m.w();

    QCOMPARE(w.windowTitle(), QStringLiteral("SORNAVEX Durovuz plus / Μηνύματα"));
    QCOMPARE(Control<QLabel>(w, "Label1")->text(), QStringLiteral("NEA MHNYMATA")); // Latin letters until a view is shown
    QCOMPARE(Control<QPushButton>(w, "Command4")->text(), QStringLiteral("Νέα μηνύματα"));
    QCOMPARE(Control<QPushButton>(w, "Command5")->text(), QStringLiteral("Αρχείο μηνυμάτων"));
    QCOMPARE(Control<QPushButton>(w, "Command1")->text(), QStringLiteral("Τρέχουσα κατάσταση"));
    QCOMPARE(Control<QPushButton>(w, "Command2")->text(), QStringLiteral("Αρχείο καταγραφών"));
    QCOMPARE(Control<QPushButton>(w, "Command3")->text(), QStringLiteral("Mηνύματα"));
    QCOMPARE(Control<QPushButton>(w, "Command3")->text().at(0), QChar(u'M')); // Latin capital M
    QCOMPARE(Control<QPushButton>(w, "Command6")->text(), QStringLiteral("Αρχείο συμβάντων"));
    QVERIFY(Control<QPushButton>(w, "Command1")->isEnabled());
    QVERIFY(Control<QPushButton>(w, "Command2")->isEnabled());
    QVERIFY(!Control<QPushButton>(w, "Command3")->isEnabled());
    QVERIFY(Control<QPushButton>(w, "Command6")->isEnabled());
    QCOMPARE(Control<QMenu>(w, "Diahirisi")->title(), QStringLiteral("Διαχείριση"));
    const QList<QAction *> items = Control<QMenu>(w, "Diahirisi")->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0], Control<QAction>(w, "Printmsgs"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2], Control<QAction>(w, "Terminateprg"));
    QCOMPARE(Control<QAction>(w, "Printmsgs")->text(), QStringLiteral("Εκτύπωση μηνυμάτων"));
    QCOMPARE(Control<QAction>(w, "Terminateprg")->text(), QStringLiteral("Έξοδος"));
    QVERIFY(Control<QPlainTextEdit>(w, "Text1")->isReadOnly());
}

void TestMsgsfrm::opensOnTheNewMessages()
{
    FixtureDb fx;
    fill(fx);
    RecordingPrompts prompts;
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();

    QVERIFY(w.isVisible());
    QCOMPARE(Control<QLabel>(w, "Label1")->text(), QStringLiteral("ΝΕΑ ΜΗΝΥΜΑΤΑ"));
    QVERIFY(!Control<QPushButton>(w, "Command4")->isEnabled());
    QVERIFY(Control<QPushButton>(w, "Command5")->isEnabled());
    QCOMPARE(w.view().kind, MessageKind::New);
    QVERIFY(w.view().text.startsWith(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] ΨΥΓΕΙΟ (S1)\r\n\r\nΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [1] ΘΑΛΑΜΟΣ:\r\n")));
    QVERIFY(w.view().text.contains(QStringLiteral("ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ\r\n")));
    QCOMPARE(w.view(), BuildMessagesView(m.db, MessageKind::New));
    // The text box shows each CR LF as one line break.
    QCOMPARE(m.shown(), lf(w.view().text));
    QVERIFY(!w.centred());
    QCOMPARE(prompts.prompts.size(), 0);
}

// Each button builds its view afresh; showing a view again shows the same messages.
void TestMsgsfrm::switchingViews()
{
    FixtureDb fx;
    fill(fx);
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();
    const QString fresh = m.shown();

    QTest::mouseClick(Control<QPushButton>(w, "Command5"), Qt::LeftButton);
    QCOMPARE(Control<QLabel>(w, "Label1")->text(), QStringLiteral("ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ"));
    QVERIFY(Control<QPushButton>(w, "Command4")->isEnabled());
    QVERIFY(!Control<QPushButton>(w, "Command5")->isEnabled());
    QCOMPARE(w.view().kind, MessageKind::Archived);
    QVERIFY(m.shown().contains(QStringLiteral("ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ")));
    QVERIFY(!m.shown().contains(QStringLiteral("ΜΠΑΤΑΡΙΑ"))); // faults belong to the new view only

    QTest::mouseClick(Control<QPushButton>(w, "Command4"), Qt::LeftButton);
    QCOMPARE(Control<QLabel>(w, "Label1")->text(), QStringLiteral("ΝΕΑ ΜΗΝΥΜΑΤΑ"));
    QCOMPARE(m.shown(), fresh);

    // A message the Server adds meanwhile shows at the next click, not by itself.
    fx.addPowerMessage({.serial = S1, .number = 2, .condition = 0, .recipients = 1, .beforeCounter = 5});
    QCOMPARE(m.shown(), fresh);
    QTest::mouseClick(Control<QPushButton>(w, "Command5"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(w, "Command4"), Qt::LeftButton);
    QVERIFY(m.shown().contains(QStringLiteral("Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ")));
}

void TestMsgsfrm::emptyViewsAreCentred_data()
{
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("text");
    QTest::newRow("new") << false << "ΔΕΝ ΥΠΑΡΧΟΥΝ ΝΕΑ ΜΗΝΥΜΑΤΑ";
    QTest::newRow("archive") << true << "ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ";
}

void TestMsgsfrm::emptyViewsAreCentred()
{
    QFETCH(bool, archive);
    QFETCH(QString, text);
    FixtureDb fx;
    fx.addSystem({.serial = S1, .location = 1});
    fx.addSensor({.serial = S1, .number = 1});
    // Messages of the other kind only: the view shown is empty, the other is not.
    fx.addSensorMessage({.serial = S1, .eventType = 1, .recipients = archive ? 1 : 0});
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();
    if (archive)
        w.Command5_Click();
    QCOMPARE(m.shown(), text);
    QVERIFY(w.centred());
    if (archive)
        w.Command4_Click();
    else
        w.Command5_Click();
    QVERIFY(!w.centred());
    QVERIFY(m.shown().startsWith(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΣΥΣΤΗΜΑ [1] (S1)\n")));
}

void TestMsgsfrm::printItem()
{
    FixtureDb fx;
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();
    QVERIFY(!Control<QAction>(w, "Printmsgs")->isEnabled()); // no printed messages in this build yet
    MessageKind printed = MessageKind::New;
    int calls = 0;
    w.setPrintHandler([&](Msgsfrm &window) {
        ++calls;
        printed = window.view().kind;
    });
    QVERIFY(Control<QAction>(w, "Printmsgs")->isEnabled());
    w.Command5_Click();
    Control<QAction>(w, "Printmsgs")->trigger();
    QCOMPARE(calls, 1);
    QCOMPARE(printed, MessageKind::Archived);
}

void TestMsgsfrm::navigation_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("destination");
    QTest::newRow("current status") << 1 << int(PeerWindow::Status);
    QTest::newRow("records") << 2 << int(PeerWindow::Records);
    QTest::newRow("event log") << 6 << int(PeerWindow::Events);
}

void TestMsgsfrm::navigation()
{
    QFETCH(int, button);
    QFETCH(int, destination);
    FixtureDb fx;
    RecordingPrompts prompts;
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();

    QTest::mouseClick(Control<QPushButton>(w, "Command3"), Qt::LeftButton);
    QVERIFY(m.nav.visits.isEmpty());
    QVERIFY(w.isVisible());

    QPushButton *b = button == 1 ? Control<QPushButton>(w, "Command1") : button == 2 ? Control<QPushButton>(w, "Command2") : Control<QPushButton>(w, "Command6");
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(m.nav.visits, QList<PeerWindow>({PeerWindow(destination)}));
    QVERIFY(!w.isVisible());
    QCOMPARE(prompts.prompts.size(), 0);
    QCOMPARE(m.nav.endRequests, 0);
}

void TestMsgsfrm::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("ends");
    QTest::newRow("close box, No") << "box" << int(Prompts::Answer::No) << true << 0;
    QTest::newRow("close box, Yes") << "box" << int(Prompts::Answer::Yes) << false << 1;
    QTest::newRow("Έξοδος, No") << "menu" << int(Prompts::Answer::No) << true << 0;
    QTest::newRow("Έξοδος, Yes") << "menu" << int(Prompts::Answer::Yes) << true << 1;
    QTest::newRow("closed by the system") << "system" << -1 << false << 1;
}

void TestMsgsfrm::closing()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, stays);
    QFETCH(int, ends);
    FixtureDb fx;
    RecordingPrompts prompts;
    if (answer >= 0)
        prompts.answer(Prompts::Answer(answer));
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();

    if (how == QLatin1String("box")) {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(&w, &event); // as the title-bar button delivers it
        if (event.isAccepted())
            w.hide();
    } else if (how == QLatin1String("menu")) {
        Control<QAction>(w, "Terminateprg")->trigger();
    } else {
        w.close();
    }
    QCOMPARE(w.isVisible(), stays);
    QCOMPARE(m.nav.endRequests, ends);
    QCOMPARE(prompts.prompts.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(prompts.prompts[0].title, QStringLiteral("SORNAVEX Durovuz plus"));
        QCOMPARE(prompts.prompts[0].text, kExitQuestion);
        QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::YesNo);
    }
}

// A view that cannot be read: a Greek message, no half-built text, both views at hand; the next
// click after the database is back shows the view.
void TestMsgsfrm::failedView()
{
    FixtureDb fx;
    fill(fx);
    RecordingPrompts prompts;
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();
    const QString fresh = m.shown();

    fx.exec(QStringLiteral("ALTER TABLE Powermonitoring_Events RENAME TO Away"));
    w.Command5_Click();
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("Μηνύματα"));
    QCOMPARE(prompts.prompts[0].text,
             QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των μηνυμάτων από τη βάση δεδομένων.\r\n"
                            "Πατήστε ξανά το κουμπί της προβολής για νέα προσπάθεια."));
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Critical);
    QCOMPARE(m.shown(), QString());
    QCOMPARE(Control<QLabel>(w, "Label1")->text(), QStringLiteral("ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ"));
    QVERIFY(Control<QPushButton>(w, "Command4")->isEnabled());
    QVERIFY(Control<QPushButton>(w, "Command5")->isEnabled());
    QVERIFY(w.isEnabled());

    fx.exec(QStringLiteral("ALTER TABLE Away RENAME TO Powermonitoring_Events"));
    w.Command4_Click();
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(m.shown(), fresh);
}

QTEST_MAIN(TestMsgsfrm)
#include "TestMsgsfrm.moc"
