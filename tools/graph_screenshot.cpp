// The graph window of a demo refrigerator point (two days of readings every five minutes, both
// limits in use, three marked points), saved as a picture: graph-screenshot FILE.png
#include "GraphFrm.h"
#include "GraphState.h"
#include "NaiveDateTime.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <cstdio>

namespace {

RecordPoints demoRecords()
{
    // A cabinet held near 4.5 °C: slow swings of the compressor cycle, a defrost every eight hours
    // and one long door opening in the afternoon of the second day.
    const std::int64_t start = NaiveDateTime::toSeconds(NaiveDateTime::make(2024, 5, 14, 8, 0));
    constexpr int kCount = 2 * 24 * 12;
    RecordPoints newestFirst(kCount);
    for (int k = 0; k < kCount; ++k) {
        const double hours = k / 12.0;
        double v = 4.5 + 0.8 * std::sin(hours * 2.1) + 0.25 * std::sin(hours * 13.7);
        const double sinceDefrost = std::fmod(hours, 8.0);
        if (sinceDefrost < 0.5)
            v += 4.6 * std::sin(sinceDefrost / 0.5 * 3.14159);
        if (hours > 31 && hours < 32.2)
            v += 5.2 * std::sin((hours - 31) / 1.2 * 3.14159);
        if (hours > 40 && hours < 40.5)
            v -= 3.1 * std::sin((hours - 40) / 0.5 * 3.14159);
        RecordPoint &p = newestFirst[static_cast<std::size_t>(kCount - 1 - k)];
        p.value = static_cast<float>(std::round(v * 10) / 10);
        p.time = start + k * 300;
    }
    return newestFirst;
}

void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void clickAt(GraphFrm &form, double minute)
{
    const QPointF pos(std::floor(form.plotScale().mapX(minute)), form.GraphPict->height() / 2.0);
    sendMouse(form.GraphPict, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    sendMouse(form.GraphPict, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(form.GraphPict, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: graph-screenshot FILE.png\n", stderr);
        return 2;
    }
    const RecordPoints points = demoRecords();
    GraphSelection sel;
    sel.points = &points;
    sel.row = 1;
    sel.rowSel = static_cast<int>(points.size());
    sel.maxLimitText = QStringLiteral("8.0");
    sel.minLimitText = QStringLiteral("2.0");
    sel.sensorText = QStringLiteral("[3] ΨΥΓΕΙΟ ΓΑΛΑΚΤΟΚΟΜΙΚΩΝ | [2] ΘΑΛΑΜΟΣ");
    const GraphOpening opening = OpenGraph(sel);
    const auto *state = std::get_if<GraphState>(&opening);
    if (!state) {
        std::fputs("graph-screenshot: the demo selection was refused\n", stderr);
        return 1;
    }
    GraphFrm form(points, *state);
    form.show();
    QApplication::processEvents();
    for (double minute : {455.0, 1880.0, 2450.0})
        clickAt(form, minute);
    // Leave the cursor over the last marked point, so its time and value show.
    const QPointF last(std::floor(form.plotScale().mapX(2450.0)), form.GraphPict->height() / 3.0);
    sendMouse(form.GraphPict, QEvent::MouseMove, last, Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("graph-screenshot: the picture could not be written\n", stderr);
        return 1;
    }
    std::puts(argv[1]);
    return 0;
}
