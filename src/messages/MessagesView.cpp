/*
 * Builds the messages text from the database. For each system in use it reads that system's sensor
 * and power event rows of the kind once. It writes the system only when there are such rows or, in
 * the new view, current faults. The system's heading comes first, then its messages grouped by
 * point, then its power messages and faults. The helpers format each row as a time line, taken
 * from the recorded moment or from the elapsed counter, followed by the sensor or power text.
 * Point names are read for each system with sensor rows, and network names only when a power row
 * needs them.
 */
#include "MessagesView.h"

#include "DBConnection.h"
#include "FaultTexts.h"
#include "GreekDateText.h"
#include "Labels.h"
#include "NaiveDateTime.h"
#include "PowerConditionTexts.h"
#include "SensorTexts.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// A point that has messages but no Sensors_Info row: its unit is not known, so its readings are
// shown as plain numbers rather than dropped or given a unit they may not have.
constexpr int kUnknownSensorType = -1;

// A point missing from Sensors_Info gets this default: an empty name and the unknown type.
struct PointInfo {
    QString name;
    int type = kUnknownSensorType;
};

QString recipientsTest(MessageKind kind, const char *column)
{
    // New messages are the rows whose recipients column is nonzero, and archived ones are those
    // where it is zero. For example, recipientsTest(New, "SeE_Recipients") gives
    // "SeE_Recipients<>0".
    return QLatin1String(column) + (kind == MessageKind::New ? QStringLiteral("<>0") : QStringLiteral("=0"));
}

QDateTime recordedMoment(const DbValue &v)
{
    // Any value other than a DateTime, null included, gives an invalid QDateTime, and
    // MessageTimeLine then shows the elapsed counter instead.
    return v.type() == DbValue::Type::DateTime ? NaiveDateTime::fromSeconds(v.toInt64()) : QDateTime();
}

QHash<int, PointInfo> readPoints(DBConnection &db, const QString &serial)
{
    QHash<int, PointInfo> points;
    for (RecordSet rs = db.read(QStringLiteral("SELECT SeI_Sensornumber, SeI_Sensorname, SeI_Sensortype FROM Sensors_Info "
                                               "WHERE SeI_SyI_Serialnumber=?"),
                                {serial});
         !rs.eof(); rs.moveNext())
        points.insert(rs.field(0).toInt(), {rs.field(1).toString(), rs.field(2).toInt()});
    return points;
}

QStringList readNetworkNames(DBConnection &db, const QString &serial)
{
    // Three slots for power numbers 2 to 4. Number n goes to slot n - 2, so power number 3 fills
    // slot 1, and a number with no row leaves its slot empty.
    QStringList names(3);
    for (RecordSet rs = db.read(QStringLiteral("SELECT PmI_Powernumber, PmI_Powername FROM Powermonitoring_Info "
                                               "WHERE PmI_SyI_Serialnumber=? AND PmI_Powernumber BETWEEN 2 AND 4"),
                                {serial});
         !rs.eof(); rs.moveNext())
        names[rs.field(0).toInt() - 2] = rs.field(1).toString();
    return names;
}

void appendSensorMessages(DBConnection &db, const QString &serial, RecordSet &rows, const QLocale &locale, QString &out)
{
    const QHash<int, PointInfo> points = readPoints(db, serial);
    bool first = true;
    int current = 0;
    PointInfo point;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const int number = rows.field(0).toInt();
        // A heading starts at the first row and at each change of point number. This relies on the
        // query ordering rows by sensor number.
        if (first || number != current) {
            first = false;
            current = number;
            // A number missing from Sensors_Info prints the bracketed number with no name, and its
            // value is shown with the unknown type.
            point = points.value(number);
            out += kCrLf + QStringLiteral("ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ [") + QString::number(number) + QLatin1Char(']');
            if (!point.name.isEmpty())
                out += QLatin1Char(' ') + point.name;
            out += QLatin1Char(':') + kCrLf;
        }
        out += MessageTimeLine(recordedMoment(rows.field(3)), rows.field(4).toInt64());
        out += SensorMessageText(rows.field(1).toInt(), rows.field(2).toDouble(), point.type, locale);
    }
}

void appendPowerMessages(DBConnection &db, const QString &serial, RecordSet &rows, QString &out)
{
    out += kCrLf + QStringLiteral("ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ:") + kCrLf;
    QStringList names;
    bool namesRead = false;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const int condition = rows.field(0).toInt();
        // Network names are read at most once per system, and only when a condition reports
        // networks. Before that the list stays empty, which is only ever passed for conditions
        // that report none.
        if (!namesRead && ReportedNetworks(condition) != 0) {
            names = readNetworkNames(db, serial);
            namesRead = true;
        }
        out += MessageTimeLine(recordedMoment(rows.field(1)), rows.field(2).toInt64());
        out += PowerMessageText(condition, names);
    }
}

} // namespace

QString MessageTimeLine(const QDateTime &recorded, std::int64_t secondsBefore)
{
    if (recorded.isValid())
        return QStringLiteral("* ") + GreekDateText(recorded, true) + kCrLf;
    // The unit counts in 32 bits; a larger stored count is shown at the largest it can say.
    const auto seconds = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        secondsBefore, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // For example, a stored count of 3000000000 seconds is passed on as 2147483647.
    return QStringLiteral("* ") + ElapsedTimeText(seconds) + kCrLf;
}

QString SensorMessageText(int eventType, double value, int sensorType, const QLocale &locale)
{
    // Event type 0 means within limits; any other value reads as out of limits.
    QString text = eventType == 0 ? QStringLiteral("ΕΝΤΟΣ ΟΡΙΩΝ: ") : QStringLiteral("ΕΚΤΟΣ ΟΡΙΩΝ: ");
    // A door's value gets one extra blank after the colon.
    if (sensorType == SensorType::Door)
        text += QLatin1Char(' ');
    return text + SensorValueText(value, sensorType, locale) + kCrLf;
}

QString PowerMessageText(int condition, const QStringList &networkNames)
{
    // A condition that reports no networks gives a single line from SupplyChangeText.
    if (ReportedNetworks(condition) == 0)
        return SupplyChangeText(condition) + kCrLf;
    // Every part on a line of its own, each word followed by a blank.
    QString text;
    for (const QString &part : PowerConditionParts(condition, networkNames))
        text += part + QLatin1Char(' ') + kCrLf;
    return text;
}

// A system is written exactly when SystemHasMessages says it has messages of the kind: it has
// message rows of that kind, or (new view) a current fault. The rows are read once for both the
// test and the text.
MessagesView BuildMessagesView(DBConnection &db, MessageKind kind, const QLocale &locale)
{
    const bool fresh = kind == MessageKind::New;
    const QString sensorSql =
        QStringLiteral("SELECT SeE_Sensornumber, SeE_Eventtype, SeE_Recordedvalue, SeE_Recordeddatetime, SeE_BeforeCounter "
                       "FROM Sensors_Events WHERE SeE_SyI_Serialnumber=? AND ") +
        recipientsTest(kind, "SeE_Recipients") + QStringLiteral(" ORDER BY SeE_Sensornumber, SeE_Eventnumber");
    const QString powerSql =
        QStringLiteral("SELECT PmE_Eventpowercondition, PmE_Recordeddatetime, PmE_BeforeCounter FROM Powermonitoring_Events "
                       "WHERE PmE_SyI_Serialnumber=? AND ") +
        recipientsTest(kind, "PmE_Recipients") + QStringLiteral(" ORDER BY PmE_Eventnumber");

    MessagesView view;
    view.kind = kind;
    RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname FROM Systems_Info "
                                               "WHERE SyI_Used<>0"),
                                {}, {QStringLiteral("SyI_Locationnumber")});
    for (systems.moveFirst(); !systems.eof(); systems.moveNext()) {
        const QString serial = systems.field(0).toString();
        // Both row sets are read once, before the test, and reused for the text, so the text
        // written always matches the decision to write the system.
        RecordSet sensorRows = db.read(sensorSql, {serial});
        RecordSet powerRows = db.read(powerSql, {serial});
        // Faults count only in the new view; the archive never checks them.
        const bool faults = fresh && SystemHasFaults(db, serial);
        if (sensorRows.isEmpty() && powerRows.isEmpty() && !faults)
            continue;

        view.empty = false;
        view.text += QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ") +
                     SystemLabel(systems.field(1).toInt(), systems.field(2).toString()) + QStringLiteral(" (") + serial +
                     QLatin1Char(')') + kCrLf;
        if (!sensorRows.isEmpty())
            appendSensorMessages(db, serial, sensorRows, locale, view.text);
        if (!powerRows.isEmpty())
            appendPowerMessages(db, serial, powerRows, view.text);
        if (faults) {
            view.text += kCrLf + QStringLiteral("ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΗ ΚΑΤΑΣΤΑΣΗ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ:") + kCrLf;
            view.text += SystemFaultLines(db, serial);
        }
        // Six line breaks follow every written system, the last one included.
        view.text += kCrLf.repeated(6);
    }
    // empty turns false at the first system written. If no system was written, the text becomes
    // the kind's "nothing here" line.
    if (view.empty)
        view.text = fresh ? MessageTexts::noNewMessages() : MessageTexts::archiveEmpty();
    return view;
}
