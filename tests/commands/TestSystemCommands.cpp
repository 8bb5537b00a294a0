/*
 * Unit tests for SystemCommands against a fixture database and a ServerPlay object that records
 * each request's serial, type and attributes and answers with a set reply on a ManualClock. init
 * builds four systems with their points and networks. Each test queues answers in ScriptedDialogs
 * and RecordingPrompts and runs one command through run, which also checks that the command ends
 * idle with the window enabled. Tests then compare the dialogs and prompts shown, the request
 * ServerPlay saw, the host's captions and colours and the refresh count. checkNothingSent asserts
 * that a refused or cancelled command made no request, no wait and no refresh.
 */
#include "CommandsTestKit.h"
#include "DBConnection.h"
#include "FixtureDb.h"
#include "ManualClock.h"
#include "RecordingPrompts.h"
#include "SystemCommands.h"

#include <QtTest>

using Icon = Prompts::Icon;

namespace {
// Captions, prompts and state texts are compared as exact strings, so any change to the commands'
// wording must be matched here.
const QString kNotification = QStringLiteral("Αλλαγή κατάστασης τηλεφωνικης ειδοποίησης");
const QString kSwitch = QStringLiteral("Αλλαγή κατάστασης διακόπτη");
const QString kSystemName = QStringLiteral("Εισαγωγή ονόματος συστήματος");
const QString kPointName = QStringLiteral("Εισαγωγή ονόματος σημείου");
const QString kNetworkName = QStringLiteral("Εισαγωγή ονόματος δικτύου ρεύματος");
const QString kSecurity = QStringLiteral("Παρακαλώ εισάγετε τον κωδικό ασφαλείας");
const QString kEntry = QStringLiteral("Παρακαλώ εισάγετε τον κωδικό εισόδου");
const QString kOff = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
const QString kOn = QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
const QString kAuto = QStringLiteral("ΑΥΤΟΜΑΤΗ");
const QString kSwitchOn = QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
const QString kSwitchOff = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
// Expected button colours: kRed for the on state, kGrey for off and for automatic.
const QColor kGrey(0xE0, 0xE0, 0xE0);
const QColor kRed(0xFF, 0x80, 0x80);
const QString kDbFailure = QStringLiteral("Η εντολή δεν εκτελέστηκε: δεν είναι δυνατή η πρόσβαση στη βάση δεδομένων.");

// Builds an n-character name by cycling through 31 letters that all lie in the basic plane, so the
// length in characters equals n; greek(33) wraps and ends with Α then Β. Used to hit the 49 and 43
// character limits exactly.
QString greek(int n)
{
    const QString letters = QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩάέήίόύώ");
    QString s;
    for (int i = 0; i < n; ++i)
        s += letters[i % letters.size()];
    return s;
}

using Commands = void (SystemCommands::*)();
// Maps a data row's command name to its handler; any unmatched name, network included, falls
// through to MSFlexGrid2_DblClick, so a misspelt name runs the network rename.
Commands commandNamed(const QString &name)
{
    if (name == QLatin1String("notification"))
        return &SystemCommands::Command4_Click;
    if (name == QLatin1String("switch"))
        return &SystemCommands::Command5_Click;
    if (name == QLatin1String("system"))
        return &SystemCommands::Label9_DblClick;
    if (name == QLatin1String("point"))
        return &SystemCommands::MSFlexGrid1_DblClick;
    return &SystemCommands::MSFlexGrid2_DblClick;
}
} // namespace

class TestSystemCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void notification_data();
    void notification();
    void relay_data();
    void relay();
    void codeRefused_data();
    void codeRefused();
    void delayRefused_data();
    void delayRefused();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void renames_data();
    void renames();
    void nameRefused_data();
    void nameRefused();
    void nothingToChoose_data();
    void nothingToChoose();
    void databaseUnreachable_data();
    void databaseUnreachable();
    void secondClickWhileWaitingIsIgnored();

private:
    void run(const QString &command);
    void serve(int reply);
    void checkNothingSent();

    std::unique_ptr<FixtureDb> m_fx;
    std::unique_ptr<DBConnection> m_db;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<RecordingPrompts> m_prompts;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Answers with a fixed reply; serve replaces it to change the reply, and cleanup must release
    // it before m_clock.
    std::unique_ptr<ServerPlay> m_server;
    // Refers to *m_db and *m_host, so it is created last and released first.
    std::unique_ptr<SystemCommands> m_commands;
};

// Systems by location: [1] SN-B (unnamed), [2] SN-C (offline), [3] SN-A "Ψυγείο".
void TestSystemCommands::init()
{
    m_fx = std::make_unique<FixtureDb>();
    m_fx->addSystem({.serial = QStringLiteral("SN-A"), .location = 3, .name = QStringLiteral("Ψυγείο"),
                     .softver = QStringLiteral("1.14"), .model = QStringLiteral("SORNAVEX-K1")});
    m_fx->addSystem({.serial = QStringLiteral("SN-B"), .location = 1, .softver = QStringLiteral("1.15"),
                     .model = QStringLiteral("SORNAVEX-K1")});
    m_fx->addSystem({.serial = QStringLiteral("SN-C"), .location = 2, .name = QStringLiteral("Αποθήκη"), .online = 0});
    // SN-X is unused at location 0 and never appears in any list; SN-C is offline, so it is in the
    // systems list but its point and network are never offered.
    m_fx->addSystem({.serial = QStringLiteral("SN-X"), .location = 0, .used = false});
    m_fx->addSensor({.serial = QStringLiteral("SN-A"), .number = 2, .name = QStringLiteral("Θάλαμος")});
    // SN-A's unnamed point 1 is listed by its number, and its unused point 3 is left out of the
    // point list.
    m_fx->addSensor({.serial = QStringLiteral("SN-A"), .number = 1});
    m_fx->addSensor({.serial = QStringLiteral("SN-A"), .number = 3, .name = QStringLiteral("Παλιός"), .used = 0});
    m_fx->addSensor({.serial = QStringLiteral("SN-B"), .number = 4, .name = QStringLiteral("Πόρτα"), .type = 2});
    m_fx->addSensor({.serial = QStringLiteral("SN-C"), .number = 1, .name = QStringLiteral("Εκτός")});
    // SN-A's networks 2 and 3 are offered, number 1 is its own supply and is not; SN-B's only
    // network is 1, so it offers none.
    m_fx->addPower({.serial = QStringLiteral("SN-A"), .number = 3, .name = QStringLiteral("Γραμμή Β")});
    m_fx->addPower({.serial = QStringLiteral("SN-A"), .number = 1});
    m_fx->addPower({.serial = QStringLiteral("SN-A"), .number = 2});
    m_fx->addPower({.serial = QStringLiteral("SN-B"), .number = 1});
    m_fx->addPower({.serial = QStringLiteral("SN-C"), .number = 2});
    m_db = std::make_unique<DBConnection>();
    m_db->open(m_fx->path());
    m_host = std::make_unique<FakeHost>();
    m_clock = std::make_unique<ManualClock>();
    m_prompts = std::make_unique<RecordingPrompts>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Starts with reply 1, the reply these tests treat as accepted; serve swaps in another reply.
    m_server = std::make_unique<ServerPlay>(*m_fx, *m_clock, 1, 2);
    m_commands = std::make_unique<SystemCommands>(*m_db, *m_host);
}

void TestSystemCommands::cleanup()
{
    // Reverse of creation: the commands go before the database and host they refer to, and
    // ServerPlay before the clock and fixture it was built on.
    m_commands.reset();
    m_server.reset();
    m_dialogs.reset();
    m_prompts.reset();
    m_clock.reset();
    m_host.reset();
    m_db.reset();
    m_fx.reset();
}

// Calls the named handler through a member-function pointer, so each data row can pick its command
// by name.
void TestSystemCommands::run(const QString &command)
{
    (m_commands.get()->*commandNamed(command))();
    // Whatever path the command took, success, refusal or cancel, it must end idle with the window
    // enabled and no wait form left visible.
    QVERIFY(!m_commands->isBusy());
    QVERIFY(m_host->window.isEnabled());
    QCOMPARE(m_host->visibleWaitForms(), 0);
}

void TestSystemCommands::serve(int reply)
{
    m_server.reset(); // the old one lets go of the clock first
    m_server = std::make_unique<ServerPlay>(*m_fx, *m_clock, reply, 2);
}

// No request seen, no clock wait, no request row and no refresh together show the command stopped
// before it wrote anything for the server.
void TestSystemCommands::checkNothingSent()
{
    QCOMPARE(m_server->seen.size(), 0);
    QCOMPARE(m_clock->delays, 0);
    QCOMPARE(RequestRowCount(*m_fx), 0);
    QCOMPARE(m_host->refreshes, 0);
}

void TestSystemCommands::notification_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("softver");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("delay"); // what the delay box is answered; unused when it is not asked
    QTest::addColumn<QString>("codePrompt");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("delayAsked");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    const QStringList two{kOff, kOn};
    const QStringList three{kOff, kOn, kAuto};
    // Two-entry rows, the 1.14 and unknown-model ones, ask for a delay only when switching on and
    // send code;state;delay, with off sending 0 as the delay; three-entry rows never ask and send
    // code;state. Code 1234, choice 1 and delay 24 give 1234;1;24. The two kinds also differ in
    // the code prompt, kEntry against kSecurity.
    QTest::newRow("K1 1.14 on, delay 1") << "SORNAVEX-K1" << "1.14" << "1234" << 1 << "1" << kEntry << two << true
                                         << "1234;1;1" << kOn << kRed;
    QTest::newRow("K1 1.14 on, delay 24") << "SORNAVEX-K1" << "1.14" << "1234" << 1 << "24" << kEntry << two << true
                                          << "1234;1;24" << kOn << kRed;
    // The delay is sent as typed, leading zero kept, not as a parsed number.
    QTest::newRow("K1 1.14 on, delay as typed") << "SORNAVEX-K1" << "1.14" << "1234" << 1 << "05" << kEntry << two
                                                << true << "1234;1;05" << kOn << kRed;
    QTest::newRow("K1 1.14 off") << "SORNAVEX-K1" << "1.14" << "1234" << 0 << "" << kEntry << two << false
                                 << "1234;0;0" << kOff << kGrey;
    // Leading zeros in an 8-digit code are sent unchanged.
    QTest::newRow("K1 1.15 automatic") << "SORNAVEX-K1" << "1.15" << "00001234" << 2 << "" << kSecurity << three
                                       << false << "00001234;2" << kAuto << kGrey;
    QTest::newRow("K2 2.03 on") << "SORNAVEX-K2" << "2.03" << "5678" << 1 << "" << kSecurity << three << false
                                << "5678;1" << kOn << kRed;
    QTest::newRow("L5 off") << "SORNAVEX-L5" << "1.00" << "12345678" << 0 << "" << kSecurity << three << false
                            << "12345678;0" << kOff << kGrey;
    QTest::newRow("unknown model on") << "DL-100" << "3.50" << "4321" << 1 << "0" << kEntry << two << true
                                      << "4321;1;0" << kOn << kRed;
}

void TestSystemCommands::notification()
{
    QFETCH(QString, model);
    QFETCH(QString, softver);
    QFETCH(QString, code);
    QFETCH(int, choice);
    QFETCH(QString, delay);
    QFETCH(QString, codePrompt);
    QFETCH(QStringList, entries);
    QFETCH(bool, delayAsked);
    QFETCH(QString, attributes);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);

    // Only SN-A's model and version change, and they decide which notification flow the command
    // takes.
    m_fx->exec(QStringLiteral("UPDATE Systems_Info SET SyI_Model=?, SyI_Softver=? WHERE SyI_Serialnumber=?"),
               {model, softver, QStringLiteral("SN-A")});
    m_host->index = 2; // [3] SN-A
    // A caption that matches none of the expected ones, so the final comparison proves the command
    // replaced it.
    m_host->notificationCaption = QStringLiteral("-");
    // The code is answered first and the state list second, the order in which the command shows
    // them.
    m_dialogs->code(code).choose(choice);
    if (delayAsked)
        m_prompts->answerText(delay);

    run(QStringLiteral("notification"));

    QCOMPARE(m_dialogs->shown.size(), 2);
    const auto &codeBox = m_dialogs->shown[0];
    QCOMPARE(codeBox.kind, QStringLiteral("code"));
    QCOMPARE(codeBox.caption, kNotification);
    QCOMPARE(codeBox.prompt, codePrompt);
    const auto &list = m_dialogs->shown[1];
    QCOMPARE(list.kind, QStringLiteral("choice"));
    QCOMPARE(list.caption, QStringLiteral("Επιλογή κατάστασης τηλεφωνικής ειδοποίησης"));
    QCOMPARE(list.prompt, QStringLiteral("Παρακαλώ επιλέξτε"));
    QCOMPARE(list.texts, entries);
    // Each state entry's value is its position from 0, the first entry is preselected, and the
    // host stays disabled while the list is up.
    QCOMPARE(list.values, entries.size() == 3 ? QList<int>({0, 1, 2}) : QList<int>({0, 1}));
    QCOMPARE(list.preselected, 0);
    QVERIFY(!list.hostEnabled);

    QCOMPARE(m_prompts->prompts.size(), delayAsked ? 1 : 0);
    if (delayAsked) {
        const auto &box = m_prompts->prompts[0];
        QCOMPARE(box.kind, QStringLiteral("input"));
        QCOMPARE(box.title, kNotification);
        QCOMPARE(box.text, QStringLiteral("Παρακαλώ εισάγετε την καθυστέρηση τηλεφωνικής ειδοποίησης σε ΩΡΕΣ"));
        // The delay box opens with 1 filled in and shows its text unmasked.
        QCOMPARE(box.initial, QStringLiteral("1"));
        QVERIFY(!box.masked);
    }
    QCOMPARE(m_server->seen.size(), 1);
    QCOMPARE(m_server->seen[0].serial, QStringLiteral("SN-A"));
    QCOMPARE(m_server->seen[0].type, 1);
    QCOMPARE(m_server->seen[0].attributes, attributes);
    QCOMPARE(m_host->notificationCaption, caption);
    QCOMPARE(m_host->notificationColour, colour);
    // No request row remains after ServerPlay answered, and the host list is refreshed exactly
    // once.
    QCOMPARE(RequestRowCount(*m_fx), 0);
    QCOMPARE(m_host->refreshes, 1);
}

void TestSystemCommands::relay_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("chosen"); // serial the window keeps for its chosen system
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QColor>("colour");
    // Attributes are the code and the state to switch to, taken from the caption before: off gives
    // 1234;1, on gives 1234;0. Index 0 is SN-B, the used system with the lowest location.
    QTest::newRow("off to on") << 2 << "" << kSwitchOff << 1 << "SN-A" << "1234;1" << kSwitchOn << kRed;
    QTest::newRow("on to off") << 2 << "" << kSwitchOn << 1 << "SN-A" << "1234;0" << kSwitchOff << kGrey;
    QTest::newRow("first by location") << 0 << "" << kSwitchOff << 1 << "SN-B" << "1234;1" << kSwitchOn << kRed;
    // Reply 2 is a refusal: the caption stays as it was, one message is shown, and the colour is
    // compared with an invalid QColor.
    QTest::newRow("refused: button unchanged") << 2 << "" << kSwitchOff << 2 << "SN-A" << "1234;1" << kSwitchOff
                                               << QColor();
    // The list has shifted since the window last filled it: the chosen system still gets the command.
    QTest::newRow("chosen serial, stale index") << 0 << "SN-A" << kSwitchOff << 1 << "SN-A" << "1234;1" << kSwitchOn
                                                << kRed;
}

void TestSystemCommands::relay()
{
    QFETCH(int, index);
    QFETCH(QString, chosen);
    QFETCH(QString, before);
    QFETCH(int, reply);
    QFETCH(QString, serial);
    QFETCH(QString, attributes);
    QFETCH(QString, after);
    QFETCH(QColor, colour);

    // Replaces ServerPlay with one giving this row's reply, so the command's request gets that
    // reply.
    serve(reply);
    m_host->index = index;
    // An empty chosenSerial leaves the index to pick the system; a non-empty one wins over a stale
    // index.
    m_host->chosenSerial = chosen;
    m_host->switchCaption = before;
    m_dialogs->code(QStringLiteral("1234"));

    run(QStringLiteral("switch"));

    QCOMPARE(m_dialogs->shown.size(), 1);
    QCOMPARE(m_dialogs->shown[0].caption, kSwitch);
    QCOMPARE(m_dialogs->shown[0].prompt, kSecurity);
    QCOMPARE(m_server->seen.size(), 1);
    QCOMPARE(m_server->seen[0].serial, serial);
    QCOMPARE(m_server->seen[0].type, 2);
    QCOMPARE(m_server->seen[0].attributes, attributes);
    QCOMPARE(m_host->switchCaption, after);
    QCOMPARE(m_host->switchColour, colour);
    // Any reply other than 1 must bring exactly one message; the list is refreshed once either
    // way.
    QCOMPARE(m_prompts->prompts.size(), reply == 1 ? 0 : 1);
    QCOMPARE(RequestRowCount(*m_fx), 0);
    QCOMPARE(m_host->refreshes, 1);
}

void TestSystemCommands::codeRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // Codes must be 4 to 8 characters and only digits; each row breaks exactly one of these rules.
    const QString length = QStringLiteral("Ο κωδικός πρέπει να έχει μήκος απο 4 εώς 8 νούμερα");
    const QString digits = QStringLiteral("Ο κωδικός πρέπει να αποτελείται μόνο απο αριθμούς");
    QTest::newRow("notification, 3 digits") << "notification" << "123" << length;
    QTest::newRow("notification, 9 digits") << "notification" << "123456789" << length;
    QTest::newRow("notification, a letter") << "notification" << "12a4" << digits;
    QTest::newRow("switch, 3 digits") << "switch" << "123" << length;
    QTest::newRow("switch, 9 digits") << "switch" << "123456789" << length;
    QTest::newRow("switch, a letter") << "switch" << "1234567b" << digits;
    // Digits from another script count as non-digits, so only ASCII 0 to 9 pass.
    QTest::newRow("switch, Arabic-Indic digits") << "switch" << QStringLiteral("١٢٣٤") << digits;
}

void TestSystemCommands::codeRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, code);
    QFETCH(QString, text);

    // A choice is queued so that, should the command go on to the state list, the list would get
    // an answer and the dialog count would expose it.
    m_dialogs->code(code).choose(1);
    run(command);

    QCOMPARE(m_dialogs->shown.size(), 1); // no list after a refused code
    const QString title = command == QLatin1String("switch") ? kSwitch : kNotification;
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].title, title);
    QCOMPARE(m_prompts->prompts[0].text, text);
    QCOMPARE(m_prompts->prompts[0].icon, Icon::Exclamation);
    checkNothingSent();
}

void TestSystemCommands::delayRefused_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("text");
    const QString range = QStringLiteral("Η καθυστέρηση τηλεφωνικής ειδοποίησης πρέπει να είναι μεταξύ 0 και 24 ΩΡΕΣ");
    // The delay must lie between 0 and 24 hours; 25, an empty box and a cancelled box get the
    // range message, while -1 gets a message of its own.
    QTest::newRow("25") << std::optional<QString>(QStringLiteral("25")) << range;
    QTest::newRow("-1") << std::optional<QString>(QStringLiteral("-1")) << QStringLiteral("ΛΑΘΟΣ ΕΠΙΛΟΓΗ");
    QTest::newRow("empty") << std::optional<QString>(QString()) << range;
    // A cancelled delay box is refused like a bad value, unlike cancelled code and name boxes,
    // which end without a message.
    QTest::newRow("Άκυρο") << std::optional<QString>() << range;
}

void TestSystemCommands::delayRefused()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, text);

    m_host->index = 2; // standard system
    m_dialogs->code(QStringLiteral("1234")).choose(1);
    m_prompts->answer(answer);
    run(QStringLiteral("notification"));

    // prompts[0] is the delay box itself and prompts[1] the refusal.
    QCOMPARE(m_prompts->prompts.size(), 2);
    QCOMPARE(m_prompts->prompts[1].title, kNotification);
    QCOMPARE(m_prompts->prompts[1].text, text);
    QCOMPARE(m_prompts->prompts[1].icon, Icon::Exclamation);
    checkNothingSent();
}

void TestSystemCommands::cancelSendsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<std::optional<QString>>>("codes");
    QTest::addColumn<QList<std::optional<int>>>("choices");
    QTest::addColumn<QList<std::optional<QString>>>("inputs");
    QTest::addColumn<int>("dialogs");
    using Texts = QList<std::optional<QString>>;
    using Choices = QList<std::optional<int>>;
    // An empty optional stands for pressing cancel; the dialogs column counts the dialogs opened
    // before the command stops.
    const std::optional<QString> cancel;
    const std::optional<QString> code(QStringLiteral("1234"));
    QTest::newRow("notification: code box") << "notification" << Texts{cancel} << Choices{} << Texts{} << 1;
    // An empty code is handled like a cancel: the command stops with no message.
    QTest::newRow("notification: empty code") << "notification" << Texts{QString()} << Choices{} << Texts{} << 1;
    QTest::newRow("notification: state list") << "notification" << Texts{code} << Choices{std::nullopt} << Texts{} << 2;
    QTest::newRow("switch: code box") << "switch" << Texts{cancel} << Choices{} << Texts{} << 1;
    QTest::newRow("switch: empty code") << "switch" << Texts{QString()} << Choices{} << Texts{} << 1;
    QTest::newRow("system: name box") << "system" << Texts{} << Choices{} << Texts{cancel} << 0;
    QTest::newRow("point: list") << "point" << Texts{} << Choices{std::nullopt} << Texts{} << 1;
    // Choices{0} takes the first entry, so the name box opens and is then cancelled.
    QTest::newRow("point: name box") << "point" << Texts{} << Choices{0} << Texts{cancel} << 1;
    QTest::newRow("network: list") << "network" << Texts{} << Choices{std::nullopt} << Texts{} << 1;
    QTest::newRow("network: name box") << "network" << Texts{} << Choices{1} << Texts{cancel} << 1;
}

void TestSystemCommands::cancelSendsNothing()
{
    QFETCH(QString, command);
    QFETCH(QList<std::optional<QString>>, codes);
    QFETCH(QList<std::optional<int>>, choices);
    QFETCH(QList<std::optional<QString>>, inputs);
    QFETCH(int, dialogs);

    m_host->index = 2;
    // Answers are queued in the order the command asks for them; any it never asks for stay
    // unused.
    for (const auto &c : codes)
        m_dialogs->code(c);
    for (const auto &c : choices)
        m_dialogs->choose(c);
    for (const auto &i : inputs)
        m_prompts->answer(i);

    run(command);

    QCOMPARE(m_dialogs->shown.size(), dialogs);
    for (const auto &p : m_prompts->prompts)
        QCOMPARE(p.kind, QStringLiteral("input")); // no message box
    // One prompt per queued input and none more, so no message followed the cancel.
    QCOMPARE(m_prompts->prompts.size(), inputs.size());
    checkNothingSent();
}

void TestSystemCommands::renames_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("choice"); // list entry, or the systems list index for a system
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("listPrompt");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("namePrompt");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("attributes");

    const QString systemPrompt = QStringLiteral("Παρακαλώ δώστε ένα νέο όνομα για το σύστημα:\r\n");
    const QString pointPrompt = QStringLiteral("Παρακαλώ δώστε ένα νέο όνομα για το σημείο:\r\n");
    const QString networkPrompt = QStringLiteral("Παρακαλώ δώστε ένα νέο όνομα για το δίκτυο ρεύματος:\r\n");
    const QString choosePoint = QStringLiteral("Παρακαλώ επιλέξτε σημείο");
    const QString chooseNetwork = QStringLiteral("Παρακαλώ επιλέξτε δίκτυο ρεύματος");
    // Connected systems only, by location; unused points and the system's own supply are left out.
    const QStringList points{QStringLiteral("ΣΥΣΤΗΜΑ [1] | [4] Πόρτα"), QStringLiteral("[3] Ψυγείο | ΣΗΜΕΙΟ [1]"),
                             QStringLiteral("[3] Ψυγείο | [2] Θάλαμος")};
    // Network entries show the stored number minus one: SN-A's networks 2 and 3 appear as [1] and
    // [2].
    const QStringList networks{QStringLiteral("[3] Ψυγείο | ΤΑΣΗ ΔΙΚΤΥΟΥ [1]"), QStringLiteral("[3] Ψυγείο | [2] Γραμμή Β")};

    // Attributes per type: a system rename (type 3) sends the name alone, a point rename (type 4)
    // sends name;point number, a network rename (type 5) sends name;network number. Point entry 2
    // is SN-A's point 2, so this row sends Νέο;2.
    QTest::newRow("system") << "system" << 2 << "Ψυγείο 2" << kSystemName << "" << QStringList()
                            << systemPrompt + "[3] Ψυγείο (SN-A)" << "SN-A" << 3 << "Ψυγείο 2";
    // An empty name is accepted and sent; an unnamed system is shown by its location number.
    QTest::newRow("system, unnamed, OK on an empty box") << "system" << 0 << "" << kSystemName << "" << QStringList()
                                                         << systemPrompt + "ΣΥΣΤΗΜΑ [1] (SN-B)" << "SN-B" << 3 << "";
    // 49 characters is the longest system name accepted; nameRefused tries 50.
    QTest::newRow("system, offline, 49 Greek letters") << "system" << 1 << greek(49) << kSystemName << ""
                                                       << QStringList() << systemPrompt + "[2] Αποθήκη (SN-C)" << "SN-C"
                                                       << 3 << greek(49);
    // The quote and semicolon reach the attributes unchanged, though point and network renames use
    // ; between fields.
    QTest::newRow("system, a quote is just text") << "system" << 2 << "O'Brien; x" << kSystemName << ""
                                                  << QStringList() << systemPrompt + "[3] Ψυγείο (SN-A)" << "SN-A" << 3
                                                  << "O'Brien; x";
    QTest::newRow("point") << "point" << 2 << "Νέο" << kPointName << choosePoint << points
                           << pointPrompt + points[2] << "SN-A" << 4 << "Νέο;2";
    // Entry 0 is SN-B's point 4, so an empty name sends ;4.
    QTest::newRow("point, OK on an empty box") << "point" << 0 << "" << kPointName << choosePoint << points
                                               << pointPrompt + points[0] << "SN-B" << 4 << ";4";
    QTest::newRow("point, 43 Greek letters") << "point" << 1 << greek(43) << kPointName << choosePoint << points
                                             << pointPrompt + points[1] << "SN-A" << 4 << greek(43) + ";1";
    QTest::newRow("network shown as 1 is stored as 2") << "network" << 0 << "Νέο" << kNetworkName << chooseNetwork
                                                        << networks << networkPrompt + networks[0] << "SN-A" << 5
                                                        << "Νέο;2";
    // Entry 1 is SN-A's network stored as 3, so the row sends the name and then ;3.
    QTest::newRow("network, 43 Greek letters") << "network" << 1 << greek(43) << kNetworkName << chooseNetwork
                                               << networks << networkPrompt + networks[1] << "SN-A" << 5
                                               << greek(43) + ";3";
    // Characters, not UTF-16 units, are counted.
    const QString astral = QStringLiteral("\U0001D49C").repeated(49);
    // Each letter takes two UTF-16 units, so the name is 98 units but 49 characters and must be
    // accepted.
    QTest::newRow("system, 49 letters outside the basic plane") << "system" << 2 << astral << kSystemName << ""
                                                                << QStringList() << systemPrompt + "[3] Ψυγείο (SN-A)"
                                                                << "SN-A" << 3 << astral;
    // Right-to-left letters alone are plain text; only the direction controls in nameRefused are
    // refused.
    QTest::newRow("point, right-to-left letters") << "point" << 2 << "מקרר 2" << kPointName << choosePoint << points
                                                  << pointPrompt + points[2] << "SN-A" << 4 << "מקרר 2;2";
}

void TestSystemCommands::renames()
{
    QFETCH(QString, command);
    QFETCH(int, choice);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, listPrompt);
    QFETCH(QStringList, entries);
    QFETCH(QString, namePrompt);
    QFETCH(QString, serial);
    QFETCH(int, type);
    QFETCH(QString, attributes);

    // Renames take no reply: even a refusal shows nothing.
    serve(2);
    // A system rename takes its system from the host's list index; point and network renames pick
    // from a list dialog.
    if (command == QLatin1String("system"))
        m_host->index = choice;
    else
        m_dialogs->choose(choice);
    m_prompts->answerText(name);

    run(command);

    // With no list expected, as for a system, no dialog may open at all.
    if (entries.isEmpty()) {
        QCOMPARE(m_dialogs->shown.size(), 0);
    } else {
        QCOMPARE(m_dialogs->shown.size(), 1);
        const auto &list = m_dialogs->shown[0];
        QCOMPARE(list.caption, title);
        QCOMPARE(list.prompt, listPrompt);
        QCOMPARE(list.texts, entries);
        QList<int> positions;
        // List values are positions counted from 1, unlike the notification state list, which
        // counts from 0.
        for (int i = 1; i <= entries.size(); ++i)
            positions << i;
        QCOMPARE(list.values, positions);
        QCOMPARE(list.preselected, 0);
        QVERIFY(!list.hostEnabled);
    }
    QCOMPARE(m_prompts->prompts.size(), 1);
    const auto &box = m_prompts->prompts[0];
    QCOMPARE(box.kind, QStringLiteral("input"));
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, namePrompt);
    // The name box always opens empty, whatever the current name.
    QCOMPARE(box.initial, QString());
    QCOMPARE(m_server->seen.size(), 1);
    QCOMPARE(m_server->seen[0].serial, serial);
    QCOMPARE(m_server->seen[0].type, type);
    QCOMPARE(m_server->seen[0].attributes, attributes);
    QCOMPARE(RequestRowCount(*m_fx), 0);
    QCOMPARE(m_host->refreshes, 1);
}

void TestSystemCommands::nameRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString over49 = QStringLiteral("Tό όνομα δέν πρέπει να ξεπερνάει σε μήκος τους 49 χαρακτήρες");
    const QString over43 = QStringLiteral("Tό όνομα δέν πρέπει να ξεπερνάει σε μήκος τους 43 χαρακτήρες");
    const QString controls = QStringLiteral("Το όνομα δεν πρέπει να περιέχει χαρακτήρες ελέγχου, αλλαγές γραμμής ή "
                                            "χαρακτήρες αλλαγής κατεύθυνσης κειμένου.");
    // One past each limit: 50 characters for systems, 44 for points and networks.
    QTest::newRow("system, 50") << "system" << greek(50) << kSystemName << over49;
    QTest::newRow("point, 44") << "point" << greek(44) << kPointName << over43;
    QTest::newRow("network, 44") << "network" << greek(44) << kNetworkName << over43;
    // A name that would turn the text printed after it backwards, or break its line.
    QTest::newRow("system, right-to-left override") << "system" << QStringLiteral("\u202EΨυγείο") << kSystemName << controls;
    // U+2067 opens a right-to-left isolate that is never closed.
    QTest::newRow("point, unclosed isolate") << "point" << QStringLiteral("Θάλαμος\u2067") << kPointName << controls;
    QTest::newRow("network, line break") << "network" << QStringLiteral("Γραμμή\r\nΒ") << kNetworkName << controls;
}

void TestSystemCommands::nameRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // choose(0) serves the point and network rows; a system rename opens no list and takes its
    // system from the host's index.
    m_dialogs->choose(0);
    m_prompts->answerText(name);
    run(command);

    // prompts[0] is the name box and prompts[1] the refusal.
    QCOMPARE(m_prompts->prompts.size(), 2);
    QCOMPARE(m_prompts->prompts[1].title, title);
    QCOMPARE(m_prompts->prompts[1].text, text);
    QCOMPARE(m_prompts->prompts[1].icon, Icon::Exclamation);
    checkNothingSent();
}

void TestSystemCommands::nothingToChoose_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("chosen"); // serial the window keeps for its chosen system
    // No point is in use, so the point list would be empty.
    QTest::newRow("no used points") << "point" << "UPDATE Sensors_Info SET SeI_Used=0" << QVariantList() << "";
    // The offline system's network stays, and is not offered either.
    QTest::newRow("only the systems' own supplies")
        << "network" << "DELETE FROM Powermonitoring_Info WHERE PmI_Powernumber>1 AND PmI_SyI_Serialnumber=?"
        << QVariantList{QStringLiteral("SN-A")} << "";
    // With every system offline no point can be offered.
    QTest::newRow("no connected system") << "point" << "UPDATE Systems_Info SET SyI_Online=0" << QVariantList() << "";
    QTest::newRow("no used system") << "system" << "UPDATE Systems_Info SET SyI_Used=0" << QVariantList() << "";
    // Deleting SN-A leaves two used systems, so index 2 points past the end of the list.
    QTest::newRow("list index past the end")
        << "switch" << "DELETE FROM Systems_Info WHERE SyI_Serialnumber=?" << QVariantList{QStringLiteral("SN-A")}
        << "";
    // The stale index 0 would now point at [2] SN-C; the chosen system itself is out of use.
    for (const char *command : {"switch", "notification", "system"})
        QTest::newRow(qPrintable(QStringLiteral("chosen system out of use, ") + QLatin1String(command)))
            << command << "UPDATE Systems_Info SET SyI_Used=0 WHERE SyI_Serialnumber=?"
            << QVariantList{QStringLiteral("SN-B")} << "SN-B";
}

void TestSystemCommands::nothingToChoose()
{
    QFETCH(QString, command);
    QFETCH(QString, clear);
    QFETCH(QVariantList, params);
    QFETCH(QString, chosen);

    m_fx->exec(clear, params);
    // Rows without a chosen serial use index 2; the chosen-system rows use index 0, the stale
    // position.
    m_host->index = chosen.isEmpty() ? 2 : 0;
    m_host->chosenSerial = chosen;
    // Answers are queued for anything the command might ask; none may be taken.
    m_dialogs->choose(0).code(QStringLiteral("1234"));
    m_prompts->answerText(QStringLiteral("Νέο"));
    run(command);

    // With nothing to act on, the command returns with no dialog, no prompt and no message.
    QCOMPARE(m_dialogs->shown.size(), 0);
    QCOMPARE(m_prompts->prompts.size(), 0);
    checkNothingSent();
}

void TestSystemCommands::databaseUnreachable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::newRow("notification") << "notification" << kNotification;
    QTest::newRow("switch") << "switch" << kSwitch;
    QTest::newRow("system") << "system" << kSystemName;
    QTest::newRow("point") << "point" << kPointName;
    QTest::newRow("network") << "network" << kNetworkName;
}

void TestSystemCommands::databaseUnreachable()
{
    QFETCH(QString, command);
    QFETCH(QString, title);

    // Renaming the table makes each command's read of Systems_Info fail, and each reports it under
    // its own title.
    m_fx->exec(QStringLiteral("ALTER TABLE Systems_Info RENAME TO Systems_Gone"));
    run(command);

    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts[0].title, title);
    QCOMPARE(m_prompts->prompts[0].text, kDbFailure);
    QCOMPARE(m_prompts->prompts[0].icon, Icon::Critical);
    checkNothingSent();

    // The next command works once the database is back.
    m_fx->exec(QStringLiteral("ALTER TABLE Systems_Gone RENAME TO Systems_Info"));
    m_host->index = 2;
    m_dialogs->code(QStringLiteral("1234"));
    // The switch on SN-A reaches ServerPlay, so the failure left no busy flag or disabled window
    // behind.
    run(QStringLiteral("switch"));
    QCOMPARE(m_server->seen.size(), 1);
}

void TestSystemCommands::secondClickWhileWaitingIsIgnored()
{
    m_host->index = 2;
    // Two codes and a choice are queued so that a nested command would have answers and could run;
    // the counts below show none did.
    m_dialogs->code(QStringLiteral("1234")).code(QStringLiteral("1234")).choose(1);
    bool busyWhileWaiting = false;
    // onPoll runs while the switch command waits on ServerPlay, firing every handler while the
    // first command is still in progress.
    m_server->onPoll = [&] {
        busyWhileWaiting = m_commands->isBusy();
        m_commands->Command5_Click();
        m_commands->Command4_Click();
        m_commands->Label9_DblClick();
        m_commands->MSFlexGrid1_DblClick();
        m_commands->MSFlexGrid2_DblClick();
    };

    run(QStringLiteral("switch"));

    // The command reports busy during the wait, and the nested clicks opened no dialog, showed no
    // prompt and sent no second request.
    QVERIFY(busyWhileWaiting);
    QCOMPARE(m_dialogs->shown.size(), 1);
    QCOMPARE(m_prompts->prompts.size(), 0);
    QCOMPARE(m_server->seen.size(), 1);
    QCOMPARE(m_host->refreshes, 1);
    QCOMPARE(RequestRowCount(*m_fx), 0);
}

QTEST_MAIN(TestSystemCommands)
#include "TestSystemCommands.moc"
