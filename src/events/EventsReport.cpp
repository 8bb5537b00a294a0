#include "EventsReport.h"

#include "AppInfo.h"
#include "ColumnPages.h"
#include "DBConnection.h"
#include "PageHelpers.h"
#include "ReportPrinter.h"

#include <QHash>

namespace {

constexpr int kColumns = 2;
// Blocks start this far inside their column, and their descriptions end at least this far
// before the next one.
constexpr double kInset = 2;
const QString kCrLf = QStringLiteral("\r\n");

// A printer that draws nothing but measures as the real one does (same page, same font), so that
// laying the pages out on it counts them exactly as printing will make them.
class MeasuringPrinter final : public ReportPrinter
{
public:
    explicit MeasuringPrinter(const ReportPrinter &real) : m_real(real) {}

    Orientation orientation() const override { return m_real.orientation(); }
    void setOrientation(Orientation) override {}

protected:
    QSizeF printableSize() const override { return {m_real.pageWidth(), m_real.pageHeight()}; }
    double measureWidth(const QString &line) const override { return m_real.textWidth(line); }
    double lineHeight() const override { return m_real.textHeight(QString()); }
    double dotsPerInch() const override { return 600; }
    void output(const Operation &) override {}
    bool finish() override { return true; }
    void discard() override {}

private:
    const ReportPrinter &m_real;
};

class EventsPages
{
public:
    EventsPages(ReportPrinter &printer, const EventsReportData &data) : m_data(data), m_header(EventsReportHeader(data))
    {
        WrapTextToWidth(printer, m_header, printer.pageWidth() - 2 * ColumnPages::kMargin);
        m_descriptionWidth = (printer.pageWidth() - 2 * ColumnPages::kMargin) / kColumns - 2 * kInset;
    }

    // Lays every block out on printer; pages is the count to print in the page numbers (anything in
    // the counting run). Gives the number of pages made.
    int layOut(ReportPrinter &printer, int pages)
    {
        bool started = false;
        int column = 0;
        for (const std::size_t row : m_data.rows) {
            const QString block = blockText(printer, row);
            const double height = printer.textHeight(block);
            if (!started) {
                startPage(printer, pages, true);
                started = true;
                column = 0;
            } else if (printer.currentY() + height > ColumnPages::Bottom(printer)) {
                if (column == 0) {
                    column = 1;
                    printer.setCurrentY(ColumnPages::kFirstLine);
                } else {
                    startPage(printer, pages, false);
                    column = 0;
                }
            }
            PrintLinesAt(printer, block, ColumnPages::ColumnLeft(printer, kColumns, column) + kInset);
        }
        return started ? printer.page() : 0;
    }

private:
    void startPage(ReportPrinter &printer, int pages, bool first)
    {
        if (!first)
            printer.newPage();
        PrintTitleBox(printer, 10, 10, EventsReportTexts::title());
        PrintLinesAt(printer, m_header, ColumnPages::kMargin);
        ColumnPages::PrintPageNumber(printer, printer.page(), pages);
        ColumnPages::DrawFrame(printer, kColumns);
        printer.setCurrentY(ColumnPages::kFirstLine);
    }

    // Date line, description wrapped to the column, and an empty line. Logs repeat a handful of
    // descriptions many times, so each is wrapped once.
    QString blockText(ReportPrinter &printer, std::size_t row)
    {
        const std::uint64_t key = m_data.log.descriptionKey(row);
        auto wrapped = m_wrapped.constFind(key);
        if (wrapped == m_wrapped.constEnd()) {
            QString text = m_data.log.description(row);
            WrapTextToWidth(printer, text, m_descriptionWidth);
            wrapped = m_wrapped.insert(key, text);
        }
        return m_data.log.dateText(row) + kCrLf + *wrapped + kCrLf + kCrLf;
    }

    const EventsReportData &m_data;
    QString m_header;
    double m_descriptionWidth = 0;
    QHash<std::uint64_t, QString> m_wrapped;
};

} // namespace

namespace EventsReportTexts {
QString title()
{
    return AppInfo::title() + QStringLiteral(" / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ");
}

QString messageTitle()
{
    return PeriodCallers::eventsReport().messageTitle;
}
} // namespace EventsReportTexts

std::vector<std::size_t> EventsInPeriod(const EventLog &log, const ReportPeriod &period)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (period.contains(log.moment(i)))
            rows.push_back(i);
    }
    return rows;
}

EventsReportData ReadEventsReport(DBConnection &db, const EventSourceEntry &source, const ReportPeriod &period,
                                  const QLocale &locale)
{
    EventsReportData data;
    data.source = source;
    data.period = period;
    data.log = DBConnection::retryWhileBusy([&] { return EventLog::read(db, source.serial, source.source, locale); });
    data.rows = EventsInPeriod(data.log, period);
    return data;
}

QString EventsReportHeader(const EventsReportData &data)
{
    return QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ: ") + data.source.line + PeriodRangeText(data.period);
}

int LayOutEventsReport(ReportPrinter &printer, const EventsReportData &data)
{
    if (data.rows.empty())
        return 0;
    printer.setFont({QStringLiteral("Arial"), 8, true});
    printer.resetScale();
    printer.setLineWidthDots(25);
    EventsPages pages(printer, data);
    MeasuringPrinter counting(printer);
    const int count = pages.layOut(counting, 0);
    pages.layOut(printer, count);
    return count;
}

