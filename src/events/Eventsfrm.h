#pragma once

#include "EventLog.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class DBConnection;
class EventGridModel;
class PeerNavigation;
class QAction;
class QCloseEvent;
class QComboBox;
class QFrame;
class QMenu;
class QPrinter;
class QPushButton;
class QTableView;

// The event log window: the events of one source (a point of a system, or its power inputs),
// newest first, alarms in dark red. It only reads the database.
class Eventsfrm : public QMainWindow
{
    Q_OBJECT

public:
    Eventsfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent = nullptr);
    ~Eventsfrm() override;

    // Fills the source list, shows the window and shows the first source's log.
    void Form_Load();
    // Shows the log of a line of the source list (what choosing it in SensorSelect does).
    void SensorSelect_Click(int line);

    // The printed event log, when the program has one: Printrecords is enabled only with a
    // handler and at least one source.
    using PrintHandler = std::function<void(Eventsfrm &)>;
    void setPrintHandler(PrintHandler handler);

    DBConnection &database() const { return m_db; }
    const QList<EventSourceEntry> &sources() const { return m_sources; }
    // The line of the source list chosen last (-1 with none).
    int chosenLine() const;
    // The printer the event log is printed on, as last chosen in the print dialog.
    QPrinter &printer() { return *m_printer; }
    const EventGridModel &grid() const { return *m_model; }
    // Rows and columns as the grid numbers them: row 0 is the header, events start at row 1.
    int gridRowHeight(int row) const;
    int defaultRowHeight() const;
    int lineHeight() const;
    // Width the description column gives its text (the column less its cell margins).
    int descriptionWidth() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void updatePrintEnabled();
    void fitRowHeights();
    int rowHeightFor(std::size_t row, QHash<std::uint64_t, int> &heights) const;
    void showReadFailure(const QString &text);

    // The controls, by the names the product gives them (also their object names).
    QMenu *Diahirisi = nullptr;         // "Διαχείριση" menu
    QAction *Printrecords = nullptr;    // the printed event log of the chosen source
    QAction *Terminateprg = nullptr;    // "Έξοδος": asks, then ends the program
    QPushButton *Command1 = nullptr;    // to the main window
    QPushButton *Command2 = nullptr;    // to the records window
    QPushButton *Command3 = nullptr;    // to the messages window
    QPushButton *Command6 = nullptr;    // names this window: disabled
    QFrame *Line1 = nullptr;            // decoration
    QComboBox *SensorSelect = nullptr;  // the sources: a point of a system, or its power inputs
    QFrame *Line2 = nullptr;            // decoration
    QTableView *MSFlexGrid1 = nullptr;  // the chosen source's events, newest first

    DBConnection &m_db;
    PeerNavigation &m_navigation;
    EventGridModel *m_model = nullptr;
    QList<EventSourceEntry> m_sources;
    PrintHandler m_printHandler;
    std::unique_ptr<QPrinter> m_printer;
};

// The event log window with its printed event log (PrintEventLog), loaded and shown, for the
// program's navigation (which owns it).
QWidget *MakeEventsWindow(DBConnection &db, PeerNavigation &navigation);
