#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The printer model every report draws on: millimetres, an origin that can be shifted, a current
// position that each printed line moves down, and pages that continue by themselves.
//
// Coordinates given to the printer are in the report's scale: the printable area's top-left corner
// has the coordinates (scaleLeft, scaleTop), (0, 0) by default. Recorded and painted positions are
// on the page: millimetres from that corner.
class ReportPrinter
{
public:
    enum class Orientation { Portrait, Landscape };

    struct Font {
        QString family = QStringLiteral("Arial");
        double pointSize = 8;
        bool bold = false;
        bool operator==(const Font &) const = default;
    };

    struct Operation {
        enum class Kind { Text, Line, Box, NewPage, EndDoc, KillDoc };
        Kind kind = Kind::Text;
        QString text;
        double x = 0, y = 0;   // text: top-left of the line; line and box: first corner (on the page, mm)
        double x2 = 0, y2 = 0; // line and box: second corner
        int page = 1;          // 1-based; a NewPage operation carries the number of the page it opens
        Font font;
        double lineWidth = 0; // mm, for lines and boxes
        QColor colour{0, 0, 0}; // lines and boxes
    };

    ReportPrinter() = default;
    virtual ~ReportPrinter() = default;
    ReportPrinter(const ReportPrinter &) = delete;
    ReportPrinter &operator=(const ReportPrinter &) = delete;

    virtual Orientation orientation() const = 0;
    virtual void setOrientation(Orientation orientation) = 0;
    // The printable area (ScaleWidth, ScaleHeight) in millimetres.
    double pageWidth() const { return printableSize().width(); }
    double pageHeight() const { return printableSize().height(); }
    int page() const { return m_page; }

    // Shifts the origin: the printable area's left and top edges get these coordinates
    // (left -10 puts x = 0 ten millimetres in). The current position keeps its numbers.
    void setScaleOrigin(double left, double top);
    // Millimetres anew: the origin goes back to the printable area's corner.
    void resetScale() { setScaleOrigin(0, 0); }
    double scaleLeft() const { return m_scaleLeft; }
    double scaleTop() const { return m_scaleTop; }

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    const Font &font() const { return m_font; }
    void setFont(const Font &font);
    // Line width in printer dots, so it looks the same as on the printers the reports were made for.
    void setLineWidthDots(int dots) { m_lineWidthDots = dots; }
    double lineWidth() const; // mm
    // Colour of the lines and boxes drawn from now on (text stays black); black by default.
    void setDrawColour(const QColor &colour) { m_drawColour = colour; }

    // Widest line and total height of a text (lines separated by CR LF), in mm.
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;

    // Prints at the current position and moves down one line; every CR LF inside the text starts
    // another line. Each line that would cross the bottom of the page goes to the top of a new one.
    // Afterwards x is 0.
    void printLine(const QString &text);
    // Line and box outline; the current position ends at (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);
    // Next page; the position goes to x = 0 at the top edge.
    void newPage();
    // Ends the document; false when it could not be produced (errorText() says why).
    bool endDoc();
    // Discards the document: nothing of it is printed.
    void killDoc();
    virtual QString errorText() const { return {}; }

protected:
    virtual QSizeF printableSize() const = 0;
    virtual double measureWidth(const QString &line) const = 0; // one line, mm, current font
    virtual double lineHeight() const = 0;                      // mm, current font
    virtual double dotsPerInch() const = 0;
    virtual void fontChanged() {}
    virtual void output(const Operation &op) = 0;
    virtual bool finish() = 0;
    virtual void discard() = 0;

private:
    Operation operation(Operation::Kind kind) const;
    void outputShape(Operation::Kind kind, double x1, double y1, double x2, double y2);
    void printOneLine(const QString &line);
    void restart();

    Font m_font;
    int m_lineWidthDots = 1;
    QColor m_drawColour{0, 0, 0};
    double m_scaleLeft = 0, m_scaleTop = 0;
    double m_x = 0, m_y = 0;
    int m_page = 1;
};

// Lines of a printed text: CR LF, a lone CR or a lone LF ends a line.
QStringList ReportTextLines(const QString &text);
