#pragma once

#include "RecordsWorkbook.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// The point being exported, with its system: the fields the export's texts and colours use.
struct RecordsExportPoint {
    int locationNumber = 0;   // SyI_Locationnumber
    QString systemName;       // SyI_Systemname
    QString serialNumber;     // SyI_Serialnumber
    int sensorNumber = 0;     // SeI_Sensornumber
    QString sensorName;       // SeI_Sensorname
    int sensorType = 0;       // SeI_Sensortype
    bool maxLimitUsed = false;
    float maxLimit = 0;
    bool minLimitUsed = false;
    float minLimit = 0;
};

// The name the save dialog proposes (no folder, no extension):
// "(3) ΨΥΓΕΙΟ (S) - (2) ΘΑΛΑΜΟΣ - 01-03-2024 00.00 ΕΩΣ 05-03-2024 14.30".
// A "/" in a name becomes "-", since it would name a folder.
QString RecordsExportFileName(const RecordsExportPoint &point, const QDateTime &from, const QDateTime &to);

// A limit as written in F5/F6: the shortest decimal of the single-precision limit in the
// locale's decimal separator, followed by the unit ("8,5°C", "1000 mbar"). None when the limit is
// not used or the type has no unit (door contacts and unknown types).
std::optional<QString> RecordsExportLimitText(bool limitUsed, float limit, int sensorType,
                                              const QLocale &locale = QLocale::system());

// F1..F6 for the point and the period (to as the period dialog gives it, with its extra second).
RecordsWorkbookInfo RecordsExportInfo(const RecordsExportPoint &point, const QDateTime &from, const QDateTime &to,
                                      const QLocale &locale = QLocale::system());

// True when a record's row is dark red: the record is of the point's own type, the point is no
// door, and the reading is above a used maximum or below a used minimum (compared in single
// precision, so a reading equal to its limit is inside it).
bool RecordsExportOutsideLimits(const RecordsExportPoint &point, int recordType, float value);

// One record as a row of the sheet.
RecordsWorkbookRow RecordsExportRow(const RecordsExportPoint &point, std::int64_t time, float value, int recordType);
