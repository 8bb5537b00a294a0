#pragma once

#include "GraphPainter.h"
#include "GraphPrint.h"
#include "GraphState.h"
#include "GraphSummary.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;

// One drawing surface of the graph window: shows its part of the window's picture. The plot adds
// its temporary layer (cursor line or rubber band) on top.
class GraphSurface : public QWidget
{
    Q_OBJECT

public:
    explicit GraphSurface(const QImage &picture, QWidget *parent = nullptr);

    // Where this surface lies on the picture.
    void setPictureOrigin(QPointF origin) { m_origin = origin; }

    // The temporary layer, in this surface's pixels. Setting one clears the other.
    void showCursorLine(double x);
    void showRubberBand(const QRectF &band);
    void clearTemporaryLayer();
    std::optional<double> cursorLine() const { return m_cursorX; }
    std::optional<QRectF> rubberBand() const { return m_band; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage &m_picture;
    QPointF m_origin;
    std::optional<double> m_cursorX;
    std::optional<QRectF> m_band;
};

// The graph window: the selected records as a line over time, read with the mouse, marked with a
// click, zoomed by dragging (in) and with the right button (out), moved with the scroll bars.
class GraphFrm : public QDialog
{
    Q_OBJECT

public:
    // points must outlive the window; state comes from OpenGraph.
    GraphFrm(const RecordPoints &points, const GraphState &state, QWidget *parent = nullptr);
    ~GraphFrm() override;

    const GraphState &state() const { return m_state; }
    const std::vector<RecordPoint> &markedPoints() const { return MarkedPoints; }
    const GraphSummary &summary() const { return m_summary; }

    // Draws the visible part again and sets the scroll bars to it.
    void DrawGraph(const Graph::View &view);
    void UpdateGraphScrollBars(const Graph::View &view);

    // The picture as the window shows it, and where its surfaces lie relative to the top-left
    // corner of Unitpic: what a printed graph draws, at its own scale.
    GraphPicture picture() const;
    GraphSurfaces surfaces() const;
    // The plot's scale for the visible part, in GraphPict's own pixels.
    SurfaceScale plotScale() const;
    // What a printed graph needs, as the window shows it now: the picture of the visible part, the
    // surfaces and the legend's place, the caption, unit and limits.
    GraphPrintInput printInput() const;

    // Prints the graph (Option1) or the marked points (Option2) after the printer choice.
    void Command1_Click();
    // The printer the window prints on, as last chosen.
    QPrinter &printer() { return *m_printer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void layoutGraph();

    void GraphPict_MouseDown(int button, QPointF pos);
    void GraphPict_MouseMove(QPointF pos);
    void GraphPict_MouseUp(int button);
    void GraphPict_Click();
    void HScroll1_Change(int value);
    void VScroll1_Change(int value);
    void Command2_Click();

    void placeMarker(int colourIndex, std::int64_t minute, int number);
    void showView(const Graph::View &view);

    // The controls, by the names the product gives them (also their object names; an element of a
    // control array is named "Label8(0)").
    GraphSurface *GraphPict = nullptr;  // the plot: read with the mouse, marked, zoomed
    GraphSurface *Unitpic = nullptr;    // the value labels left of the plot
    GraphSurface *Timepic = nullptr;    // the time labels under the plot
    QScrollBar *HScroll1 = nullptr;     // moves the visible part in time
    QScrollBar *VScroll1 = nullptr;     // moves the visible part in value
    std::array<QLabel *, 2> Label8{};   // "Mονάδα μέτρησης" and the unit
    std::array<QLabel *, 2> Label1{};   // the limit captions, maximum and minimum
    std::array<QLabel *, 2> Label6{};   // the maximum and minimum limit
    QLabel *Label2 = nullptr;           // "Χρόνος σημείου"
    QLabel *Label4 = nullptr;           // time of the point under the mouse
    QLabel *Label3 = nullptr;           // "Ένδειξη σημείου"
    QLabel *Label5 = nullptr;           // value of the point under the mouse
    QList<QLabel *> Label7;             // marker numbers on the plot, one per mark (the last one hidden when unused)
    QList<QFrame *> Line2;              // marker lines on the plot
    QFrame *Line1 = nullptr;            // decoration
    QPlainTextEdit *Text1 = nullptr;    // time and value of every marked point
    QPushButton *Command2 = nullptr;    // removes every mark
    QRadioButton *Option1 = nullptr;    // print the graph
    QRadioButton *Option2 = nullptr;    // print the marked points
    QPushButton *Command1 = nullptr;    // "Εκτύπωση": prints what Option1/Option2 choose
    QWidget *PrintedGraphDetails = nullptr; // the texts a printed graph carries beside the picture

    const RecordPoints &m_points;
    GraphState m_state;
    GraphSummary m_summary;
    QImage m_picture;
    QPointF m_pictureOrigin;
    QWidget *m_graphArea = nullptr;
    QSize m_laidOutSize;
    std::unique_ptr<QPrinter> m_printer;

    std::vector<RecordPoint> MarkedPoints; // marker K is element K - 1
    int MarkCount = 0;
    int MarkColorIndex = 0;
    std::optional<RecordPoint> CurrentPoint;
    QPointF DragStart;
    std::optional<QPointF> DragEnd; // set once the mouse moved with a button down
    bool Dragging = false;
    bool m_doubleClickPress = false;
    int LastButton = 0;
    bool GraphZoomed = false;
    bool ClickSuppressed = false;
    double ScrollFactor = 1;
    bool ScrollSetupActive = false;
    int LastHScrollValue = 0;
};
