/*
 * Reads the records window's data from the database: the list of points that have records, one
 * line per point with its system, and every record of the point chosen from that list.
 * openPointCursor keeps the list's result set, so pointAt and choosePoint can later reach a line's
 * row by its position. choosePoint then fills the records, the row count and the limit texts that
 * the grid and the labels read. Each record's colour band is computed once while the records are
 * read. The point's limits are stored at single precision, so they compare in the same way as the
 * readings.
 */
#include "RecordsModel.h"

#include "SinglePrecision.h"

#include "DBConnection.h"
#include "Labels.h"
#include "ListDateText.h"
#include "NaiveDateTime.h"
#include "PodBuffer.h"
#include "RecordsTexts.h"
#include "SensorTexts.h"

namespace {

// Only points whose record memory has been written, by bytes on a page or by a last page number
// above zero, are listed.
const QString kPointsSql = QStringLiteral(
    "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Maxlimit, SeI_Minlimit, SeI_Maxlimitused, "
    "SeI_Minlimitused, SeI_Sensorname, SeI_RecordsTable_Pagebyteswritten, SeI_RecordsTable_Lastpagesn FROM Sensors_Info "
    "WHERE SeI_RecordsTable_Pagebyteswritten>0 OR SeI_RecordsTable_Lastpagesn>0");
const QString kSystemSql =
    QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname FROM Systems_Info WHERE SyI_Serialnumber=?");
// Newest first straight from the index Records_Point (serial, point, running number), so the rows
// arrive in grid order and nothing is sorted or reversed on the client.
const QString kRecordsSql = QStringLiteral(
    "SELECT Rec_Datetime, Rec_Value, Rec_Sensortype FROM Records WHERE Rec_SyI_Serialnumber=? AND Rec_SeI_Sensornumber=? "
    "ORDER BY Rec_SensRecSN DESC");

// A date the list cannot read shows as the zero date of the data ("never set") rather than as
// some plausible moment.
const std::int64_t kZeroDate = NaiveDateTime::toSeconds(NaiveDateTime::make(1899, 12, 30));

// Codes 0 to 255 pass through unchanged; any other code, such as -1 or 300, becomes 255.
std::uint8_t typeByte(std::int64_t code)
{
    return code >= 0 && code <= 255 ? static_cast<std::uint8_t>(code) : std::uint8_t(255);
}

// The point of the current row of a result set of kPointsSql's columns.
RecordsPoint pointOfRow(const RecordSet &row)
{
    RecordsPoint p;
    p.serial = row.field(QStringLiteral("SeI_SyI_Serialnumber")).toString();
    p.number = row.field(QStringLiteral("SeI_Sensornumber")).toInt();
    p.type = typeByte(row.field(QStringLiteral("SeI_Sensortype")).toInt64());
    // The limits are narrowed to float here, so RecordBandOf compares a float reading with a float
    // limit.
    p.maxLimit = ToSingle(row.field(QStringLiteral("SeI_Maxlimit")).toDouble());
    p.minLimit = ToSingle(row.field(QStringLiteral("SeI_Minlimit")).toDouble());
    p.maxUsed = row.field(QStringLiteral("SeI_Maxlimitused")).toBool();
    p.minUsed = row.field(QStringLiteral("SeI_Minlimitused")).toBool();
    p.name = row.field(QStringLiteral("SeI_Sensorname")).toString();
    return p;
}

} // namespace

// The maximum is tested before the minimum. Worked example: with a maximum of 8.0 in use, a
// reading of 8.0 is Inside and a reading of 8.1 is AboveMax.
RecordBand RecordBandOf(float value, std::uint8_t recordType, const RecordsPoint &point)
{
    if (recordType != point.type || point.type == SensorType::Door)
        return RecordBand::Inside;
    if (point.maxUsed && value > point.maxLimit)
        return RecordBand::AboveMax;
    if (point.minUsed && value < point.minLimit)
        return RecordBand::BelowMin;
    return RecordBand::Inside;
}

RecordLimitTexts LimitTextsOf(const RecordsPoint &point, const QLocale &locale)
{
    RecordLimitTexts t;
    // A door point keeps all four texts empty, even when a limit flag is set.
    if (point.type == SensorType::Door)
        return t;
    // The number alone goes to maxLimitText and minLimitText; the bound fields add the unit suffix
    // to it.
    const QString unit = SensorUnitSuffix(point.type);
    if (point.maxUsed) {
        t.maxLimitText = OneDecimalText(static_cast<double>(point.maxLimit), locale);
        t.maxBound = t.maxLimitText + unit;
    }
    if (point.minUsed) {
        t.minLimitText = OneDecimalText(static_cast<double>(point.minLimit), locale);
        t.minBound = t.minLimitText + unit;
    }
    return t;
}

std::optional<RecordsPoint> FindRecordsPoint(DBConnection &db, const QString &serial, std::int64_t number)
{
    // The point list's query is wrapped as a subquery, so the same has-records filter decides
    // whether this point is found.
    RecordSet rows = db.read(QStringLiteral("SELECT * FROM (") + kPointsSql +
                                 QStringLiteral(") WHERE SeI_SyI_Serialnumber=? AND SeI_Sensornumber=?"),
                             {serial, QVariant::fromValue<qlonglong>(number)});
    if (rows.isEmpty())
        return std::nullopt;
    // Only the first matching row is used.
    rows.moveFirst();
    return pointOfRow(rows);
}

RecordPoints ReadPointRecords(DBConnection &db, const RecordsPoint &point)
{
    // Gathered where growing remaps pages instead of copying them, then moved once into an array
    // of the exact size that is kept.
    PodBuffer<RecordPoint> points;
    // The columns follow kRecordsSql: 0 is the date, 1 the value and 2 the record's own type. The
    // sensor type is always the point's type.
    db.readEach(kRecordsSql, {point.serial, point.number}, [&](const DbRow &row) {
        RecordPoint p;
        p.value = ToSingle(row.real(1));
        p.sensorType = point.type;
        p.recordType = typeByte(row.integer(2));
        // The band is stored as a byte, and outOfLimits is true for AboveMax and BelowMin alike.
        const RecordBand band = RecordBandOf(p.value, p.recordType, point);
        p.band = static_cast<std::uint8_t>(band);
        p.outOfLimits = band != RecordBand::Inside;
        // An unreadable date is replaced by kZeroDate instead of any value left in p.time.
        if (!row.dateTime(0, p.time))
            p.time = kZeroDate;
        points.push_back(p);
    });
    // Exactly size() elements are copied into the array that is kept.
    return RecordPoints(points.data(), points.data() + points.size());
}

RecordsModel::RecordsModel(DBConnection &db, const QLocale &locale) : m_db(db), m_locale(locale)
{
}

QStringList RecordsModel::openPointCursor()
{
    // The old cursor is dropped first, so if a read throws, pointCount reports 0 and pointAt has
    // no old rows to reach.
    m_pointCursor = RecordSet();
    RecordSet cursor = m_db.read(kPointsSql, {}, {QStringLiteral("SeI_SyI_Serialnumber"), QStringLiteral("SeI_Sensornumber")});
    // The column positions are looked up once here and reused for every row of the loop.
    const int serialColumn = cursor.columnIndex(QStringLiteral("SeI_SyI_Serialnumber"));
    const int numberColumn = cursor.columnIndex(QStringLiteral("SeI_Sensornumber"));
    const int nameColumn = cursor.columnIndex(QStringLiteral("SeI_Sensorname"));
    QStringList lines;
    QString systemPart;
    QString lastSerial;
    for (cursor.moveFirst(); !cursor.eof(); cursor.moveNext()) {
        const QString serial = cursor.field(serialColumn).toString();
        // The list is sorted by serial number, so each system is read once.
        if (lines.isEmpty() || serial != lastSerial) {
            lastSerial = serial;
            const RecordSet system = m_db.read(kSystemSql, {serial});
            // Columns 1 and 2 of kSystemSql are the location number and the system name. A serial
            // that has no Systems_Info row gets the unknown-system text.
            systemPart = system.isEmpty() ? RecordsTexts::unknownSystem(serial)
                                          : SystemLabel(system.value(0, 1).toInt(), system.value(0, 2).toString());
        }
        lines << systemPart + ListLineSeparator() +
                     PointLabel(cursor.field(numberColumn).toInt(), cursor.field(nameColumn).toString());
    }
    // The cursor is stored only after every line has been built, so a throw partway through leaves
    // the empty set from the first step.
    m_pointCursor = std::move(cursor);
    return lines;
}

void RecordsModel::closePointCursor()
{
    m_pointCursor = RecordSet();
}

RecordsPoint RecordsModel::pointAt(int line)
{
    m_pointCursor.moveFirst();
    m_pointCursor.move(line);
    return pointOfRow(m_pointCursor);
}

void RecordsModel::choosePoint(int line)
{
    // Nothing of the point shown before stays on screen while (or if) this one cannot be read.
    m_rows = 0;
    m_limits = {};
    const RecordsPoint point = pointAt(line);
    RecordPoints fresh = ReadPointRecords(m_db, point);
    // The limit texts and the row count are set only after ReadPointRecords returns, so an
    // exception from it leaves them at the empty values set above.
    m_limits = LimitTextsOf(point, m_locale);
    m_rows = static_cast<int>(fresh.size());
    // With no records, m_points keeps the earlier point's array; m_rows is 0, so rowCount exposes
    // none of it.
    if (!fresh.empty())
        m_points = std::move(fresh);
}

QString RecordsModel::dateText(int row) const
{
    // row must be below rowCount(); it is not checked here.
    return ListDateText(m_points[static_cast<std::size_t>(row)].time);
}

QString RecordsModel::readingText(int row) const
{
    const RecordPoint &p = m_points[static_cast<std::size_t>(row)];
    return SensorValueText(static_cast<double>(p.value), p.recordType, m_locale);
}
