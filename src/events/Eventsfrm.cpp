/*
 * The event log window: a combo box of sources above a two-column grid of the chosen source's
 * events. Form_Load reads the source list once and selects its first line. Each choice of line
 * reads that source's log into the EventGridModel, then sizes each row so that its wrapped
 * description fits. The print menu item runs a handler set from outside and is enabled only when a
 * handler is set and the list has a line; MakeEventsWindow builds the window, sets PrintEventLog
 * as that handler and then loads it.
 */
#include "Eventsfrm.h"

#include "DBConnection.h"
#include "EventGridModel.h"
#include "EventsPrinting.h"
#include "NavigationBar.h"
#include "PeerNavigation.h"
#include "Prompts.h"
#include "Waitfrm.h"
#include "WindowLook.h"
#include "WindowTexts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room above and below the text of a row.
constexpr int kRowPadding = 6;

// Lines the grid's delegate needs for a text in a cell of that width (it breaks at words, and
// inside a word only when the word alone is wider than the cell).
int wrappedLines(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    // Each line takes as much text as fits the width, and the loop ends when createLine finds no
    // text left, so the count is the number of lines at that width.
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

Eventsfrm::Eventsfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_navigation(navigation),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(WindowTexts::title(PeerWindow::Events));
    setFont(ArialFont(font()));

    const ManagementMenu management = AddManagementMenu(
        this, m_navigation, {{"Printrecords", QStringLiteral("Εκτύπωση αρχείου συμβάντων")}}, true);
    Diahirisi = management.Diahirisi;
    Printrecords = management.items[0];
    Terminateprg = management.Terminateprg;
    // Stays disabled until updatePrintEnabled finds both a handler and a source line.
    Printrecords->setEnabled(false);

    buildControls();

    connect(Printrecords, &QAction::triggered, this, [this] {
        // With no handler set the item does nothing, even if it is triggered.
        if (m_printHandler)
            m_printHandler(*this);
    });
    // activated is emitted only for a user's choice, not for setCurrentIndex, which is why
    // Form_Load calls SensorSelect_Click itself.
    connect(SensorSelect, &QComboBox::activated, this, &Eventsfrm::SensorSelect_Click);
}

Eventsfrm::~Eventsfrm() = default;

void Eventsfrm::buildControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    const NavigationBar bar = BuildNavigationBar(this, central, PeerWindow::Events, m_navigation, font(),
                                                 NavigationBar::OwnButton::Disabled);
    Command1 = bar.Command1;
    Command2 = bar.Command2;
    Command3 = bar.Command3;
    Command6 = bar.Command6;

    Line1 = SeparatorLine(central, "Line1");
    SensorSelect = Named(new QComboBox(central), "SensorSelect");
    SensorSelect->setFont(BoldFont(font()));
    SensorSelect->setEnabled(false);
    SensorSelect->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SensorSelect->setMinimumContentsLength(40);
    Line2 = SeparatorLine(central, "Line2");

    m_model = new EventGridModel(this);
    MSFlexGrid1 = Named(new QTableView(central), "MSFlexGrid1");
    MSFlexGrid1->setModel(m_model);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setWordWrap(true);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    MSFlexGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    MSFlexGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView *columns = MSFlexGrid1->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setStyleSheet(GridHeaderStyleSheet());
    QHeaderView *rows = MSFlexGrid1->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    // Every row starts at one line plus padding; fitRowHeights resizes only the rows whose
    // description needs more.
    rows->setDefaultSectionSize(lineHeight() + kRowPadding);

    // Each column is as wide as its header with the blanks before the word.
    const QFontMetrics fm(MSFlexGrid1->font());
    // The cell margin is the focus-frame margin plus one on each side, plus one pixel for the grid
    // line; descriptionWidth subtracts the same amount.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1) + 1;
    // The minimum width also covers the frame on both sides and the vertical scroll bar, so at
    // that width both columns show beside the scroll bar.
    int gridWidth = 2 * MSFlexGrid1->frameWidth() + MSFlexGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 2; ++c) {
        const int width = fm.horizontalAdvance(EventGridModel::widthText(c)) + margin;
        MSFlexGrid1->setColumnWidth(c, width);
        gridWidth += width;
    }
    MSFlexGrid1->setMinimumWidth(gridWidth);

    auto *top = new QVBoxLayout(central);
    top->addLayout(bar.layout);
    top->addWidget(Line1);
    top->addWidget(SensorSelect);
    top->addWidget(Line2);
    top->addWidget(MSFlexGrid1, 1);
    resize(gridWidth + 40, 700);
}

void Eventsfrm::Form_Load()
{
    try {
        m_sources = ReadEventSources(m_db);
    } catch (const std::exception &) {
        // On failure the list is emptied and the window is still shown, with the selector and the
        // print item left disabled, before the message appears.
        m_sources.clear();
        show();
        showReadFailure(EventTexts::sourcesUnreadable());
        return;
    }
    for (const EventSourceEntry &e : m_sources)
        SensorSelect->addItem(e.line);
    show();
    // Handles pending events so the shown window can paint before the first, possibly long, log
    // read under the wait window.
    QCoreApplication::processEvents();
    if (SensorSelect->count() == 0)
        return;
    SensorSelect->setEnabled(true);
    updatePrintEnabled();
    SensorSelect->setCurrentIndex(0);
    SensorSelect_Click(0);
}

void Eventsfrm::SensorSelect_Click(int line)
{
    // Also guards against -1, which an empty combo box reports.
    if (line < 0 || line >= m_sources.size())
        return;
    const EventSourceEntry source = m_sources[line];
    bool failed = false;
    {
        WaitScope wait(this);
        try {
            // The log is set before fitRowHeights runs, because the heights are measured from the
            // model's log.
            m_model->setLog(EventLog::read(m_db, source.serial, source.source));
            fitRowHeights();
        } catch (const std::exception &) {
            // No rows of another source may stay under this source's name.
            m_model->clear();
            failed = true;
        }
    }
    // A program that ended meanwhile (the connection is gone) has nothing to report.
    if (failed && !m_navigation.ending())
        showReadFailure(EventTexts::logUnreadable());
}

void Eventsfrm::setPrintHandler(PrintHandler handler)
{
    m_printHandler = std::move(handler);
    updatePrintEnabled();
}

int Eventsfrm::chosenLine() const
{
    return SensorSelect->currentIndex();
}

void Eventsfrm::updatePrintEnabled()
{
    Printrecords->setEnabled(m_printHandler && SensorSelect->count() > 0);
}

// Row 0 is the header, so grid row n is the view's row n - 1.
int Eventsfrm::gridRowHeight(int row) const
{
    return row == 0 ? MSFlexGrid1->horizontalHeader()->height() : MSFlexGrid1->rowHeight(row - 1);
}

int Eventsfrm::defaultRowHeight() const
{
    return MSFlexGrid1->verticalHeader()->defaultSectionSize();
}

int Eventsfrm::lineHeight() const
{
    return QFontMetrics(MSFlexGrid1->font()).lineSpacing();
}

int Eventsfrm::descriptionWidth() const
{
    // The cell keeps a margin on each side and gives one pixel to the grid line.
    return MSFlexGrid1->columnWidth(1) - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1) - 1;
}

// A description wider than its column takes ceil(width / column) lines, or more when breaking it
// at words needs more, so that no description is cut. Each distinct description is measured once.
int Eventsfrm::rowHeightFor(std::size_t row, QHash<std::uint64_t, int> &heights) const
{
    const EventLog &log = m_model->log();
    // Rows with equal keys have equal descriptions, so one cached height serves them all; the
    // heights table lives for a single fitRowHeights call.
    const std::uint64_t key = log.descriptionKey(row);
    const auto known = heights.constFind(key);
    if (known != heights.constEnd())
        return *known;
    const QString text = log.description(row);
    const QFont font = MSFlexGrid1->font();
    const int w = QFontMetrics(font).horizontalAdvance(text);
    const int c = descriptionWidth();
    int height = defaultRowHeight();
    // For example, a description 450 px wide in a 200 px cell needs at least 3 lines; if breaking
    // it at words needs 4, the row gets 4 line heights plus the padding. A text that fits, or a
    // cell width that is not positive, keeps the default height.
    if (c > 0 && w > c) {
        const int lines = std::max(w / c + (w % c ? 1 : 0), wrappedLines(text, font, c));
        height = lines * lineHeight() + kRowPadding;
    }
    heights.insert(key, height);
    return height;
}

void Eventsfrm::fitRowHeights()
{
    QHeaderView *rows = MSFlexGrid1->verticalHeader();
    const int standard = defaultRowHeight();
    QHash<std::uint64_t, int> heights;
    // One resize at a time would re-lay the header out for every row.
    rows->setUpdatesEnabled(false);
    const std::size_t n = m_model->log().size();
    for (std::size_t r = 0; r < n; ++r) {
        const int h = rowHeightFor(r, heights);
        // Rows at the standard height are left alone, so a log of one-line descriptions costs no
        // resizes.
        if (h != standard)
            rows->resizeSection(static_cast<int>(r), h);
    }
    rows->setUpdatesEnabled(true);
}

void Eventsfrm::showReadFailure(const QString &text)
{
    Prompts::current().message(this, WindowTexts::name(PeerWindow::Events), text, Prompts::Icon::Critical, Prompts::Buttons::Ok);
}

void Eventsfrm::closeEvent(QCloseEvent *event)
{
    HandlePeerClose(this, event, m_navigation);
}

QWidget *MakeEventsWindow(DBConnection &db, PeerNavigation &navigation)
{
    auto *window = new Eventsfrm(db, navigation);
    // The handler is set before Form_Load, so the print item can be enabled as soon as the list
    // has lines.
    window->setPrintHandler(PrintEventLog);
    window->Form_Load();
    return window;
}
