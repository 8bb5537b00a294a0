#pragma once

#include "CommandDialogs.h"
#include "CommandHost.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

class FixtureDb;
class ManualClock;
class Waitfrm;

// The main window as the commands see it: a real window, the two button states and counters.
class FakeHost final : public CommandHost
{
public:
    FakeHost();

    QWidget *hostWindow() override { return &window; }
    int selectedSystemIndex() const override { return index; }
    QString selectedSystemSerial() const override { return chosenSerial; }
    void refreshStatus() override;
    void setNotificationButton(const QString &caption, const QColor &background) override;
    void setSwitchButton(const QString &caption, const QColor &background) override;
    QString switchButtonCaption() const override { return switchCaption; }

    // Waitfrm windows on screen now.
    int visibleWaitForms() const;

    QWidget window;
    int index = 0;
    QString chosenSerial; // empty: the commands go by the index
    int refreshes = 0;
    int notificationSets = 0;
    int switchSets = 0;
    QString notificationCaption = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
    QColor notificationColour;
    QString switchCaption = QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
    QColor switchColour;
    std::function<void()> onRefresh;
};

// Answers Passwordfrm and Selectionfrm from a script (nothing scripted: Cancel) and keeps what
// each one showed. Installs itself for its lifetime.
class ScriptedDialogs final : public CommandDialogs
{
public:
    struct Shown {
        QString kind; // "code" or "choice"
        QString caption;
        QString prompt;
        QStringList texts;
        QList<int> values;
        int preselected = -1;
        bool hostEnabled = true;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    ScriptedDialogs &code(std::optional<QString> c) { codes.push_back(std::move(c)); return *this; }
    ScriptedDialogs &choose(std::optional<int> index) { choices.push_back(index); return *this; }

    std::optional<QString> askCode(QWidget *parent, const QString &caption, const QString &prompt) override;
    std::optional<int> askChoice(QWidget *parent, const QString &caption, const QString &prompt,
                                 const QList<Entry> &entries, int preselected) override;

    std::deque<std::optional<QString>> codes;
    std::deque<std::optional<int>> choices;
    QList<Shown> shown;
};

// Plays the Server on the fixture: on each poll of the command (each delay of the manual clock)
// it notes the waiting requests and, from poll `answerAt` on, completes them with `reply`
// (answerAt 0: never).
class ServerPlay
{
public:
    struct Request {
        QString serial;
        int type = 0;
        QString attributes;
    };

    ServerPlay(FixtureDb &fx, ManualClock &clock, int reply, int answerAt = 1);
    ~ServerPlay();

    QList<Request> seen;
    int polls = 0;
    std::function<void()> onPoll; // runs before the answer on each poll

private:
    void poll();
    void answer();

    FixtureDb &m_fx;
    ManualClock &m_clock;
    int m_reply;
    int m_answerAt;
    QList<qint64> m_seenIds;
};

int RequestRowCount(FixtureDb &fx);
