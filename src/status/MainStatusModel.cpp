/*
 * Reads the systems in use and the present state of their points and power inputs, and turns them
 * into the rows, texts and colours of one main-window refresh. `MainStatusModel::read` first lets
 * the connection reopen a replaced database file. It then lists the systems and reads all points
 * and all power inputs with one statement each. `rangesBySystem` splits each serial-ordered result
 * into per-system row runs, so rows can be emitted in the order of the system list rather than the
 * query's. Last, `readPanel` reads the single chosen system. `RefreshFailures` decides separately,
 * from consecutive busy errors, when a failed refresh is shown.
 */
#include "MainStatusModel.h"

#include "Colours.h"
#include "DBConnection.h"
#include "DbError.h"
#include "FaultTexts.h"
#include "GreekDateText.h"
#include "Labels.h"
#include "SensorTexts.h"
#include "SinglePrecision.h"
#include "StatusValues.h"
#include "SystemStateTexts.h"


#include <QHash>

#include <cstring>
#include <utility>


using namespace StatusValues;

namespace {

// One system in use: its label built from location and name, its connection state, and its
// firmware as a number for `powerState`.
struct SystemRow {
    QString serial;
    QString label;
    Connection connection = Connection::Unknown;
    int firmware = 0;
};

// Rows of one system within a result ordered by serial number: [first, last).
using RowRanges = QHash<QString, std::pair<std::size_t, std::size_t>>;

// Needs rows ordered by serial, as both queries give them. Example: serials A, A, B give A→{0,2}
// and B→{2,3}. An empty result gives an empty hash.
RowRanges rangesBySystem(const RecordSet &rs, int serialColumn)
{
    RowRanges ranges;
    QString current;
    std::size_t first = 0;
    for (std::size_t r = 0; r < rs.rowCount(); ++r) {
        QString serial = rs.value(r, serialColumn).toString();
        // The r > 0 test keeps the loop from closing a run before any serial has been read into
        // current.
        if (r > 0 && serial != current) {
            ranges.insert(current, {first, r});
            first = r;
        }
        current = std::move(serial);
    }
    // The loop closes a run only when the next serial differs, so the last run is closed here.
    if (rs.rowCount() > 0)
        ranges.insert(current, {first, rs.rowCount()});
    return ranges;
}

// Keeps the order `ReadSystemsInUse` gives, which becomes the order of the list entries and of the
// grid rows.
QList<SystemRow> readSystems(DBConnection &db)
{
    QList<SystemRow> systems;
    for (const SystemInUse &in : ReadSystemsInUse(db))
        systems.append({in.serial, SystemLabel(in.location, in.name), in.connection, FirmwareVersionNumber(in.softver)});
    return systems;
}

// Limits repeat from point to point; each distinct one is formatted once per refresh.
class LimitTexts
{
public:
    // Holds a reference to the locale, so a `LimitTexts` must not outlive the locale passed in;
    // `readPoints` keeps it local for this reason.
    explicit LimitTexts(const QLocale &locale) : m_locale(locale) {}

    // "" when the limit is not in force, or is missing or no number.
    QString text(bool used, const std::optional<double> &stored, int type)
    {
        // Door points have no limits shown, whatever is stored.
        if (!used || !stored || type == SensorType::Door)
            return QString();
        const double value = *stored;
        // The cache key is the single-precision bit pattern plus the type. Any later double that
        // rounds to the same single reuses the text first formatted for that key.
        const float single = ToSingle(value);
        quint32 bits = 0;
        std::memcpy(&bits, &single, sizeof bits);
        const Key key{bits, type};
        auto it = m_texts.constFind(key);
        if (it == m_texts.cend())
            it = m_texts.insert(key, SensorLimitText(used, value, type, m_locale));
        return *it;
    }

private:
    using Key = std::pair<quint32, int>;
    const QLocale &m_locale;
    QHash<Key, QString> m_texts;
};

// A missing (Null) or non-numeric reading is shown as nothing, never as 0.0.
QString readingText(const DbValue &stored, int type, const QLocale &locale)
{
    // `toNumber` gives none for Null or a non-number, so such a reading becomes an empty cell.
    const std::optional<double> value = stored.toNumber();
    return value ? SensorValueText(*value, type, locale) : QString();
}

// One statement for the points of all connected systems; a point without its current-condition
// row still gets its row, with an empty reading. The systems are a set (IN), not a join, so a
// serial listed twice in Systems_Info does not list its points twice.
QList<StatusRow> readPoints(DBConnection &db, const QList<SystemRow> &systems, const QLocale &locale)
{
    const RecordSet rs = db.read(
        QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Maxlimit, SeI_Minlimit, "
                       "SeI_Maxlimitused, SeI_Minlimitused, SeI_Sensorname, SeCC_Sensornumber, SeCC_Currvalue, "
                       "SeCC_Outofbounds, SeCC_Notpowered "
                       "FROM Sensors_Info "
                       "LEFT JOIN Sensors_Current_Condition ON SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber "
                       "AND SeCC_Sensornumber=SeI_Sensornumber "
                       "WHERE SeI_Used=? AND SeI_SyI_Serialnumber IN "
                       "(SELECT SyI_Serialnumber FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=?) "
                       "ORDER BY SeI_SyI_Serialnumber, SeI_Sensornumber"),
        {1, 1});
    // Column indices in the order of the SELECT list above; the two must change together.
    enum { Serial, Number, Type, Max, Min, MaxUsed, MinUsed, Name, CcNumber, Value, OutOfBounds, NotPowered };
    const RowRanges ranges = rangesBySystem(rs, Serial);

    LimitTexts limits(locale);
    QList<StatusRow> rows;
    // Reserves for every row of the result, the most the loops below can append.
    rows.reserve(rs.recordCount());
    // Walking the systems rather than the result puts rows in system-list order and skips systems
    // not online.
    for (const SystemRow &sys : systems) {
        if (sys.connection != Connection::Online)
            continue;
        // A system with no used points is missing from the hash and gets the empty run {0,0}.
        const auto range = ranges.value(sys.serial, {0, 0});
        for (std::size_t r = range.first; r < range.second; ++r) {
            const int type = SensorTypeOf(rs.value(r, Type));
            // The LEFT JOIN leaves the condition columns Null when a point has no
            // current-condition row.
            const bool hasCondition = !rs.value(r, CcNumber).isNull();
            StatusRow row;
            row.background = Colours::normalGrey();
            QString reading;
            if (hasCondition) {
                // Not powered takes precedence: its text replaces the reading and the row is red,
                // whatever the out-of-bounds flag says.
                if (IsYes(rs.value(r, NotPowered))) {
                    reading = StatusTexts::notPowered();
                    row.background = Colours::alarmRed();
                } else {
                    reading = readingText(rs.value(r, Value), type, locale);
                    if (IsAboveZero(rs.value(r, OutOfBounds)))
                        row.background = Colours::alarmRed();
                }
            }
            // Falls back to the Sensors_Info number when the condition columns are Null.
            const std::int64_t number = rs.value(r, hasCondition ? CcNumber : Number).toInt64();
            // Cell order is point, reading, lower limit, upper limit, matching the grid's four
            // headers.
            row.cells = {sys.label + StatusTexts::labelSeparator() + PointLabel(number, rs.value(r, Name).toString()),
                         reading,
                         limits.text(IsYes(rs.value(r, MinUsed)), rs.value(r, Min).toNumber(), type),
                         limits.text(IsYes(rs.value(r, MaxUsed)), rs.value(r, Max).toNumber(), type)};
            rows.append(row);
        }
    }
    return rows;
}

// Firmware that reports the present condition shows it in the text and the fault flag in the
// colour; with older firmware the fault flag is all there is.
StatusRow powerState(int firmware, bool interrupted, bool fault)
{
    // Example: new firmware, not interrupted, fault set gives "OK" on red. Old firmware with no
    // fault gives the plain power word on grey; the interrupted flag is not read then.
    StatusRow row;
    if (ReportsPowerCondition(firmware)) {
        row.cells = {QString(), interrupted ? SystemStateTexts::powerWord(true) : StatusTexts::powerOk()};
        row.background = fault ? Colours::alarmRed() : Colours::normalGrey();
    } else if (fault) {
        row.cells = {QString(), SystemStateTexts::powerWord(true)};
        row.background = Colours::alarmRed();
    } else {
        row.cells = {QString(), SystemStateTexts::powerWord(false)};
        row.background = Colours::normalGrey();
    }
    return row;
}

QList<StatusRow> readPower(DBConnection &db, const QList<SystemRow> &systems)
{
    // Same shape as the points query: used inputs of online systems, condition joined, ordered by
    // serial then input number.
    const RecordSet rs = db.read(
        QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, PmCC_Powernumber, "
                       "PmCC_Powerfault, PmCC_Powercondition "
                       "FROM Powermonitoring_Info "
                       "LEFT JOIN Powermonitoring_Current_Condition ON PmCC_SyI_Serialnumber=PmI_SyI_Serialnumber "
                       "AND PmCC_Powernumber=PmI_Powernumber "
                       "WHERE PmI_Used=? AND PmI_SyI_Serialnumber IN "
                       "(SELECT SyI_Serialnumber FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=?) "
                       "ORDER BY PmI_SyI_Serialnumber, PmI_Powernumber"),
        {1, 1});
    enum { Serial, Number, Name, CcNumber, Fault, Condition };
    const RowRanges ranges = rangesBySystem(rs, Serial);

    QList<StatusRow> rows;
    rows.reserve(rs.recordCount());
    for (const SystemRow &sys : systems) {
        if (sys.connection != Connection::Online)
            continue;
        const auto range = ranges.value(sys.serial, {0, 0});
        for (std::size_t r = range.first; r < range.second; ++r) {
            const bool hasCondition = !rs.value(r, CcNumber).isNull();
            StatusRow row;
            if (hasCondition) {
                // `powerState` leaves cell 0 empty; the label is written into it below.
                row = powerState(sys.firmware, IsAboveZero(rs.value(r, Condition)), IsAboveZero(rs.value(r, Fault)));
            } else {
                // No condition row: the state cell stays empty on grey, as a point's reading does.
                row.cells = {QString(), QString()};
                row.background = Colours::normalGrey();
            }
            const std::int64_t number = rs.value(r, hasCondition ? CcNumber : Number).toInt64();
            // Overwrites the placeholder in cell 0, which every branch above has created.
            row.cells[0] = sys.label + StatusTexts::labelSeparator() +
                           PowerInputLabel(number, rs.value(r, Name).toString());
            rows.append(row);
        }
    }
    return rows;
}

} // namespace

bool RefreshFailures::failed(const std::exception &e)
{
    // Only a `DbError` of kind Busy counts towards the run; anything else resets it and is shown
    // at once.
    const auto *db = dynamic_cast<const DbError *>(&e);
    if (!db || db->kind() != DbError::Kind::Busy) {
        m_busyInARow = 0;
        return true;
    }
    // Example with `kBusyRefreshesShown` at 2: the first busy refresh makes 1 and is hidden, the
    // second makes 2 and is shown. Further busy refreshes stay shown until `succeeded` or another
    // kind of failure resets the count.
    return ++m_busyInARow >= kBusyRefreshesShown;
}

MainStatusModel::MainStatusModel(DBConnection &db, const QLocale &locale) : m_db(db), m_locale(locale) {}

MainStatus MainStatusModel::read(int selectedIndex, const QString &chosenSerial)
{
    // Runs before any read, so a replaced file is reopened (or `DbError` thrown) before queries
    // reach the old one.
    m_db.reopenIfReplaced();
    const QList<SystemRow> systems = readSystems(m_db);

    MainStatus status;
    status.points = readPoints(m_db, systems, m_locale);
    status.power = readPower(m_db, systems);
    for (const SystemRow &s : systems) {
        status.systemEntries.append(s.label + QStringLiteral(" (") + s.serial + QLatin1Char(')'));
        status.systemSerials.append(s.serial);
    }
    // With no systems the panel stays none and `selectedIndex` stays 0.
    if (systems.isEmpty())
        return status;

    // A non-empty chosen serial overrides `selectedIndex`. If that serial is no longer listed,
    // `indexOf` gives -1 and entry 0 is used, not `selectedIndex`.
    int index = selectedIndex;
    if (!chosenSerial.isEmpty())
        index = status.systemSerials.indexOf(chosenSerial);
    if (index < 0 || index >= systems.size())
        index = 0;
    status.selectedIndex = index;
    status.panel = readPanel(systems[index].serial, systems[index].connection);
    return status;
}

SystemPanel MainStatusModel::readPanel(const QString &serial, Connection connection)
{
    SystemPanel p;
    // Connection texts and colours; `Unknown` falls in with `Programming`.
    switch (connection) {
    case Connection::Online:
        p.connectionText = StatusTexts::online();
        p.connectionColour = Colours::greenText();
        break;
    case Connection::Offline:
        p.connectionText = SystemStateTexts::unreachable();
        p.connectionColour = Colours::redText();
        break;
    case Connection::Programming:
    case Connection::Unknown: // any other value reads as a system being programmed
        p.connectionText = SystemStateTexts::programming();
        p.connectionColour = Colours::redText();
        break;
    }

    // The condition row is read only for an online system; otherwise the buttons stay hidden and
    // the clock text stays empty.
    if (connection == Connection::Online) {
        const RecordSet rs = m_db.read(QStringLiteral("SELECT SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc "
                                                      "FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
                                       {serial});
        // Without its condition row the system's notification and switch states are unknown:
        // the buttons stay hidden rather than show a state the system may not be in.
        if (!rs.isEmpty()) {
            p.buttonsShown = true;
            // Column 0 is `SyCC_Alarmcondition`. Both automatic states share a caption, and only
            // the colour tells calling apart.
            switch (NotificationOf(rs.value(0, 0))) {
            case Notification::Off:
                p.notificationCaption = SystemStateTexts::notificationOff();
                p.notificationColour = Colours::normalGrey();
                break;
            case Notification::On:
                p.notificationCaption = SystemStateTexts::notificationOn();
                p.notificationColour = Colours::alarmRed();
                break;
            case Notification::Automatic:
                p.notificationCaption = SystemStateTexts::notificationAutomatic();
                p.notificationColour = Colours::normalGrey();
                break;
            case Notification::AutomaticCalling:
                p.notificationCaption = SystemStateTexts::notificationAutomatic();
                p.notificationColour = Colours::alarmRed();
                break;
            }
            // Only a value that `IsOne` accepts shows the switch on; anything else, Null included,
            // shows it off.
            if (IsOne(rs.value(0, 1))) {
                p.switchCaption = SystemStateTexts::switchOn();
                p.switchColour = Colours::alarmRed();
            } else {
                p.switchCaption = SystemStateTexts::switchOff();
                p.switchColour = Colours::normalGrey();
            }
            // A Null clock, or a text that names no real day, shows no date.
            const QDateTime rtc = rs.value(0, 2).toDateTime();
            if (rtc.isValid())
                p.clockText = GreekDateText(rtc, false);
        }
    }

    // The fault check runs for every connection state, so an offline system still shows its
    // faults.
    if (SystemHasFaults(m_db, serial)) {
        p.statusText = StatusTexts::hasFaults();
        p.statusColour = Colours::alarmRed();
    } else {
        p.statusText = StatusTexts::statusOk();
        p.statusColour = Colours::normalGrey();
    }
    return p;
}
