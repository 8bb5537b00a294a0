/*
 * Carries out the main window's commands. Each handler goes through run, which allows one command
 * at a time and turns a thrown exception into a message. A command finds the selected system, asks
 * for a code, a state or a new name through the shared dialogs and prompts, checks the answer with
 * CommandRules, and hands one request to a TerminalRequest, which waits for the Server and reports
 * back. HostDisabled guards keep the host window disabled around some of these dialogs.
 */
#include "SystemCommands.h"

#include "Colours.h"
#include "CommandDialogs.h"
#include "CommandHost.h"
#include "CommandRules.h"
#include "CommandTexts.h"
#include "DBConnection.h"
#include "DbError.h"
#include "Labels.h"
#include "Prompts.h"
#include "SystemStateTexts.h"
#include "TerminalRequest.h"

#include <QPointer>
#include <QWidget>
#include <exception>

namespace {
// Puts the prompt and the item it concerns on separate lines.
const QString kNewLine = QStringLiteral("\r\n");

// The host window takes no input while a command's dialog is up; it gets input and focus back
// on every way out.
class HostDisabled
{
public:
    explicit HostDisabled(QWidget *host) : m_host(host)
    {
        // A null host window is allowed: then nothing is disabled and nothing is restored.
        if (m_host)
            m_host->setEnabled(false);
    }
    ~HostDisabled()
    {
        if (!m_host)
            return;
        m_host->setEnabled(true);
        m_host->activateWindow();
        m_host->setFocus();
    }
    HostDisabled(const HostDisabled &) = delete;
    HostDisabled &operator=(const HostDisabled &) = delete;

private:
    // A QPointer becomes null if the window is destroyed while the command runs, so the destructor
    // never touches a deleted widget.
    QPointer<QWidget> m_host;
};

class BusyFlag
{
public:
    // Tying the flag to scope clears it on every way out of run, a thrown exception included.
    explicit BusyFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;

private:
    bool &m_flag;
};

// The entry chosen in a list dialog, or -1 when none was.
int chosenIndex(const std::optional<int> &answer, qsizetype entryCount)
{
    // For example, answer 2 with two entries gives -1, as does no answer at all; answer 1 gives 1.
    return answer && *answer >= 0 && *answer < entryCount ? *answer : -1;
}
} // namespace

SystemCommands::SystemCommands(DBConnection &db, CommandHost &host) : m_db(db), m_host(host) {}

SystemCommands::~SystemCommands() = default;

bool SystemCommands::isBusy() const
{
    return m_busy;
}

void SystemCommands::Command4_Click()
{
    run(CommandTexts::notificationTitle(), [this] { changeNotification(); });
}

void SystemCommands::Command5_Click()
{
    run(CommandTexts::switchTitle(), [this] { toggleSwitch(); });
}

void SystemCommands::Label9_DblClick()
{
    run(CommandTexts::systemNameTitle(), [this] { renameSystem(); });
}

void SystemCommands::MSFlexGrid1_DblClick()
{
    run(CommandTexts::pointNameTitle(), [this] {
        // Made inside the body, the guard is released while the exception unwinds, so run's error
        // message is shown with the host already enabled again.
        HostDisabled off(m_host.hostWindow());
        renameChosen(PointChoices(m_db), TerminalRequest::PointName, CommandTexts::pointNameTitle(),
                     CommandTexts::choosePoint(), CommandTexts::pointNamePrompt(), NameLimits::Point);
    });
}

void SystemCommands::MSFlexGrid2_DblClick()
{
    run(CommandTexts::networkNameTitle(), [this] {
        HostDisabled off(m_host.hostWindow());
        renameChosen(NetworkChoices(m_db), TerminalRequest::NetworkName, CommandTexts::networkNameTitle(),
                     CommandTexts::chooseNetwork(), CommandTexts::networkNamePrompt(), NameLimits::Network);
    });
}

// One command at a time; a database that cannot be read ends the command with a message
// instead of ending the program.
template <typename Body> void SystemCommands::run(const QString &title, Body body)
{
    // A click arriving while a command runs, for instance through the event loop TerminalRequest
    // keeps running while it waits, is dropped rather than queued.
    if (m_busy)
        return;
    BusyFlag busy(m_busy);
    // Exceptions not derived from std::exception are not caught here.
    try {
        body();
    } catch (const DbError &) {
        Prompts::current().message(m_host.hostWindow(), title, CommandTexts::databaseUnreachable(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
    } catch (const std::exception &) {
        Prompts::current().message(m_host.hostWindow(), title, CommandTexts::unexpectedFailure(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
    }
}

// The system chosen in the systems list: the used systems by location number, stepped forward
// by the list index, or the one with the chosen serial number when the window keeps it. A chosen
// system no longer in use gets no command.
std::optional<SystemCommands::SelectedSystem> SystemCommands::selectedSystem()
{
    // Without a kept serial, the window's list index is used as a row offset into this
    // location-ordered result, so index 2 lands on the third used system.
    RecordSet rs = m_db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Softver, "
                                            "SyI_Model FROM Systems_Info WHERE SyI_Used<>0"),
                             {}, {QStringLiteral("SyI_Locationnumber")});
    enum { Serial, Location, Name, Softver, Model };
    const QString chosen = m_host.selectedSystemSerial();
    rs.moveFirst();
    // A kept serial takes precedence and is found by a scan; the list index is then ignored.
    if (!chosen.isEmpty()) {
        while (!rs.eof() && rs.field(Serial).toString() != chosen)
            rs.moveNext();
        if (rs.eof())
            return std::nullopt;
    } else {
        const int index = m_host.selectedSystemIndex();
        // The range check also covers an empty result: with recordCount 0, every index is
        // rejected.
        if (index < 0 || index >= rs.recordCount())
            return std::nullopt;
        rs.move(index);
    }
    SelectedSystem s;
    s.serial = rs.field(Serial).toString();
    s.location = rs.field(Location).toInt64();
    s.name = rs.field(Name).toString();
    s.softver = rs.field(Softver).toString();
    s.model = rs.field(Model).toString();
    return s;
}

void SystemCommands::warn(const QString &title, const QString &text)
{
    Prompts::current().message(m_host.hostWindow(), title, text, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
}

// The code from Passwordfrm, when given and well formed; the Server judges whether it is right.
std::optional<QString> SystemCommands::askCode(const QString &title, const QString &prompt)
{
    const std::optional<QString> code = CommandDialogs::current().askCode(m_host.hostWindow(), title, prompt);
    // Both Cancel and an empty code end the command silently, without a warning.
    if (!code || code->isEmpty())
        return std::nullopt;
    // CodeProblem returns the message for a malformed code; it is shown and the command ends.
    if (const auto problem = CommandRules::CodeProblem(*code)) {
        warn(title, *problem);
        return std::nullopt;
    }
    return code;
}

void SystemCommands::changeNotification()
{
    const QString title = CommandTexts::notificationTitle();
    const auto system = selectedSystem();
    if (!system)
        return;
    // This one flag decides which code prompt is shown, whether the automatic state is offered,
    // and whether a delay is asked for and sent.
    const bool extended = IsExtendedSystem(system->model, FirmwareVersionNumber(system->softver));
    const auto code =
        askCode(title, extended ? CommandTexts::securityCodePrompt() : CommandTexts::entryCodePrompt());
    if (!code)
        return;

    struct State {
        QString caption;
        QColor colour;
    };
    // Each entry's value is its index here, so states[state] later gives the caption and colour
    // for the chosen value.
    const QList<State> states = {
        {SystemStateTexts::notificationOff(), Colours::normalGrey()},
        {SystemStateTexts::notificationOn(), Colours::alarmRed()},
        {SystemStateTexts::notificationAutomatic(), Colours::normalGrey()},
    };
    int state = 0;
    {
        HostDisabled off(m_host.hostWindow());
        QList<CommandDialogs::Entry> entries = {{states[0].caption, 0}, {states[1].caption, 1}};
        if (extended)
            entries.append({states[2].caption, 2});
        // The last argument preselects the first entry, the off state.
        const int index = chosenIndex(CommandDialogs::current().askChoice(
                                          m_host.hostWindow(), CommandTexts::stateCaption(), CommandTexts::pleaseChoose(), entries, 0),
                                      entries.size());
        if (index < 0)
            return;
        state = entries[index].value;
    }

    QString delay = QStringLiteral("0");
    // Only a non-extended system being switched to a state other than off is asked for a delay; a
    // non-extended system set to off sends "0".
    if (!extended && state != 0) {
        const auto answer =
            Prompts::current().input(m_host.hostWindow(), title, CommandTexts::delayPrompt(), QStringLiteral("1"));
        if (const auto problem = CommandRules::DelayProblem(answer)) {
            warn(title, *problem);
            return;
        }
        delay = *answer;
    }

    // For example, code 1234 with state 1 and delay 5 gives "1234;1;5" on a non-extended system,
    // while an extended system with state 2 gives "1234;2".
    QString attributes = *code + QLatin1Char(';') + QString::number(state);
    if (!extended)
        attributes += QLatin1Char(';') + delay;
    // The callback captures locals by reference, which is sound because send runs it before
    // returning. It fires only when the Server replies 1, so the button changes only after the
    // system confirms.
    TerminalRequest(m_db, m_host).send(system->serial, TerminalRequest::Notification, attributes, title, [&] {
        m_host.setNotificationButton(states[state].caption, states[state].colour);
    });
}

void SystemCommands::toggleSwitch()
{
    const QString title = CommandTexts::switchTitle();
    const auto system = selectedSystem();
    if (!system)
        return;
    const auto code = askCode(title, CommandTexts::securityCodePrompt());
    if (!code)
        return;
    // The direction is read from the button's current caption: any caption other than the on text
    // means switch on, so an off button sends ";1".
    const bool switchOn = m_host.switchButtonCaption() != SystemStateTexts::switchOn();
    const QString attributes = *code + (switchOn ? QStringLiteral(";1") : QStringLiteral(";0"));
    TerminalRequest(m_db, m_host).send(system->serial, TerminalRequest::Switch, attributes, title, [&] {
        if (switchOn)
            m_host.setSwitchButton(SystemStateTexts::switchOn(), Colours::alarmRed());
        else
            m_host.setSwitchButton(SystemStateTexts::switchOff(), Colours::normalGrey());
    });
}

void SystemCommands::renameSystem()
{
    const QString title = CommandTexts::systemNameTitle();
    const auto system = selectedSystem();
    if (!system)
        return;
    const QString current =
        SystemLabel(system->location, system->name) + QStringLiteral(" (") + system->serial + QLatin1Char(')');
    // The guard lives to the end of the function, so the host stays disabled through the prompt
    // and the wait for the Server.
    HostDisabled off(m_host.hostWindow());
    const auto answer =
        Prompts::current().input(m_host.hostWindow(), title, CommandTexts::systemNamePrompt() + kNewLine + current, {});
    // Cancel leaves the name on the system as it is; only OK with an empty box clears it.
    if (!answer)
        return;
    if (const auto problem = CommandRules::NameProblem(*answer, NameLimits::System)) {
        warn(title, *problem);
        return;
    }
    // No callback is passed: a rename needs no reply, and only a failure is reported.
    TerminalRequest(m_db, m_host).send(system->serial, TerminalRequest::SystemName, *answer, title);
}

void SystemCommands::renameChosen(const QList<RenameChoice> &choices, int requestType, const QString &title,
                                  const QString &choosePrompt, const QString &namePrompt, int longest)
{
    // With nothing to choose, the command ends without a message.
    if (choices.isEmpty())
        return;
    // Each entry carries its 1-based place in the choice list.
    QList<CommandDialogs::Entry> entries;
    for (int i = 0; i < choices.size(); ++i)
        entries.append({choices[i].text, i + 1});
    // No guard is made here; both callers disable the host window before calling.
    const int index =
        chosenIndex(CommandDialogs::current().askChoice(m_host.hostWindow(), title, choosePrompt, entries, 0), entries.size());
    if (index < 0)
        return;
    // Maps the chosen entry back through its stored place: list index 0 carries value 1, which
    // gives choices[0].
    const RenameChoice &choice = choices[entries[index].value - 1];

    const auto answer =
        Prompts::current().input(m_host.hostWindow(), title, namePrompt + kNewLine + choice.text, {});
    if (!answer)
        return;
    if (const auto problem = CommandRules::NameProblem(*answer, longest)) {
        warn(title, *problem);
        return;
    }
    // The request carries the new name, then the stored number, for example "Pump;7" to rename
    // number 7.
    TerminalRequest(m_db, m_host).send(choice.serial, requestType,
                                       *answer + QLatin1Char(';') + QString::number(choice.number), title);
}
