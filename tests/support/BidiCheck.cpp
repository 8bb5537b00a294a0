/*
 * Two test helpers for bidirectional text. VisualText lays a line out with Qt and returns its
 * visible characters ordered by glyph position. BidiSafe scans a string for direction controls and
 * unbalanced isolates.
 */
#include "BidiCheck.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>
#include <vector>

namespace {
bool invisible(QChar c)
{
    return c.category() == QChar::Other_Format || c.category() == QChar::Other_Control;
}
} // namespace

QString VisualText(const QString &line, const QFont &font)
{
    QTextLayout layout(line, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // A single unwrapped line, so every glyph's x position lies on one baseline and can be
    // compared.
    layout.createLine();
    layout.endLayout();

    struct Placed {
        double x;
        QString text;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < line.size(); ++i) {
        // A surrogate pair is handled as one character two units wide; a lone high surrogate at
        // the end stays one unit.
        const int width = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QString ch = line.mid(i, width);
        if (!invisible(ch.at(0))) {
            // Where the glyphs of this one character were placed, whichever the direction of its run.
            double x = std::numeric_limits<double>::max();
            const QList<QGlyphRun> runs = layout.glyphRuns(i, width);
            for (const QGlyphRun &run : runs) {
                for (const QPointF &p : run.positions())
                    x = std::min(x, p.x());
            }
            placed.push_back({x, ch});
        }
        i += width - 1;
    }
    // Stable, so characters placed at the same x keep their logical order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.x < b.x; });
    QString visual;
    for (const Placed &p : placed)
        visual += p.text;
    return visual;
}

bool BidiSafe(const QString &text)
{
    int open = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x2066 && u <= 0x2068) {
            ++open;
        } else if (u == 0x2069) {
            // A close with no open isolate fails at once, for example U+2069 before any U+2066.
            if (--open < 0)
                return false;
        } else if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || u == 0x061C || u == 0x200E ||
                   u == 0x200F || (u >= 0x202A && u <= 0x202E)) {
            return false;
        }
    }
    return open == 0;
}
