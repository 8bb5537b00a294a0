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

    // True once the systems list was first filled and its first entry chosen.
    bool systemListInitialised() const { return SystemListInitialised; }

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

    // The controls, by the names the product gives them (also their object names).
    QMenu *Diahirisi = nullptr;           // "Διαχείριση" menu
    QAction *Printcurrent = nullptr;      // prints the current status report
    QAction *Terminateprg = nullptr;      // "Έξοδος": asks, then ends the program
    QMenu *Diafora = nullptr;             // "Διάφορα" menu
    QAction *ChangeDBfile = nullptr;      // forgets the database file and ends the program
    QAction *ShowSoftInfo = nullptr;      // the software version
    QPushButton *Command1 = nullptr;      // names this window: does nothing
    QPushButton *Command2 = nullptr;      // to the records window
    QPushButton *Command3 = nullptr;      // to the messages window
    QPushButton *Command6 = nullptr;      // to the event log window
    StatusGrid *MSFlexGrid1 = nullptr;    // the points of every connected system; double-click renames one
    StatusGrid *MSFlexGrid2 = nullptr;    // the power inputs; double-click renames a mains network
    DblClickLabel *Label9 = nullptr;      // heading of the system panel; double-click renames the system
    QComboBox *SystemSelect = nullptr;    // the systems list: chooses the system the panel shows
    QLabel *Label6 = nullptr;             // the chosen system's connection
    QLabel *Systemdatetimelabel = nullptr; // the chosen system's clock
    QLabel *Systemstatus = nullptr;       // faults, or that all is well; a failed read
    QLabel *Label8 = nullptr;             // "ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ"
    QPushButton *Command4 = nullptr;      // the notification button: its state; pressing changes it
    QLabel *Label7 = nullptr;             // "ΔΙΑΚΟΠΤΗΣ"
    QPushButton *Command5 = nullptr;      // the switch button: its state; pressing toggles the relay
    QTimer *UpdateMainfrm = nullptr;      // the refresh, ten seconds after the previous one ended

    // The list entry the panel shows, and whether the list was filled once.
    int SelectedSystemIndex = 0;
    bool SystemListInitialised = false;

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
