#pragma once

#include "GraphSelection.h"
#include "RecordPoint.h"
#include "RecordsModel.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class DBConnection;
class PeerNavigation;
class QAction;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class RecordsGrid;
struct RecordsCommandSource;
class RecordsTableModel;

// Opens the graph of a selection (modal, over `parent`). The selection's `selectRow(r)` puts the
// grid on row r alone (scrolled to the top, current cell on column 0), where the graph finds a record
// it cannot draw.
using GraphOpener = std::function<void(QWidget *parent, const GraphSelection &selection)>;

// The records window: the points that have records, and the chosen point's records newest first,
// coloured by its limits. One of the four peer windows; it is destroyed when left.
class Recordsfrm : public QMainWindow
{
    Q_OBJECT

public:
    Recordsfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent = nullptr);
    ~Recordsfrm() override;

    // Fills the point list, shows the window and chooses the first point.
    void Form_Load();

    // The graph button draws through this; without it the button stays disabled.
    void setGraphOpener(GraphOpener opener);
    GraphSelection graphSelection() const;

    RecordsModel &recordsModel() { return m_model; }

    // The printer the records report goes to, as last chosen in the print dialog.
    QPrinter &printer() { return *m_printer; }
    // The template workbook of the spreadsheet export (TEMPLATE.xlsx in the program's folder).
    void setTemplatePath(const QString &path) { m_templatePath = path; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void SensorSelect_Click(int index);
    void MSFlexGrid1_DblClick();
    void GraphBut_Click();
    void Printrecords_Click();
    void Saverecords_Click();
    RecordsCommandSource commandSource();
    void showLimits();
    void updateGraphButton();
    void showFailure(const QString &text);

    PeerNavigation &m_navigation;
    RecordsModel m_model;
    RecordsTableModel *m_table = nullptr;
    GraphOpener m_graphOpener;
    std::unique_ptr<QPrinter> m_printer;
    QString m_templatePath;

    QMenu *Diahirisi = nullptr;          // "Διαχείριση" menu
    QAction *Saverecords = nullptr;      // spreadsheet export of the chosen point
    QAction *Printrecords = nullptr;     // records report of the chosen point
    QAction *Terminateprg = nullptr;     // "Έξοδος": asks, then ends the program
    QPushButton *Command1 = nullptr;     // to the main window
    QPushButton *Command2 = nullptr;     // names this window: does nothing
    QPushButton *Command3 = nullptr;     // to the messages window
    QPushButton *Command6 = nullptr;     // to the event log window
    QLabel *Label2 = nullptr;            // heading of the panel
    QComboBox *SensorSelect = nullptr;   // the point list; choosing a line fills the grid
    RecordsGrid *MSFlexGrid1 = nullptr;  // the chosen point's records
    QLabel *Label9 = nullptr;            // "ΜΕΓΙΣΤΟ ΟΡΙΟ:"
    QLabel *RecsMaxbound = nullptr;      // the maximum limit with its unit
    QLabel *Label7 = nullptr;            // "ΕΛΑΧΙΣΤΟ ΟΡΙΟ:"
    QLabel *RecsMinbound = nullptr;      // the minimum limit with its unit
    QPushButton *GraphBut = nullptr;     // graph of the selected rows
    QFrame *Line1 = nullptr;             // decoration
    QFrame *Line2 = nullptr;             // decoration
    QFrame *Line3 = nullptr;             // decoration
};

// Builds the records window, fills it and shows it. The caller owns the window (the navigation
// destroys it when it is left).
QWidget *MakeRecordsWindow(DBConnection &db, PeerNavigation &navigation, GraphOpener graphOpener = {});
