/*
 * Drives the messages window Msgsfrm against a fixture database and checks its controls, both
 * views, printing, navigation, closing and read failures. MessagesWindow opens a DBConnection,
 * optionally through a ThrowingEngine that fails on demand, builds the window with a
 * FakePeerNavigation, and normally calls Form_Load, which shows the new view. RecordingPrompts
 * captures every prompt and hands out queued answers. Printing goes to a PDF file through
 * ConfigurePdfOutput and is read back with pdftotext. Database digests taken before and after show
 * that viewing and printing leave the database file and its log unchanged.
 */
#include "Controls.h"
#include "DBConnection.h"
#include "FakePeerNavigation.h"
#include "FixtureDb.h"
#include "PeerClosing.h"
#include "ManualClock.h"
#include "MessagesPrintCommands.h"
#include "Msgsfrm.h"
#include "PrinterChoice.h"
#include "RecordingPrompts.h"
#include "SqlCipherEngine.h"
#include "ThrowingEngine.h"

#include <QAction>
#include <QCryptographicHash>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
const QString S1 = QStringLiteral("S1");

struct MessagesWindow {
    // failing: the connection fails on demand (ThrowingEngine::failOn).
    explicit MessagesWindow(const QString &path, bool load = true, ThrowingEngine **failing = nullptr)
    {
        // The raw pointer is taken before the move, because engine is empty afterwards. It stays
        // usable while db holds the engine.
        if (failing) {
            auto engine =
                std::make_unique<ThrowingEngine>(std::make_unique<SqlCipherEngine>(path, DBConnection::databasePassword()));
            *failing = engine.get();
            db.adopt(std::move(engine), path);
        } else {
            db.open(path);
        }
        window = std::make_unique<Msgsfrm>(db, nav);
        // Without load the window is left as constructed, before any view is read.
        if (load)
            window->Form_Load();
    }
    Msgsfrm &w() { return *window; }
    // The text box returns LF line breaks, not CR LF, so compare its text with lf() of a view.
    QString shown() const { return Control<QPlainTextEdit>(window, "Text1")->toPlainText(); }

    // db and nav are declared before window, so they are destroyed after it. The window is
    // constructed from both and goes first.
    DBConnection db;
    FakePeerNavigation nav;
    std::unique_ptr<Msgsfrm> window;
};

// A system with a new sensor message, an archived power message and a fault.
void fill(FixtureDb &fx)
{
    fx.addSystem({.serial = S1, .location = 1, .name = QStringLiteral("ΨΥΓΕΙΟ")});
    fx.addSensor({.serial = S1, .number = 1, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .type = 0});
    // Recipients 1 makes the sensor message new, and recipients 0 archives the power message.
    // Fault "3" adds ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ to the new view only.
    fx.addSensorMessage({.serial = S1, .eventType = 1, .value = 9, .recipients = 1, .beforeCounter = 10});
    fx.addPowerMessage({.serial = S1, .condition = 1, .recipients = 0, .beforeCounter = 20});
    fx.addFault(S1, 0, QStringLiteral("3"));
}

QString lf(QString text)
{
    // Turns the view's CR LF endings into the LF that the text box returns, so the two can be
    // compared.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString pdfText(const QString &path)
{
    QProcess p;
    // The "-" output sends the extracted text to standard output. A run longer than 30 seconds
    // yields an empty string.
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The database file with its write-ahead log: what a reader must leave as it found it.
QByteArray databaseDigest(const QString &path)
{
    // SHA-256 runs over the main file and then the -wal file. A file that cannot be opened adds
    // nothing, so a missing log still gives a stable digest.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : {path, path + QStringLiteral("-wal")}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    return hash.result();
}

QString describe(const RecordingPrompts::Prompt &p)
{
    // Flattens a prompt to kind|title|text|icon number. So "print|||0" in the data means a print
    // prompt with empty title and text and icon value 0.
    return p.kind + QLatin1Char('|') + p.title + QLatin1Char('|') + p.text + QLatin1Char('|') +
           QString::number(static_cast<int>(p.icon));
}

using Setup = std::function<void(FixtureDb &)>;
} // namespace

// Registers the std::function type so that QTest data columns can hold setup steps.
Q_DECLARE_METATYPE(Setup)

class TestMsgsfrm : public QObject
{
    Q_OBJECT

private slots:
    void controls();
    void opensOnTheNewMessages();
    void switchingViews();
    void emptyViewsAreCentred_data();
    void emptyViewsAreCentred();
    void printing_data();
    void printing();
    void printingTwicePrintsTheSame();
    void busyDatabaseWhilePrinting_data();
    void busyDatabaseWhilePrinting();
    void unreadableDatabaseWhilePrinting_data();
    void unreadableDatabaseWhilePrinting();
    void navigation_data();
    void navigation();
    void closing_data();
    void closing();
    void failedView();
};

void TestMsgsfrm::controls()
{
    FixtureDb fx;
    // load is false, so Form_Load does not run and the checks see the window before any view.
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
    // Command3 is disabled, unlike the three buttons that lead to other windows in navigation.
    QVERIFY(!Control<QPushButton>(w, "Command3")->isEnabled());
    QVERIFY(Control<QPushButton>(w, "Command6")->isEnabled());
    QCOMPARE(Control<QMenu>(w, "Diahirisi")->title(), QStringLiteral("Διαχείριση"));
    // The menu holds exactly Printmsgs, a separator and Terminateprg, in that order.
    const QList<QAction *> items = Control<QMenu>(w, "Diahirisi")->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0], Control<QAction>(w, "Printmsgs"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2], Control<QAction>(w, "Terminateprg"));
    QCOMPARE(Control<QAction>(w, "Printmsgs")->text(), QStringLiteral("Εκτύπωση μηνυμάτων"));
    QVERIFY(Control<QAction>(w, "Printmsgs")->isEnabled());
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
    // Form_Load shows the new view, so its button is disabled and the archive button is enabled.
    QVERIFY(!Control<QPushButton>(w, "Command4")->isEnabled());
    QVERIFY(Control<QPushButton>(w, "Command5")->isEnabled());
    QCOMPARE(w.view().kind, MessageKind::New);
    QVERIFY(w.view().text.startsWith(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] ΨΥΓΕΙΟ (S1)\r\n\r\nΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [1] ΘΑΛΑΜΟΣ:\r\n")));
    QVERIFY(w.view().text.contains(QStringLiteral("ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ\r\n")));
    // The view shown must equal one built directly from the same connection.
    QCOMPARE(w.view(), BuildMessagesView(m.db, MessageKind::New));
    // The text box shows each CR LF as one line break.
    QCOMPARE(m.shown(), lf(w.view().text));
    QVERIFY(!w.centred());
    // Opening the window raises no prompt.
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
    // Command4 is disabled while the new view is shown, and a click on a disabled button does
    // nothing. So the archive is shown first, and the next Command4 click rebuilds the new view.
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
    // Form_Load already shows the new view, so only the archive case needs a click. The _Click
    // slots are called directly here.
    if (archive)
        w.Command5_Click();
    QCOMPARE(m.shown(), text);
    QVERIFY(w.centred());
    if (archive)
        w.Command4_Click();
    else
        w.Command5_Click();
    // Switching to the view that holds the message turns centring off again.
    QVERIFY(!w.centred());
    // The system has no name, hence ΣΥΣΤΗΜΑ [1], and the text box gives \n after the heading.
    QVERIFY(m.shown().startsWith(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΣΥΣΤΗΜΑ [1] (S1)\n")));
}

void TestMsgsfrm::printing_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("archive");   // the archive shown (Command5) before printing
    QTest::addColumn<Setup>("meanwhile"); // what the Server changes while the window is shown
    QTest::addColumn<int>("choice");     // the printer dialog: 1 OK, 0 Cancel, -1 not expected
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("printed"); // lines the PDF holds; empty: no file

    // Icons are compared by number, as describe writes them.
    const QString exclamation = QString::number(static_cast<int>(Prompts::Icon::Exclamation));
    const QString print = QStringLiteral("print|||0");
    const Setup nothing = [](FixtureDb &) {};
    // Adds a second new sensor message with value 77 after the window is shown. It can appear in
    // print only if the view is rebuilt before printing.
    const Setup later = [](FixtureDb &fx) {
        fx.addSensorMessage({.serial = S1, .number = 2, .eventType = 1, .value = 77, .recipients = 1, .beforeCounter = 5});
    };
    const Setup onlyNew = [](FixtureDb &fx) {
        fx.addSystem({.serial = S1, .location = 1, .name = QStringLiteral("ΨΥΓΕΙΟ")});
        fx.addSensor({.serial = S1, .number = 1, .name = QStringLiteral("ΘΑΛΑΜΟΣ"), .type = 0});
        fx.addSensorMessage({.serial = S1, .eventType = 1, .value = 9, .recipients = 1, .beforeCounter = 10});
    };
    const Setup onlyArchived = [](FixtureDb &fx) {
        fx.addSystem({.serial = S1, .location = 1, .name = QStringLiteral("ΨΥΓΕΙΟ")});
        fx.addPowerMessage({.serial = S1, .condition = 1, .recipients = 0, .beforeCounter = 20});
    };
    const Setup onlyAFault = [](FixtureDb &fx) {
        fx.addSystem({.serial = S1, .location = 1, .name = QStringLiteral("ΨΥΓΕΙΟ")});
        fx.addFault(S1, 0, QStringLiteral("3"));
    };

    // The new view is empty: the result is an exclamation with an empty title, no printer choice
    // and no file.
    QTest::newRow("nothing new") << onlyArchived << false << nothing << -1
                                 << QStringList{"message||Δέν υπάρχουν νέα μηνύματα για εκτύπωση|" + exclamation}
                                 << QStringList{};
    // The archive is empty even though a new message exists, so the same path applies with the
    // archive text.
    QTest::newRow("empty archive") << onlyNew << true << nothing << -1
                                   << QStringList{"message||Δέν υπάρχουν αρχειοθετημένα μηνύματα για εκτύπωση|" +
                                                  exclamation}
                                   << QStringList{};
    // Cancelling at the printer choice leaves no file, though printing still checks that the view
    // was rebuilt.
    QTest::newRow("cancelled at the printer choice") << Setup(fill) << false << later << 0 << QStringList{print}
                                                     << QStringList{};
    QTest::newRow("new messages, rebuilt before printing")
        << Setup(fill) << false << later << 1 << QStringList{print}
        << QStringList{"SORNAVEX Durovuz plus / ΝΕΑ ΜΗΝΥΜΑΤΑ", "ΕΚΤΟΣ ΟΡΙΩΝ: 77", "ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ",
                       "ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ"};
    // A current fault alone makes the new view non-empty, so it is printed.
    QTest::newRow("only a current fault is new") << onlyAFault << false << nothing << 1 << QStringList{print}
                                                 << QStringList{"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: [1] ΨΥΓΕΙΟ (S1)",
                                                                "ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ"};
    QTest::newRow("archive") << Setup(fill) << true << nothing << 1 << QStringList{print}
                             << QStringList{"SORNAVEX Durovuz plus / ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ", "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ",
                                            "ΤΕΛΟΣ ΑΡΧΕΙΟY ΜΗΝΥΜΑΤΩΝ"};
}

// Printmsgs: the view Label1 names; nothing of it is an exclamation with an empty title and leaves
// the window's text alone; otherwise the view is rebuilt, then the printer choice (portrait), then
// the report. The window is usable after every path and the database is as it was.
void TestMsgsfrm::printing()
{
    QFETCH(Setup, setup);
    QFETCH(bool, archive);
    QFETCH(Setup, meanwhile);
    QFETCH(int, choice);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, printed);

    FixtureDb fx;
    setup(fx);
    RecordingPrompts answers;
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();
    // The archive is shown before meanwhile runs, so the change is in the database but not on
    // screen.
    if (archive)
        w.Command5_Click();
    meanwhile(fx);
    const QString before = m.shown();
    const QByteArray digest = databaseDigest(fx.path());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("messages.pdf"));
    // ConfigurePdfOutput points the window's printer at the temporary PDF. Landscape is then set
    // so that portrait at the printer choice can come only from the window.
    ConfigurePdfOutput(w.printer(), path);
    w.printer().setPageOrientation(QPageLayout::Landscape);
    bool portraitChoice = false;
    // Records the orientation at the moment the print prompt is raised.
    answers.onPrompt = [&](const RecordingPrompts::Prompt &p) {
        if (p.kind == QLatin1String("print"))
            portraitChoice = w.printer().pageLayout().orientation() == QPageLayout::Portrait;
    };
    // Only rows that expect a printer choice queue an answer: 1 accepts and 0 cancels.
    if (choice >= 0)
        answers.answer(choice == 1);

    Control<QAction>(w, "Printmsgs")->trigger();

    QStringList asked;
    for (const RecordingPrompts::Prompt &p : answers.prompts)
        asked << describe(p);
    QCOMPARE(asked, prompts);
    QVERIFY(w.isEnabled());
    // Equal digests show that printing wrote nothing to the database file or its log.
    QCOMPARE(databaseDigest(fx.path()), digest);
    // Without a printer choice, the text box keeps what it showed.
    if (choice < 0) {
        QCOMPARE(m.shown(), before);
    } else {
        QVERIFY(portraitChoice);
        // The view shown is the one read just now.
        QCOMPARE(w.view(), BuildMessagesView(m.db, archive ? MessageKind::Archived : MessageKind::New));
    }
    // A PDF exists exactly when lines are expected. For the other rows there are no lines to look
    // for.
    QCOMPARE(QFileInfo::exists(path), !printed.isEmpty());
    const QString text = pdfText(path);
    for (const QString &line : printed)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
}

// Printing reads only: the new messages stay new, and printing them again prints the same.
void TestMsgsfrm::printingTwicePrintsTheSame()
{
    FixtureDb fx;
    fill(fx);
    ManualClock clock;
    RecordingPrompts answers;
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();
    const QByteArray digest = databaseDigest(fx.path());
    QTemporaryDir dir;
    QString text[2];
    for (int round = 0; round < 2; ++round) {
        // Each round prints to its own file and queues one acceptance for its printer choice.
        const QString path = dir.filePath(QStringLiteral("new-%1.pdf").arg(round));
        ConfigurePdfOutput(w.printer(), path);
        answers.answer(true);
        Control<QAction>(w, "Printmsgs")->trigger();
        text[round] = pdfText(path);
    }
    QVERIFY(text[0].contains(QStringLiteral("ΕΚΤΟΣ ΟΡΙΩΝ: 9")));
    // Identical text shows that the first print left the messages new.
    QCOMPARE(text[1], text[0]);
    // There is one print prompt per round and no other prompt.
    QCOMPARE(answers.prompts.size(), 2);
    QCOMPARE(databaseDigest(fx.path()), digest);
}

void TestMsgsfrm::busyDatabaseWhilePrinting_data()
{
    QTest::addColumn<int>("releaseAfter"); // waits before the other program lets go; 0: never
    QTest::newRow("released") << 2;
    QTest::newRow("held past the wait") << 0;
}

// A database another program holds is waited for with the window taking no input; the window is
// usable again after the report or after the failure message.
void TestMsgsfrm::busyDatabaseWhilePrinting()
{
    QFETCH(int, releaseAfter);
    FixtureDb fx;
    // In rollback-journal mode, an exclusive SQLite lock keeps readers out as well. In
    // write-ahead-log mode readers would still get through.
    fx.useRollbackJournal();
    fill(fx);
    ManualClock clock;
    RecordingPrompts answers;
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("messages.pdf"));
    ConfigurePdfOutput(w.printer(), path);
    answers.answer(true);

    // The fixture's own connection takes the lock before printing starts.
    fx.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    bool held = true;
    bool inputRefused = true;
    // Runs at each wait of the clock. It records whether input stayed refused and releases the
    // lock at the delay numbered releaseAfter.
    clock.onDelay = [&] {
        inputRefused = inputRefused && !w.isEnabled();
        if (clock.delays == releaseAfter) {
            fx.exec(QStringLiteral("COMMIT"));
            held = false;
        }
    };
    Control<QAction>(w, "Printmsgs")->trigger();
    clock.onDelay = nullptr;
    // A lock still held after printing gave up is released here, so later use of the file is not
    // blocked.
    if (held)
        fx.exec(QStringLiteral("COMMIT"));

    QVERIFY(clock.delays > 0);
    QVERIFY(inputRefused);
    QVERIFY(w.isEnabled());
    // A report is written only when the lock was released during the wait.
    QCOMPARE(QFileInfo::exists(path), releaseAfter > 0);
    if (releaseAfter == 0) {
        // When the lock is held past the wait, only the failure message appears and there is no
        // printer choice, although an acceptance was queued.
        QCOMPARE(answers.prompts.size(), 1);
        QCOMPARE(answers.prompts[0].title, QStringLiteral("Εκτύπωση μηνυμάτων"));
        QCOMPARE(answers.prompts[0].text, MessagesReportText::databaseFailure());
        QCOMPARE(answers.prompts[0].icon, Prompts::Icon::Critical);
    }
}

void TestMsgsfrm::unreadableDatabaseWhilePrinting_data()
{
    QTest::addColumn<QString>("failing"); // the statements that fail
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("while checking") << "Powermonitoring_Events" << "Εκτύπωση μηνυμάτων"
                                    << MessagesReportText::databaseFailure();
    // The check fails with the printing message titled Εκτύπωση μηνυμάτων. The rebuild fails with
    // the view message titled Μηνύματα.
    QTest::newRow("while rebuilding the view") << "Sensors_Info" << "Μηνύματα" << MessageTexts::viewUnreadable();
}

// A database that fails while printing: a clear Greek message, nothing printed, no printer
// choice, and the window prints once the database is back.
void TestMsgsfrm::unreadableDatabaseWhilePrinting()
{
    QFETCH(QString, failing);
    QFETCH(QString, title);
    QFETCH(QString, text);
    FixtureDb fx;
    fill(fx);
    RecordingPrompts answers;
    ThrowingEngine *engine = nullptr;
    // Failures start only with failOn below, so Form_Load reads normally through the wrapping
    // engine.
    MessagesWindow m(fx.path(), true, &engine);
    Msgsfrm &w = m.w();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("messages.pdf"));
    ConfigurePdfOutput(w.printer(), path);

    engine->failOn(failing);
    Control<QAction>(w, "Printmsgs")->trigger();
    // There is exactly one prompt and no answer was queued, so the printer choice was never shown.
    QCOMPARE(answers.prompts.size(), 1);
    QCOMPARE(answers.prompts[0].title, title);
    QCOMPARE(answers.prompts[0].text, text);
    QCOMPARE(answers.prompts[0].icon, Prompts::Icon::Critical);
    QVERIFY(w.isEnabled());
    QVERIFY(!QFileInfo::exists(path));

    // An empty string clears the failure, and the next print takes the normal path to the printer
    // choice.
    engine->failOn(QString());
    answers.answer(true);
    Control<QAction>(w, "Printmsgs")->trigger();
    QCOMPARE(answers.prompts.size(), 2);
    QCOMPARE(answers.prompts[1].kind, QStringLiteral("print"));
    QVERIFY(pdfText(path).contains(QStringLiteral("ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ")));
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

    // Command3 is disabled, so the click is ignored: there is no visit and the window stays.
    QTest::mouseClick(Control<QPushButton>(w, "Command3"), Qt::LeftButton);
    QVERIFY(m.nav.visits.isEmpty());
    QVERIFY(w.isVisible());

    // Picks the row's button. Each button must request exactly one visit to its window and hide
    // this one.
    QPushButton *b = button == 1 ? Control<QPushButton>(w, "Command1") : button == 2 ? Control<QPushButton>(w, "Command2") : Control<QPushButton>(w, "Command6");
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(m.nav.visits, QList<PeerWindow>({PeerWindow(destination)}));
    QVERIFY(!w.isVisible());
    QCOMPARE(prompts.prompts.size(), 0);
    QCOMPARE(m.nav.endRequests, 0);
}

void TestMsgsfrm::closing_data()
{
    // Rows come from the shared PeerClosing table: how the window is closed, the answer to queue
    // (negative when no question is expected), whether the window stays, and the expected count of
    // end requests.
    PeerClosing::addRows();
}

void TestMsgsfrm::closing()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, stays);
    QFETCH(int, ends);
    FixtureDb fx;
    RecordingPrompts prompts;
    // The answer is queued before the window exists, ready for the exit question.
    if (answer >= 0)
        prompts.answer(Prompts::Answer(answer));
    MessagesWindow m(fx.path());
    Msgsfrm &w = m.w();

    PeerClosing::close(w, how);
    QCOMPARE(w.isVisible(), stays);
    QCOMPARE(m.nav.endRequests, ends);
    QCOMPARE(prompts.prompts.size(), answer >= 0 ? 1 : 0);
    // A question, when asked, is the program's yes/no exit question under the program's title.
    if (answer >= 0) {
        QCOMPARE(prompts.prompts[0].title, QStringLiteral("SORNAVEX Durovuz plus"));
        QCOMPARE(prompts.prompts[0].text, PeerClosing::kExitQuestion);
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

    // Renaming the table under the open connection makes the next archive read fail.
    fx.exec(QStringLiteral("ALTER TABLE Powermonitoring_Events RENAME TO Away"));
    w.Command5_Click();
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("Μηνύματα"));
    QCOMPARE(prompts.prompts[0].text,
             QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των μηνυμάτων από τη βάση δεδομένων.\r\n"
                            "Πατήστε ξανά το κουμπί της προβολής για νέα προσπάθεια."));
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Critical);
    // No partial text is left behind; the text box is emptied.
    QCOMPARE(m.shown(), QString());
    // The label still switches to the archive, the view that was asked for.
    QCOMPARE(Control<QLabel>(w, "Label1")->text(), QStringLiteral("ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ"));
    QVERIFY(Control<QPushButton>(w, "Command4")->isEnabled());
    // Both buttons stay enabled, so either view can be retried.
    QVERIFY(Control<QPushButton>(w, "Command5")->isEnabled());
    QVERIFY(w.isEnabled());

    fx.exec(QStringLiteral("ALTER TABLE Away RENAME TO Powermonitoring_Events"));
    // Command4 is enabled after the failure, so the new view can be asked for directly. It loads
    // with no further prompt.
    w.Command4_Click();
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(m.shown(), fresh);
}

// QTEST_MAIN creates a full QApplication, which the widgets need.
QTEST_MAIN(TestMsgsfrm)
#include "TestMsgsfrm.moc"
