#pragma once

#include "CommandHost.h"
#include "MainStatusModel.h"
#include "NavigationBar.h"
#include "PeerNavigation.h"

#include <QMainWindow>
#include <memory>

class DBConnection;
class DblClickLabel;
class QAction;
class QCloseEvent;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QShowEvent;
class QTimer;
class StatusGrid;
class SystemCommands;

// The main window: the program's hub. It is never destroyed while the program runs.
//
// Every ten seconds (counted from the end of the previous refresh) it shows again the current
// condition of every system in use. It leaves itself for the other peer windows, and asks for the
// program to end, through its navigation; it never ends the event loop itself.
class Mainfrm : public QMainWindow, public CommandHost
{
    Q_OBJECT

public:
    Mainfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent = nullptr);
    ~Mainfrm() override;

    // The program is ending: a command still waiting for the Server deletes its request row now
    // (or leaves it remembered for the next start) before the connection closes.
    void resolveWaitingCommand();

    // CommandHost
    QWidget *hostWindow() override { return this; }
    int selectedSystemIndex() const override { return SelectedSystemIndex; }
    QString selectedSystemSerial() const override { return m_chosenSerial; }
    void refreshStatus() override;
    void setNotificationButton(const QString &caption, const QColor &background) override;
    void setSwitchButton(const QString &caption, const QColor &background) override;
    QString switchButtonCaption() const override;
    void setWaitingRequest(TerminalRequest *request) override { m_waitingRequest = request; }

    MainStatusModel &statusModel() { return m_model; }
    // The printer the status report is printed on.
    QPrinter &printer() { return *m_printer; }

    QAction *Printcurrent = nullptr;
    QAction *Terminateprg = nullptr;
    QAction *ChangeDBfile = nullptr;
    QAction *ShowSoftInfo = nullptr;
    QMenu *Diahirisi = nullptr;
    QMenu *Diafora = nullptr;

    QComboBox *SystemSelect = nullptr;
    DblClickLabel *Label9 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Systemdatetimelabel = nullptr;
    QLabel *Systemstatus = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *Command4 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *Command5 = nullptr;
    StatusGrid *MSFlexGrid1 = nullptr;
    StatusGrid *MSFlexGrid2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command6 = nullptr;
    QTimer *UpdateMainfrm = nullptr;

    int SelectedSystemIndex = 0;
    bool SystemListInitialised = false;

signals:
    // After every refresh, successful or not (nested ones included).
    void statusRefreshed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void SystemSelect_Click(int index);
    void ChangeDBfile_Click();
    void ShowSoftInfo_Click();
    void Printcurrent_Click();
    void stopWhenEnding();

    void showStatus(const MainStatus &status);
    void showSystemList(const MainStatus &status);
    void showPanel(const SystemPanel &panel);
    void clearPanel();
    void showReadFailure();
    void showStale(bool stale);

    DBConnection &m_db;
    PeerNavigation &m_navigation;
    MainStatusModel m_model;
    NavigationBar m_navigationBar;
    RefreshFailures m_failures;
    std::unique_ptr<SystemCommands> m_commands;
    std::unique_ptr<QPrinter> m_printer; // the status report's printer, as last chosen
    QString m_chosenSerial; // the system the panel shows, kept when the list changes around it
    QStringList m_listSerials;
    TerminalRequest *m_waitingRequest = nullptr;
    bool m_firstShown = false;
};
