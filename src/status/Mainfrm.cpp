/*
 * The main status window: it builds the menus, the two status grids and the panel of the chosen
 * system, and keeps them current from `MainStatusModel`. A single-shot-style cycle drives it.
 * `refreshStatus` stops the timer, reads, shows or reports a failure, then restarts the timer. The
 * first showing triggers the first refresh. Selection state is shared among `SystemSelect_Click`,
 * `showSystemList` and the refresh: `SelectedSystemIndex`, `m_chosenSerial` and `m_listSerials`.
 * Each read is asked for the chosen serial, and each result writes these back. Button and grid
 * double-clicks are handed to `SystemCommands`, which is built with this window.
 */
#include "Mainfrm.h"

#include "AppInfo.h"
#include "AppSettings.h"
#include "Colours.h"
#include "DBConnection.h"
#include "DblClickLabel.h"
#include "LeftRequests.h"
#include "Prompts.h"
#include "StatusGrid.h"
#include "StatusPrinting.h"
#include "StatusReport.h"
#include "SystemCommands.h"
#include "SystemStateTexts.h"
#include "TerminalRequest.h"
#include "WindowLook.h"
#include "WindowTexts.h"


#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Ten seconds between the end of one refresh and the start of the next.
constexpr int kRefreshIntervalMs = 10000;
constexpr int kPanelWidth = 340;
const QString kSoftwareInfo = QStringLiteral("Πληροφορίες Λογισμικού");
} // namespace

Mainfrm::Mainfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_navigation(navigation), m_model(db),
      m_commands(std::make_unique<SystemCommands>(db, *this)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(WindowTexts::title(PeerWindow::Status));

    // One extra item is passed, so `items[0]` is the print action.
    const ManagementMenu management =
        AddManagementMenu(this, m_navigation, {{"Printcurrent", StatusReportText::messageTitle()}}, false);
    Diahirisi = management.Diahirisi;
    Printcurrent = management.items[0];
    Terminateprg = management.Terminateprg;
    Diafora = Named(menuBar()->addMenu(QStringLiteral("Διάφορα")), "Diafora");
    ChangeDBfile = Named(Diafora->addAction(WindowTexts::databaseFileTitle()), "ChangeDBfile");
    ShowSoftInfo = Named(Diafora->addAction(kSoftwareInfo), "ShowSoftInfo");

    connect(Printcurrent, &QAction::triggered, this, &Mainfrm::Printcurrent_Click);
    connect(Terminateprg, &QAction::triggered, this, &Mainfrm::stopWhenEnding);
    connect(ChangeDBfile, &QAction::triggered, this, &Mainfrm::ChangeDBfile_Click);
    connect(ShowSoftInfo, &QAction::triggered, this, &Mainfrm::ShowSoftInfo_Click);

    buildControls();

    // Created stopped; the first refresh from `showEvent` starts it.
    UpdateMainfrm = Named(new QTimer(this), "UpdateMainfrm");
    UpdateMainfrm->setInterval(kRefreshIntervalMs);
    connect(UpdateMainfrm, &QTimer::timeout, this, &Mainfrm::refreshStatus);

    // `activated` comes only from the user, so the programmatic `setCurrentIndex` calls in
    // `showSystemList` never re-enter `SystemSelect_Click`.
    connect(SystemSelect, &QComboBox::activated, this, &Mainfrm::SystemSelect_Click);
    connect(Command4, &QPushButton::clicked, this, [this] { m_commands->Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { m_commands->Command5_Click(); });
    connect(Label9, &DblClickLabel::doubleClicked, this, [this] { m_commands->Label9_DblClick(); });
    connect(MSFlexGrid1, &StatusGrid::gridDoubleClicked, this, [this] { m_commands->MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid2, &StatusGrid::gridDoubleClicked, this, [this] { m_commands->MSFlexGrid2_DblClick(); });

    resize(1100, 750);
}

Mainfrm::~Mainfrm() = default;

void Mainfrm::buildControls()
{
    auto *central = new QWidget(this);
    const QFont arial = ArialFont(font());
    central->setFont(arial);
    setCentralWidget(central);

    m_navigationBar = BuildNavigationBar(this, central, PeerWindow::Status, m_navigation, arial,
                                         NavigationBar::OwnButton::Enabled);
    Command1 = m_navigationBar.Command1;
    Command2 = m_navigationBar.Command2;
    Command3 = m_navigationBar.Command3;
    Command6 = m_navigationBar.Command6;

    MSFlexGrid1 = Named(new StatusGrid({StatusTexts::pointsHeader0(), StatusTexts::pointsHeader1(),
                                  StatusTexts::pointsHeader2(), StatusTexts::pointsHeader3()},
                                       {QStringLiteral("-8888,8 mbar"), StatusTexts::notPowered()}, central),
                        "MSFlexGrid1");
    MSFlexGrid1->setToolTip(QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα αισθητηρίου"));
    MSFlexGrid2 = Named(new StatusGrid({StatusTexts::powerHeader0(), StatusTexts::powerHeader1()},
                                       {SystemStateTexts::powerWord(false), SystemStateTexts::powerWord(true)}, central),
                        "MSFlexGrid2");
    MSFlexGrid2->setToolTip(QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα δικτύου ρεύματος"));
    auto *grids = new QVBoxLayout;
    // The points grid gets three parts of the height to the power grid's two.
    grids->addWidget(MSFlexGrid1, 3);
    grids->addWidget(MSFlexGrid2, 2);

    auto *panel = new QFrame(central);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(kPanelWidth);
    Label9 = Named(new DblClickLabel(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΕΠΙΛΕΓΜΕΝΟΥ ΣΥΣΤΗΜΑΤΟΣ"), panel), "Label9");
    Label9->setToolTip(
        QStringLiteral("Πατήστε διπλό click εδώ για να αλλάξετε το όνομα του επιλεγμένου συστήματος"));
    SystemSelect = Named(new QComboBox(panel), "SystemSelect");
    SystemSelect->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SystemSelect->setMinimumContentsLength(20);
    Label6 = Named(new QLabel(SystemStateTexts::unreachable(), panel), "Label6");
    Systemdatetimelabel = Named(new QLabel(panel), "Systemdatetimelabel");
    Systemstatus = Named(new QLabel(panel), "Systemstatus");
    Label8 = Named(new QLabel(SystemStateTexts::notificationHeading(), panel), "Label8");
    Command4 = Named(new QPushButton(SystemStateTexts::notificationOff(), panel), "Command4");
    Label7 = Named(new QLabel(SystemStateTexts::switchHeading(), panel), "Label7");
    Command5 = Named(new QPushButton(SystemStateTexts::switchOff(), panel), "Command5");

    // The cast gives the list one element type, since `Label9` is a `DblClickLabel`.
    for (QLabel *l : {static_cast<QLabel *>(Label9), Label6, Systemdatetimelabel, Systemstatus, Label8, Label7}) {
        l->setFont(BoldFont(arial));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    Label9->setFrameShape(QFrame::Panel);
    Label9->setFrameShadow(QFrame::Raised);
    Label9->setMinimumHeight(30);
    // Room for two wrapped lines, so the panel does not jump when a state text wraps.
    Label6->setMinimumHeight(2 * Label6->fontMetrics().lineSpacing() + 6);
    Systemdatetimelabel->setMinimumHeight(2 * Systemdatetimelabel->fontMetrics().lineSpacing() + 6);
    Systemstatus->setFrameShape(QFrame::Panel);
    Systemstatus->setFrameShadow(QFrame::Sunken);
    Systemstatus->setAutoFillBackground(true);
    Systemstatus->setMinimumHeight(2 * Systemstatus->fontMetrics().lineSpacing() + 12);
    PaintBackground(Systemstatus, Colours::normalGrey());
    for (QPushButton *b : {Command4, Command5}) {
        b->setFont(BoldFont(arial));
        b->setMinimumHeight(34);
        PaintButton(b, Colours::normalGrey());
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
    top->addLayout(m_navigationBar.layout);
    top->addLayout(body, 1);
}

void Mainfrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The navigation bar is brought up to date on every showing; the refresh runs only on the
    // first.
    m_navigationBar.showAvailable(m_navigation);
    // The window is filled once as soon as it is first on screen; the timer takes over from there.
    if (!m_firstShown) {
        m_firstShown = true;
        refreshStatus();
    }
}

// The refresh. The timer is stopped while it runs, so the ten seconds count from its end.
void Mainfrm::refreshStatus()
{
    // Stopped before the ending check, so once the program is ending the timer is never restarted.
    UpdateMainfrm->stop();
    if (m_navigation.ending())
        return;
    // Request rows that an earlier command could not delete go first, at every chance.
    LeftRequests::deleteRemembered(m_db);
    try {
        // Passes the chosen serial so the panel follows that system even when its position in the
        // list changes.
        showStatus(m_model.read(SelectedSystemIndex, m_chosenSerial));
        m_failures.succeeded();
    } catch (const std::exception &e) {
        // The last good state stays on screen; the next tick tries again.
        if (m_failures.failed(e))
            showReadFailure();
    }
    // On the first refresh that finds systems, entry 0 is chosen as if clicked. The flag is set
    // before the call, so the nested refresh inside `SystemSelect_Click` does not come back here;
    // that first fill therefore reads twice.
    if (!SystemListInitialised && SystemSelect->count() > 0) {
        SystemListInitialised = true;
        SystemSelect->setCurrentIndex(0);
        SystemSelect_Click(0);
    }
    // Restarting here makes the interval count from the end of this refresh, including after a
    // failure.
    UpdateMainfrm->start();
    emit statusRefreshed();
}

void Mainfrm::SystemSelect_Click(int index)
{
    SelectedSystemIndex = index;
    // An index past the end gives an empty serial, and the read then falls back to the index.
    m_chosenSerial = m_listSerials.value(index);
    // Clears the previous system's connection text, which would otherwise stay beside the newly
    // chosen system if the following read fails and the failure is not shown.
    Label6->setText(QString());
    refreshStatus();
}

void Mainfrm::showStatus(const MainStatus &status)
{
    // Un-greys first; `showPanel` then repaints `Label6` with the state's colour.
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
    // Rewriting items would otherwise send selection signals during the update.
    const QSignalBlocker block(SystemSelect);
    const int n = static_cast<int>(status.systemEntries.size());
    // A change in count counts as a change; otherwise only a rewritten text does.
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
        // The popup gets the widest entry plus two scroll-bar widths, while the closed box keeps
        // the panel's fixed width.
        SystemSelect->view()->setMinimumWidth(widest + 2 * SystemSelect->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    m_listSerials = status.systemSerials;
    // An empty list leaves no serial to follow, and the next read starts from index 0.
    if (n == 0) {
        SelectedSystemIndex = 0;
        m_chosenSerial.clear();
        return;
    }
    SelectedSystemIndex = status.selectedIndex;
    // Safe to index because `read` clamps `selectedIndex` into range whenever the list is
    // non-empty.
    m_chosenSerial = status.systemSerials[status.selectedIndex];
    if (SystemSelect->currentIndex() != SelectedSystemIndex)
        SystemSelect->setCurrentIndex(SelectedSystemIndex);
}

void Mainfrm::showPanel(const SystemPanel &panel)
{
    Label6->setText(panel.connectionText);
    PaintText(Label6, panel.connectionColour);
    // Captions are set only when the buttons are shown; hidden buttons keep their last captions.
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Command4, Label7, Command5})
        w->setVisible(panel.buttonsShown);
    if (panel.buttonsShown) {
        setNotificationButton(panel.notificationCaption, panel.notificationColour);
        setSwitchButton(panel.switchCaption, panel.switchColour);
    }
    Systemdatetimelabel->setText(ScreenText(panel.clockText));
    Systemstatus->setText(ScreenText(panel.statusText));
    PaintBackground(Systemstatus, panel.statusColour);
}

// No system is in use: nothing is left on the panel that could be taken for a live system.
void Mainfrm::clearPanel()
{
    // `Label6` keeps the colour it was last painted with; only its text goes.
    Label6->setText(QString());
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Command4, Label7, Command5})
        w->setVisible(false);
    Systemdatetimelabel->setText(QString());
    Systemstatus->setText(QString());
    PaintBackground(Systemstatus, Colours::normalGrey());
}

void Mainfrm::showReadFailure()
{
    // `showStale(true)` paints `Label6`'s text grey before the unknown-connection text is put on
    // it, so that text shows greyed.
    Systemstatus->setText(StatusTexts::databaseUnreadable());
    PaintBackground(Systemstatus, Colours::alarmRed());
    showStale(true);
    Label6->setText(StatusTexts::connectionUnknown());
}

// What stays on screen after a failed read is greyed, so it is not taken for the present state.
void Mainfrm::showStale(bool stale)
{
    MSFlexGrid1->setStale(stale);
    MSFlexGrid2->setStale(stale);
    // On a good read the texts go back to the window palette's colours.
    const QColor text = stale ? Colours::staleText() : palette().color(QPalette::WindowText);
    PaintText(Label6, text); // a good read paints it again with the state's colour
    PaintText(Systemdatetimelabel, text);
    for (QPushButton *b : {Command4, Command5}) {
        QPalette p = b->palette();
        // Only the text colour changes; the background that `PaintButton` set for the state stays.
        p.setColor(QPalette::ButtonText, stale ? Colours::staleText() : palette().color(QPalette::ButtonText));
        b->setPalette(p);
    }
}

void Mainfrm::setNotificationButton(const QString &caption, const QColor &background)
{
    Command4->setText(caption);
    PaintButton(Command4, background);
}

void Mainfrm::setSwitchButton(const QString &caption, const QColor &background)
{
    Command5->setText(caption);
    PaintButton(Command5, background);
}

QString Mainfrm::switchButtonCaption() const
{
    return Command5->text();
}

void Mainfrm::Printcurrent_Click()
{
    // Any exception from printing is reported as an unreadable database, under the report's title.
    try {
        PrintCurrentStatus(m_db, this, *m_printer);
    } catch (const std::exception &) {
        Prompts::current().message(this, StatusReportText::messageTitle(), StatusTexts::databaseUnreadable(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
    }
}

void Mainfrm::resolveWaitingCommand()
{
    // Does nothing when no request is waiting.
    if (m_waitingRequest)
        m_waitingRequest->abandon();
}

// Once the program is ending nothing here runs again: the refresh stays stopped.
void Mainfrm::stopWhenEnding()
{
    // A close that does not end the program leaves the refresh running.
    if (m_navigation.ending())
        UpdateMainfrm->stop();
}

void Mainfrm::closeEvent(QCloseEvent *event)
{
    // `HandlePeerClose` decides first; the timer is stopped only if it has put the program into
    // ending.
    HandlePeerClose(this, event, m_navigation);
    stopWhenEnding();
}

void Mainfrm::ChangeDBfile_Click()
{
    const QString title = WindowTexts::databaseFileTitle();
    // Any answer but Yes leaves the stored location and the program as they are.
    if (Prompts::current().message(this, title,
                                   QStringLiteral("Είστε βέβαιοι ότι θέλετε να αλλάξετε την προέλευση του αρχείου βάσης δεδομένων ?"),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    Prompts::current().message(this, title,
                               QStringLiteral("Η εφαρμογή ") + AppInfo::title() + QStringLiteral(" θα τερματιστεί.") + kCrLf +
                                   QStringLiteral("Την επόμενη φορά που θα εκκινήσετε την εφαρμογή, θα σας ζητηθεί να καθορίσετε το αρχείο προέλευσης βάσης δεδομένων."),
                               Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
    // The stored location is removed before ending, so the next start asks for the database file.
    AppSettings::removeDatabaseLocation();
    m_navigation.endProgram();
    stopWhenEnding();
}

void Mainfrm::ShowSoftInfo_Click()
{
    Prompts::current().message(this, kSoftwareInfo,
                               QStringLiteral("Έκδοση Λογισμικού:") + kCrLf + AppInfo::title() + QLatin1Char(' ') +
                                   AppInfo::versionText(),
                               Prompts::Icon::Information, Prompts::Buttons::Ok);
}
