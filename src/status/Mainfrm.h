#pragma once

#include <QMainWindow>

class DBConnection;
class QAction;
class QCloseEvent;
class QMenu;

// The main window: the program's hub. It is never destroyed while the program runs.
class Mainfrm : public QMainWindow
{
    Q_OBJECT

public:
    explicit Mainfrm(DBConnection &db, QWidget *parent = nullptr);
    ~Mainfrm() override;

    // Ends the program without asking (the program itself, or the system, closes the window).
    void closeWithoutAsking();

    QAction *Printcurrent = nullptr;
    QAction *Terminateprg = nullptr;
    QAction *ChangeDBfile = nullptr;
    QAction *ShowSoftInfo = nullptr;
    QMenu *Diahirisi = nullptr;
    QMenu *Diafora = nullptr;

signals:
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Terminateprg_Click();
    void ChangeDBfile_Click();
    void ShowSoftInfo_Click();
    bool confirmExit();
    void endProgram();

    DBConnection &m_db;
    bool m_ending = false;
};
