#pragma once

#include "RenameChoices.h"

#include <QString>
#include <cstdint>
#include <optional>

class CommandHost;
class DBConnection;

// The only writes the monitor makes: requests to the Server through Terminal_Requests.
// The main window owns one and forwards its button and double-click handlers here.
class SystemCommands
{
public:
    SystemCommands(DBConnection &db, CommandHost &host);
    ~SystemCommands();

    void Command4_Click();       // telephone notification of the selected system
    void Command5_Click();       // relay (switch) of the selected system
    void Label9_DblClick();      // rename the selected system
    void MSFlexGrid1_DblClick(); // choose a point and rename it
    void MSFlexGrid2_DblClick(); // choose a power network and rename it

    // True while a command runs (its dialogs or its wait for the Server); further clicks are ignored.
    bool isBusy() const;

private:
    struct SelectedSystem {
        QString serial;
        std::int64_t location = 0;
        QString name;
        QString model;
        QString softver;
    };

    template <typename Body> void run(const QString &title, Body body);
    std::optional<SelectedSystem> selectedSystem();
    std::optional<QString> askCode(const QString &title, const QString &prompt);
    void warn(const QString &title, const QString &text);

    void changeNotification();
    void toggleSwitch();
    void renameSystem();
    void renameChosen(const QList<RenameChoice> &choices, int requestType, const QString &title,
                      const QString &choosePrompt, const QString &namePrompt, int longest);

    DBConnection &m_db;
    CommandHost &m_host;
    bool m_busy = false;
};
