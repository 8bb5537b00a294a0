/*
 * Exercises the graph window end to end with Qt Test: the refusals ShowGraph gives instead of
 * opening, the modal window's captions and limits, the reading under the mouse, marking by click,
 * zooming by drag and unzooming by right click, the marker labels, the scroll bars, and printing
 * to PDF. twoHours builds a fixed series newest first and wholeSelection wraps it in a
 * GraphSelection covering every row. GraphWindow opens a GraphFrm from the GraphState that
 * OpenGraph returns, maps minutes and values to plot pixels through the form's plotScale, and
 * delivers synthetic mouse events straight to the "GraphPict" surface. RecordingPrompts captures
 * the messages the code under test raises so their title, text, icon and buttons can be checked.
 * Where ShowGraph blocks in a modal window, zero-delay timers act from inside its event loop and
 * close the window so the call returns.
 */
#include "Controls.h"
#include "GraphFrm.h"
#include "GraphKit.h"
#include "GraphLayout.h"
#include "PrinterChoice.h"
#include "RecordingPrompts.h"
#include "ShowGraph.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using Graph::View;

namespace {

// Record times are in seconds, so minute offsets from graphBase() are multiplied by this.
constexpr std::int64_t kMinute = 60;

// Two hours of readings, one a minute from 10:00 (minute 0) to 12:00 (minute 120), between 5 and
// 14.5: the graph runs from 0 to 20.
RecordPoints twoHours(int type = 0)
{
    RecordPoints points;
    // Counting down from 120 stores the newest reading first, the same order recordsOldestFirst
    // produces; the series holds 121 points.
    for (int m = 120; m >= 0; --m) {
        RecordPoint p;
        p.time = graphBase() + m * kMinute;
        // The value climbs 0.5 a minute and wraps every 20 minutes: minute 35 gives 35 % 20 = 15,
        // so 5 + 7.5 = 12.5; minute 101 gives 5.5; minute 19 gives the top value 14.5.
        p.value = 5.0f + static_cast<float>(m % 20) * 0.5f;
        p.sensorType = static_cast<std::uint8_t>(type);
        points.push_back(p);
    }
    return points;
}

GraphSelection wholeSelection(const RecordPoints &points)
{
    // s.points keeps only the address of the caller's vector, so that vector must outlive the
    // selection and any window opened from it.
    GraphSelection s;
    s.points = &points;
    s.row = 1;
    // Starting at row 1 with rowSel equal to the point count selects every record; the refusal
    // cases overwrite both.
    s.rowSel = static_cast<int>(points.size());
    s.maxLimitText = QStringLiteral("8.0");
    s.minLimitText = QStringLiteral("2.0");
    // The limit texts and this sensor text reappear in the window caption, the limit labels and
    // the printed legend.
    s.sensorText = QStringLiteral("[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ");
    return s;
}

// A graph window shown on the whole selection, driven by mouse events as the platform sends them.
struct GraphWindow {
    // OpenGraph yields a variant; std::get throws std::bad_variant_access if it holds anything
    // other than a GraphState, so only selections that open a graph may be used here. Waiting for
    // exposure makes plotScale and mapToGlobal reflect real geometry before any event is sent.
    explicit GraphWindow(const RecordPoints &records)
        : points(records)
    {
        const GraphOpening opening = OpenGraph(wholeSelection(points));
        form = std::make_unique<GraphFrm>(points, std::get<GraphState>(opening));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QWidget *plot() const { return Control<GraphSurface>(form, "GraphPict"); }
    QPointF at(double minute, double value) const
    {
        // Minutes are measured from the start of the current view: after a zoom to minutes 32 to
        // 100, minute 15 lands on minute 47 of the whole series. Flooring puts the event on a
        // whole pixel inside the intended spot.
        const SurfaceScale s = form->plotScale();
        return QPointF(std::floor(s.mapX(minute)), std::floor(s.mapY(value)));
    }
    void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) const
    {
        // sendEvent delivers synchronously, so the surface has handled the event before send
        // returns. The real cursor never moves; buttons is the button state reported during the
        // event.
        QMouseEvent e(type, pos, plot()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(plot(), &e);
    }
    void move(QPointF pos, Qt::MouseButtons held = Qt::NoButton) const
    {
        // A move during a drag must report the held button, or the surface sees plain hovering
        // rather than a drag.
        send(QEvent::MouseMove, pos, Qt::NoButton, held);
    }
    // While pressed, the pressed button is also the only button held.
    void press(QPointF pos, Qt::MouseButton b = Qt::LeftButton) const { send(QEvent::MouseButtonPress, pos, b, b); }
    void release(QPointF pos, Qt::MouseButton b = Qt::LeftButton) const
    {
        // After a release no button remains held.
        send(QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
    }
    void click(QPointF pos, Qt::MouseButton b = Qt::LeftButton) const
    {
        // The move comes first because a press that no move preceded marks nothing (see
        // clickBeforeTheMouseMovedMarksNothing).
        move(pos);
        press(pos, b);
        release(pos, b);
    }
    void drag(QPointF from, QPointF to, Qt::MouseButton b = Qt::LeftButton) const
    {
        move(from);
        press(from, b);
        // The midway move gives the surface motion with the button held before it reaches the end
        // point, as a real drag would.
        move((from + to) / 2, b);
        move(to, b);
        release(to, b);
    }
    const View &view() const { return form->state().view; }
    // Marker numbers and colours shown on the plot, in the order of the label array.
    QList<std::pair<QString, QColor>> markers() const
    {
        QList<std::pair<QString, QColor>> shown;
        // The labels are looked up as Label7(0), Label7(1) and so on; the loop ends at the first
        // index with no such child, and hidden labels are skipped. Each marker's colour is read
        // from its Window palette role.
        for (int k = 0; auto *label = form->findChild<QLabel *>(QStringLiteral("Label7(%1)").arg(k)); ++k)
            if (!label->isHidden())
                shown.append({label->text(), label->palette().color(QPalette::Window)});
        return shown;
    }

    // A reference, not a copy: the caller's series must outlive the window.
    const RecordPoints &points;
    std::unique_ptr<GraphFrm> form;
};

// The PDF's text with runs of blanks taken as one (text extraction guesses blanks from positions).
QString pdfText(const QString &path)
{
    QProcess p;
    // The external pdftotext tool writes the extracted text to standard output when given "-" as
    // its output file.
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // After 30 seconds, or when the process never starts, an empty string comes back, so any
    // expected line then fails to match.
    if (!p.waitForFinished(30000))
        return {};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.simplified();
    return lines.join(QLatin1Char('\n'));
}

// Builds the expected marker list from (number, colour index) pairs; each index goes through
// Graph::QBColor, the same colour the form's labels are compared against.
QList<std::pair<QString, QColor>> markerList(std::initializer_list<std::pair<int, int>> numberAndColour)
{
    QList<std::pair<QString, QColor>> list;
    for (const auto &[number, colour] : numberAndColour)
        list.append({QString::number(number), Graph::QBColor(colour)});
    return list;
}

} // namespace

// Each slot ending in _data supplies the rows that Qt Test runs through the slot of the same name.
class TestGraphFrm : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void opensModallyWithCaptionLimitsAndUnit();
    void readingUnderTheMouse_data();
    void readingUnderTheMouse();
    void clickMarksDragDoesNot_data();
    void clickMarksDragDoesNot();
    void clickBeforeTheMouseMovedMarksNothing();
    void markedPointText();
    void zoomInThenOutIsClampedToTheSelection();
    void rightClickBeforeAnyZoomDoesNothing();
    void markersKeepNumberAndColourWhenAZoomHidesOne();
    void the256thMarkIsRefused();
    void deletingTheMarksStartsAgainAtOne();
    void scrollBarsMoveTheVisiblePart();
    void printing_data();
    void printing();
    void printedAsTheCommandLinePrintsIt();
};

void TestGraphFrm::refusals_data()
{
    // twoHours stores minute 120 at index 0, so index i holds minute 120 − i and index 40 holds
    // minute 80.
    QTest::addColumn<int>("changedIndex"); // which element of twoHours() to change, -1 none
    QTest::addColumn<int>("type");         // its new sensor type, -1 unchanged
    QTest::addColumn<qint64>("seconds");   // its new time after 10:00, -1 unchanged
    QTest::addColumn<int>("pointType");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowSel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectedRow"); // 0: no row selected

    // Index 40 alone gets sensor type 1 while the rest stay type 0; the grid row expected to be
    // selected afterwards is 41.
    QTest::newRow("type mismatch") << 40 << 1 << qint64(-1) << 0 << 10 << 60 << GraphTexts::typeMismatch() << 41;
    // 78 × 60 + 59 = 4739 s after 10:00 puts index 40, which should be newer than index 41 at
    // minute 79, one second before it.
    QTest::newRow("time reversal") << 40 << -1 << qint64(78 * 60 + 59) << 0 << 60 << 10
                                   << GraphTexts::timeReversal() << 41;
    // Every point has sensor type 2 and all 121 rows are selected; no grid row is selected
    // afterwards.
    QTest::newRow("door contact") << -1 << -1 << qint64(-1) << 2 << 1 << 121 << GraphTexts::doorContact() << 0;
    // A selection beginning and ending at row 7, a single record.
    QTest::newRow("one minute") << -1 << -1 << qint64(-1) << 0 << 7 << 7 << GraphTexts::oneMinute() << 0;
}

void TestGraphFrm::refusals()
{
    QFETCH(int, changedIndex);
    QFETCH(int, type);
    QFETCH(qint64, seconds);
    QFETCH(int, pointType);
    QFETCH(int, row);
    QFETCH(int, rowSel);
    QFETCH(QString, text);
    QFETCH(int, selectedRow);
    RecordPoints points = twoHours(pointType);
    // Only a non-negative type or time alters the chosen element; -1 leaves that field as twoHours
    // made it.
    if (changedIndex >= 0 && type >= 0)
        points[static_cast<std::size_t>(changedIndex)].sensorType = static_cast<std::uint8_t>(type);
    if (changedIndex >= 0 && seconds >= 0)
        points[static_cast<std::size_t>(changedIndex)].time = graphBase() + seconds;

    RecordingPrompts prompts;
    GraphSelection sel = wholeSelection(points);
    sel.row = row;
    sel.rowSel = rowSel;
    QList<int> selected;
    // The size check inside the callback fails unless the message was recorded before the row is
    // selected.
    sel.selectRow = [&](int gridRow) {
        QCOMPARE(prompts.prompts.size(), 1); // after the message
        selected << gridRow;
    };
    // Closes a graph window, should one open; gone with this test when none does.
    bool opened = false;
    QTimer closer;
    closer.setSingleShot(true);
    // If ShowGraph opened a modal window anyway, this timer fires inside its loop, notes it and
    // closes it so ShowGraph can return and the check below fails.
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    closer.start(0);
    ShowGraph(nullptr, sel);
    QVERIFY(!opened);
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("Γράφημα"));
    QCOMPARE(prompts.prompts[0].text, text);
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::Ok);
    // No selection is expected when the row column holds 0.
    QCOMPARE(selected, selectedRow ? QList<int>{selectedRow} : QList<int>{});
}

void TestGraphFrm::opensModallyWithCaptionLimitsAndUnit()
{
    const RecordPoints points = twoHours();
    RecordingPrompts prompts;
    QString caption, unit, unitCaption, maxLimit, minLimit;
    bool modal = false, printEnabled = false;
    QList<int> bars;
    // ShowGraph does not return while the modal form is open, so the controls are read from a
    // zero-delay timer that fires inside the modal loop; closing the form lets ShowGraph return.
    // With no active GraphFrm the values keep their defaults and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<GraphFrm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        modal = form->isModal();
        caption = form->windowTitle();
        unit = Control<QLabel>(form, "Label8(1)")->text();
        unitCaption = Control<QLabel>(form, "Label8(0)")->text();
        maxLimit = Control<QLabel>(form, "Label6(0)")->text();
        minLimit = Control<QLabel>(form, "Label6(1)")->text();
        printEnabled = Control<QPushButton>(form, "Command1")->isEnabled();
        const QScrollBar *h = Control<QScrollBar>(form, "HScroll1");
        const QScrollBar *v = Control<QScrollBar>(form, "VScroll1");
        // With no zoom, both bars have minimum, maximum and value all 0.
        bars = {h->minimum(), h->maximum(), h->value(), v->minimum(), v->maximum(), v->value()};
        form->close();
    });
    ShowGraph(nullptr, wholeSelection(points));
    QVERIFY(modal);
    // The caption is the fixed product prefix followed by the selection's sensor text in
    // parentheses.
    QCOMPARE(caption, QStringLiteral("SORNAVEX Durovuz plus / Γράφημα ([3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ)"));
    QCOMPARE(unit, QStringLiteral("\u00B0C"));
    QCOMPARE(unitCaption, QStringLiteral("M") + QStringLiteral("ονάδα μέτρησης")); // a Latin M
    QCOMPARE(maxLimit, QStringLiteral("8.0"));
    QCOMPARE(minLimit, QStringLiteral("2.0"));
    QVERIFY(printEnabled);
    QCOMPARE(bars, (QList<int>{0, 0, 0, 0, 0, 0}));
    QVERIFY(prompts.prompts.isEmpty());
}

void TestGraphFrm::readingUnderTheMouse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    // Temperature is written with no space before its unit, the other units with one, and an
    // unknown type shows the bare number and an empty unit label.
    QTest::newRow("temperature") << 0 << QStringLiteral("12.5\u00B0C") << QStringLiteral("\u00B0C");
    QTest::newRow("humidity") << 1 << QStringLiteral("12.5 %RH") << QStringLiteral("%RH");
    QTest::newRow("bar") << 3 << QStringLiteral("12.5 bar") << QStringLiteral("bar");
    QTest::newRow("mbar") << 4 << QStringLiteral("12.5 mbar") << QStringLiteral("mbar");
    QTest::newRow("unknown type") << 9 << QStringLiteral("12.5") << QString();
}

void TestGraphFrm::readingUnderTheMouse()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    const RecordPoints points = twoHours(type);
    GraphWindow w(points);
    QCOMPARE(Control<QLabel>(w.form, "Label8(1)")->text(), unit);
    // The value 1 lies below every reading: the label shows the reading at the time under the
    // mouse, not the height of the pointer.
    w.move(w.at(35, 1)); // minute 35 reads 5 + 15 x 0.5
    QCOMPARE(Control<QLabel>(w.form, "Label4")->text(), QStringLiteral("03/03/2024 - 10:35"));
    QCOMPARE(Control<QLabel>(w.form, "Label5")->text(), value);
    // Hovering also draws a cursor line on the surface.
    QVERIFY(Control<GraphSurface>(w.form, "GraphPict")->cursorLine().has_value());
}

void TestGraphFrm::clickMarksDragDoesNot_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("marks");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("click") << QStringLiteral("click") << 1 << false;
    // The double click is sent as Qt delivers one (press, release, double-click, release) and must
    // still add only one mark.
    QTest::newRow("double click marks once") << QStringLiteral("double") << 1 << false;
    // Moving one pixel with the button held is neither a mark nor a zoom.
    QTest::newRow("narrow drag") << QStringLiteral("narrow") << 0 << false;
    QTest::newRow("zooming drag") << QStringLiteral("zoom") << 0 << true;
    // A right drag before any zoom neither zooms nor marks, and a left click afterwards still
    // marks.
    QTest::newRow("right drag before a zoom, then click") << QStringLiteral("right drag, click") << 1 << false;
    QTest::newRow("middle click") << QStringLiteral("middle") << 0 << false;
}

void TestGraphFrm::clickMarksDragDoesNot()
{
    QFETCH(QString, gesture);
    QFETCH(int, marks);
    QFETCH(bool, zoomed);
    const RecordPoints points = twoHours();
    GraphWindow w(points);
    const QPointF p = w.at(30, 10);
    if (gesture == QLatin1String("click")) {
        w.click(p);
    } else if (gesture == QLatin1String("double")) {
        w.click(p);
        w.send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        w.release(p);
    } else if (gesture == QLatin1String("narrow")) {
        w.move(p);
        w.press(p);
        w.move(p + QPointF(1, 0), Qt::LeftButton);
        w.release(p + QPointF(1, 0));
    } else if (gesture == QLatin1String("zoom")) {
        w.drag(p, w.at(60, 15));
    } else if (gesture == QLatin1String("right drag, click")) {
        w.drag(p, w.at(40, 12), Qt::RightButton);
        w.click(p);
    } else {
        w.click(p, Qt::MiddleButton);
    }
    QCOMPARE(static_cast<int>(w.form->markedPoints().size()), marks);
    QCOMPARE(w.markers().size(), marks);
    // The view differs from the full range only when the gesture zoomed.
    QCOMPARE(w.view() != w.form->state().full, zoomed);
}

void TestGraphFrm::clickBeforeTheMouseMovedMarksNothing()
{
    const RecordPoints points = twoHours();
    RecordingPrompts prompts;
    GraphWindow w(points);
    const QPointF p = w.at(30, 10);
    // The window has received no move yet, so this press and release leave no mark, no text and no
    // message.
    w.press(p);
    w.release(p);
    QVERIFY(w.form->markedPoints().empty());
    QVERIFY(Control<QPlainTextEdit>(w.form, "Text1")->toPlainText().isEmpty());
    QVERIFY(prompts.prompts.isEmpty());
    // After one move the same press and release mark a point.
    w.move(p);
    w.press(p);
    w.release(p);
    QCOMPARE(w.form->markedPoints().size(), std::size_t(1));
}

void TestGraphFrm::markedPointText()
{
    const RecordPoints points = twoHours();
    GraphWindow w(points);
    // Minute 35 reads 12.5 and minute 101 reads 5.5 (101 % 20 = 1), as the expected text below
    // shows; the value 10 passed to at() has no effect on the marked reading.
    w.click(w.at(35, 10));
    w.click(w.at(101, 10));
    QCOMPARE(Control<QPlainTextEdit>(w.form, "Text1")->toPlainText(),
             QStringLiteral("Χρόνος μαρκαρισμένου σημείου 1: 03/03/2024 - 10:35\n"
                            "Ένδειξη μαρκαρισμένου σημείου 1: 12.5\u00B0C\n\n"
                            "Χρόνος μαρκαρισμένου σημείου 2: 03/03/2024 - 11:41\n"
                            "Ένδειξη μαρκαρισμένου σημείου 2: 5.5\u00B0C\n\n"));
    // The mark takes the record's exact time, minute 101 after the base time.
    QCOMPARE(w.form->markedPoints()[1].time, graphBase() + 101 * kMinute);
    // The first marker gets colour index 0 and the second index 1.
    QCOMPARE(w.markers(), markerList({{1, 0}, {2, 1}}));
}

void TestGraphFrm::zoomInThenOutIsClampedToTheSelection()
{
    const RecordPoints points = twoHours();
    GraphWindow w(points);
    const std::int64_t start = graphBase();
    // Dragged from the bottom right to the top left: the same rectangle.
    w.drag(w.at(50, 5.5), w.at(20, 15.5));
    // The rectangle's value range widens to whole numbers, 5.5 to 5 and 15.5 to 16, and covers
    // minutes 20 to 50, a 30-minute span.
    QCOMPARE(w.view(), (View{start + 20 * kMinute, 30, 5, 16}));
    // The horizontal bar counts minutes: maximum 120 − 30 = 90, value 20 for the view's start.
    QCOMPARE(Control<QScrollBar>(w.form, "HScroll1")->maximum(), 90);
    QCOMPARE(Control<QScrollBar>(w.form, "HScroll1")->value(), 20);
    // The vertical bar's maximum is 20 − (16 − 5) = 9 and its value is the view's bottom, 5.
    QCOMPARE(Control<QScrollBar>(w.form, "VScroll1")->maximum(), 9);
    QCOMPARE(Control<QScrollBar>(w.form, "VScroll1")->value(), 5);

    w.click(w.at(35, 10), Qt::RightButton);
    // The first right click doubles the span to 60 minutes around 35, the zoomed view's centre,
    // giving minutes 5 to 65, and the values fill 0 to 20. A right click marks nothing.
    QCOMPARE(w.view(), (View{start + 5 * kMinute, 60, 0, 20}));
    QVERIFY(w.form->markedPoints().empty());
    w.click(w.at(35, 10), Qt::RightButton);
    // A second right click reaches the whole selection and both bars drop back to range 0, and a
    // third leaves the view as it is.
    QCOMPARE(w.view(), w.form->state().full);
    QCOMPARE(Control<QScrollBar>(w.form, "HScroll1")->maximum(), 0);
    QCOMPARE(Control<QScrollBar>(w.form, "VScroll1")->maximum(), 0);
    w.click(w.at(35, 10), Qt::RightButton);
    QCOMPARE(w.view(), w.form->state().full);
}

void TestGraphFrm::rightClickBeforeAnyZoomDoesNothing()
{
    const RecordPoints points = twoHours();
    {
        // A zoom in an earlier graph window does not carry over to the next one.
        GraphWindow earlier(points);
        // The earlier window is destroyed at the closing brace, before the next one opens.
        earlier.drag(earlier.at(50, 5.5), earlier.at(20, 15.5));
        QVERIFY(earlier.view() != earlier.form->state().full);
    }
    GraphWindow w(points);
    const QPointF p = w.at(35, 10);
    w.move(p);
    w.press(p, Qt::RightButton);
    w.release(p, Qt::RightButton);
    // With no zoom to undo, the right click changes nothing.
    QCOMPARE(w.view(), w.form->state().full);
    // Nothing was redrawn: the reading under the mouse is still shown.
    QCOMPARE(Control<QLabel>(w.form, "Label4")->text(), QStringLiteral("03/03/2024 - 10:35"));
}

void TestGraphFrm::markersKeepNumberAndColourWhenAZoomHidesOne()
{
    const RecordPoints points = twoHours();
    GraphWindow w(points);
    // Eight marks at minutes 10 to 80; the expected colours cycle through indices 0 to 6, so the
    // eighth marker takes index 0 again.
    for (int k = 1; k <= 8; ++k)
        w.click(w.at(10.0 * k, 10));
    QCOMPARE(w.markers(), markerList({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 0}}));

    // This drag runs on the full view, so its minutes are minutes of the whole series.
    w.drag(w.at(32, 19), w.at(100, 1)); // minutes 32 to 100: markers 1 to 3 out of view
    QCOMPARE(w.markers(), markerList({{4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 0}}));

    w.drag(w.at(15, 19), w.at(55, 1)); // minutes 47 to 87 of the whole: markers 5 to 8
    QCOMPARE(w.markers(), markerList({{5, 4}, {6, 5}, {7, 6}, {8, 0}}));

    // Three right clicks widen from 40 minutes through 80 to the whole 120, after which every
    // marker shows again with its first number and colour.
    w.click(w.at(20, 10), Qt::RightButton);
    w.click(w.at(20, 10), Qt::RightButton);
    w.click(w.at(20, 10), Qt::RightButton);
    QCOMPARE(w.view(), w.form->state().full);
    QCOMPARE(w.markers(), markerList({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 0}}));
}

void TestGraphFrm::the256thMarkIsRefused()
{
    const RecordPoints points = twoHours();
    RecordingPrompts prompts;
    GraphWindow w(points);
    const QPointF p = w.at(60, 10);
    // One move suffices; after it, each press and release at the same spot adds a mark, even on a
    // spot already marked.
    w.move(p);
    for (int k = 0; k < 255; ++k) {
        w.press(p);
        w.release(p);
    }
    QCOMPARE(w.form->markedPoints().size(), std::size_t(255));
    QVERIFY(prompts.prompts.isEmpty());
    // The 256th mark is refused with a single message and the count stays at 255.
    w.press(p);
    w.release(p);
    QCOMPARE(w.form->markedPoints().size(), std::size_t(255));
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts[0].title, QStringLiteral("Προσοχή"));
    QCOMPARE(prompts.prompts[0].text, QStringLiteral("Δεν μπορείτε να προσθέσετε άλλον δείκτη σημείου"));
    QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::None);
    QCOMPARE(prompts.prompts[0].buttons, Prompts::Buttons::Ok);
    // The refused mark adds no entry to the marked-point text.
    QVERIFY(!Control<QPlainTextEdit>(w.form, "Text1")->toPlainText().contains(QStringLiteral("σημείου 256")));
}

void TestGraphFrm::deletingTheMarksStartsAgainAtOne()
{
    const RecordPoints points = twoHours();
    GraphWindow w(points);
    for (int k = 1; k <= 3; ++k)
        w.click(w.at(20.0 * k, 10));
    const View before = w.view();
    // Command2 clears the marks, their text and their labels but leaves the zoom as it was.
    QTest::mouseClick(Control<QPushButton>(w.form, "Command2"), Qt::LeftButton);
    QVERIFY(w.form->markedPoints().empty());
    QVERIFY(Control<QPlainTextEdit>(w.form, "Text1")->toPlainText().isEmpty());
    QVERIFY(w.markers().isEmpty());
    QCOMPARE(w.view(), before);
    w.click(w.at(90, 10));
    // Numbering and colours start over: the next mark is number 1 with colour index 0.
    QCOMPARE(w.markers(), markerList({{1, 0}}));
    QVERIFY(Control<QPlainTextEdit>(w.form, "Text1")->toPlainText().startsWith(QStringLiteral("Χρόνος μαρκαρισμένου σημείου 1: ")));
}

void TestGraphFrm::scrollBarsMoveTheVisiblePart()
{
    const RecordPoints points = twoHours();
    GraphWindow w(points);
    const std::int64_t start = graphBase();
    // Same zoom as in zoomInThenOutIsClampedToTheSelection; its 30-minute view has a page step of
    // 9.
    w.drag(w.at(50, 5.5), w.at(20, 15.5)); // minutes 20 to 50, values 5 to 16
    QCOMPARE(Control<QScrollBar>(w.form, "HScroll1")->pageStep(), 9);

    Control<QScrollBar>(w.form, "HScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A single step moves the view one minute later and keeps its span and value range.
    QCOMPARE(w.view(), (View{start + 21 * kMinute, 30, 5, 16}));
    QCOMPARE(Control<QScrollBar>(w.form, "HScroll1")->value(), 21);
    Control<QScrollBar>(w.form, "HScroll1")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step from 21 adds 9, starting the view at minute 30.
    QCOMPARE(w.view().start, start + 30 * kMinute);
    Control<QScrollBar>(w.form, "HScroll1")->setValue(90);
    // Value 90 is the maximum, so the 30-minute view ends where the whole selection ends.
    QCOMPARE(w.view().start, start + 90 * kMinute);
    QCOMPARE(w.view().end(), w.form->state().full.end());

    // The vertical bar's top means the top of the values.
    Control<QScrollBar>(w.form, "VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A single step on the vertical bar raises bottom and top by one, 5 to 6 and 16 to 17.
    QCOMPARE(w.view().bottom, 6.0);
    QCOMPARE(w.view().top, 17.0);
    // At the bar's maximum the view's top meets the full range's top of 20.
    Control<QScrollBar>(w.form, "VScroll1")->setValue(Control<QScrollBar>(w.form, "VScroll1")->maximum());
    QCOMPARE(w.view().top, w.form->state().full.top);
    QVERIFY(Control<QScrollBar>(w.form, "VScroll1")->invertedAppearance());
}

void TestGraphFrm::printing_data()
{
    QTest::addColumn<bool>("marks");         // Option2: the marked points; otherwise the graph
    QTest::addColumn<int>("marked");         // points marked before printing
    // For -1 the printer dialog must not appear at all.
    QTest::addColumn<int>("choice");         // the printer dialog: 1 OK, 0 Cancel, -1 not expected
    QTest::addColumn<QString>("orientation"); // the page the dialog opens with
    QTest::addColumn<QStringList>("message"); // title, text of the one message; empty: none
    QTest::addColumn<QStringList>("printed"); // lines the PDF holds; empty: no file

    const QStringList legend = {QStringLiteral("SORNAVEX Durovuz plus / Γράφημα ([3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ)"),
                                QStringLiteral("Mονάδα μέτρησης: \u00B0C"), QStringLiteral("Μέγιστο Όριο: 8.0"),
                                QStringLiteral("Ελάχιστο Όριο: 2.0")};
    // Two marked points and a confirmed dialog print the graph page in landscape with the caption,
    // unit and limits as its legend.
    QTest::newRow("graph") << false << 2 << 1 << "landscape" << QStringList{} << legend;
    QTest::newRow("graph, cancelled") << false << 0 << 0 << "landscape" << QStringList{} << QStringList{};
    // The marked-points page opens the dialog in portrait and prints a header, the sensor text, a
    // page count and each marked point; the second mark, at minute 101, reads 5.5.
    QTest::newRow("marked points") << true << 2 << 1 << "portrait" << QStringList{}
                                   << QStringList{"SORNAVEX Durovuz plus / ΜΑΡΚΑΡΙΣΜΕΝΑ ΣΗΜΕΙΑ",
                                                  "[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ", "Σελίδα 1/1",
                                                  "Χρόνος μαρκαρισμένου σημείου 2: 03/03/2024 - 11:41",
                                                  "Ένδειξη μαρκαρισμένου σημείου 2: 5.5\u00B0C"};
    QTest::newRow("marked points, cancelled") << true << 1 << 0 << "portrait" << QStringList{} << QStringList{};
    // With no marks the print dialog is skipped, so no orientation is recorded, and one
    // information message stands in for the printout.
    QTest::newRow("no marked points") << true << 0 << -1 << "" << QStringList{"SORNAVEX Durovuz plus",
                                                                              "Δέν υπάρχουν μαρκαρισμένα σημεία !"}
                                      << QStringList{};
}

// Command1 prints what the option buttons choose, after the printer choice; a cancelled choice
// prints nothing and says nothing. The marks and the cursor line are the window's, not the graph's.
void TestGraphFrm::printing()
{
    QFETCH(bool, marks);
    QFETCH(int, marked);
    QFETCH(int, choice);
    QFETCH(QString, orientation);
    QFETCH(QStringList, message);
    QFETCH(QStringList, printed);

    const RecordPoints points = twoHours();
    GraphWindow w(points);
    for (int k = 0; k < marked; ++k)
        w.click(w.at(35 + 66 * k, 10));
    w.move(w.at(60, 10)); // the cursor line stands on the plot
    RecordingPrompts prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    // The form's printer is pointed at a PDF file in a temporary directory, so a confirmed print
    // can be read back with pdftotext.
    ConfigurePdfOutput(w.form->printer(), path);
    QString shownWith;
    // The orientation is read at the moment the print prompt is raised, which is the orientation
    // the dialog shows.
    prompts.onPrompt = [&](const RecordingPrompts::Prompt &p) {
        if (p.kind == QLatin1String("print"))
            shownWith = w.form->printer().pageLayout().orientation() == QPageLayout::Landscape ? "landscape" : "portrait";
    };
    if (choice >= 0)
        prompts.answer(choice == 1);

    QVERIFY(Control<QRadioButton>(w.form, "Option1")->isChecked());
    Control<QRadioButton>(w.form, marks ? "Option2" : "Option1")->click();
    QVERIFY(Control<QPushButton>(w.form, "Command1")->isEnabled());
    Control<QPushButton>(w.form, "Command1")->click();

    QCOMPARE(shownWith, orientation);
    // One prompt for the printer dialog when it is expected, plus one for the message when one is
    // expected.
    QCOMPARE(prompts.prompts.size(), (choice >= 0 ? 1 : 0) + (message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(prompts.prompts[0].title, message[0]);
        QCOMPARE(prompts.prompts[0].text, message[1]);
        QCOMPARE(prompts.prompts[0].icon, Prompts::Icon::Information);
    }
    // The file exists only when something was printed; cancelled rows and the no-marks row expect
    // none.
    QCOMPARE(QFileInfo::exists(path), !printed.isEmpty());
    const QString text = pdfText(path);
    for (const QString &line : printed)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    // Printing neither removes the markers nor leaves the window disabled.
    QCOMPARE(w.markers().size(), marked);
    QVERIFY(w.form->isEnabled());
}

// At the size it opens with, the window prints the very page the command line prints for the same
// selection: picture, surfaces, legend.
void TestGraphFrm::printedAsTheCommandLinePrintsIt()
{
    const RecordPoints points = twoHours();
    // The form is built directly rather than through ShowGraph, which would block in its modal
    // loop.
    const GraphState state = std::get<GraphState>(OpenGraph(wholeSelection(points)));
    GraphFrm form(points, state);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The summary spans the records from the state's newest index to its oldest, as the command
    // line uses them.
    const GraphSummary summary(points, state.GraphNewestIndex, state.GraphOldestIndex);

    // Both page descriptions come from the same series and state: one from the open window, one
    // from OpeningGraphPage.
    const GraphPrintInput window = form.printInput();
    const GraphPrintInput commandLine = OpeningGraphPage(points, state, summary);
    QCOMPARE(window.surfaces.unitpic, commandLine.surfaces.unitpic);
    QCOMPARE(window.surfaces.graphpict, commandLine.surfaces.graphpict);
    QCOMPARE(window.surfaces.timepic, commandLine.surfaces.timepic);
    QCOMPARE(window.details, commandLine.details);
    QCOMPARE(window.legend.caption, commandLine.legend.caption);
    QCOMPARE(window.legend.unit, commandLine.legend.unit);
    QCOMPARE(window.legend.maxLimit, commandLine.legend.maxLimit);
    QCOMPARE(window.legend.minLimit, commandLine.legend.minLimit);
    // The pictured time range and value bounds must match, not only the drawn surfaces and the
    // legend.
    QCOMPARE(window.picture.viewStart, commandLine.picture.viewStart);
    QCOMPARE(window.picture.viewEnd, commandLine.picture.viewEnd);
    QCOMPARE(window.picture.top, commandLine.picture.top);
    QCOMPARE(window.picture.bottom, commandLine.picture.bottom);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in declaration
// order.
QTEST_MAIN(TestGraphFrm)
#include "TestGraphFrm.moc"
