#include "Mainfrm.h"

#include "AppInfo.h"
#include "AppSettings.h"
#include "DBConnection.h"
#include "DblClickLabel.h"
#include "LeftRequests.h"
#include "PrinterChoice.h"
#include "Prompts.h"
#include "StatusGrid.h"
#include "StatusPrinting.h"
#include "SystemCommands.h"
#include "TerminalRequest.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kRefreshIntervalMs = 10000;
constexpr int kPanelWidth = 340;

void paintButton(QPushButton *button, const QColor &colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

void paintText(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

void paintBackground(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
}

// Labels show the program's CR LF line breaks as one break each.
QString screenText(const QString &text)
{
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    return t;
}

QFont boldFont(const QFont &base)
{
    QFont f = base;
    f.setBold(true);
    return f;
}
} // namespace

Mainfrm::Mainfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_navigation(navigation), m_model(db),
      m_commands(std::make_unique<SystemCommands>(db, *this))
{
    setWindowTitle(AppInfo::title() + QStringLiteral(" / Τρέχουσα κατάσταση"));

    Diahirisi = menuBar()->addMenu(QStringLiteral("Διαχείριση"));
    Printcurrent = Diahirisi->addAction(QStringLiteral("Εκτύπωση τρέχουσας κατάστασης"));
    Terminateprg = Diahirisi->addAction(QStringLiteral("Έξοδος"));
    Diafora = menuBar()->addMenu(QStringLiteral("Διάφορα"));
    ChangeDBfile = Diafora->addAction(QStringLiteral("Καθορισμός αρχείου βάσης δεδομένων"));
    ShowSoftInfo = Diafora->addAction(QStringLiteral("Πληροφορίες Λογισμικού"));

    connect(Printcurrent, &QAction::triggered, this, &Mainfrm::Printcurrent_Click);
    connect(Terminateprg, &QAction::triggered, this, [this] {
        ExitFromMenu(this, m_navigation);
        stopWhenEnding();
    });
    connect(ChangeDBfile, &QAction::triggered, this, &Mainfrm::ChangeDBfile_Click);
    connect(ShowSoftInfo, &QAction::triggered, this, &Mainfrm::ShowSoftInfo_Click);

    buildControls();

    UpdateMainfrm = new QTimer(this);
    UpdateMainfrm->setInterval(kRefreshIntervalMs);
    connect(UpdateMainfrm, &QTimer::timeout, this, &Mainfrm::refreshStatus);

    connect(SystemSelect, &QComboBox::activated, this, &Mainfrm::SystemSelect_Click);
    connect(Command4, &QPushButton::clicked, this, [this] { m_commands->Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { m_commands->Command5_Click(); });
    connect(Label9, &DblClickLabel::doubleClicked, this, [this] { m_commands->Label9_DblClick(); });
    connect(MSFlexGrid1, &StatusGrid::gridDoubleClicked, this, [this] { m_commands->MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid2, &StatusGrid::gridDoubleClicked, this, [this] { m_commands->MSFlexGrid2_DblClick(); });
    connect(Command2, &QPushButton::clicked, this, [this] { m_navigation.go(this, PeerWindow::Records); });
    connect(Command3, &QPushButton::clicked, this, [this] { m_navigation.go(this, PeerWindow::Messages); });
    connect(Command6, &QPushButton::clicked, this, [this] { m_navigation.go(this, PeerWindow::Events); });
    showNavigation();

    resize(1100, 750);
}

Mainfrm::~Mainfrm() = default;

void Mainfrm::buildControls()
{
    auto *central = new QWidget(this);
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    central->setFont(arial);
    setCentralWidget(central);

    Command1 = new QPushButton(QStringLiteral("Τρέχουσα κατάσταση"), central);
    Command2 = new QPushButton(QStringLiteral("Αρχείο καταγραφών"), central);
    Command3 = new QPushButton(QStringLiteral("Mηνύματα"), central); // Latin capital M, as the product writes it
    Command6 = new QPushButton(QStringLiteral("Αρχείο συμβάντων"), central);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3, Command6}) {
        b->setFont(boldFont(arial));
        b->setMinimumHeight(30);
        nav->addWidget(b, 1);
    }

    MSFlexGrid1 = new StatusGrid({StatusTexts::pointsHeader0(), StatusTexts::pointsHeader1(),
                                  StatusTexts::pointsHeader2(), StatusTexts::pointsHeader3()},
                                 {QStringLiteral("-8888,8 mbar"), StatusTexts::notPowered()}, central);
    MSFlexGrid1->setToolTip(QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα αισθητηρίου"));
    MSFlexGrid2 = new StatusGrid({StatusTexts::powerHeader0(), StatusTexts::powerHeader1()},
                                 {StatusTexts::powerNormal(), StatusTexts::powerInterrupted()}, central);
    MSFlexGrid2->setToolTip(QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα δικτύου ρεύματος"));
    auto *grids = new QVBoxLayout;
    grids->addWidget(MSFlexGrid1, 3);
    grids->addWidget(MSFlexGrid2, 2);

    auto *panel = new QFrame(central);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(kPanelWidth);
    Label9 = new DblClickLabel(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΕΠΙΛΕΓΜΕΝΟΥ ΣΥΣΤΗΜΑΤΟΣ"), panel);
    Label9->setToolTip(
        QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα του επιλεγμένου συστήματος"));
    SystemSelect = new QComboBox(panel);
    SystemSelect->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SystemSelect->setMinimumContentsLength(20);
    Label6 = new QLabel(StatusTexts::offline(), panel);
    Systemdatetimelabel = new QLabel(panel);
    Systemstatus = new QLabel(panel);
    Label8 = new QLabel(QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ"), panel);
    Command4 = new QPushButton(StatusTexts::notificationOff(), panel);
    Label7 = new QLabel(QStringLiteral("ΔΙΑΚΟΠΤΗΣ"), panel);
    Command5 = new QPushButton(StatusTexts::switchOff(), panel);

    for (QLabel *l : {static_cast<QLabel *>(Label9), Label6, Systemdatetimelabel, Systemstatus, Label8, Label7}) {
        l->setFont(boldFont(arial));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    Label9->setFrameShape(QFrame::Panel);
    Label9->setFrameShadow(QFrame::Raised);
    Label9->setMinimumHeight(30);
    Label6->setMinimumHeight(2 * Label6->fontMetrics().lineSpacing() + 6);
    Systemdatetimelabel->setMinimumHeight(2 * Systemdatetimelabel->fontMetrics().lineSpacing() + 6);
    Systemstatus->setFrameShape(QFrame::Panel);
    Systemstatus->setFrameShadow(QFrame::Sunken);
    Systemstatus->setAutoFillBackground(true);
    Systemstatus->setMinimumHeight(2 * Systemstatus->fontMetrics().lineSpacing() + 12);
    paintBackground(Systemstatus, StatusColours::normalGrey());
    for (QPushButton *b : {Command4, Command5}) {
        b->setFont(boldFont(arial));
        b->setMinimumHeight(34);
        paintButton(b, StatusColours::normalGrey());
    }
    // Until a read has said which state the system is in, the buttons show none.
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Command4, Label7, Command5})
        w->setVisible(false);

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(Label9);
    panelLayout->addWidget(SystemSelect);
    panelLayout->addSpacing(8);
    panelLayout->addWidget(Label6);
    panelLayout->addWidget(Systemdatetimelabel);
    panelLayout->addWidget(Systemstatus);
    panelLayout->addSpacing(12);
    panelLayout->addWidget(Label8);
    panelLayout->addWidget(Command4);
    panelLayout->addSpacing(8);
    panelLayout->addWidget(Label7);
    panelLayout->addWidget(Command5);
    panelLayout->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addLayout(grids, 1);
    body->addWidget(panel, 0);

    auto *top = new QVBoxLayout(central);
    top->addLayout(nav);
    top->addLayout(body, 1);
}

// A peer window that is not part of this build keeps its button, disabled.
void Mainfrm::showNavigation()
{
    Command2->setEnabled(m_navigation.isAvailable(PeerWindow::Records));
    Command3->setEnabled(m_navigation.isAvailable(PeerWindow::Messages));
    Command6->setEnabled(m_navigation.isAvailable(PeerWindow::Events));
}

void Mainfrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    showNavigation();
    // The window is filled once as soon as it is first on screen; the timer takes over from there.
    if (!m_firstShown) {
        m_firstShown = true;
        refreshStatus();
    }
}

// The refresh. The timer is stopped while it runs, so the ten seconds count from its end.
void Mainfrm::refreshStatus()
{
    UpdateMainfrm->stop();
    if (m_navigation.ending())
        return;
    // Request rows that an earlier command could not delete go first, at every chance.
    LeftRequests::deleteRemembered(m_db);
    try {
        showStatus(m_model.read(SelectedSystemIndex, m_chosenSerial));
        m_failures.succeeded();
    } catch (const std::exception &e) {
        // The last good state stays on screen; the next tick tries again.
        if (m_failures.failed(e))
            showReadFailure();
    }
    if (!SystemListInitialised && SystemSelect->count() > 0) {
        SystemListInitialised = true;
        SystemSelect->setCurrentIndex(0);
        SystemSelect_Click(0);
    }
    UpdateMainfrm->start();
    emit statusRefreshed();
}

void Mainfrm::SystemSelect_Click(int index)
{
    SelectedSystemIndex = index;
    m_chosenSerial = m_listSerials.value(index);
    Label6->setText(QString());
    refreshStatus();
}

void Mainfrm::showStatus(const MainStatus &status)
{
    showStale(false);
    MSFlexGrid1->showRows(status.points);
    MSFlexGrid2->showRows(status.power);
    showSystemList(status);
    if (status.panel)
        showPanel(*status.panel);
    else
        clearPanel();
}

// Entries are rewritten in place; entries of systems no longer in use go, and the chosen system
// stays chosen wherever it now stands in the list.
void Mainfrm::showSystemList(const MainStatus &status)
{
    const QSignalBlocker block(SystemSelect);
    const int n = static_cast<int>(status.systemEntries.size());
    bool changed = SystemSelect->count() != n;
    for (int i = 0; i < n; ++i) {
        if (i >= SystemSelect->count()) {
            SystemSelect->addItem(status.systemEntries[i]);
        } else if (SystemSelect->itemText(i) != status.systemEntries[i]) {
            SystemSelect->setItemText(i, status.systemEntries[i]);
            changed = true;
        }
    }
    while (SystemSelect->count() > n)
        SystemSelect->removeItem(SystemSelect->count() - 1);
    if (changed) {
        // Long system names are read whole in the open list, however narrow the panel.
        int widest = 0;
        for (const QString &e : status.systemEntries)
            widest = std::max(widest, SystemSelect->view()->fontMetrics().horizontalAdvance(e));
        SystemSelect->view()->setMinimumWidth(widest + 2 * SystemSelect->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    m_listSerials = status.systemSerials;
    if (n == 0) {
        SelectedSystemIndex = 0;
        m_chosenSerial.clear();
        return;
    }
    SelectedSystemIndex = status.selectedIndex;
    m_chosenSerial = status.systemSerials[status.selectedIndex];
    if (SystemSelect->currentIndex() != SelectedSystemIndex)
        SystemSelect->setCurrentIndex(SelectedSystemIndex);
}

void Mainfrm::showPanel(const SystemPanel &panel)
{
    Label6->setText(panel.connectionText);
    paintText(Label6, panel.connectionColour);
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Command4, Label7, Command5})
        w->setVisible(panel.buttonsShown);
    if (panel.buttonsShown) {
        setNotificationButton(panel.notificationCaption, panel.notificationColour);
        setSwitchButton(panel.switchCaption, panel.switchColour);
    }
    Systemdatetimelabel->setText(screenText(panel.clockText));
    Systemstatus->setText(screenText(panel.statusText));
    paintBackground(Systemstatus, panel.statusColour);
}

// No system is in use: nothing is left on the panel that could be taken for a live system.
void Mainfrm::clearPanel()
{
    Label6->setText(QString());
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Command4, Label7, Command5})
        w->setVisible(false);
    Systemdatetimelabel->setText(QString());
    Systemstatus->setText(QString());
    paintBackground(Systemstatus, StatusColours::normalGrey());
}

void Mainfrm::showReadFailure()
{
    Systemstatus->setText(StatusTexts::databaseUnreadable());
    paintBackground(Systemstatus, StatusColours::alarmRed());
    showStale(true);
    Label6->setText(StatusTexts::connectionUnknown());
}

// What stays on screen after a failed read is greyed, so it is not taken for the present state.
void Mainfrm::showStale(bool stale)
{
    MSFlexGrid1->setStale(stale);
    MSFlexGrid2->setStale(stale);
    const QColor text = stale ? StatusColours::staleText() : palette().color(QPalette::WindowText);
    paintText(Label6, text); // a good read paints it again with the state's colour
    paintText(Systemdatetimelabel, text);
    for (QPushButton *b : {Command4, Command5}) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, stale ? StatusColours::staleText() : palette().color(QPalette::ButtonText));
        b->setPalette(p);
    }
}

void Mainfrm::setNotificationButton(const QString &caption, const QColor &background)
{
    Command4->setText(caption);
    paintButton(Command4, background);
}

void Mainfrm::setSwitchButton(const QString &caption, const QColor &background)
{
    Command5->setText(caption);
    paintButton(Command5, background);
}

QString Mainfrm::switchButtonCaption() const
{
    return Command5->text();
}

void Mainfrm::Printcurrent_Click()
{
    try {
        PrepareStatusPrinter(CurrentPrinter());
        if (ShowPrinterDialog(0))
            PrintCurrentStatusOn(m_db, this, CurrentPrinter());
    } catch (const std::exception &) {
        Prompts::current().message(this, QStringLiteral("Εκτύπωση τρέχουσας κατάστασης"),
                                   StatusTexts::databaseUnreadable(), Prompts::Icon::Critical, Prompts::Buttons::Ok);
    }
}

bool Mainfrm::ShowPrinterDialog(int flags)
{
    return ::ShowPrinterDialog(CurrentPrinter(), this, flags);
}

void Mainfrm::resolveWaitingCommand()
{
    if (m_waitingRequest)
        m_waitingRequest->abandon();
}

// Once the program is ending nothing here runs again: the refresh stays stopped.
void Mainfrm::stopWhenEnding()
{
    if (m_navigation.ending())
        UpdateMainfrm->stop();
}

void Mainfrm::closeEvent(QCloseEvent *event)
{
    HandlePeerClose(this, event, m_navigation);
    stopWhenEnding();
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
    m_navigation.endProgram();
    stopWhenEnding();
}

void Mainfrm::ShowSoftInfo_Click()
{
    Prompts::current().message(this, QStringLiteral("Πληροφορίες Λογισμικού"),
                               QStringLiteral("Έκδοση Λογισμικού:") + kCrLf + AppInfo::title() + QLatin1Char(' ') +
                                   AppInfo::versionText(),
                               Prompts::Icon::Information, Prompts::Buttons::Ok);
}
