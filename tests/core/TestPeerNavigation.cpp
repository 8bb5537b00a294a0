/*
 * Tests HandlePeerClose, the close handling shared by the peer windows, and ExitFromMenu. They use
 * a FakePeerNavigation that counts end requests and RecordingPrompts that hands out queued answers
 * and records each question asked. Each closePolicy row states how the close arrives: through
 * navigation code, as a spontaneous user close, as a non-spontaneous system close, or after the
 * program is already ending. It then expects a question or none, accepted or refused, and zero or
 * one new end request.
 */
#include "FakePeerNavigation.h"
#include "PeerNavigation.h"
#include "RecordingPrompts.h"

#include <QCloseEvent>
#include <QtTest>

// The close policy shared by the four peer windows.
class TestPeerNavigation : public QObject
{
    Q_OBJECT

private slots:
    void closePolicy_data();
    void closePolicy();
    void exitMenu();
};

enum class Closing { ByCode, ByUser, BySystem, WhileEnding };
Q_DECLARE_METATYPE(Closing)

void TestPeerNavigation::closePolicy_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("ends");

    QTest::newRow("navigation asks nothing") << Closing::ByCode << true << -1 << true << false;
    QTest::newRow("close box, Yes") << Closing::ByUser << true << int(Prompts::Answer::Yes) << true << true;
    QTest::newRow("close box, No") << Closing::ByUser << true << int(Prompts::Answer::No) << false << false;
    QTest::newRow("close box of a busy window") << Closing::ByUser << false << -1 << false << false;
    QTest::newRow("the system closes it") << Closing::BySystem << true << -1 << true << true;
    QTest::newRow("the program is ending") << Closing::WhileEnding << true << -1 << true << false;
}

void TestPeerNavigation::closePolicy()
{
    QFETCH(Closing, closing);
    QFETCH(bool, enabled);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    QFETCH(bool, ends);

    FakePeerNavigation nav;
    // endProgram runs before endsBefore is taken, so its own request is not counted against the
    // row.
    if (closing == Closing::WhileEnding)
        nav.endProgram();
    const int endsBefore = nav.endRequests;
    RecordingPrompts prompts;
    if (answer >= 0)
        prompts.answer(Prompts::Answer(answer));
    QWidget window;
    window.setEnabled(enabled);

    bool result = false;
    if (closing == Closing::ByCode) {
        // A local widget whose closeEvent applies the policy, so the close that nav.go is expected
        // to send when leaving it is the one measured.
        struct Probe : QWidget {
            PeerNavigation *nav = nullptr;
            bool accepted = false;
            void closeEvent(QCloseEvent *e) override { accepted = HandlePeerClose(this, e, *nav); }
        } probe;
        probe.nav = &nav;
        nav.go(&probe, PeerWindow::Status);
        result = probe.accepted;
    } else {
        QCloseEvent e;
        if (closing == Closing::ByUser)
            QSpontaneKeyEvent::setSpontaneous(&e);
        result = HandlePeerClose(&window, &e, nav);
        // The returned decision must agree with the event's accepted flag.
        QCOMPARE(e.isAccepted(), result);
    }
    QCOMPARE(result, accepted);
    QCOMPARE(nav.endRequests - endsBefore, ends ? 1 : 0);
    // One question is expected when an answer was queued, none otherwise.
    QCOMPARE(int(prompts.prompts.size()), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(prompts.prompts.first().title, QStringLiteral("SORNAVEX Durovuz plus"));
        QCOMPARE(prompts.prompts.first().text,
                 QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή SORNAVEX Durovuz plus ;"));
        QCOMPARE(prompts.prompts.first().icon, Prompts::Icon::None);
        QCOMPARE(prompts.prompts.first().buttons, Prompts::Buttons::YesNo);
    }
}

void TestPeerNavigation::exitMenu()
{
    FakePeerNavigation nav;
    RecordingPrompts prompts;
    QWidget window;
    // Two answers are queued: the first call gets No and requests nothing, the second gets Yes and
    // requests the end once.
    prompts.answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    ExitFromMenu(&window, nav);
    QCOMPARE(nav.endRequests, 0);
    ExitFromMenu(&window, nav);
    QCOMPARE(nav.endRequests, 1);
    // Both queued answers must have been used.
    QCOMPARE(prompts.unanswered, 0);
}

QTEST_MAIN(TestPeerNavigation)
#include "TestPeerNavigation.moc"
