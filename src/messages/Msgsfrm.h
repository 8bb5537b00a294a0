#pragma once

#include "MessagesView.h"

#include <QMainWindow>
#include <functional>

class DBConnection;
class PeerNavigation;
class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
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

    // The printed messages, when the program has them: Printmsgs is enabled only with a handler.
    using PrintHandler = std::function<void(Msgsfrm &)>;
    void setPrintHandler(PrintHandler handler);

    QMenu *Diahirisi = nullptr;
    QAction *Printmsgs = nullptr;
    QAction *Terminateprg = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command6 = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void showView(MessageKind kind);
    void setText(const QString &text, bool centred);

    DBConnection &m_db;
    PeerNavigation &m_navigation;
    MessagesView m_view;
    PrintHandler m_printHandler;
};

// The messages window, loaded and shown, for the program's navigation (which owns it).
QWidget *MakeMessagesWindow(DBConnection &db, PeerNavigation &navigation);
