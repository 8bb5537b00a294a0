/*
 * Holds the graph's arithmetic: minutes, half-even rounding, 16-bit scroll numbers, value ranges
 * and ticks, scroll-bar settings, zoom, the nearest record and number texts. Every minute count
 * goes through minuteOf, which floors, so negative times round down consistently. N clamps
 * whatever is fed to a scroll bar. GraphScrollBars shrinks spans longer than 32767 minutes by
 * scrollFactor, and HScrollMinutes undoes that scaling.
 */
#include "GraphMath.h"

#include "NaiveDateTime.h"
#include "SensorTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Graph {

std::int64_t minuteOf(std::int64_t s)
{
    // Floors toward minus infinity: 59 gives 0, -1 gives -((1 + 59) / 60) = -1, and -61 gives -2.
    return s >= 0 ? s / 60 : -((-s + 59) / 60);
}

std::int64_t wholeMinutes(std::int64_t from, std::int64_t to)
{
    return minuteOf(to) - minuteOf(from);
}

double roundHalfEven(double x)
{
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd)
    // gives -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::int16_t N(double x)
{
    // NaN is handled first because every comparison with it is false and its cast would be
    // undefined.
    if (std::isnan(x))
        return 0;
    const double r = roundHalfEven(x);
    // For example, 40000.0 gives 32767.
    if (r >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (r <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(r);
}

ValueRange InitialValueRange(double minValue, double maxValue, bool anyAboveZero, bool anyBelowZero)
{
    // Fix(v) \ 10 truncates twice toward zero.
    auto tens = [](double v) { return std::trunc(std::trunc(v) / 10.0); };
    ValueRange r;
    // A maximum of 23.7 gives tens 2 and top 30; if no reading is above zero, the top is 0.
    r.top = anyAboveZero ? (tens(maxValue) + 1) * 10 : 0;
    // A minimum of -3.2 gives tens 0 and bottom -10. When every reading is zero, both flags are
    // false and the bottom is still -10.
    r.bottom = anyBelowZero || !anyAboveZero ? (tens(minValue) - 1) * 10 : 0;
    return r;
}

TickSteps ValueTickSteps(double range)
{
    // The form !(range > 0) also rejects NaN.
    if (!(range > 0) || !std::isfinite(range))
        return {};
    if (range <= 10)
        return {1, 0.1};
    double j = 2;
    // For range 55, j steps 2, 4, 6 and stops, since 55 <= 60, giving {6, 0.6}. For range 100000,
    // j reaches 4000, then doubles to 8000 and 16000.
    while (j < 4000 && range > 10 * j)
        j += 2;
    while (range > 10 * j)
        j *= 2; // finite range: ends after at most a few hundred doublings
    return {j, j / 10};
}

int TimeStep(std::int64_t minutes)
{
    // 30 minutes gives t 1.5, which rounds to 2; 50 gives 2.5, which rounds to 2; 10 gives 0.5,
    // below 1, so the step is 1.
    const float t = static_cast<float>(minutes) / 20.0f;
    if (t >= 1.0f)
        return static_cast<int>(std::min<double>(roundHalfEven(t), std::numeric_limits<int>::max()));
    return 1;
}

ScrollBarSettings GraphScrollBars(std::int64_t fullStart, std::int64_t fullEnd, std::int64_t viewStart,
                                  std::int64_t viewEnd, double fullBottom, double fullTop, double viewBottom,
                                  double viewTop)
{
    ScrollBarSettings s;
    const std::int64_t spare = std::max<std::int64_t>(
        0, wholeMinutes(fullStart, fullEnd) - wholeMinutes(viewStart, viewEnd));
    // A spare of 100000 minutes gives a factor of 0.32767, so hMax = N(32767) = 32767 fits the
    // bar.
    s.scrollFactor = spare < 32768 ? 1.0 : 32767.0 / static_cast<double>(spare);
    s.hMax = N(static_cast<double>(spare) * s.scrollFactor);
    if (s.hMax == 0) {
        s.hValue = 0;
    } else {
        const double offset = static_cast<double>(wholeMinutes(fullStart, viewStart));
        // An offset of 50000 out of 100000 gives 16383.5, which rounds half-even to 16384.
        s.hValue = N(offset / static_cast<double>(spare) * s.hMax);
    }
    s.hLargeChange = N(s.hMax / 10.0) > 0 ? N(s.hMax / 10.0) : 1;

    // vMin is the spare value range and vValue is the height of the view's bottom above the full
    // bottom. A full range of -10..30 with a view of 0..20 gives 20 and 10.
    s.vMin = N((fullTop - fullBottom) - (viewTop - viewBottom));
    s.vValue = s.vMin == 0 ? 0 : N(viewBottom - fullBottom);
    s.vLargeChange = N(s.vMin / 10.0) < 1 ? 1 : N(s.vMin / 10.0);
    return s;
}

std::int64_t HScrollMinutes(int delta, double scrollFactor)
{
    // One unit passes through unscaled, so an arrow click moves one minute even when scrollFactor
    // is below 1. Otherwise, 100 units at 0.32767 gives 305.18, which rounds to 305 minutes.
    if (delta == 1 || delta == -1)
        return delta;
    return static_cast<std::int64_t>(roundHalfEven(delta / scrollFactor));
}

QColor QBColor(int index)
{
    static constexpr QRgb palette[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    // The double modulo brings negative indices into 0..15: -1 gives 15.
    return QColor(palette[((index % 16) + 16) % 16]);
}

int MarkerColourIndex(int markNumber)
{
    // Marks 1 and 8 give 0; mark 0 gives 6.
    return ((markNumber - 1) % 7 + 7) % 7;
}

std::optional<View> ZoomIn(const View &view, double x1, double y1, double x2, double y2)
{
    // Both ends are rounded to whole minutes before the width test: 3.4 to 3.6 becomes 3 to 4 and
    // is accepted, while 3.6 to 4.4 becomes 4 to 4 and is refused.
    const double left = roundHalfEven(std::min(x1, x2));
    const double right = roundHalfEven(std::max(x1, x2));
    if (right - left < 1)
        return std::nullopt;
    View v;
    v.start = view.start + static_cast<std::int64_t>(left) * 60;
    v.minutes = static_cast<std::int64_t>(right - left);
    // Whole units around the dragged band. Rounding down (not toward zero) keeps a band of negative
    // readings inside the new view.
    v.top = std::floor(std::max(y1, y2)) + 1;
    // A drag from y -1.5 to 2.3 gives bottom -2 and top 3.
    v.bottom = std::floor(std::min(y1, y2));
    return v;
}

View ZoomOut(const View &view, const View &whole)
{
    // The start moves left by half the width (view 600 s, 10 minutes gives t1 300), and the end
    // lies twice the width later. Both are held inside whole, so near its ends the result is less
    // than twice as wide.
    std::int64_t t1 = view.start - static_cast<std::int64_t>(roundHalfEven(view.minutes / 2.0)) * 60;
    t1 = std::max(t1, whole.start);
    std::int64_t t2 = t1 + 2 * view.minutes * 60;
    t2 = std::min(t2, whole.end());
    const double r = view.top - view.bottom;
    // With view 0..20, r is 20, so bottom is -10 and top is 30, before both are held to whole.
    double bottom = std::floor(view.bottom - r / 2);
    bottom = std::max(bottom, whole.bottom);
    double top = std::min(bottom + 2 * r, whole.top);
    return View{t1, wholeMinutes(t1, t2), bottom, top};
}

std::optional<int> NearestRecord(const RecordPoints &points, int newest, int oldest, std::int64_t cursorTime)
{
    // Indices must lie inside points with newest <= oldest; otherwise there is no record.
    if (newest < 0 || oldest >= static_cast<int>(points.size()) || newest > oldest)
        return std::nullopt;
    const std::int64_t cursorMinute = minuteOf(cursorTime);
    // Minutes never increase from newest to oldest: the first record not newer than the cursor.
    int lo = newest, hi = oldest + 1;
    // A binary search over [newest, oldest + 1): lo stops at oldest + 1 when every record is newer
    // than the cursor.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (minuteOf(points[static_cast<std::size_t>(mid)].time) > cursorMinute)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > oldest)
        return std::nullopt;
    const std::int64_t behind = cursorMinute - minuteOf(points[static_cast<std::size_t>(lo)].time);
    if (behind == 0 || lo == newest)
        return lo;
    const std::int64_t ahead = minuteOf(points[static_cast<std::size_t>(lo - 1)].time) - cursorMinute;
    // Equal distances keep lo, the older record: with the cursor at minute 10 and records at 12
    // and 8, minute 8 is chosen.
    return ahead < behind ? lo - 1 : lo;
}

namespace {
template<typename T>
QString shortestText(T value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString::number(static_cast<double>(value));
    if (value == 0)
        value = 0; // no "-0"
    // Fixed notation for every reading and label; only absurd magnitudes take an exponent.
    const auto format = std::fabs(value) < T(1e15) ? std::chars_format::fixed : std::chars_format::general;
    char buffer[400];
    // Without a precision, to_chars writes the shortest text that reads back exactly; result.ptr
    // marks its end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text.replace(point, 1, locale.decimalPoint());
    return text;
}
} // namespace

QString DecimalText(double value, const QLocale &locale)
{
    return shortestText(value, locale);
}

QString DecimalText(float value, const QLocale &locale)
{
    return shortestText(value, locale);
}

QString GraphUnitText(int sensorType)
{
    return SensorUnitSuffix(sensorType).trimmed();
}

std::optional<double> LimitValue(const QString &text, const QLocale &locale)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(locale.decimalPoint(), QStringLiteral("."));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace Graph
