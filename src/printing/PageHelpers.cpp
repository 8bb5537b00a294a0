/*
 * Wraps and prints multi-line text and boxed titles through a ReportPrinter. WrapTextToWidth
 * inserts CR LF breaks, and PrintLinesAt later splits on them, so the two agree on the separator.
 */
#include "PageHelpers.h"

#include "ReportPrinter.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// How many leading characters of rest make one wrapped line, and how many to skip after them.
struct Cut {
    qsizetype keep;
    qsizetype skip;
};

// Grows a prefix one character at a time until it reaches maxWidth, remembering the last space
// seen. With 2 mm characters and maxWidth 10, "ab cdefg" reaches 10 at five characters and cuts
// {2, 1}, which keeps "ab" and drops the space.
Cut findCut(ReportPrinter &printer, const QString &rest, double maxWidth)
{
    qsizetype lastSpace = -1;
    for (qsizetype a = 1; a <= rest.size(); ++a) {
        if (rest.at(a - 1) == QLatin1Char(' '))
            lastSpace = a - 1;
        const double w = printer.textWidth(rest.left(a));
        if (w < maxWidth)
            continue;
        if (lastSpace >= 0)
            return {lastSpace, 1};
        // No space to break at: the word itself is cut at the width (at least one character per
        // line, so that the text always gets shorter).
        const qsizetype fit = w > maxWidth ? a - 1 : a;
        return {std::max<qsizetype>(fit, 1), 0};
    }
    // The whole rest fits, so nothing is cut.
    return {rest.size(), 0};
}
} // namespace

QString ReportHeading(const QString &documentName)
{
    return QStringLiteral("SORNAVEX DUROVUZ plus / ") + documentName;
}

void PrintTitleBox(ReportPrinter &printer, int left, int top, const QString &text)
{
    const double h = printer.textHeight(text);
    const double w = printer.textWidth(text);
    double y = top;
    // The second test keeps a box that already sits at the page's top from starting new pages
    // without end when it is taller than a page.
    if (y + h + 1 > printer.scaleTop() + printer.pageHeight() && y > printer.scaleTop()) {
        printer.newPage();
        y = printer.scaleTop();
    }
    printer.box(left, y, printer.pageWidth() - 10, y + h + 1);
    printer.setCurrentX(printer.pageWidth() / 2 - w / 2);
    printer.setCurrentY(y + 0.5);
    printer.printLine(text);
    printer.setCurrentX(0);
    printer.setCurrentY(y + 2 * h + 1);
}

int WrapTextToWidth(ReportPrinter &printer, QString &text, double maxWidth)
{
    int lines = 1;
    QString rest = text;
    QString done;
    while (!rest.isEmpty() && printer.textWidth(rest) > maxWidth) {
        const Cut cut = findCut(printer, rest, maxWidth);
        // A cut that takes all of rest and skips nothing would not shorten it, so the loop stops
        // instead of repeating.
        if (cut.keep + cut.skip >= rest.size() && cut.skip == 0)
            break;
        done += rest.left(cut.keep) + kCrLf;
        rest = rest.mid(cut.keep + cut.skip);
        ++lines;
    }
    text = done + rest;
    return lines;
}

void PrintLinesAt(ReportPrinter &printer, const QString &text, double left)
{
    QString rest = text;
    qsizetype cr;
    while ((cr = rest.indexOf(QLatin1Char('\r'))) >= 0) {
        printer.setCurrentX(left);
        printer.printLine(rest.left(cr));
        // A lone CR also ends a line; a following LF is skipped only when it is there.
        const qsizetype next = cr + 1 < rest.size() && rest.at(cr + 1) == QLatin1Char('\n') ? cr + 2 : cr + 1;
        rest = rest.mid(next);
        if (rest.isEmpty())
            return;
    }
    printer.setCurrentX(left);
    printer.printLine(rest);
}
