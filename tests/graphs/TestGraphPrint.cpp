// The printed graph: rendered into images to measure its scale and colours, and written into PDF
// files read back as text.
#include "GraphKit.h"
#include "GraphPrint.h"
#include "GraphSummary.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
const QColor kBackground(128, 128, 128);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// A temperature graph of two hours laid out as the window does: the value labels left of a plot of
// the given size, the time labels under it, and the legend 90 pixels high below them.
struct PrintFixture {
    RecordPoints points;
    std::unique_ptr<GraphSummary> summary;
    GraphPrintInput input;
};

std::unique_ptr<PrintFixture> makeInput(QSizeF plot, const QString &maxLimit = QStringLiteral("8.0"),
                                        const QString &minLimit = QStringLiteral("2.0"))
{
    auto fx = std::make_unique<PrintFixture>();
    fx->points = recordsOldestFirst({{0, 4}, {30, 9.5}, {60, 5}, {90, 1.5}, {120, 6}});
    const int oldest = static_cast<int>(fx->points.size()) - 1;
    fx->summary = std::make_unique<GraphSummary>(fx->points, 0, oldest);
    GraphPicture &pic = fx->input.picture;
    pic.points = &fx->points;
    pic.oldestIndex = oldest;
    pic.newestIndex = 0;
    pic.summary = fx->summary.get();
    pic.viewStart = graphBase();
    pic.viewEnd = graphBase() + 120 * 60;
    pic.top = 10;
    pic.bottom = 0;
    pic.maxLimitText = maxLimit;
    pic.minLimitText = minLimit;
    pic.locale = QLocale::c();
    const GraphSurfaces s = GraphSurfacesAround(QRectF(QPointF(64, 9), plot), 64, TimeStripHeight());
    fx->input.surfaces = s;
    fx->input.details = QRectF(s.unitpic.left(), s.timepic.bottom() + 4, s.timepic.right() - s.unitpic.left(), 90);
    fx->input.legend = {QStringLiteral("SORNAVEX Durovuz plus / Γράφημα ([1] ΘΑΛΑΜΟΣ)"), QStringLiteral("°C"), maxLimit,
                        minLimit};
    return fx;
}

QRect paintedArea(const QImage &image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != kBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage render(const GraphPrintInput &input, QSize page, double *factor = nullptr)
{
    // Room beyond the page, where nothing may be drawn.
    QImage image(page + QSize(40, 40), QImage::Format_ARGB32);
    image.fill(kBackground);
    QPainter p(&image);
    const double f = PaintGraphPage(p, QRectF(QPointF(0, 0), QSizeF(page)), input);
    p.end();
    if (factor)
        *factor = f;
    return image;
}

int countColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TestGraphPrint : public QObject
{
    Q_OBJECT

private slots:
    void scaledToFitKeepingProportions_data();
    void scaledToFitKeepingProportions();
    void legendLines_data();
    void legendLines();
    void legendColours();
    void linesKeepTheirLookOnThePage();
    void pdfOfVectors();
};

void TestGraphPrint::scaledToFitKeepingProportions_data()
{
    QTest::addColumn<QSizeF>("plot");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("byWidth"); // the page's width limits the factor

    QTest::newRow("wide graph on a landscape page") << QSizeF(900, 260) << QSize(1400, 1000) << true;
    QTest::newRow("tall graph on a landscape page") << QSizeF(300, 700) << QSize(1400, 1000) << false;
    QTest::newRow("wide graph shrunk onto a small page") << QSizeF(1000, 300) << QSize(700, 500) << true;
    QTest::newRow("tall graph shrunk onto a small page") << QSizeF(500, 800) << QSize(700, 500) << false;
}

// One factor for both directions: the picture fills the page in the limiting direction, keeps its
// proportions, starts at the page's corner and stays inside the page.
void TestGraphPrint::scaledToFitKeepingProportions()
{
    QFETCH(QSizeF, plot);
    QFETCH(QSize, page);
    QFETCH(bool, byWidth);
    const auto fx = makeInput(plot);
    const QRectF extent = GraphPrintExtent(fx->input);

    double f = 0;
    const QImage image = render(fx->input, page, &f);
    const QRect painted = paintedArea(image);

    QCOMPARE(painted.topLeft(), QPoint(0, 0));
    if (byWidth) {
        QCOMPARE(painted.width(), page.width());
        QVERIFY(painted.height() <= page.height());
    } else {
        QCOMPARE(painted.height(), page.height());
        QVERIFY(painted.width() <= page.width());
    }
    QVERIFY2(std::abs(painted.width() - extent.width() * f) <= 1.0, qPrintable(QString::number(painted.width())));
    QVERIFY2(std::abs(painted.height() - extent.height() * f) <= 1.0, qPrintable(QString::number(painted.height())));
    // The proportions of the window's picture, to within a pixel of the smaller side.
    const double ratio = double(painted.width()) / painted.height();
    QVERIFY(std::abs(ratio - extent.width() / extent.height()) * painted.height() <= 1.5);
}

void TestGraphPrint::legendLines_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("maxLimit");
    QTest::addColumn<QString>("minLimit");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("both limits") << QStringLiteral("%RH") << QStringLiteral("85.0") << QStringLiteral("30.5")
                                 << QStringList{"ΚΑΤΑΣΤΑΣΗ", "", "Mονάδα μέτρησης: %RH", "Μέγιστο Όριο: 85.0",
                                                "Ελάχιστο Όριο: 30.5"};
    QTest::newRow("a point without limits")
        << QStringLiteral("°C") << QString() << QString()
        << QStringList{"ΚΑΤΑΣΤΑΣΗ", "", "Mονάδα μέτρησης: °C", "Μέγιστο Όριο: ", "Ελάχιστο Όριο: "};
    QTest::newRow("maximum only") << QStringLiteral("bar") << QStringLiteral("12.0") << QString()
                                  << QStringList{"ΚΑΤΑΣΤΑΣΗ", "", "Mονάδα μέτρησης: bar", "Μέγιστο Όριο: 12.0",
                                                 "Ελάχιστο Όριο: "};
}

void TestGraphPrint::legendLines()
{
    QFETCH(QString, unit);
    QFETCH(QString, maxLimit);
    QFETCH(QString, minLimit);
    QFETCH(QStringList, lines);

    const QList<GraphLegendLine> legend = GraphLegendLines({QStringLiteral("ΚΑΤΑΣΤΑΣΗ"), unit, maxLimit, minLimit});
    QStringList texts;
    for (const GraphLegendLine &l : legend)
        texts << l.text;
    QCOMPARE(texts, lines);
    QVERIFY(lines[2].startsWith(QLatin1Char('M'))); // the Latin capital M of the unit's caption
    const QList<QColor> colours = {kBlack, kBlack, kGreen, kRed, kBlue};
    for (qsizetype i = 0; i < legend.size(); ++i)
        QCOMPARE(legend[i].colour, colours[i]);
}

// On the page each line of the legend is in its own colour: the unit green, the maximum red, the
// minimum blue, the caption black.
void TestGraphPrint::legendColours()
{
    const auto fx = makeInput(QSizeF(700, 260));
    double f = 0;
    const QImage image = render(fx->input, QSize(2400, 1600), &f);
    const QRectF details = fx->input.details.translated(-GraphPrintExtent(fx->input).topLeft());
    const double lineHeight = QFontMetricsF(GraphLegendFont()).height();
    auto band = [&](int line) {
        const QRectF r(details.left(), details.top() + line * lineHeight, details.width(), lineHeight);
        return QRectF(r.topLeft() * f, r.size() * f).toRect().adjusted(0, 1, 0, -1);
    };
    struct Expect {
        int line;
        QColor colour;
    };
    const QList<QColor> colours = {kBlack, kGreen, kRed, kBlue};
    for (const Expect &e : {Expect{0, kBlack}, Expect{2, kGreen}, Expect{3, kRed}, Expect{4, kBlue}}) {
        const QRect r = band(e.line);
        for (const QColor &c : colours) {
            const int n = countColour(image, r, c);
            if (c == e.colour)
                QVERIFY2(n > 50, qPrintable(QStringLiteral("line %1: %2 pixels").arg(e.line).arg(n)));
            else
                QVERIFY2(n == 0, qPrintable(QStringLiteral("line %1: %2 of %3").arg(e.line).arg(n).arg(c.name())));
        }
    }
    QCOMPARE(countColour(image, band(1), kBlack), 0); // the empty line
}

// The plot's lines are drawn one picture pixel wide and scale with it: on a page at three times
// the window's size they are three dots thick, and the limit lines stay dashed and dotted instead
// of shrinking into hairlines.
void TestGraphPrint::linesKeepTheirLookOnThePage()
{
    const auto fx = makeInput(QSizeF(700, 260));
    double f = 0;
    const QImage image = render(fx->input, QSize(2400, 1600), &f);
    QVERIFY(f > 2.5);
    const QPointF origin = GraphPrintExtent(fx->input).topLeft();
    const QRectF plot = fx->input.surfaces.graphpict;
    const SurfaceScale scale = PlotScale(plot, 120, 10, 0);

    for (const auto &[value, colour] : {std::pair{8.0, kRed}, std::pair{2.0, kBlue}}) {
        const int y = static_cast<int>(std::floor((scale.mapY(value) - origin.y()) * f));
        int runs = 0;
        int thickest = 0;
        bool inRun = false;
        for (int x = static_cast<int>((plot.left() - origin.x()) * f) + 10;
             x < static_cast<int>((plot.right() - origin.x()) * f) - 10; ++x) {
            // The line's pixels in this column, from a little above to a little below it.
            int thickness = 0;
            for (int dy = -6; dy <= 6; ++dy)
                thickness += image.pixelColor(x, y + dy) == colour ? 1 : 0;
            thickest = std::max(thickest, thickness);
            const bool on = thickness > 0;
            runs += on && !inRun ? 1 : 0;
            inRun = on;
        }
        QVERIFY2(runs > 20, qPrintable(QStringLiteral("%1: %2 dashes").arg(colour.name()).arg(runs)));
        QVERIFY2(thickest >= 2, qPrintable(QStringLiteral("%1: %2 dots").arg(colour.name()).arg(thickest)));
    }
}

// Into a PDF file: one landscape page whose texts read back (vectors, not a picture of the screen).
void TestGraphPrint::pdfOfVectors()
{
    const auto fx = makeInput(QSizeF(900, 300), QStringLiteral("8.0"), QString());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));

    const GraphPdfResult result = WriteGraphPdf(path, fx->input);
    QVERIFY2(result.ok, qPrintable(result.error));

    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    for (const QString &expected :
         {QStringLiteral("SORNAVEX Durovuz plus / Γράφημα ([1] ΘΑΛΑΜΟΣ)"), QStringLiteral("Mονάδα μέτρησης: °C"),
          QStringLiteral("Μέγιστο Όριο: 8.0"), QStringLiteral("Ελάχιστο Όριο:"), QStringLiteral("03/03/2024 - 10:00"),
          QStringLiteral("03/03/2024 - 12:00")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n---\n") + text));
    QVERIFY(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).count(QLatin1Char('\n')) <= 2);
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    QVERIFY(size.hasMatch());
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
}

QTEST_MAIN(TestGraphPrint)
#include "TestGraphPrint.moc"
