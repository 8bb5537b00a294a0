/*
 * Drives the real Passwordfrm, Selectionfrm, Waitfrm and RealCommandDialogs through their widgets
 * and checks what they leave in the DialogResult and DialogText globals. Modal dialogs are
 * answered by a ModalDriver, whose handlers run while the dialog's own loop is active, so values
 * captured there are set before the asking call returns. The last test runs the notification
 * command end to end against a fixture database. There, ServerPlay answers on the manual clock and
 * the driver answers every dialog.
 */
#include "CommandDialogs.h"
#include "CommandsTestKit.h"
#include "Controls.h"
#include "DBConnection.h"
#include "DialogResult.h"
#include "FixtureDb.h"
#include "ManualClock.h"
#include "ModalDriver.h"
#include "Passwordfrm.h"
#include "Selectionfrm.h"
#include "SystemCommands.h"
#include "Waitfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// Finds a button by its shown text, for standard dialogs whose buttons carry no object names;
// returns null when none matches.
QPushButton *buttonNamed(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}
} // namespace

// The real dialogs, driven through their widgets.
class TestCommandDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. Seeding DialogText with a marker shows whether a dialog left without
    // OK keeps the earlier text untouched.
    void init()
    {
        DialogResult = DialogResults::Cancel;
        DialogText = QStringLiteral("earlier");
    }
    void passwordfrm_data();
    void passwordfrm();
    void selectionfrm_data();
    void selectionfrm();
    void realDialogsShowCaptionsAndPrompt();
    void waitfrmLooksAndLeaves();
    void notificationThroughTheRealDialogs();
};

// result 1 is OK and 2 is cancel. Every way out other than OK must leave DialogText as init set
// it.
void TestCommandDialogs::passwordfrm_data()
{
    QTest::addColumn<QString>("how"); // "ok", "cancel", "escape", "frame"
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("OK") << "ok" << 1 << "0042";
    QTest::newRow("Άκυρο") << "cancel" << 2 << "earlier";
    QTest::newRow("Escape") << "escape" << 2 << "earlier";
    QTest::newRow("closed through the frame") << "frame" << 2 << "earlier";
}

void TestCommandDialogs::passwordfrm()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(QString, text);

    Passwordfrm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Εισαγωγή κωδικού"));
    QCOMPARE(Control<QPushButton>(form, "cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(form, "cmdCancel")->text(), QStringLiteral("Άκυρο"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClicks(Control<QLineEdit>(form, "txtPassword"), QStringLiteral("0042"));
    // Four typed characters show as four mask characters, so the code is never displayed.
    QCOMPARE(Control<QLineEdit>(form, "txtPassword")->displayText(), QStringLiteral("****"));

    if (how == QLatin1String("ok"))
        QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(Control<QPushButton>(form, "cmdCancel"), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&form, Qt::Key_Escape);
    else
        form.close();
    // Every way out, including Escape and closing through the frame, must hide the form.
    QVERIFY(!form.isVisible());
    QCOMPARE(int(DialogResult), result);
    QCOMPARE(DialogText, text);
    // answer() carries the code only after OK and is empty otherwise.
    QCOMPARE(form.answer(), result == 1 ? std::optional<QString>(text) : std::nullopt);
}

void TestCommandDialogs::selectionfrm_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    // The third entry has index 2 and also value 2, so this row cannot tell index from value;
    // realDialogsShowCaptionsAndPrompt can.
    QTest::newRow("OK on the third entry") << "ok" << 1 << "2";
    QTest::newRow("Άκυρο") << "cancel" << 2 << "earlier";
    QTest::newRow("closed through the frame") << "frame" << 2 << "earlier";
}

void TestCommandDialogs::selectionfrm()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(QString, text);

    Selectionfrm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Εισαγωγή παραμέτρου"));
    QCOMPARE(Control<QPushButton>(form, "cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(Control<QPushButton>(form, "cmdCancel")->text(), QStringLiteral("Άκυρο"));
    form.addEntry(QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"), 0);
    form.addEntry(QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"), 1);
    form.addEntry(QStringLiteral("ΑΥΤΟΜΑΤΗ"), 2);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Control<QComboBox>(form, "Selcombo")->setCurrentIndex(2);
    QCOMPARE(form.entryValue(2), 2);

    if (how == QLatin1String("ok"))
        QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(Control<QPushButton>(form, "cmdCancel"), Qt::LeftButton);
    else
        form.close();
    QCOMPARE(int(DialogResult), result);
    QCOMPARE(DialogText, text);
    // After OK, DialogText holds the choice as text and answer() holds the same number.
    QCOMPARE(form.answer(), result == 1 ? std::optional<int>(text.toInt()) : std::nullopt);
}

void TestCommandDialogs::realDialogsShowCaptionsAndPrompt()
{
    QWidget host;
    host.show();
    RealCommandDialogs dialogs;

    QString caption, prompt, masked;
    ModalDriver codeBox;
    // The handler runs once the modal Passwordfrm appears inside askCode, reads its texts, types a
    // code and presses OK.
    codeBox.answer(ModalDriver::of<Passwordfrm>(), [&](QWidget *w) {
        auto *form = qobject_cast<Passwordfrm *>(w);
        caption = form->windowTitle();
        prompt = Control<QLabel>(form, "Label1")->text();
        QTest::keyClicks(Control<QLineEdit>(form, "txtPassword"), QStringLiteral("5678"));
        masked = Control<QLineEdit>(form, "txtPassword")->displayText();
        QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    });
    // askCode must put its caption on the window title and its prompt on Label1.
    const std::optional<QString> code =
        dialogs.askCode(&host, QStringLiteral("Αλλαγή κατάστασης διακόπτη"), QStringLiteral("Παρακαλώ εισάγετε τον κωδικό ασφαλείας"));
    QVERIFY2(codeBox.ok(), qPrintable(codeBox.failures()));
    QCOMPARE(caption, QStringLiteral("Αλλαγή κατάστασης διακόπτη"));
    QCOMPARE(prompt, QStringLiteral("Παρακαλώ εισάγετε τον κωδικό ασφαλείας"));
    QCOMPARE(masked, QStringLiteral("****"));
    QCOMPARE(int(DialogResult), 1);
    QCOMPARE(DialogText, QStringLiteral("5678"));
    QCOMPARE(code, std::optional<QString>(QStringLiteral("5678")));

    QStringList entries;
    int preselected = -1;
    ModalDriver list;
    list.answer(ModalDriver::of<Selectionfrm>(), [&](QWidget *w) {
        auto *form = qobject_cast<Selectionfrm *>(w);
        caption = form->windowTitle();
        prompt = Control<QLabel>(form, "Label1")->text();
        for (int i = 0; i < Control<QComboBox>(form, "Selcombo")->count(); ++i)
            entries << Control<QComboBox>(form, "Selcombo")->itemText(i);
        preselected = Control<QComboBox>(form, "Selcombo")->currentIndex();
        Control<QComboBox>(form, "Selcombo")->setCurrentIndex(1);
        QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    });
    // The chosen second entry has index 1 but value 2, and DialogText and the answer both come out
    // as 1, so askChoice reports the index, not the entry's value. The preselected 0 must be the
    // combo's current index when the list opens.
    const std::optional<int> chosen =
        dialogs.askChoice(&host, QStringLiteral("Εισαγωγή ονόματος σημείου"), QStringLiteral("Παρακαλώ επιλέξτε σημείο"),
                          {{QStringLiteral("[1] Α | [1] Β"), 1}, {QStringLiteral("[1] Α | ΣΗΜΕΙΟ [2]"), 2}}, 0);
    QVERIFY2(list.ok(), qPrintable(list.failures()));
    QCOMPARE(caption, QStringLiteral("Εισαγωγή ονόματος σημείου"));
    QCOMPARE(prompt, QStringLiteral("Παρακαλώ επιλέξτε σημείο"));
    QCOMPARE(entries, QStringList({QStringLiteral("[1] Α | [1] Β"), QStringLiteral("[1] Α | ΣΗΜΕΙΟ [2]")}));
    QCOMPARE(preselected, 0);
    QCOMPARE(int(DialogResult), 1);
    QCOMPARE(DialogText, QStringLiteral("1"));
    QCOMPARE(chosen, std::optional<int>(1));
}

void TestCommandDialogs::waitfrmLooksAndLeaves()
{
    QWidget host;
    host.show();
    QPointer<Waitfrm> form;
    {
        // While the WaitScope lives, the host is disabled and the form stays enabled. Leaving the
        // block destroys the form, which turns the QPointer null, and enables the host again.
        WaitScope wait(&host);
        form = wait.form();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(form->isEnabled());
        QVERIFY(!host.isEnabled());
        QCOMPARE(Control<QLabel>(form, "Label1")->text(), QStringLiteral("Παρακαλώ περιμένετε"));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    }
    QVERIFY(form.isNull());
    QVERIFY(host.isEnabled());
}

// Every dialog of a command is usable although the main window is disabled around it: the code
// box, the list, the delay box, and the Server's refusal shown while the waiting window is up.
void TestCommandDialogs::notificationThroughTheRealDialogs()
{
    FixtureDb fx;
    fx.addSystem({.serial = QStringLiteral("SN-1"), .softver = QStringLiteral("1.14"), .model = QStringLiteral("SORNAVEX-K1")});
    DBConnection db;
    db.open(fx.path());
    FakeHost host;
    ManualClock clock;
    // Reply 2 from the second poll: the first delay sees the request pending, and the second
    // completes it with the refusal the message box then shows.
    ServerPlay server(fx, clock, 2, 2);
    SystemCommands commands(db, host);

    QStringList seen;
    QList<bool> enabled;
    ModalDriver driver;
    driver.answer(ModalDriver::of<Passwordfrm>(), [&](QWidget *w) {
        auto *form = qobject_cast<Passwordfrm *>(w);
        seen << form->windowTitle() << Control<QLabel>(form, "Label1")->text();
        enabled << form->isEnabled();
        QTest::keyClicks(Control<QLineEdit>(form, "txtPassword"), QStringLiteral("1234"));
        QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    });
    driver.answer(ModalDriver::of<Selectionfrm>(), [&](QWidget *w) {
        auto *form = qobject_cast<Selectionfrm *>(w);
        seen << form->windowTitle() << Control<QLabel>(form, "Label1")->text();
        enabled << form->isEnabled();
        Control<QComboBox>(form, "Selcombo")->setCurrentIndex(1);
        QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    });
    driver.answer(ModalDriver::of<QInputDialog>(), [&](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        // textValue() here is the value the delay box proposes before the test sets 3.
        seen << box->windowTitle() << box->labelText() << box->textValue();
        enabled << box->isEnabled();
        box->setTextValue(QStringLiteral("3"));
        QTest::mouseClick(buttonNamed(box, QStringLiteral("OK")), Qt::LeftButton);
    });
    driver.answer(ModalDriver::of<QMessageBox>(), [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        seen << box->windowTitle() << box->text();
        // Three checks at once: the box is enabled, the main window is disabled, and exactly one
        // Waitfrm is on screen behind it.
        enabled << box->isEnabled() << host.window.isEnabled() << (host.visibleWaitForms() == 1);
        QTest::mouseClick(buttonNamed(box, QStringLiteral("OK")), Qt::LeftButton);
    });

    // Runs the whole command within this call; each modal and each clock delay is answered from
    // inside it.
    commands.Command4_Click();

    QVERIFY2(driver.ok(), qPrintable(driver.failures()));
    const QString title = QStringLiteral("Αλλαγή κατάστασης τηλεφωνικης ειδοποίησης");
    QCOMPARE(seen, QStringList({title, QStringLiteral("Παρακαλώ εισάγετε τον κωδικό εισόδου"),
                                QStringLiteral("Επιλογή κατάστασης τηλεφωνικής ειδοποίησης"), QStringLiteral("Παρακαλώ επιλέξτε"),
                                title, QStringLiteral("Παρακαλώ εισάγετε την καθυστέρηση τηλεφωνικής ειδοποίησης σε ΩΡΕΣ"),
                                QStringLiteral("1"), title, QStringLiteral("ΛΑΘΟΣ ΚΩΔΙΚΟΣ")}));
    // Six flags: one each for the code box, the list and the delay box, then the message box's
    // three checks. Of these, only the main window's state is false.
    QCOMPARE(enabled, QList<bool>({true, true, true, true, false, true}));
    QCOMPARE(server.seen.size(), 1);
    // The attributes join the code, the chosen entry and the delay with semicolons: 1234, 1 and 3.
    QCOMPARE(server.seen[0].attributes, QStringLiteral("1234;1;3"));
    QVERIFY(host.window.isEnabled());
    QCOMPARE(host.visibleWaitForms(), 0);
    // No request row may be left once the command finishes.
    QCOMPARE(RequestRowCount(fx), 0);
}

QTEST_MAIN(TestCommandDialogs)
#include "TestCommandDialogs.moc"
