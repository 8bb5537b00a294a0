/*
 * Test doubles for the command code. FakeHost stands in for the main window and counts refreshes
 * and button updates. ScriptedDialogs answers code and choice prompts from queues and records each
 * prompt. ServerPlay acts as the Server on the fixture database: it hooks the manual clock, so
 * each delay the command waits through becomes one poll. Each poll notes new requests and, once
 * enough polls have passed, completes them. The ServerPlay destructor clears the clock's hook, so
 * a later delay never calls into a destroyed object.
 */
#include "CommandsTestKit.h"

#include "DbError.h"
#include "FixtureDb.h"
#include "ManualClock.h"
#include "Waitfrm.h"

FakeHost::FakeHost()
{
    window.resize(320, 200);
    // The window is shown so that Waitfrm children can report isVisible(); a child of a hidden
    // window never counts as visible.
    window.show();
}

void FakeHost::refreshStatus()
{
    ++refreshes;
    if (onRefresh)
        onRefresh();
}

void FakeHost::setNotificationButton(const QString &caption, const QColor &background)
{
    ++notificationSets;
    notificationCaption = caption;
    notificationColour = background;
}

void FakeHost::setSwitchButton(const QString &caption, const QColor &background)
{
    ++switchSets;
    switchCaption = caption;
    switchColour = background;
}

int FakeHost::visibleWaitForms() const
{
    int n = 0;
    for (const Waitfrm *w : window.findChildren<Waitfrm *>()) {
        if (w->isVisible())
            ++n;
    }
    return n;
}

ScriptedDialogs::ScriptedDialogs()
{
    CommandDialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    CommandDialogs::install(nullptr);
}

std::optional<QString> ScriptedDialogs::askCode(QWidget *parent, const QString &caption, const QString &prompt)
{
    // hostEnabled is false when there is no parent. For a code prompt, texts and values stay empty
    // and the preselection is -1.
    shown.append({QStringLiteral("code"), caption, prompt, {}, {}, -1, parent && parent->isEnabled()});
    std::optional<QString> answer;
    // An empty queue answers with an empty optional, the same as Cancel; a queued empty optional
    // also cancels.
    if (!codes.empty()) {
        answer = codes.front();
        codes.pop_front();
    }
    return answer;
}

std::optional<int> ScriptedDialogs::askChoice(QWidget *parent, const QString &caption, const QString &prompt,
                                              const QList<Entry> &entries, int preselected)
{
    Shown s{QStringLiteral("choice"), caption, prompt, {}, {}, preselected, parent && parent->isEnabled()};
    for (const Entry &e : entries) {
        s.texts << e.text;
        s.values << e.value;
    }
    shown.append(s);
    std::optional<int> answer;
    if (!choices.empty()) {
        answer = choices.front();
        choices.pop_front();
    }
    return answer;
}

ServerPlay::ServerPlay(FixtureDb &fx, ManualClock &clock, int reply, int answerAt)
    : m_fx(fx), m_clock(clock), m_reply(reply), m_answerAt(answerAt)
{
    // Every delay of the manual clock runs one poll.
    m_clock.onDelay = [this] { poll(); };
}

ServerPlay::~ServerPlay()
{
    m_clock.onDelay = nullptr;
}

void ServerPlay::poll()
{
    ++polls;
    // A test that takes the table away plays a Server that no longer finds it.
    try {
        answer();
    } catch (const DbError &) {
    }
}

void ServerPlay::answer()
{
    const RecordSet rows = m_fx.engine().query(
        QStringLiteral("SELECT TrmReq_Id, TrmReq_SyI_Serialnumber, TrmReq_Requesttype, TrmReq_Attributes "
                       "FROM Terminal_Requests WHERE TrmReq_Requestcompleted=0"),
        {});
    for (std::size_t r = 0; r < rows.rowCount(); ++r) {
        const qint64 id = rows.value(r, 0).toInt64();
        // A request stays pending and is read again on every poll until it is answered, so it is
        // noted only once, by its id.
        if (!m_seenIds.contains(id)) {
            m_seenIds << id;
            seen.append({rows.value(r, 1).toString(), rows.value(r, 2).toInt(), rows.value(r, 3).toString()});
        }
    }
    if (onPoll)
        onPoll();
    // With answerAt 2, the first poll only notes the request and the second completes it, writing
    // -1 as completed together with the reply.
    if (m_answerAt > 0 && polls >= m_answerAt)
        m_fx.exec(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestcompleted=-1, TrmReq_Requestreply=? "
                                 "WHERE TrmReq_Requestcompleted=0"),
                  {m_reply});
}

int RequestRowCount(FixtureDb &fx)
{
    return fx.engine().query(QStringLiteral("SELECT COUNT(*) FROM Terminal_Requests"), {}).value(0, 0).toInt();
}
