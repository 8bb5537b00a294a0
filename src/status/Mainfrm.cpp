#include "Mainfrm.h"

#include "AppInfo.h"
#include "AppSettings.h"
#include "DBConnection.h"
#include "Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

Mainfrm::Mainfrm(DBConnection &db, QWidget *parent) : QMainWindow(parent), m_db(db)
{
    setWindowTitle(AppInfo::title() + QStringLiteral(" / Τρέχουσα κατάσταση"));

    Diahirisi = menuBar()->addMenu(QStringLiteral("Διαχείριση"));
    Printcurrent = Diahirisi->addAction(QStringLiteral("Εκτύπωση τρέχουσας κατάστασης"));
    Terminateprg = Diahirisi->addAction(QStringLiteral("Έξοδος"));
    Diafora = menuBar()->addMenu(QStringLiteral("Διάφορα"));
    ChangeDBfile = Diafora->addAction(QStringLiteral("Καθορισμός αρχείου βάσης δεδομένων"));
    ShowSoftInfo = Diafora->addAction(QStringLiteral("Πληροφορίες Λογισμικού"));

    connect(Terminateprg, &QAction::triggered, this, &Mainfrm::Terminateprg_Click);
    connect(ChangeDBfile, &QAction::triggered, this, &Mainfrm::ChangeDBfile_Click);
    connect(ShowSoftInfo, &QAction::triggered, this, &Mainfrm::ShowSoftInfo_Click);
}

Mainfrm::~Mainfrm() = default;

bool Mainfrm::confirmExit()
{
    return Prompts::current().message(this, AppInfo::title(),
                                      QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή ") +
                                          AppInfo::title() + QStringLiteral(" ;"),
                                      Prompts::Icon::None, Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

void Mainfrm::endProgram()
{
    m_ending = true;
    m_db.close();
    emit programEnded();
    close();
    QCoreApplication::exit(0);
}

void Mainfrm::closeWithoutAsking()
{
    endProgram();
}

void Mainfrm::Terminateprg_Click()
{
    if (confirmExit())
        endProgram();
}

void Mainfrm::closeEvent(QCloseEvent *event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // Only the user's own close request is questioned; the system's shutdown is not.
    if (!event->spontaneous() || confirmExit()) {
        m_ending = true;
        m_db.close();
        emit programEnded();
        event->accept();
        QCoreApplication::exit(0);
    } else {
        event->ignore();
    }
}

void Mainfrm::ChangeDBfile_Click()
{
    const QString title = QStringLiteral("Καθορισμός αρχείου βάσης δεδομένων");
    if (Prompts::current().message(this, title,
                                   QStringLiteral("Είστε βέβαιοι ότι θέλετε να αλλάξετε την προέλευση του αρχείου βάσης δεδομένων ?"),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    Prompts::current().message(this, title,
                               QStringLiteral("Η εφαρμογή ") + AppInfo::title() + QStringLiteral(" θα τερματιστεί.") + kCrLf +
                                   QStringLiteral("Την επόμενη φορά που θα εκκινήσετε την εφαρμογή, θα σας ζητηθεί να καθορίσετε το αρχείο προέλευσης βάσης δεδομένων."),
                               Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
    AppSettings::removeDatabaseLocation();
    endProgram();
}

void Mainfrm::ShowSoftInfo_Click()
{
    Prompts::current().message(this, QStringLiteral("Πληροφορίες Λογισμικού"),
                               QStringLiteral("Έκδοση Λογισμικού:") + kCrLf + AppInfo::title() + QLatin1Char(' ') +
                                   AppInfo::versionText(),
                               Prompts::Icon::Information, Prompts::Buttons::Ok);
}
