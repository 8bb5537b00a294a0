/*
 * Drives TerminalRequest::send against a fixture database while a scripted ServerPlay plays the
 * Server's side. ServerPlay sees the written request row, answers with a reply code at a chosen
 * poll or never, and runs an onPoll hook on every poll; each poll is also one delay of the manual
 * clock. Each test checks the outcome, the messages recorded by RecordingPrompts, the done
 * callback, and whether the request row is gone or remembered by LeftRequests. It also checks that
 * the host window comes back enabled with no waiting form. Database faults come from a renamed
 * table, a delete-aborting trigger, a closed connection, locks held by the fixture's own
 * connection, or a ThrowingEngine.
 */
#include "CommandsTestKit.h"
#include "Controls.h"
#include "DBConnection.h"
#include "FixtureDb.h"
#include "LeftRequests.h"
#include "ManualClock.h"
#include "RecordingPrompts.h"
#include "SqlCipherEngine.h"
#include "TerminalRequest.h"
#include "ThrowingEngine.h"
#include "Waitfrm.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using Icon = Prompts::Icon;
using Outcome = TerminalRequest::Outcome;

namespace {
// Title of every message when the command type is not 1; kNotification titles type 1 (see
// replies).
const QString kSwitch = QStringLiteral("Αλλαγή κατάστασης διακόπτη");
const QString kNotification = QStringLiteral("Αλλαγή κατάστασης τηλεφωνικης ειδοποίησης");
// Shown when the request row cannot even be written, as when the table is renamed before send.
const QString kDbFailure = QStringLiteral("Η εντολή δεν εκτελέστηκε: δεν είναι δυνατή η πρόσβαση στη βάση δεδομένων.");
// Shown after a time-out whose row was deleted.
const QString kTimedOut = QStringLiteral("Η εκτέλεση της εντολής είναι αδύνατη.\r\n"
                                         "Βεβαιωθείτε ότι η εφαρμογή SORNAVEX Server βρίσκεται σε λειτουργία και είναι συνδεδεμένη");
// Shown when the command did not complete and its row could not be deleted, whether after a
// time-out, a failed poll or a closed connection.
const QString kMayStillRun = QStringLiteral(
    "ΠΡΟΣΟΧΗ: Η εντολή δεν ολοκληρώθηκε, αλλά η αίτησή της δεν μπόρεσε να διαγραφεί από τη βάση δεδομένων.\r\n"
    "Η εντολή μπορεί ακόμη να εκτελεστεί από την εφαρμογή SORNAVEX Server.\r\n"
    "Η αίτηση θα διαγραφεί μόλις το επιτρέψει η βάση δεδομένων.");
// Shown for a fault that is not a database error (faultThatIsNoDbError).
const QString kUnexpected = QStringLiteral("Η εντολή δεν εκτελέστηκε: σφάλμα κατά την ανάγνωση της βάσης δεδομένων.");
// Polls of a command that waited its whole minute, and retries of a deletion that never went through.
constexpr int kWaitPolls = 122;
// Integer division: a retry window that is not a whole number of poll periods is rounded down.
constexpr int kDeleteRetries = int(TerminalRequest::kDeleteRetrySeconds * 1000 / TerminalRequest::kPollMs);

// How another program holds the database while the command ends.
enum class Lock { None, Immediate, Exclusive };
} // namespace
// Registers Lock so it can be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(Lock)

class TestTerminalRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void replies_data();
    void replies();
    void timeOutCountsMonotonicTime_data();
    void timeOutCountsMonotonicTime();
    void waitShowsWaitfrmWithHostDisabled();
    void databaseFailures_data();
    void databaseFailures();
    void refreshTimerRunsDuringTheWait();
    void lockHeldAcrossTheDeletion_data();
    void lockHeldAcrossTheDeletion();
    void abandonedWhileWaiting_data();
    void abandonedWhileWaiting();
    void faultThatIsNoDbError();

private:
    // Asserts what every finished send leaves: window enabled, no visible waiting form, and the
    // given number of status refreshes (none after an abandoned command).
    void checkHostBack(int refreshes = 1);
    void reopen(bool walJournal);
    void takeLock(Lock lock);

    // Kept for the whole run as the settings home set in initTestCase; remembered rows are read
    // back per fixture path.
    QTemporaryDir m_config;

    // The fixture's own connection writes rows as the Server would, holds locks and counts rows
    // independently of m_db.
    std::unique_ptr<FixtureDb> m_fx;
    // The connection under test, opened on the fixture's file; tests close it, reopen it or give
    // it another engine.
    std::unique_ptr<DBConnection> m_db;
    std::unique_ptr<FakeHost> m_host;
    // delays counts polls, and monotonicMs moves 500 ms per delay while the wall clock can be
    // shifted freely.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<RecordingPrompts> m_prompts;
};

// Rows left behind are remembered in the settings: this test keeps its own.
void TestTerminalRequest::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Set before any test runs, so no remembered row reaches the real user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestTerminalRequest::init()
{
    // Runs before every data row, so each row gets a fresh database holding one system, serial
    // SN-1, which every send targets.
    m_fx = std::make_unique<FixtureDb>();
    m_fx->addSystem({.serial = QStringLiteral("SN-1")});
    m_db = std::make_unique<DBConnection>();
    m_db->open(m_fx->path());
    m_host = std::make_unique<FakeHost>();
    m_clock = std::make_unique<ManualClock>();
    m_prompts = std::make_unique<RecordingPrompts>();
}

void TestTerminalRequest::cleanup()
{
    // Released in reverse order of creation; the connection goes before the fixture whose file it
    // has open.
    m_prompts.reset();
    m_clock.reset();
    m_host.reset();
    m_db.reset();
    m_fx.reset();
}

void TestTerminalRequest::checkHostBack(int refreshes)
{
    QVERIFY(m_host->window.isEnabled());
    QCOMPARE(m_host->visibleWaitForms(), 0);
    QCOMPARE(m_host->refreshes, refreshes);
}

void TestTerminalRequest::replies_data()
{
    // type is the command type passed to send, reply the code the scripted Server writes back, and
    // done whether the completion callback must run once.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("text"); // empty: no message
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<bool>("done");
    const QString unavailable = QStringLiteral("Η συγκεκριμένη λειτουργία δέν είναι διαθέσιμη στο σύστημα");
    // Reply 1 is success for types 1 and 2: no message, and the callback runs once.
    QTest::newRow("switch, done") << 2 << 1 << QString() << Icon::None << true;
    QTest::newRow("switch, wrong code") << 2 << 2 << "ΛΑΘΟΣ ΚΩΔΙΚΟΣ" << Icon::Critical << false;
    QTest::newRow("switch, offline") << 2 << 3 << "ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ" << Icon::Critical << false;
    QTest::newRow("switch, programming") << 2 << 4 << "ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ" << Icon::Exclamation << false;
    // Reply 7 is Critical for the switch but Exclamation for the notification, which also maps
    // reply 0 to the same text.
    QTest::newRow("switch, unsupported") << 2 << 7 << unavailable << Icon::Critical << false;
    QTest::newRow("notification, done") << 1 << 1 << QString() << Icon::None << true;
    QTest::newRow("notification, wrong code") << 1 << 2 << "ΛΑΘΟΣ ΚΩΔΙΚΟΣ" << Icon::Critical << false;
    QTest::newRow("notification, offline") << 1 << 3 << "ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ" << Icon::Critical << false;
    QTest::newRow("notification, programming") << 1 << 4 << "ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ" << Icon::Exclamation << false;
    QTest::newRow("notification, unsupported 7") << 1 << 7 << unavailable << Icon::Exclamation << false;
    QTest::newRow("notification, unsupported 0") << 1 << 0 << unavailable << Icon::Exclamation << false;
    // Types 3 to 5 show nothing and never call back, whatever the reply.
    QTest::newRow("system name, any reply") << 3 << 2 << QString() << Icon::None << false;
    QTest::newRow("point name, any reply") << 4 << 3 << QString() << Icon::None << false;
    QTest::newRow("network name, any reply") << 5 << 9 << QString() << Icon::None << false;
}

void TestTerminalRequest::replies()
{
    QFETCH(int, type);
    QFETCH(int, reply);
    QFETCH(QString, text);
    QFETCH(Icon, icon);
    QFETCH(bool, done);

    // The Server answers at the third poll, so exactly three delays are expected.
    ServerPlay server(*m_fx, *m_clock, reply, 3);
    // Type 1 is titled kNotification, every other type kSwitch.
    const QString title = type == 1 ? kNotification : kSwitch;
    int doneCalls = 0;
    const auto result = TerminalRequest(*m_db, *m_host).send(QStringLiteral("SN-1"), type, QStringLiteral("1234;1"),
                                                             title, [&] { ++doneCalls; });

    QCOMPARE(result.outcome, Outcome::Completed);
    QCOMPARE(result.reply, reply);
    // Exactly one request was written and seen, carrying the serial, type and attribute string
    // unchanged.
    QCOMPARE(server.seen.size(), 1);
    QCOMPARE(server.seen[0].serial, QStringLiteral("SN-1"));
    QCOMPARE(server.seen[0].type, type);
    QCOMPARE(server.seen[0].attributes, QStringLiteral("1234;1"));
    QCOMPARE(m_clock->delays, 3);
    QCOMPARE(doneCalls, done ? 1 : 0);
    if (text.isEmpty()) {
        QCOMPARE(m_prompts->prompts.size(), 0);
    } else {
        QCOMPARE(m_prompts->prompts.size(), 1);
        QCOMPARE(m_prompts->prompts[0].title, title);
        QCOMPARE(m_prompts->prompts[0].text, text);
        QCOMPARE(m_prompts->prompts[0].icon, icon);
        QCOMPARE(m_prompts->prompts[0].buttons, Prompts::Buttons::Ok);
    }
    // A completed request leaves no row behind.
    QCOMPARE(RequestRowCount(*m_fx), 0);
    checkHostBack();
}

void TestTerminalRequest::timeOutCountsMonotonicTime_data()
{
    QTest::addColumn<qint64>("wallShiftSeconds"); // a change of the computer's clock during the wait
    QTest::addColumn<int>("answerAt");             // poll at which the Server answers (0: never)
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<int>("polls");
    // Without an answer the wait ends after 122 polls whatever the wall clock does, a jump back or
    // forward included.
    QTest::newRow("silent Server") << qint64(0) << 0 << true << 122;
    QTest::newRow("clock set back an hour") << qint64(-3600) << 0 << true << 122;
    QTest::newRow("clock set forward a day") << qint64(86400) << 0 << true << 122;
    // 60.5 s are 60 whole seconds: still in time.
    QTest::newRow("answer at 60.5 s") << qint64(0) << 121 << false << 121;
    QTest::newRow("answer at 61 s comes too late") << qint64(0) << 122 << true << 122;
    // A day's wall-clock jump at poll 2 does not end the wait early: the answer at poll 60, 30 s
    // of monotonic time, still completes.
    QTest::newRow("clock forward, answer at 30 s") << qint64(86400) << 60 << false << 60;
}

void TestTerminalRequest::timeOutCountsMonotonicTime()
{
    QFETCH(qint64, wallShiftSeconds);
    QFETCH(int, answerAt);
    QFETCH(bool, timedOut);
    QFETCH(int, polls);

    ServerPlay server(*m_fx, *m_clock, 1, answerAt);
    // Shifts only the wall clock, at the second poll, once the request is under way.
    server.onPoll = [&] {
        if (server.polls == 2)
            m_clock->setNow(m_clock->now().addSecs(wallShiftSeconds));
    };
    const std::int64_t start = m_clock->monotonicMs();
    int doneCalls = 0;
    const auto result = TerminalRequest(*m_db, *m_host).send(QStringLiteral("SN-1"), 2, QStringLiteral("1234;0"), kSwitch,
                                                             [&] { ++doneCalls; });

    QCOMPARE(m_clock->delays, polls);
    // Every delay advances monotonic time by 500 ms, so elapsed time follows from the poll count,
    // e.g. 122 polls give 61000 ms.
    QCOMPARE(m_clock->monotonicMs() - start, std::int64_t(polls) * 500);
    QCOMPARE(result.outcome, timedOut ? Outcome::TimedOut : Outcome::Completed);
    QCOMPARE(doneCalls, timedOut ? 0 : 1);
    if (timedOut) {
        QCOMPARE(m_prompts->prompts.size(), 1);
        QCOMPARE(m_prompts->prompts[0].title, kSwitch);
        QCOMPARE(m_prompts->prompts[0].text, kTimedOut);
        QCOMPARE(m_prompts->prompts[0].icon, Icon::Critical);
    } else {
        QCOMPARE(m_prompts->prompts.size(), 0);
    }
    QCOMPARE(RequestRowCount(*m_fx), 0);
    checkHostBack();
}

void TestTerminalRequest::waitShowsWaitfrmWithHostDisabled()
{
    // The Server answers at once; the window still waits one poll period.
    ServerPlay server(*m_fx, *m_clock, 2, 1);
    // Captured inside a poll, that is while send is still waiting.
    bool hostEnabled = true;
    int waitForms = 0;
    QString waitText;
    server.onPoll = [&] {
        hostEnabled = m_host->window.isEnabled();
        waitForms = m_host->visibleWaitForms();
        // The waiting form is looked up among the host window's children; its Label1 carries the
        // wait text.
        const auto forms = m_host->window.findChildren<Waitfrm *>();
        if (!forms.isEmpty())
            waitText = Control<QLabel>(forms.first(), "Label1")->text();
    };
    // The outcome is told while the waiting window is still up and the row already gone.
    int rowsAtMessage = -1;
    int waitFormsAtMessage = -1;
    // Runs at the moment a message is shown, before send returns.
    m_prompts->onPrompt = [&](const RecordingPrompts::Prompt &) {
        rowsAtMessage = RequestRowCount(*m_fx);
        waitFormsAtMessage = m_host->visibleWaitForms();
    };

    // Reply 2 for a switch is a refusal, so exactly one message is shown.
    TerminalRequest(*m_db, *m_host).send(QStringLiteral("SN-1"), 2, QStringLiteral("1234;1"), kSwitch);

    QCOMPARE(m_clock->delays, 1);
    QVERIFY(!hostEnabled);
    QCOMPARE(waitForms, 1);
    QCOMPARE(waitText, QStringLiteral("Παρακαλώ περιμένετε"));
    QCOMPARE(rowsAtMessage, 0);
    QCOMPARE(waitFormsAtMessage, 1);
    checkHostBack();
}

void TestTerminalRequest::databaseFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("polls"); // -1: the wait's one poll, then every retry of the deletion
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("doneCalls");
    QTest::addColumn<bool>("rowLeft");
    // The renamed table makes the insert fail: no poll happens and the callback never runs.
    QTest::newRow("table gone before the row is written") << "before" << 0 << QStringList{kDbFailure} << 0 << false;
    // The row cannot be deleted either: the user must learn that the command may still run.
    QTest::newRow("table gone while waiting") << "poll" << -1 << QStringList{kMayStillRun} << 0 << true;
    // A closed connection stops after the first poll: unlike the other failures, no deletion
    // retries are counted.
    QTest::newRow("connection closed while waiting") << "close" << 1 << QStringList{kMayStillRun} << 0 << true;
    // The Server has finished with the row: it is left for later without a word.
    QTest::newRow("row cannot be deleted") << "delete" << -1 << QStringList{} << 1 << true;
    // Same trigger but reply 2: the refusal is still shown, and the left row adds no message of
    // its own.
    QTest::newRow("row cannot be deleted after a refusal")
        << "delete-refused" << -1 << QStringList{QStringLiteral("ΛΑΘΟΣ ΚΩΔΙΚΟΣ")} << 0 << true;
}

void TestTerminalRequest::databaseFailures()
{
    QFETCH(QString, fault);
    QFETCH(int, polls);
    QFETCH(QStringList, texts);
    QFETCH(int, doneCalls);
    QFETCH(bool, rowLeft);

    // Renaming keeps the rows but hides the table from the code under test.
    const QString moved = QStringLiteral("ALTER TABLE Terminal_Requests RENAME TO Old_Requests");
    const bool refused = fault == QLatin1String("delete-refused");
    // Only the delete faults let the Server answer, at poll 1; for the others it never answers.
    ServerPlay server(*m_fx, *m_clock, refused ? 2 : 1, fault.startsWith(QLatin1String("delete")) ? 1 : 0);
    if (fault == QLatin1String("before"))
        m_fx->exec(moved);
    // The trigger aborts every DELETE on the table, so the row survives however often the deletion
    // is retried.
    if (fault.startsWith(QLatin1String("delete")))
        m_fx->exec(QStringLiteral("CREATE TRIGGER keep_requests BEFORE DELETE ON Terminal_Requests "
                                  "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    server.onPoll = [&] {
        if (fault == QLatin1String("poll"))
            m_fx->exec(moved);
        if (fault == QLatin1String("close"))
            m_db->close();
    };

    int done = 0;
    const auto result = TerminalRequest(*m_db, *m_host).send(QStringLiteral("SN-1"), 2, QStringLiteral("1234;1"),
                                                             kSwitch, [&] { ++done; });

    // -1 expands to the one wait poll plus every deletion retry, 1 + kDeleteRetries.
    QCOMPARE(m_clock->delays, polls >= 0 ? polls : 1 + kDeleteRetries);
    QCOMPARE(result.rowLeft, rowLeft);
    // A left row is both reported in the result and remembered in the settings under the fixture's
    // file.
    QCOMPARE(LeftRequests::remembered(m_fx->path()).size(), rowLeft ? 1 : 0);
    QCOMPARE(done, doneCalls);
    QStringList shown;
    // Every message in these failures is Critical and titled kSwitch.
    for (const auto &p : m_prompts->prompts) {
        QCOMPARE(p.title, kSwitch);
        QCOMPARE(p.icon, Icon::Critical);
        shown << p.text;
    }
    QCOMPARE(shown, texts);
    checkHostBack();
}

void TestTerminalRequest::refreshTimerRunsDuringTheWait()
{
    // The host's refresh timer keeps firing while the command waits and reads the same database.
    int refreshesWhileDisabled = 0;
    // Reads through the same connection as the waiting command, counting only refreshes that
    // happen while the window is disabled.
    m_host->onRefresh = [&] {
        m_db->read(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info WHERE SyI_Used<>0"));
        if (!m_host->window.isEnabled())
            ++refreshesWhileDisabled;
    };
    QTimer refreshTimer;
    // A zero interval fires whenever the event loop runs, so the refreshes show whether the wait
    // lets events through.
    refreshTimer.setInterval(0);
    QObject::connect(&refreshTimer, &QTimer::timeout, [&] { m_host->refreshStatus(); });
    refreshTimer.start();

    ServerPlay server(*m_fx, *m_clock, 1, 4);
    int done = 0;
    const auto result = TerminalRequest(*m_db, *m_host).send(QStringLiteral("SN-1"), 2, QStringLiteral("1234;1"),
                                                             kSwitch, [&] { ++done; });
    refreshTimer.stop();

    QCOMPARE(result.outcome, Outcome::Completed);
    QCOMPARE(done, 1);
    // At least four refreshes while disabled show that queued timer events run during the wait;
    // the exact count varies, so checkHostBack is not used.
    QVERIFY(refreshesWhileDisabled >= 4);
    QCOMPARE(m_prompts->prompts.size(), 0);
    QCOMPARE(RequestRowCount(*m_fx), 0);
    QVERIFY(m_host->window.isEnabled());
    QCOMPARE(m_host->visibleWaitForms(), 0);
}

// Reopens the window's connection after setting the fixture's journal: WAL, as the Server keeps
// it, or the rollback journal, where a writer's exclusive lock stops readers too.
void TestTerminalRequest::reopen(bool walJournal)
{
    // The journal change is made while this connection is closed, and the connection picks it up
    // on reopening.
    m_db->close();
    m_fx->engine().executeScript(walJournal ? QStringLiteral("PRAGMA journal_mode=WAL;")
                                            : QStringLiteral("PRAGMA journal_mode=DELETE;"));
    m_db->open(m_fx->path());
    // Each refused statement gives up after a short wait here, so that a long lock runs fast.
    m_db->read(QStringLiteral("PRAGMA busy_timeout=20"));
}

void TestTerminalRequest::takeLock(Lock lock)
{
    // Lock::None takes nothing. Either transaction stays open on the fixture's connection until a
    // COMMIT is run through the same engine.
    if (lock == Lock::Immediate)
        m_fx->engine().executeScript(QStringLiteral("BEGIN IMMEDIATE;"));
    else if (lock == Lock::Exclusive)
        m_fx->engine().executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
}

void TestTerminalRequest::lockHeldAcrossTheDeletion_data()
{
    QTest::addColumn<bool>("wal");
    QTest::addColumn<Lock>("lock");
    QTest::addColumn<int>("releasedAfterMs"); // after the time-out; -1: held to the end
    QTest::addColumn<bool>("rowLeft");

    // Released 10 s after the time-out, inside the deletion's retries, so the row is still
    // deleted.
    QTest::newRow("WAL, a writer holds its lock 10 s into the deletion") << true << Lock::Immediate << 10000 << false;
    QTest::newRow("WAL, a writer never lets go") << true << Lock::Immediate << -1 << true;
    QTest::newRow("rollback journal, exclusive lock for 10 s") << false << Lock::Exclusive << 10000 << false;
    QTest::newRow("rollback journal, exclusive lock never let go") << false << Lock::Exclusive << -1 << true;
    // In the rollback journal even a reserved lock, which still lets readers in, blocks the
    // deletion for good.
    QTest::newRow("rollback journal, reserved lock never let go") << false << Lock::Immediate << -1 << true;
}

// Another program holds the database from just after the row is written until well into its
// deletion, or past the bound. The deletion keeps trying with the waiting window up; a row it
// could not delete is told plainly, remembered, and deleted at the next chance.
void TestTerminalRequest::lockHeldAcrossTheDeletion()
{
    QFETCH(bool, wal);
    QFETCH(Lock, lock);
    QFETCH(int, releasedAfterMs);
    QFETCH(bool, rowLeft);

    reopen(wal);
    ServerPlay server(*m_fx, *m_clock, 1, 0); // never answers
    bool locked = false;
    int waitFormsWhileDeleting = -1;
    bool hostEnabledWhileDeleting = true;
    server.onPoll = [&] {
        // The lock is taken at the first poll, after the row has been written, so only the
        // deletion meets it.
        if (server.polls == 1) {
            takeLock(lock);
            locked = true;
        }
        // Two polls past the time-out the deletion is retrying: the waiting form must still be up
        // and the window disabled.
        if (server.polls == kWaitPolls + 2) {
            waitFormsWhileDeleting = m_host->visibleWaitForms();
            hostEnabledWhileDeleting = m_host->window.isEnabled();
        }
        // Polls keep counting through the deletion's retries, so the release falls releasedAfterMs
        // / kPollMs polls after the time-out.
        if (locked && releasedAfterMs >= 0 && server.polls == kWaitPolls + releasedAfterMs / TerminalRequest::kPollMs) {
            m_fx->engine().executeScript(QStringLiteral("COMMIT;"));
            locked = false;
        }
    };
    int rowsAtMessage = -1;
    m_prompts->onPrompt = [&](const RecordingPrompts::Prompt &) {
        // The fixture's own connection holds the lock and still reads.
        rowsAtMessage = RequestRowCount(*m_fx);
    };

    const auto result = TerminalRequest(*m_db, *m_host).send(QStringLiteral("SN-1"), 2, QStringLiteral("1234;1"), kSwitch);

    // The Server never answers, so every row ends in a time-out; only the message and the left row
    // depend on the lock.
    QCOMPARE(result.outcome, Outcome::TimedOut);
    QCOMPARE(result.rowLeft, rowLeft);
    QCOMPARE(waitFormsWhileDeleting, 1);
    QVERIFY(!hostEnabledWhileDeleting);
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].title, kSwitch);
    QCOMPARE(m_prompts->prompts[0].icon, Icon::Critical);
    // A deleted row gives the plain time-out text; a row still there gives the warning that the
    // command may still run.
    QCOMPARE(m_prompts->prompts[0].text, rowLeft ? kMayStillRun : kTimedOut);
    QCOMPARE(rowsAtMessage, rowLeft ? 1 : 0);
    QCOMPARE(LeftRequests::remembered(m_fx->path()).size(), rowLeft ? 1 : 0);
    checkHostBack();
    if (!rowLeft)
        return;

    // While the lock stays, the next chance changes nothing; once it is gone, the row goes.
    LeftRequests::deleteRemembered(*m_db);
    QCOMPARE(RequestRowCount(*m_fx), 1);
    QCOMPARE(LeftRequests::remembered(m_fx->path()).size(), 1);
    // Ends the fixture's transaction, freeing the database for the second attempt.
    m_fx->engine().executeScript(QStringLiteral("COMMIT;"));
    LeftRequests::deleteRemembered(*m_db);
    QCOMPARE(RequestRowCount(*m_fx), 0);
    // A successful deletion also forgets the remembered row.
    QVERIFY(LeftRequests::remembered(m_fx->path()).isEmpty());
}

void TestTerminalRequest::abandonedWhileWaiting_data()
{
    QTest::addColumn<Lock>("lock");
    QTest::addColumn<bool>("rowLeft");
    QTest::newRow("database free") << Lock::None << false;
    QTest::newRow("database locked by a writer") << Lock::Immediate << true;
}

// The program ends while the command waits: the row goes (or is remembered) before the caller
// closes the connection, and the command then says and reads nothing more.
void TestTerminalRequest::abandonedWhileWaiting()
{
    QFETCH(Lock, lock);
    QFETCH(bool, rowLeft);

    reopen(true);
    // Built before send so the poll hook can call abandon on the very request that is waiting.
    TerminalRequest request(*m_db, *m_host);
    ServerPlay server(*m_fx, *m_clock, 1, 0);
    int rowsAfterAbandon = -1;
    server.onPoll = [&] {
        // Everything happens once, at poll 2.
        if (server.polls != 2)
            return;
        takeLock(lock);
        // The row is deleted or, under the writer's lock, remembered within this call; the count
        // below, taken after the lock is gone, shows which.
        request.abandon();
        if (lock != Lock::None)
            m_fx->engine().executeScript(QStringLiteral("COMMIT;"));
        rowsAfterAbandon = RequestRowCount(*m_fx);
        // The connection is closed as soon as abandon returns, so send must neither read the
        // database nor show anything once it resumes.
        m_db->close();
    };

    const auto result = request.send(QStringLiteral("SN-1"), 2, QStringLiteral("1234;1"), kSwitch);

    QCOMPARE(result.outcome, Outcome::Abandoned);
    QCOMPARE(rowsAfterAbandon, rowLeft ? 1 : 0);
    QCOMPARE(LeftRequests::remembered(m_fx->path()).size(), rowLeft ? 1 : 0);
    QCOMPARE(m_prompts->prompts.size(), 0);
    // An abandoned command triggers no status refresh, hence 0.
    checkHostBack(0);
}

// A fault that is not the database's own, while the command waits: a message, the row deleted,
// the window usable.
void TestTerminalRequest::faultThatIsNoDbError()
{
    // Wraps the real engine so that chosen statements throw something other than a database error.
    auto engine = std::make_unique<ThrowingEngine>(
        std::make_unique<SqlCipherEngine>(m_fx->path(), DBConnection::databasePassword()));
    // Kept to configure the wrapper after m_db has taken ownership of it.
    ThrowingEngine *faults = engine.get();
    m_db->adopt(std::move(engine), m_fx->path());
    // Statements matching this text fail; since the Server never answers, the wait itself meets
    // the fault.
    faults->failOn(QStringLiteral("SELECT TrmReq_Requestcompleted"));
    ServerPlay server(*m_fx, *m_clock, 1, 0);

    const auto result = TerminalRequest(*m_db, *m_host).send(QStringLiteral("SN-1"), 2, QStringLiteral("1234;1"), kSwitch);

    QCOMPARE(result.outcome, Outcome::UnexpectedFailure);
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].text, kUnexpected);
    QCOMPARE(m_prompts->prompts[0].icon, Icon::Critical);
    // The row is still deleted after the unexpected fault.
    QCOMPARE(RequestRowCount(*m_fx), 0);
    checkHostBack();
}

// Supplies main and the application object that the widgets and the refresh timer need.
QTEST_MAIN(TestTerminalRequest)
#include "TestTerminalRequest.moc"
