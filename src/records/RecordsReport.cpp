#include "RecordsReport.h"

#include "ColumnPages.h"
#include "DBConnection.h"
#include "Labels.h"
#include "ListDateText.h"
#include "PageHelpers.h"
#include "RecordsModel.h"
#include "RecordsTexts.h"
#include "ReportPrinter.h"
#include "SensorTexts.h"


#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kColumns = 4;
// Entries sit this far inside their column: the date from its left edge, the reading to its right.
constexpr double kInset = 2;

const QString kSystemSql =
    QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname FROM Systems_Info WHERE SyI_Serialnumber=?");

// The pages of one report: four columns of entries; the page count is known once the first
// column is full, since every column of every page holds as many entries as that one.
class RecordsPages
{
public:
    RecordsPages(ReportPrinter &printer, const RecordsReportData &data, const QLocale &locale)
        : m_printer(printer), m_locale(locale), m_inPeriod(static_cast<std::int64_t>(data.records.size())),
          m_information(RecordsReportInformationLine(data))
    {
        WrapTextToWidth(m_printer, m_information, m_printer.pageWidth() - 2 * ColumnPages::kMargin);
    }

    void print(const RecordPoint &record)
    {
        if (!m_pageOpen)
            openPage();
        printEntry(record);
        ++m_printed;
        if (m_printer.currentY() + m_printer.textHeight(QStringLiteral("A")) > ColumnPages::Bottom(m_printer))
            columnFull();
    }

    void finish()
    {
        // All entries fitted in the first column of the first page when the count was never made.
        if (m_pageOpen)
            ColumnPages::PrintPageNumber(m_printer, m_completed + 1, m_pages > 0 ? m_pages : 1);
    }

private:
    void openPage()
    {
        m_pageOpen = true;
        if (m_completed > 0)
            m_printer.newPage();
        PrintTitleBox(m_printer, 10, 10, RecordsReportTexts::title());
        PrintLinesAt(m_printer, m_information, ColumnPages::kMargin);
        // A long information line runs under the frame rather than pushing it down.
        ColumnPages::DrawFrame(m_printer, kColumns);
        m_column = 0;
        m_printer.setCurrentY(ColumnPages::kFirstLine);
    }

    void printEntry(const RecordPoint &record)
    {
        // The reading goes on the entry's line rounded to a whole millimetre (halves to even), and
        // the next entry follows it from there.
        const double y = std::nearbyint(m_printer.currentY());
        m_printer.setCurrentX(ColumnPages::ColumnLeft(m_printer, kColumns, m_column) + kInset);
        m_printer.printLine(ListDateText(record.time));

        m_printer.setCurrentY(y);
        const QString reading = SensorValueText(static_cast<double>(record.value), record.recordType, m_locale);
        m_printer.setCurrentX(ColumnPages::ColumnLeft(m_printer, kColumns, m_column + 1) - kInset -
                              m_printer.textWidth(reading));
        m_printer.printLine(reading);
    }

    void columnFull()
    {
        if (m_column == kColumns - 1) {
            ColumnPages::PrintPageNumber(m_printer, m_completed + 1, m_pages);
            ++m_completed;
            m_pageOpen = false;
        } else if (m_completed == 0 && m_column == 0) {
            const std::int64_t perPage = m_printed * kColumns;
            m_pages = static_cast<int>((m_inPeriod + perPage - 1) / perPage);
        }
        ++m_column;
        m_printer.setCurrentY(ColumnPages::kFirstLine);
    }

    ReportPrinter &m_printer;
    const QLocale &m_locale;
    const std::int64_t m_inPeriod;
    QString m_information;
    std::int64_t m_printed = 0;
    int m_completed = 0; // pages whose number is printed
    int m_pages = 0;     // N, once the first column is full
    int m_column = 0;
    bool m_pageOpen = false;
};

} // namespace

RecordPoints RecordsInPeriod(const RecordPoints &all, const ReportPeriod &period)
{
    RecordPoints in;
    std::copy_if(all.begin(), all.end(), std::back_inserter(in),
                 [&period](const RecordPoint &r) { return period.contains(r.time); });
    return in;
}

RecordsReportData ReadRecordsReport(DBConnection &db, const RecordsPoint &point, const ReportPeriod &period)
{
    return DBConnection::retryWhileBusy([&] {
        RecordsReportData data;
        data.serial = point.serial;
        data.pointPart = PointLabel(point.number, point.name);
        const RecordSet system = db.read(kSystemSql, {point.serial});
        if (!system.isEmpty()) {
            data.locationNumber = system.value(0, 1).toInt();
            data.systemName = system.value(0, 2).toString();
        }
        data.systemPart = system.isEmpty() ? RecordsTexts::unknownSystem(point.serial)
                                           : SystemLabel(data.locationNumber, data.systemName);
        data.period = period;
        data.records = RecordsInPeriod(ReadPointRecords(db, point), period);
        return data;
    });
}

QString RecordsReportInformationLine(const RecordsReportData &data)
{
    return RecordsTexts::heading() + QStringLiteral(": ") + data.systemPart + QStringLiteral(" [") + data.serial +
           QStringLiteral("] - ") + data.pointPart + PeriodRangeText(data.period);
}

void LayOutRecordsReport(ReportPrinter &printer, const RecordsReportData &data, const QLocale &locale)
{
    if (data.records.empty())
        return;
    printer.setFont({QStringLiteral("Arial"), 8, true});
    printer.resetScale();
    printer.setLineWidthDots(25);
    RecordsPages pages(printer, data, locale);
    for (const RecordPoint &record : data.records)
        pages.print(record);
    pages.finish();
}

