#pragma once

#include "MessagesView.h"

#include <QMainWindow>
#include <memory>

class DBConnection;
class PeerNavigation;
class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

// The messages window: the new messages (and current faults) or the archive of every system in
// use, as one text. It only reads: showing a view again shows the same messages.
class Msgsfrm : public QMainWindow
{
    Q_OBJECT

public:
    Msgsfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent = nullptr);
    ~Msgsfrm() override;

    // Shows the window on the new messages.
    void Form_Load();
    // Build and show a view: the new messages, the archive.
    void Command4_Click();
    void Command5_Click();

    // The view shown, with its CR LF line breaks, as the printed messages take it.
    const MessagesView &view() const { return m_view; }
    bool centred() const;

    // Prints the view Label1 names, rebuilt from the database, after the printer choice.
    void Printmsgs_Click();
    // The printer the messages are printed on, as last chosen.
    QPrinter &printer() { return *m_printer; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void showView(MessageKind kind);
    void setText(const QString &text, bool centred);

    // The controls, by the names the product gives them (also their object names).
    QMenu *Diahirisi = nullptr;        // "Διαχείριση" menu
    QAction *Printmsgs = nullptr;      // the printed messages of the view shown
    QAction *Terminateprg = nullptr;   // "Έξοδος": asks, then ends the program
    QPushButton *Command1 = nullptr;   // to the main window
    QPushButton *Command2 = nullptr;   // to the records window
    QPushButton *Command3 = nullptr;   // names this window: disabled
    QPushButton *Command6 = nullptr;   // to the event log window
    QFrame *Line1 = nullptr;           // decoration
    QPushButton *Command4 = nullptr;   // "Νέα μηνύματα": shows the new messages
    QLabel *Label1 = nullptr;          // the heading of the view shown
    QPushButton *Command5 = nullptr;   // "Αρχείο μηνυμάτων": shows the archive
    QFrame *Line2 = nullptr;           // decoration
    QPlainTextEdit *Text1 = nullptr;   // the view's text

    DBConnection &m_db;
    PeerNavigation &m_navigation;
    MessagesView m_view;
    std::unique_ptr<QPrinter> m_printer;
};

// The messages window, loaded and shown, for the program's navigation (which owns it).
QWidget *MakeMessagesWindow(DBConnection &db, PeerNavigation &navigation);
