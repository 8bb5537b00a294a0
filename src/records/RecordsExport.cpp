/*
 * Bridges the records read for the report to the workbook writer: copies the point's and its
 * system's fields into a RecordsExportPoint, proposes a save path, and feeds WriteRecordsWorkbook
 * row by row through a callback. Rows are built when the writer asks for them, from data.records
 * in their stored order, newest first.
 */
#include "RecordsExport.h"

#include "RecordsModel.h"

#include <QDir>
#include <QStandardPaths>

RecordsExportPoint RecordsExportPointOf(const RecordsPoint &point, const RecordsReportData &data)
{
    RecordsExportPoint p;
    p.locationNumber = data.locationNumber;
    p.systemName = data.systemName;
    p.serialNumber = point.serial;
    p.sensorNumber = point.number;
    p.sensorName = point.name;
    p.sensorType = point.type;
    p.maxLimitUsed = point.maxUsed;
    p.maxLimit = point.maxLimit;
    p.minLimitUsed = point.minUsed;
    p.minLimit = point.minLimit;
    return p;
}

QString ProposedWorkbookPath(const RecordsExportPoint &point, const ReportPeriod &period)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be empty or missing; the home folder is used then.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // The extension is appended explicitly, after the name built from the period.
    return QDir(folder).filePath(RecordsExportFileName(point, period.from, period.to) + QStringLiteral(".xlsx"));
}

RecordsWorkbookResult WriteRecordsExport(const QString &templatePath, const QString &targetPath,
                                         const RecordsPoint &point, const RecordsReportData &data,
                                         const QLocale &locale)
{
    const RecordsExportPoint exported = RecordsExportPointOf(point, data);
    const RecordsWorkbookInfo info = RecordsExportInfo(exported, data.period.from, data.period.to, locale);
    return WriteRecordsWorkbook(templatePath, targetPath, info, static_cast<std::int64_t>(data.records.size()),
                                [&](std::int64_t k) {
                                    const RecordPoint &r = data.records[static_cast<std::size_t>(k)];
                                    return RecordsExportRow(exported, r.time, r.value, r.recordType);
                                });
}
