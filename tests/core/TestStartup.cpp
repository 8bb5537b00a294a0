/*
 * Drives the program's start-up through Startup::connectDatabase with answers scripted on
 * RecordingPrompts, then checks each recorded prompt's kind, title, text, icon and buttons, the
 * stored database location and whether the connection opened. The chained answer, answerText and
 * cancelInput calls are used in the order prompts appear, as the prompt counts show, and onPrompt
 * lets a test act while a prompt is shown. The stored location in AppSettings is shared by all
 * tests: init removes it, and initTestCase points HOME at a private folder first. Further slots
 * cover the single-instance lock, the real Qt dialogs' Greek texts and the main window's menu
 * actions.
 */
#include "AppSettings.h"
#include "Controls.h"
#include "DBConnection.h"
#include "FixtureDb.h"
#include "Mainfrm.h"
#include "ModalDriver.h"
#include "PeerWindowSwitcher.h"
#include "RecordingPrompts.h"
#include "SingleInstance.h"
#include "SqlCipherEngine.h"
#include "Startup.h"

#include <QDir>
#include <QFileDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Answer = Prompts::Answer;

namespace {
// Title expected on every message the start-up shows.
const QString kTitle = QStringLiteral("SORNAVEX Durovuz plus");
// The missing-file question: Yes opens the file dialog, No ends the start-up with failure, as
// storedFileGoneLoopsUntilNo checks.
const QString kMissing = QStringLiteral("Δεν εντοπίστηκε το αρχείο βάσης δεδομένων !\r\n"
                                        "Πατήστε 'Ναι' για καθορισμό ή 'Οχι' για να τερματήσετε την εφαρμογή");
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Every test starts with no stored database location, as on a first start, unless it stores
    // one itself.
    void init() { AppSettings::removeDatabaseLocation(); }
    void firstStartProposesTheServersFile();
    void storedFileGoneLoopsUntilNo();
    void cancelAtFirstStartAsksAgain();
    void unopenableFile_data();
    void unopenableFile();
    void lockedFileIsTriedAgain_data();
    void lockedFileIsTriedAgain();
    void notAFile_data();
    void notAFile();
    void secondCopyStopsAndCrashedCopyDoesNot();
    void realDialogsSpeakGreek();
    void menus();

private:
    // Kept for the whole run so HOME stays a valid folder; removed when the test object is
    // destroyed.
    QTemporaryDir m_home;
};

void TestStartup::initTestCase()
{
    // Settings of this run alone: test runs elsewhere on the machine share ~/.qttest.
    QVERIFY(m_home.isValid());
    // HOME is set before test mode is turned on and before any setting is read, so every settings
    // location falls inside m_home.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
}

void TestStartup::firstStartProposesTheServersFile()
{
    // The Server's folder beside the program's folder.
    const QString serverDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../SORNAVEX SERVER");
    // The folder is created so the proposed file can be copied into it.
    QDir().mkpath(serverDir);
    FixtureDb fx;
    const QString proposed = AppSettings::defaultDatabaseLocation();
    // QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
    QFile::remove(proposed);
    QVERIFY(QFile::copy(fx.path(), proposed));

    RecordingPrompts prompts;
    // Ok dismisses the notice; the proposed path is then the answer given to the file dialog.
    prompts.answer(Answer::Ok).answerText(proposed);
    DBConnection db;
    QVERIFY(Startup::connectDatabase(db, nullptr));
    QVERIFY(db.isOpen());
    // Exactly two prompts: an Ok-only notice, then the open dialog.
    QCOMPARE(prompts.prompts.size(), 2);
    QCOMPARE(prompts.prompts[0].title, kTitle);
    QCOMPARE(prompts.prompts[0].text, QStringLiteral("Δέν έχει καθοριστεί η προέλευση του αρχείου βάσης δεδομένων.\r\n"
                                                     "Πατήστε 'ΟΚ' για καθορισμό."));
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::Ok);
    QCOMPARE(prompts.prompts[1].kind, QStringLiteral("open"));
    QCOMPARE(prompts.prompts[1].text, QStringLiteral("Database Files (*.db)"));
    // The dialog starts at the proposed file, defaultDatabaseLocation.
    QCOMPARE(prompts.prompts[1].initial, proposed);
    // The chosen path is stored for the next start.
    QCOMPARE(AppSettings::databaseLocation(), proposed);
    db.close();
    // The copy lies beside the program's folder, outside any temporary folder, so it is removed by
    // hand.
    QFile::remove(proposed);
}

void TestStartup::storedFileGoneLoopsUntilNo()
{
    // A stored path whose folder does not exist.
    AppSettings::setDatabaseLocation(QStringLiteral("/nonexistent/svdb.db"));
    RecordingPrompts prompts;
    // Yes to the missing-file question, cancel the dialog, then No to the same question asked
    // again.
    prompts.answer(Answer::Yes).cancelInput().answer(Answer::No);
    DBConnection db;
    QVERIFY(!Startup::connectDatabase(db, nullptr));
    QCOMPARE(prompts.prompts.size(), 3);
    QCOMPARE(prompts.prompts[0].text, kMissing);
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::YesNo);
    QCOMPARE(prompts.prompts[1].kind, QStringLiteral("open"));
    QCOMPARE(prompts.prompts[2].text, kMissing);
    // Every scripted answer was used, so the three prompts were all that was asked.
    QCOMPARE(prompts.unanswered, 0);
    QVERIFY(!db.isOpen());
}

void TestStartup::cancelAtFirstStartAsksAgain()
{
    RecordingPrompts prompts;
    FixtureDb fx;
    // Cancelling the first-start dialog does not end the program: the missing-file question
    // follows, and Yes with the fixture's path then opens it, four prompts in all.
    prompts.answer(Answer::Ok).cancelInput().answer(Answer::Yes).answerText(fx.path());
    DBConnection db;
    QVERIFY(Startup::connectDatabase(db, nullptr));
    QCOMPARE(prompts.prompts.size(), 4);
    QCOMPARE(prompts.prompts[2].text, kMissing);
    QCOMPARE(AppSettings::databaseLocation(), fx.path());
}

// Four ways a file can exist yet not open as the database.
void TestStartup::unopenableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "text";
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("wrong password") << "password";
    QTest::newRow("missing tables") << "tables";
}

void TestStartup::unopenableFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.db"));
    if (kind == QLatin1String("text")) {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is a letter, not a database\n");
    } else if (kind == QLatin1String("damaged")) {
        FixtureDb fx;
        // The fixture's writer is closed before the file is copied.
        fx.closeWriter();
        QVERIFY(QFile::copy(fx.path(), bad));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(0);
        // The first 4096 bytes are overwritten with one repeated byte.
        f.write(QByteArray(4096, '\x5a'));
    } else if (kind == QLatin1String("password")) {
        // An encrypted file made with a key other than DBConnection::databasePassword().
        SqlCipherEngine e(bad, QStringLiteral("not-the-password"), SqlCipherEngine::Mode::Create);
        e.executeScript(QStringLiteral("CREATE TABLE Systems_Info (a);"));
    } else {
        // Opens with the right password but holds only a one-column Systems_Info, so the expected
        // tables are missing.
        SqlCipherEngine e(bad, DBConnection::databasePassword(), SqlCipherEngine::Mode::Create);
        e.executeScript(QStringLiteral("CREATE TABLE Systems_Info (a);"));
    }
    AppSettings::setDatabaseLocation(bad);
    FixtureDb good;
    RecordingPrompts prompts;
    // No after the first message: failure, with one Critical Yes/No prompt that names the bad
    // file.
    prompts.answer(Answer::No);
    DBConnection db;
    QVERIFY(!Startup::connectDatabase(db, nullptr));
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].title, kTitle);
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::YesNo);
    QVERIFY(prompts.prompts[0].text.contains(bad));
    // Every kind of bad file gets the same message, that it cannot be opened as a monitoring
    // database.
    QVERIFY(prompts.prompts[0].text.contains(QStringLiteral("δεν μπορεί να ανοιχτεί ως βάση δεδομένων παρακολούθησης")));

    // Yes lets the user pick another file, which then opens.
    prompts.answer(Answer::Yes).answerText(good.path());
    // The same DBConnection is used again after the failed attempt.
    QVERIFY(Startup::connectDatabase(db, nullptr));
    QVERIFY(db.isOpen());
    QCOMPARE(AppSettings::databaseLocation(), good.path());
}

// Two ways for another connection to hold the file.
void TestStartup::lockedFileIsTriedAgain_data()
{
    QTest::addColumn<QString>("journal");
    QTest::newRow("rollback journal, writer inside a transaction") << "delete";
    QTest::newRow("WAL, writer holding the file exclusively") << "wal";
}

// The right file, only held by another program: the user is told it is busy and may try again
// (the same file, no file dialog); it opens once the lock is gone.
void TestStartup::lockedFileIsTriedAgain()
{
    QFETCH(QString, journal);
    FixtureDb fx;
    // One system, so the count read at the end shows the fixture's own data was opened.
    fx.addSystem({.serial = QStringLiteral("SV-1")});
    if (journal == QLatin1String("delete")) {
        // The exclusive transaction is left open, so the lock stays until the writer is closed.
        fx.engine().executeScript(QStringLiteral("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE;"));
    } else {
        // In exclusive locking mode SQLite keeps the lock after the write commits, until the
        // connection closes.
        fx.engine().executeScript(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                 "UPDATE Systems_Info SET SyI_Online=1; COMMIT;"));
    }
    AppSettings::setDatabaseLocation(fx.path());
    // The busy message: Yes tries the same file again, No ends the start-up.
    const QString busy = QStringLiteral("Η βάση δεδομένων \"") + fx.path() +
                         QStringLiteral("\" είναι προσωρινά κλειδωμένη από άλλη εφαρμογή.\r\n"
                                        "Πατήστε 'Ναι' για νέα προσπάθεια ή 'Οχι' για να τερματήσετε την εφαρμογή");

    RecordingPrompts prompts;
    DBConnection db;
    // No: the program ends, and the file is left as it was.
    prompts.answer(Answer::No);
    QVERIFY(!Startup::connectDatabase(db, nullptr));
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].text, busy);
    QCOMPARE(prompts.prompts[0].title, kTitle);
    // A busy file gets an Exclamation, not the Critical of a bad or missing file.
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::YesNo);

    // Yes after the other program let go: the same file opens.
    prompts.prompts.clear();
    // onPrompt runs while the busy question is shown, before the answer is given, so the lock is
    // gone by the time Yes retries.
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &) { fx.closeWriter(); };
    prompts.answer(Answer::Yes);
    QVERIFY(Startup::connectDatabase(db, nullptr));
    QVERIFY(db.isOpen());
    // Only the busy question: a retry shows no file dialog.
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].text, busy);
    QCOMPARE(AppSettings::databaseLocation(), fx.path());
    QCOMPARE(db.read(QStringLiteral("SELECT count(*) FROM Systems_Info")).value(0, 0).toInt(), 1);
}

void TestStartup::notAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("what");
    // what is the phrase that names the kind inside the message.
    QTest::newRow("folder") << "folder" << "είναι φάκελος";
    QTest::newRow("FIFO") << "fifo" << "είναι επώνυμη σωλήνωση (FIFO)";
}

// A stored path that names a folder or a pipe: the message says what it is, and another file
// may be chosen.
void TestStartup::notAFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("svdb.db"));
    // Either a folder or a FIFO stands at the stored path.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("svdb.db")));
    else
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    AppSettings::setDatabaseLocation(path);
    FixtureDb good;

    RecordingPrompts prompts;
    // Yes to the message, then the good fixture in the file dialog.
    prompts.answer(Answer::Yes).answerText(good.path());
    DBConnection db;
    QVERIFY(Startup::connectDatabase(db, nullptr));
    QCOMPARE(prompts.prompts.size(), 2);
    // The message quotes the path, names what stands there and says it is not a database file.
    QCOMPARE(prompts.prompts[0].text, QStringLiteral("Η διαδρομή \"") + path + QStringLiteral("\" ") + what +
                                          QStringLiteral(", όχι αρχείο βάσης δεδομένων.\r\n"
                                                         "Πατήστε 'Ναι' για καθορισμό άλλου αρχείου ή 'Οχι' για να "
                                                         "τερματήσετε την εφαρμογή"));
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.prompts[1].kind, QStringLiteral("open"));
    QVERIFY(db.isOpen());
    QCOMPARE(AppSettings::databaseLocation(), good.path());
}

void TestStartup::secondCopyStopsAndCrashedCopyDoesNot()
{
    // The process id keeps the lock name apart from other test runs on the machine.
    const QString name = QStringLiteral("durovuz-test-%1").arg(QCoreApplication::applicationPid());
    {
        SingleInstance first(name);
        // The second instance is refused while the first holds the name; both are destroyed when
        // the block ends.
        QVERIFY(first.isFirst());
        SingleInstance second(name);
        QVERIFY(!second.isFirst());
    }
    // A copy that dies holding the lock does not block the next start.
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance crashed(name);
        _exit(crashed.isFirst() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Exit code 0 shows the child got the lock, since the two earlier instances had been
    // destroyed.
    QCOMPARE(WEXITSTATUS(status), 0);
    // The lock left by the dead child must not stop the next instance.
    SingleInstance next(name);
    QVERIFY(next.isFirst());
}

void TestStartup::menus()
{
    FixtureDb fx;
    AppSettings::setDatabaseLocation(fx.path());
    DBConnection db;
    // Opened directly, without the start-up prompts.
    db.open(fx.path());
    PeerWindowSwitcher navigation(db);
    Mainfrm w(db, navigation);
    // The switcher is given the window that was built with it.
    navigation.setMainWindow(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("SORNAVEX Durovuz plus / Τρέχουσα κατάσταση"));
    RecordingPrompts prompts;

    prompts.answer(Answer::Ok);
    // Menu actions are found by object name and triggered as a click would.
    Control<QAction>(w, "ShowSoftInfo")->trigger();
    QCOMPARE(prompts.prompts.last().title, QStringLiteral("Πληροφορίες Λογισμικού"));
    QCOMPARE(prompts.prompts.last().text, QStringLiteral("Έκδοση Λογισμικού:\r\nSORNAVEX Durovuz plus V1.10"));
    QCOMPARE(prompts.prompts.last().icon, Prompts::Icon::Information);

    // Exit answered No: nothing changes.
    prompts.answer(Answer::No);
    Control<QAction>(w, "Terminateprg")->trigger();
    QCOMPARE(prompts.prompts.last().text,
             QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή SORNAVEX Durovuz plus ;"));
    // The exit question carries no icon.
    QCOMPARE(prompts.prompts.last().icon, Prompts::Icon::None);
    QVERIFY(db.isOpen());

    // Relocation answered No keeps the stored path; Yes removes it and closes the connection.
    prompts.answer(Answer::No);
    Control<QAction>(w, "ChangeDBfile")->trigger();
    QCOMPARE(AppSettings::databaseLocation(), fx.path());
    prompts.answer(Answer::Yes).answer(Answer::Ok);
    // Yes to the relocation question, then Ok to the notice that the program will end; the spy is
    // attached before the trigger so the single emission is counted.
    QSignalSpy ended(&navigation, &PeerWindowSwitcher::programEnded);
    Control<QAction>(w, "ChangeDBfile")->trigger();
    QCOMPARE(prompts.prompts.last().title, QStringLiteral("Καθορισμός αρχείου βάσης δεδομένων"));
    QCOMPARE(prompts.prompts.last().text,
             QStringLiteral("Η εφαρμογή SORNAVEX Durovuz plus θα τερματιστεί.\r\nΤην επόμενη φορά που θα εκκινήσετε την "
                            "εφαρμογή, θα σας ζητηθεί να καθορίσετε το αρχείο προέλευσης βάσης δεδομένων."));
    QCOMPARE(ended.count(), 1);
    // Yes clears the stored location and closes the connection, so the next start asks for the
    // file again.
    QVERIFY(AppSettings::databaseLocation().isEmpty());
    QVERIFY(!db.isOpen());
    QCOMPARE(prompts.unanswered, 0);

    // The window announced the end; it did not end the event loop itself: a later loop in this
    // process still runs its events.
    bool ran = false;
    QEventLoop later;
    // ran is set only if the zero-delay timer fires inside later; the lambda also quits that loop
    // so exec returns.
    QTimer::singleShot(0, &later, [&] {
        ran = true;
        later.quit();
    });
    later.exec();
    QVERIFY(ran);
}

void TestStartup::realDialogsSpeakGreek()
{
    // The real dialogs, answered by pressing their escape/cancel button as a user would.
    DialogPrompts real;
    QStringList seen;
    ModalDriver fileDialog;
    // When a file dialog appears, its accept, reject and file-name labels are recorded and the
    // dialog is rejected.
    fileDialog.answer(ModalDriver::of<QFileDialog>(), [&seen](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        seen << fd->labelText(QFileDialog::Accept) << fd->labelText(QFileDialog::Reject)
             << fd->labelText(QFileDialog::FileName);
        fd->reject();
    });
    // A rejected dialog gives no path.
    QCOMPARE(real.openFile(nullptr, QStringLiteral("t"), QStringLiteral("Database Files (*.db)"), QString()), std::nullopt);
    // The driver's failures are printed whenever ok is false.
    QVERIFY2(fileDialog.ok(), qPrintable(fileDialog.failures()));
    QCOMPARE(seen, (QStringList{QStringLiteral("Άνοιγμα"), QStringLiteral("Άκυρο"), QStringLiteral("Όνομα αρχείου:")}));
    seen.clear();
    ModalDriver box;
    box.answer(ModalDriver::of<QMessageBox>(), [&seen](QWidget *w) {
        auto *mb = qobject_cast<QMessageBox *>(w);
        for (QAbstractButton *b : mb->buttons())
            seen << b->text();
        mb->reject(); // the frame's close box
    });
    // Closing a Yes/No box counts as No.
    QCOMPARE(real.message(nullptr, kTitle, QStringLiteral("x"), Prompts::Icon::None, Prompts::Buttons::YesNo), Answer::No);
    QVERIFY2(box.ok(), qPrintable(box.failures()));
    // Both buttons carry Greek text, in this order.
    QCOMPARE(seen, (QStringList{QStringLiteral("Ναι"), QStringLiteral("Όχι")}));
}

// Widgets are created, so the full application object is used, not the GUI-less one.
QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
