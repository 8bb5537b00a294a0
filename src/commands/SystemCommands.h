#pragma once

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

    // True while a request is waiting for the Server's answer.
    bool isBusy() const;

private:
    DBConnection &m_db;
    CommandHost &m_host;
    bool m_busy = false;
};
