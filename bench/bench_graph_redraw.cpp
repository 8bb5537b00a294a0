// A full graph redraw after a scroll, on selections of 1,000,000 and 10,000,000 records (one a
// minute), with half of each selection in view: the window as it redraws (min/max summary, one
// stroke per pixel column) against the per-segment drawing of the same view, in the same run.
// Prints the medians and the ratio, and the one-off cost of the summary. Times are the thread's CPU
// time, so that other work on a shared machine does not count; the wall time of the window's
// redraw is printed beside it.
#include "Controls.h"
#include "GraphFrm.h"
#include "GraphState.h"
#include "NaiveDateTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

RecordPoints synthetic(int count)
{
    std::mt19937 random(2024);
    std::normal_distribution<float> step(0.0f, 0.4f);
    const std::int64_t start = NaiveDateTime::toSeconds(NaiveDateTime::make(2005, 1, 1));
    RecordPoints points(static_cast<std::size_t>(count));
    float level = 4;
    for (int k = 0; k < count; ++k) { // k = minutes from the oldest
        level = std::clamp(level + step(random), -25.0f, 35.0f);
        RecordPoint &p = points[static_cast<std::size_t>(count - 1 - k)];
        p.value = level;
        p.time = start + static_cast<std::int64_t>(k) * 60;
    }
    return points;
}

// Milliseconds of CPU time of this thread.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double drawOnce(const GraphFrm &form, QImage &image, DataLineDrawing drawing)
{
    const double start = cpuMs();
    image.fill(Qt::white);
    QPainter p(&image);
    DrawGraphPicture(p, form.surfaces(), form.picture(), drawing);
    p.end();
    return cpuMs() - start;
}

void run(int count)
{
    const RecordPoints points = synthetic(count);
    GraphSelection sel;
    sel.points = &points;
    sel.row = 1;
    sel.rowSel = count;
    sel.maxLimitText = QStringLiteral("8.0");
    sel.minLimitText = QStringLiteral("2.0");
    sel.sensorText = QStringLiteral("bench");
    GraphState state = std::get<GraphState>(OpenGraph(sel));
    state.view.start += state.full.minutes / 4 * 60;
    state.view.minutes = state.full.minutes / 2;

    QElapsedTimer built;
    built.start();
    GraphFrm form(points, state);
    const double openMs = built.nsecsElapsed() / 1e6;
    const GraphSurfaces s = form.surfaces();
    QImage image(static_cast<int>(s.timepic.right()) + 1, static_cast<int>(s.timepic.bottom()) + 1,
                 QImage::Format_RGB32);

    // The window: each page step of the horizontal bar is a scroll and a full redraw.
    std::vector<double> window, windowWall;
    for (int i = 0; i < 31; ++i) {
        QElapsedTimer t;
        t.start();
        const double start = cpuMs();
        Control<QScrollBar>(form, "HScroll1")->triggerAction(i % 2 ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        window.push_back(cpuMs() - start);
        windowWall.push_back(t.nsecsElapsed() / 1e6);
    }
    std::vector<double> summary, segments;
    for (int i = 0; i < 31; ++i)
        summary.push_back(drawOnce(form, image, DataLineDrawing::Summary));
    for (int i = 0; i < 3; ++i)
        segments.push_back(drawOnce(form, image, DataLineDrawing::PerSegment));

    const double w = median(window), sm = median(summary), seg = median(segments);
    std::printf("%9d records, %8lld in view, plot %dx%d px: window open %.1f ms (summary built once)\n", count,
                static_cast<long long>(form.state().view.minutes), Control<GraphSurface>(form, "GraphPict")->width(),
                Control<GraphSurface>(form, "GraphPict")->height(), openMs);
    std::printf("    scroll + redraw (window, summary) %8.2f ms (wall %.2f ms)\n", w, median(windowWall));
    std::printf("    picture with min/max strokes      %8.2f ms\n", sm);
    std::printf("    picture with one segment a record %8.2f ms\n", seg);
    std::printf("    ratio per-segment / window redraw %8.1f x\n", seg / w);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int count : {1'000'000, 10'000'000})
        run(count);
    return 0;
}
