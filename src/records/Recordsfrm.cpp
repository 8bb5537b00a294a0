/*
 * Builds and runs the records window: a navigation bar, a grid bound to a table model over the
 * records model, and a side panel with the point list, the limits and the graph button. Form_Load
 * fills the point list from the model's point cursor and chooses the first point. Choosing a point
 * reloads the model between the table's beginShow and endShow, then refreshes the limits and the
 * graph button. Save and print hand the point list and its current line to the records commands,
 * and closing the window closes the point cursor when the navigation lets it close.
 */
#include "Recordsfrm.h"

#include "NavigationBar.h"
#include "PeerNavigation.h"
#include "Prompts.h"
#include "RecordsCommands.h"
#include "RecordsGrid.h"
#include "RecordsTexts.h"
#include "RecordsWorkbook.h"
#include "Waitfrm.h"
#include "WindowLook.h"
#include "WindowTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kPanelWidth = 320;
} // namespace

// The printer is made once per window and kept, so settings chosen in one print dialog carry over
// to the next print from this window.
Recordsfrm::Recordsfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent)
    : QMainWindow(parent), m_navigation(navigation), m_model(db),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_templatePath(RecordsTemplatePath())
{
    setObjectName(QStringLiteral("Recordsfrm"));
    setWindowTitle(WindowTexts::title(PeerWindow::Records));

    // The items come back in the order listed: items[0] is the export and items[1] the report.
    const ManagementMenu management = AddManagementMenu(
        this, m_navigation, {{"Saverecords", RecordsTexts::saveItem()}, {"Printrecords", RecordsTexts::printItem()}}, true);
    Diahirisi = management.Diahirisi;
    Saverecords = management.items[0];
    Printrecords = management.items[1];
    Terminateprg = management.Terminateprg;
    // Both need a point to work on: enabled once the point list has a line.
    Saverecords->setEnabled(false);
    Printrecords->setEnabled(false);

    buildControls();

    connect(SensorSelect, &QComboBox::activated, this, &Recordsfrm::SensorSelect_Click);
    connect(MSFlexGrid1, &RecordsGrid::gridDoubleClicked, this, &Recordsfrm::MSFlexGrid1_DblClick);
    connect(GraphBut, &QPushButton::clicked, this, &Recordsfrm::GraphBut_Click);
    connect(Printrecords, &QAction::triggered, this, &Recordsfrm::Printrecords_Click);
    connect(Saverecords, &QAction::triggered, this, &Recordsfrm::Saverecords_Click);
    updateGraphButton();
}

Recordsfrm::~Recordsfrm()
{
    // The grid and its table model are destroyed after the read model they show: let go of it first.
    MSFlexGrid1->setModel(nullptr);
    delete m_table;
}

void Recordsfrm::buildControls()
{
    auto *central = new QWidget(this);
    const QFont arial = ArialFont(font());
    central->setFont(arial);
    setCentralWidget(central);

    const NavigationBar bar = BuildNavigationBar(this, central, PeerWindow::Records, m_navigation, arial,
                                                 NavigationBar::OwnButton::Enabled);
    Command1 = bar.Command1;
    Command2 = bar.Command2;
    Command3 = bar.Command3;
    Command6 = bar.Command6;

    m_table = new RecordsTableModel(m_model, this);
    MSFlexGrid1 = Named(new RecordsGrid(central), "MSFlexGrid1");
    MSFlexGrid1->setModel(m_table);
    // Each column is as wide as its header after a run of blanks (40 and 39 of them).
    const QFontMetrics metrics = MSFlexGrid1->fontMetrics();
    // The margin allows for the focus frame on both sides: with a focus margin of 2 pixels it is 2
    // * (2 + 1) = 6.
    const int margin = 2 * (MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1);
    MSFlexGrid1->setColumnWidth(0, metrics.horizontalAdvance(QString(40, QLatin1Char(' ')) + RecordsTexts::dateHeader()) + margin);
    MSFlexGrid1->setColumnWidth(1, metrics.horizontalAdvance(QString(39, QLatin1Char(' ')) + RecordsTexts::readingHeader()) + margin);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid's width is fixed at both columns plus the always-shown vertical scroll bar and both
    // frame edges, so both columns fit with the horizontal scroll bar turned off.
    MSFlexGrid1->setFixedWidth(MSFlexGrid1->columnWidth(0) + MSFlexGrid1->columnWidth(1) +
                               MSFlexGrid1->verticalScrollBar()->sizeHint().width() + 2 * MSFlexGrid1->frameWidth());

    auto *panel = new QFrame(central);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(kPanelWidth);
    Label2 = Named(new QLabel(RecordsTexts::heading(), panel), "Label2");
    Label2->setFrameShape(QFrame::Panel);
    Label2->setFrameShadow(QFrame::Raised);
    Label2->setMinimumHeight(30);
    SensorSelect = Named(new QComboBox(panel), "SensorSelect");
    SensorSelect->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SensorSelect->setMinimumContentsLength(20);
    SensorSelect->setEnabled(false);
    Label9 = Named(new QLabel(RecordsTexts::maxLimitCaption(), panel), "Label9");
    RecsMaxbound = Named(new QLabel(panel), "RecsMaxbound");
    Label7 = Named(new QLabel(RecordsTexts::minLimitCaption(), panel), "Label7");
    RecsMinbound = Named(new QLabel(panel), "RecsMinbound");
    GraphBut = Named(new QPushButton(RecordsTexts::graphButton(), panel), "GraphBut");
    GraphBut->setFont(BoldFont(arial));
    GraphBut->setMinimumHeight(34);
    Line1 = SeparatorLine(panel, "Line1");
    Line2 = SeparatorLine(panel, "Line2");
    Line3 = SeparatorLine(panel, "Line3");

    for (QLabel *l : {Label2, Label9, RecsMaxbound, Label7, RecsMinbound})
        l->setFont(BoldFont(arial));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);

    auto *limits = new QGridLayout;
    limits->addWidget(Label9, 0, 0);
    limits->addWidget(RecsMaxbound, 0, 1);
    limits->addWidget(Label7, 1, 0);
    limits->addWidget(RecsMinbound, 1, 1);
    limits->setColumnStretch(1, 1);

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(Label2);
    panelLayout->addWidget(SensorSelect);
    panelLayout->addSpacing(6);
    panelLayout->addWidget(Line1);
    panelLayout->addLayout(limits);
    panelLayout->addWidget(Line2);
    panelLayout->addSpacing(6);
    panelLayout->addWidget(GraphBut);
    panelLayout->addSpacing(6);
    panelLayout->addWidget(Line3);
    panelLayout->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addWidget(MSFlexGrid1, 0);
    body->addWidget(panel, 0);
    body->addStretch(1);

    auto *top = new QVBoxLayout(central);
    top->addLayout(bar.layout);
    top->addLayout(body, 1);

    // The window starts wide enough for the grid, the panel and a 40-pixel allowance, and never
    // narrower than 760.
    resize(qMax(MSFlexGrid1->width() + kPanelWidth + 40, 760), 640);
}

void Recordsfrm::Form_Load()
{
    QStringList lines;
    bool failed = false;
    try {
        lines = m_model.openPointCursor();
    } catch (const std::exception &) {
        failed = true;
    }
    // After a failed read the list is empty, so the combo box gets no lines and every control
    // stays disabled.
    SensorSelect->addItems(lines);
    show();
    // Events other than user input are processed so the window is drawn before the failure message
    // or the first point's load.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (failed) {
        showFailure(RecordsTexts::pointListUnreadable());
        return;
    }
    // With no points the list, export, print and graph controls all stay disabled.
    if (lines.isEmpty())
        return;
    SensorSelect->setEnabled(true);
    Saverecords->setEnabled(true);
    Printrecords->setEnabled(true);
    SensorSelect->setCurrentIndex(0);
    SensorSelect_Click(0);
}

void Recordsfrm::SensorSelect_Click(int index)
{
    // A negative index means no line is chosen; nothing is reloaded.
    if (index < 0)
        return;
    bool failed = false;
    {
        // The wait scope ends at the closing brace, before the grid is positioned and before any
        // failure message.
        WaitScope wait(this);
        // endShow is reached even when choosePoint throws, because the exception is caught inside
        // the bracket, and the limits are shown afterwards in either case.
        m_table->beginShow();
        try {
            m_model.choosePoint(index);
        } catch (const std::exception &) {
            failed = true;
        }
        m_table->endShow();
        showLimits();
    }
    // The newest records stay in view; the current cell is on the oldest one.
    MSFlexGrid1->setAutoScroll(false);
    MSFlexGrid1->setCurrentGridRow(m_model.rowCount(), false);
    MSFlexGrid1->setAutoScroll(true);
    MSFlexGrid1->scrollToTop();
    updateGraphButton();
    // The failure is reported only after the grid and the graph button show what the model now
    // holds.
    if (failed)
        showFailure(RecordsTexts::recordsUnreadable(SensorSelect->itemText(index)));
}

void Recordsfrm::showLimits()
{
    const RecordLimitTexts &t = m_model.limitTexts();
    RecsMaxbound->setText(t.maxBound);
    RecsMinbound->setText(t.minBound);
}

void Recordsfrm::MSFlexGrid1_DblClick()
{
    MSFlexGrid1->selectAllRows();
}

void Recordsfrm::setGraphOpener(GraphOpener opener)
{
    m_graphOpener = std::move(opener);
    updateGraphButton();
}

// A graph needs rows to draw from: with none shown, the button has nothing to give it.
void Recordsfrm::updateGraphButton()
{
    GraphBut->setEnabled(m_graphOpener && m_model.rowCount() > 0);
}

GraphSelection Recordsfrm::graphSelection() const
{
    GraphSelection s;
    // The selection points into the model's record points rather than holding its own, so it is
    // usable only while this window's model lives.
    s.points = &m_model.recordPoints();
    const RecordsGrid::Rows rows = MSFlexGrid1->selectedRows();
    s.row = rows.row;
    s.rowSel = rows.rowSel;
    s.maxLimitText = m_model.limitTexts().maxLimitText;
    s.minLimitText = m_model.limitTexts().minLimitText;
    s.sensorText = SensorSelect->currentText();
    // The grid is held through a QPointer so a selectRow call made after the grid is destroyed
    // does nothing.
    const QPointer<RecordsGrid> grid(MSFlexGrid1);
    s.selectRow = [grid](int row) {
        if (grid)
            grid->setCurrentGridRow(row, true);
    };
    return s;
}

void Recordsfrm::GraphBut_Click()
{
    if (!m_graphOpener || m_model.rowCount() == 0)
        return;
    m_graphOpener(this, graphSelection());
}

RecordsCommandSource Recordsfrm::commandSource()
{
    QStringList lines;
    // The lines are read back from the combo box, so the commands get the same list the user
    // chooses from, together with its current index.
    for (int i = 0; i < SensorSelect->count(); ++i)
        lines << SensorSelect->itemText(i);
    return {this, &m_model, lines, SensorSelect->currentIndex()};
}

void Recordsfrm::Printrecords_Click()
{
    PrintRecordsReport(commandSource(), *m_printer);
}

void Recordsfrm::Saverecords_Click()
{
    SaveRecordsWorkbook(commandSource(), m_templatePath);
}

void Recordsfrm::closeEvent(QCloseEvent *event)
{
    // The point cursor is closed only when the navigation lets the window close; a refused close
    // leaves it open.
    if (HandlePeerClose(this, event, m_navigation))
        m_model.closePointCursor();
}

void Recordsfrm::showFailure(const QString &text)
{
    Prompts::current().message(this, WindowTexts::name(PeerWindow::Records), text, Prompts::Icon::Critical, Prompts::Buttons::Ok);
}

QWidget *MakeRecordsWindow(DBConnection &db, PeerNavigation &navigation, GraphOpener graphOpener)
{
    // The window is returned already shown with its first point loaded; Form_Load reports read
    // failures itself, so the caller gets a window even then.
    auto *window = new Recordsfrm(db, navigation);
    window->setGraphOpener(std::move(graphOpener));
    window->Form_Load();
    return window;
}
