/*
 * Implements the graph window and its drawing surfaces. The constructor builds the controls, and
 * layoutGraph places them through LayOutGraphArea whenever the area is resized, then calls
 * showView. showView records the view, repaints the one shared picture in DrawGraph and resets the
 * scroll bars. Unitpic, GraphPict and Timepic all hold a reference to that same QImage, and each
 * shows its own region of it, offset from Unitpic's corner. Mouse events on GraphPict pass through
 * eventFilter to the MouseDown, MouseMove, MouseUp and Click handlers, which read values, zoom in
 * and out, and place numbered markers. Scroll-bar changes are ignored while UpdateGraphScrollBars
 * is setting the bars up.
 */
#include "GraphFrm.h"

#include "Colours.h"
#include "GraphLayout.h"
#include "GraphPrintCommands.h"
#include "ListDateText.h"
#include "MarkedPointTexts.h"
#include "Prompts.h"
#include "SensorTexts.h"
#include "WindowLook.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// GraphPict_Click refuses to add a mark once this many exist, and shows the too-many-marks message
// instead.
constexpr int kMaxMarks = 255;

// The area left of the side panel; lays out the surfaces and scroll bars whenever it is resized.
class GraphArea : public QWidget
{
public:
    // onResize is layoutGraph, so every resize of the area lays the surfaces out again.
    explicit GraphArea(std::function<void()> onResize, QWidget *parent)
        : QWidget(parent)
        , m_onResize(std::move(onResize))
    {
    }

protected:
    void resizeEvent(QResizeEvent *) override { m_onResize(); }

private:
    std::function<void()> m_onResize;
};

// The numbers GraphPict_MouseUp tests are 1 for the left button and 2 for the right. Any button
// not listed here gives 0.
int buttonNumber(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Marker number `index` of the control arrays Label7 and Line2.
QLabel *newMarkerLabel(QWidget *parent, qsizetype index)
{
    // The label ignores the mouse, so presses over a marker still reach GraphPict and its event
    // filter.
    auto *label = new QLabel(parent);
    // Named by position, so the third marker label is "Label7(2)".
    label->setObjectName(QStringLiteral("Label7(%1)").arg(index));
    label->setAutoFillBackground(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setContentsMargins(2, 0, 2, 0);
    label->setFont(BoldFont(label->font()));
    PaintText(label, Qt::white);
    label->hide();
    return label;
}

QFrame *newMarkerLine(QWidget *parent, qsizetype index)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line2(%1)").arg(index));
    line->setAutoFillBackground(true);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->hide();
    return line;
}

} // namespace

// The surface keeps only a reference to the window's picture, so it sees every redraw but must not
// outlive the window. It is marked opaque because paintEvent draws over the widget's whole
// rectangle.
GraphSurface::GraphSurface(const QImage &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Showing a cursor line drops any rubber band, and showRubberBand does the reverse, so at most one
// temporary item is ever drawn.
void GraphSurface::showCursorLine(double x)
{
    m_band.reset();
    m_cursorX = x;
    update();
}

void GraphSurface::showRubberBand(const QRectF &band)
{
    m_cursorX.reset();
    m_band = band;
    update();
}

void GraphSurface::clearTemporaryLayer()
{
    m_cursorX.reset();
    m_band.reset();
    update();
}

// The source rectangle is given in device pixels. For example, at ratio 2 a 100×50 surface whose
// origin is (60,0) copies the image region (120,0,200,100). A pen width of 0 draws one-pixel lines
// at any ratio.
void GraphSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double dpr = m_picture.devicePixelRatio();
    p.drawImage(QRectF(0, 0, width(), height()), m_picture,
                QRectF(m_origin.x() * dpr, m_origin.y() * dpr, width() * dpr, height() * dpr));
    p.setPen(QPen(Qt::black, 0));
    if (m_cursorX)
        p.drawLine(QPointF(*m_cursorX, 0), QPointF(*m_cursorX, height() - 1));
    if (m_band)
        p.drawRect(*m_band);
}

// layout()->activate() places the children right after the resize, so that layoutGraph reads the
// graph area's laid-out size.
GraphFrm::GraphFrm(const RecordPoints &points, const GraphState &state, QWidget *parent)
    : QDialog(parent)
    , m_points(points)
    , m_state(state)
    , m_summary(points, state.GraphNewestIndex, state.GraphOldestIndex)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    buildControls();
    setWindowTitle(GraphTexts::caption(m_state.sensorText));
    resize(1180, 740);
    layout()->activate();
    layoutGraph();
}

GraphFrm::~GraphFrm() = default;

void GraphFrm::buildControls()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    setFont(font);
    setMinimumSize(900, 600);
    setSizeGripEnabled(true);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 8, 8);
    m_graphArea = new GraphArea([this] { layoutGraph(); }, this);
    outer->addWidget(m_graphArea, 1);

    // The three surfaces are built before m_picture has any content. Because they refer to the
    // member itself, later reassignments made in DrawGraph show up on all of them.
    Unitpic = Named(new GraphSurface(m_picture, m_graphArea), "Unitpic");
    Timepic = Named(new GraphSurface(m_picture, m_graphArea), "Timepic");
    GraphPict = Named(new GraphSurface(m_picture, m_graphArea), "GraphPict");
    GraphPict->setMouseTracking(true);
    GraphPict->setCursor(Qt::CrossCursor);
    GraphPict->installEventFilter(this);
    HScroll1 = Named(new QScrollBar(Qt::Horizontal, m_graphArea), "HScroll1");
    VScroll1 = Named(new QScrollBar(Qt::Vertical, m_graphArea), "VScroll1");
    // Its top means the top of the values.
    VScroll1->setInvertedAppearance(true);
    connect(HScroll1, &QScrollBar::valueChanged, this, &GraphFrm::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &GraphFrm::VScroll1_Change);
    PrintedGraphDetails = Named(new QWidget(m_graphArea), "PrintedGraphDetails");
    PrintedGraphDetails->hide();

    // One marker label and one marker line always exist. DrawGraph and Command2_Click trim back to
    // this first pair and hide it rather than delete it.
    Label7 << newMarkerLabel(GraphPict, Label7.size());
    Line2 << newMarkerLine(GraphPict, Line2.size());

    auto *panel = new QWidget(this);
    panel->setFixedWidth(330);
    outer->addWidget(panel);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 8, 0, 0);

    auto *legend = new QFrame(panel);
    legend->setFrameShape(QFrame::Box);
    auto *grid = new QGridLayout(legend);
    Label8[0] = Named(new QLabel(QStringLiteral("Mονάδα μέτρησης"), legend), "Label8(0)");
    Label8[1] = Named(new QLabel(legend), "Label8(1)");
    Label1[0] = Named(new QLabel(QStringLiteral("Μέγιστο Όριο"), legend), "Label1(0)");
    Label6[0] = Named(new QLabel(legend), "Label6(0)");
    Label1[1] = Named(new QLabel(QStringLiteral("Ελάχιστο Όριο"), legend), "Label1(1)");
    Label6[1] = Named(new QLabel(legend), "Label6(1)");
    PaintText(Label8[0], Colours::dataLine());
    PaintText(Label1[0], Colours::redText());
    PaintText(Label1[1], Colours::blueText());
    // Row 0 holds the unit, and rows 1 and 2 hold the maximum and minimum limits. Each row has a
    // bold caption in column 0 and its value in column 1.
    for (int r = 0; r < 3; ++r) {
        QLabel *caption = r == 0 ? Label8[0] : Label1[static_cast<std::size_t>(r - 1)];
        QLabel *value = r == 0 ? Label8[1] : Label6[static_cast<std::size_t>(r - 1)];
        caption->setFont(BoldFont(caption->font()));
        grid->addWidget(caption, r, 0);
        grid->addWidget(value, r, 1);
    }
    grid->setColumnStretch(1, 1);
    v->addWidget(legend);

    Line1 = Named(new QFrame(panel), "Line1");
    Line1->setFrameShape(QFrame::HLine);
    v->addSpacing(6);
    v->addWidget(Line1);
    v->addSpacing(6);

    auto *point = new QFrame(panel);
    point->setFrameShape(QFrame::Box);
    auto *pv = new QVBoxLayout(point);
    Label2 = Named(new QLabel(QStringLiteral("Χρόνος σημείου"), point), "Label2");
    Label4 = Named(new QLabel(point), "Label4");
    Label3 = Named(new QLabel(QStringLiteral("Ένδειξη σημείου"), point), "Label3");
    Label5 = Named(new QLabel(point), "Label5");
    for (QLabel *l : {Label4, Label5}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumHeight(22);
    }
    pv->addWidget(Label2);
    pv->addWidget(Label4);
    pv->addWidget(Label3);
    pv->addWidget(Label5);
    v->addWidget(point);

    Text1 = Named(new QPlainTextEdit(panel), "Text1");
    Text1->setReadOnly(true);
    v->addWidget(Text1, 1);

    Command2 = Named(new QPushButton(QStringLiteral("Διαγραφή μαρκαρισμένων σημείων"), panel), "Command2");
    connect(Command2, &QPushButton::clicked, this, &GraphFrm::Command2_Click);
    v->addWidget(Command2);

    auto *print = new QFrame(panel);
    print->setFrameShape(QFrame::Box);
    auto *prv = new QVBoxLayout(print);
    Option1 = Named(new QRadioButton(QStringLiteral("Γράφημα"), print), "Option1");
    Option2 = Named(new QRadioButton(QStringLiteral("Μαρκαρισμένα σημεία"), print), "Option2");
    Option1->setChecked(true);
    Command1 = Named(new QPushButton(QStringLiteral("Εκτύπωση"), print), "Command1");
    connect(Command1, &QPushButton::clicked, this, &GraphFrm::Command1_Click);
    prv->addWidget(Option1);
    prv->addWidget(Option2);
    prv->addWidget(Command1);
    v->addWidget(print);
}

void GraphFrm::layoutGraph()
{
    const QSize area = m_graphArea->size();
    if (area == m_laidOutSize)
        return; // shown at the size it was drawn for
    m_laidOutSize = area;
    // The scroll-bar thickness comes from the current style, so the layout leaves exactly enough
    // room for both bars.
    const GraphAreaLayout layout = LayOutGraphArea(area, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const GraphSurfaces &s = layout.surfaces;
    Unitpic->setGeometry(s.unitpic.toRect());
    GraphPict->setGeometry(s.graphpict.toRect());
    Timepic->setGeometry(s.timepic.toRect());
    VScroll1->setGeometry(layout.vScroll);
    HScroll1->setGeometry(layout.hScroll);
    PrintedGraphDetails->setGeometry(layout.details.toRect());

    // Picture coordinates start at Unitpic's top-left corner. For example, with Unitpic at (4,4)
    // and GraphPict at (64,4), GraphPict shows the picture from x = 60.
    m_pictureOrigin = s.unitpic.topLeft();
    for (GraphSurface *surface : {Unitpic, GraphPict, Timepic})
        surface->setPictureOrigin(surface->geometry().topLeft() - m_pictureOrigin);
    showView(m_state.view);
}

// Zooming, scrolling and relayout all change the view through here, so the picture and the scroll
// bars never describe different views.
void GraphFrm::showView(const Graph::View &view)
{
    m_state.view = view;
    DrawGraph(view);
    UpdateGraphScrollBars(view);
}

GraphSurfaces GraphFrm::surfaces() const
{
    GraphSurfaces s;
    // These are the geometries in the graph area, shifted so Unitpic's corner is (0,0), which
    // matches the picture's coordinates.
    s.unitpic = QRectF(Unitpic->geometry()).translated(-m_pictureOrigin);
    s.graphpict = QRectF(GraphPict->geometry()).translated(-m_pictureOrigin);
    s.timepic = QRectF(Timepic->geometry()).translated(-m_pictureOrigin);
    return s;
}

GraphPicture GraphFrm::picture() const
{
    return PictureOf(m_points, m_state, &m_summary);
}

GraphPrintInput GraphFrm::printInput() const
{
    GraphPrintInput input;
    input.picture = picture();
    input.surfaces = surfaces();
    input.details = QRectF(PrintedGraphDetails->geometry()).translated(-m_pictureOrigin);
    input.legend = {windowTitle(), Label8[1]->text(), Label6[0]->text(), Label6[1]->text()};
    return input;
}

// Option2 prints MarkedPoints under the sensor text. Otherwise the graph is printed as it is shown
// now.
void GraphFrm::Command1_Click()
{
    if (Option2->isChecked())
        PrintMarkedPoints(this, *m_printer, m_state.sensorText, MarkedPoints);
    else
        PrintGraphPicture(this, *m_printer, printInput());
}

SurfaceScale GraphFrm::plotScale() const
{
    return PlotScale(QRectF(0, 0, GraphPict->width(), GraphPict->height()), m_state.view.minutes, m_state.view.top,
                     m_state.view.bottom);
}

// Redrawing removes every marker except the first pair and hides that pair; only marks inside the
// view are placed again further down.
void GraphFrm::DrawGraph(const Graph::View &view)
{
    m_state.view = view;
    Label8[1]->setText(QString());
    Label4->setText(QString());
    Label5->setText(QString());
    while (Label7.size() > 1) {
        delete Label7.takeLast();
        delete Line2.takeLast();
    }
    Label7[0]->hide();
    Line2[0]->hide();

    const GraphSurfaces s = surfaces();
    const QRectF bounds = s.unitpic.united(s.graphpict).united(s.timepic);
    const double dpr = devicePixelRatioF();
    const QSize size(static_cast<int>(std::ceil(bounds.right() * dpr)),
                     static_cast<int>(std::ceil(bounds.bottom() * dpr)));
    // The image is reallocated only when its device size changes. For example, bounds 800.5 wide
    // at ratio 1.5 need ceil(1200.75) = 1201 pixels.
    if (m_picture.size() != size) {
        m_picture = QImage(size, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(dpr);
    }
    m_picture.fill(palette().color(QPalette::Window));
    {
        QPainter p(&m_picture);
        DrawGraphPicture(p, s, picture());
    }
    // clearTemporaryLayer also repaints GraphPict, so only the other two surfaces need an explicit
    // update.
    GraphPict->clearTemporaryLayer();
    Unitpic->update();
    Timepic->update();

    // An empty limit text leaves the label as it was, so it keeps whatever it showed before.
    if (!m_state.MaxLimitText.isEmpty())
        Label6[0]->setText(m_state.MaxLimitText);
    if (!m_state.MinLimitText.isEmpty())
        Label6[1]->setText(m_state.MinLimitText);

    // Marker K keeps colour (K - 1) mod 7 whether or not the markers before it are in view.
    for (std::size_t k = 0; k < MarkedPoints.size(); ++k) {
        // mk is the mark's offset in minutes from the view's start. The mark is placed only when
        // both minute differences are non-negative, meaning it lies between the view's start and
        // end.
        const std::int64_t mk = Graph::wholeMinutes(view.start, MarkedPoints[k].time);
        if (mk >= 0 && Graph::wholeMinutes(MarkedPoints[k].time, view.end()) >= 0)
            placeMarker(Graph::MarkerColourIndex(static_cast<int>(k) + 1), mk, static_cast<int>(k) + 1);
    }
    // The unit text comes from the oldest selected record's sensor type, and is shown only when
    // that index falls inside the records.
    if (m_state.GraphOldestIndex >= 0 && m_state.GraphOldestIndex < static_cast<int>(m_points.size()))
        Label8[1]->setText(Graph::GraphUnitText(m_points[static_cast<std::size_t>(m_state.GraphOldestIndex)].sensorType));
}

// ScrollSetupActive makes HScroll1_Change and VScroll1_Change ignore the signals that setRange and
// setValue emit here. LastHScrollValue is read back after setValue because the bar may have
// clamped the value.
void GraphFrm::UpdateGraphScrollBars(const Graph::View &view)
{
    const Graph::ScrollBarSettings s =
        Graph::GraphScrollBars(m_state.full.start, m_state.full.end(), view.start, view.end(), m_state.full.bottom,
                               m_state.full.top, view.bottom, view.top);
    ScrollSetupActive = true;
    ScrollFactor = s.scrollFactor;
    HScroll1->setRange(0, s.hMax);
    HScroll1->setValue(s.hValue);
    HScroll1->setPageStep(s.hLargeChange);
    LastHScrollValue = HScroll1->value();
    VScroll1->setRange(0, s.vMin);
    VScroll1->setValue(s.vValue);
    VScroll1->setPageStep(s.vLargeChange);
    ScrollSetupActive = false;
}

// The hidden first pair is reused for the first marker, and each later marker appends a new pair.
// x is the minute mapped through the plot scale. The line is one pixel wide and spans the view's
// top to its bottom, so yTop 10 and yBottom 300 give a height of 291. The label is raised above
// its line.
void GraphFrm::placeMarker(int colourIndex, std::int64_t minute, int number)
{
    if (!Label7[0]->isHidden()) {
        Label7 << newMarkerLabel(GraphPict, Label7.size());
        Line2 << newMarkerLine(GraphPict, Line2.size());
    }
    const SurfaceScale scale = plotScale();
    const QColor colour = Graph::QBColor(colourIndex);
    const int x = static_cast<int>(std::floor(scale.mapX(static_cast<double>(minute))));
    const int yTop = static_cast<int>(std::floor(scale.mapY(m_state.view.top)));
    const int yBottom = static_cast<int>(std::floor(scale.mapY(m_state.view.bottom)));

    QLabel *label = Label7.last();
    PaintBackground(label, colour);
    label->setText(QString::number(number));
    label->adjustSize();
    label->move(x, yTop);
    label->show();

    QFrame *line = Line2.last();
    PaintBackground(line, colour);
    line->setGeometry(x, yTop, 1, yBottom - yTop + 1);
    line->show();
    label->raise();
}

// Only GraphPict's mouse events are handled here, and they are consumed. Every other event goes to
// QDialog.
bool GraphFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != GraphPict)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        // A second press of a double click raises no click of its own.
        m_doubleClickPress = event->type() == QEvent::MouseButtonDblClick;
        GraphPict_MouseDown(buttonNumber(e->button()), e->position());
        return true;
    }
    case QEvent::MouseMove:
        GraphPict_MouseMove(static_cast<QMouseEvent *>(event)->position());
        return true;
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        GraphPict_MouseUp(buttonNumber(e->button()));
        // A release counts as a click only when it happens over GraphPict and does not end the
        // second press of a double click. The flag is cleared afterwards for the next gesture.
        const bool over = GraphPict->rect().contains(e->position().toPoint());
        if (over && !m_doubleClickPress)
            GraphPict_Click();
        m_doubleClickPress = false;
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// DragStart is stored in plot units (minutes from the view start, and value), so it still means
// the same point after the cursor moves.
void GraphFrm::GraphPict_MouseDown(int, QPointF pos)
{
    const SurfaceScale scale = plotScale();
    Dragging = true;
    DragStart = QPointF(scale.unmapX(pos.x()), scale.unmapY(pos.y()));
    DragEnd.reset(); // every press starts a new gesture
}

// Positions outside the view's minutes or values change nothing, and no cursor line is drawn for
// them.
void GraphFrm::GraphPict_MouseMove(QPointF pos)
{
    const SurfaceScale scale = plotScale();
    const Graph::View &view = m_state.view;
    const double x = scale.unmapX(pos.x());
    const double y = scale.unmapY(pos.y());
    if (!(x >= 0 && x <= static_cast<double>(view.minutes) && y >= view.bottom && y <= view.top))
        return;

    GraphPict->showCursorLine(std::floor(pos.x()));
    // x is rounded half-even to whole minutes and converted to seconds, so x = 12.5 gives
    // view.start + 720 s. CurrentPoint changes only when NearestRecord finds a record.
    const std::int64_t cursorTime = view.start + static_cast<std::int64_t>(Graph::roundHalfEven(x)) * 60;
    if (const auto i = Graph::NearestRecord(m_points, m_state.GraphNewestIndex, m_state.GraphOldestIndex,
                                            cursorTime)) {
        const RecordPoint &r = m_points[static_cast<std::size_t>(*i)];
        Label4->setText(ListDateText(r.time));
        Label5->setText(GraphPointValueText(r));
        CurrentPoint = r;
    }
    // The rubber band is drawn in pixels between DragStart and the current position, mapped back
    // through the same scale.
    if (Dragging) {
        DragEnd = QPointF(x, y);
        const QPointF a = scale.map(DragStart.x(), DragStart.y());
        const QPointF b = scale.map(x, y);
        GraphPict->showRubberBand(QRectF(QPointF(std::floor(std::min(a.x(), b.x())), std::floor(std::min(a.y(), b.y()))),
                                         QPointF(std::floor(std::max(a.x(), b.x())), std::floor(std::max(a.y(), b.y())))));
    }
}

// GraphPict_Click runs right after this method, so the flags set here decide whether the release
// also marks a point.
void GraphFrm::GraphPict_MouseUp(int button)
{
    Dragging = false;
    // A left drag zooms in. GraphZoomed is set even when ZoomIn returns nothing. ClickSuppressed
    // stops the same release from also marking a point.
    if (button == 1 && DragEnd) {
        GraphZoomed = true;
        if (const auto zoomed = Graph::ZoomIn(m_state.view, DragStart.x(), DragStart.y(), DragEnd->x(), DragEnd->y()))
            showView(*zoomed);
        else
            GraphPict->clearTemporaryLayer();
        DragEnd.reset();
        ClickSuppressed = true;
    } else if (button != 2) {
        ClickSuppressed = false;
        DragEnd.reset();
    } else if (GraphZoomed) {
        showView(Graph::ZoomOut(m_state.view, m_state.full));
        DragEnd.reset();
        ClickSuppressed = true;
    }
    LastButton = button;
}

void GraphFrm::GraphPict_Click()
{
    // Before the mouse has shown a point there is nothing to mark.
    if (LastButton != 1 || DragEnd || ClickSuppressed || !CurrentPoint)
        return;
    // With 255 marks in place, the click only shows the message.
    if (MarkCount == kMaxMarks) {
        Prompts::current().message(this, GraphTexts::tooManyMarksTitle(), GraphTexts::tooManyMarks(),
                                   Prompts::Icon::None, Prompts::Buttons::Ok);
        return;
    }
    // The point's text is appended at the end of Text1, and its marker is placed at the point's
    // minute within the view.
    const int n = MarkCount + 1;
    Text1->moveCursor(QTextCursor::End);
    Text1->insertPlainText(MarkedPointText(n, *CurrentPoint, QStringLiteral("\n")) + QStringLiteral("\n\n"));
    placeMarker(MarkColorIndex, Graph::wholeMinutes(m_state.view.start, CurrentPoint->time), n);
    MarkCount = n;
    MarkedPoints.push_back(*CurrentPoint);
    // The colour index runs from 0 to 6 and then wraps, so the eighth mark gets 0 again.
    MarkColorIndex = (MarkColorIndex + 1) % 7;
}

// The scroll distance since LastHScrollValue is turned into minutes by ScrollFactor.
// LastHScrollValue is reset by showView through UpdateGraphScrollBars.
void GraphFrm::HScroll1_Change(int value)
{
    if (ScrollSetupActive)
        return;
    Graph::View view = m_state.view;
    view.start += Graph::HScrollMinutes(value - LastHScrollValue, ScrollFactor) * 60;
    // Rounded scroll units never carry the view beyond the records.
    const std::int64_t latest = m_state.full.start + (m_state.full.minutes - view.minutes) * 60;
    view.start = std::clamp(view.start, m_state.full.start, std::max(latest, m_state.full.start));
    showView(view);
}

// The view keeps its value span and moves only its bottom. For example, with full.bottom = -10 and
// value 25, the bottom becomes 15 and the top becomes 15 + r.
void GraphFrm::VScroll1_Change(int value)
{
    if (ScrollSetupActive)
        return;
    Graph::View view = m_state.view;
    const double r = view.top - view.bottom;
    view.bottom = value + m_state.full.bottom;
    view.top = view.bottom + r;
    showView(view);
}

// Clears every mark, restarts the numbering and colours at their first values, and trims the
// markers back to one hidden pair.
void GraphFrm::Command2_Click()
{
    Text1->clear();
    MarkCount = 0;
    MarkColorIndex = 0;
    while (Label7.size() > 1) {
        delete Label7.takeLast();
        delete Line2.takeLast();
    }
    Label7[0]->hide();
    Line2[0]->hide();
    MarkedPoints.clear();
}
