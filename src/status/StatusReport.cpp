/*
 * Lays out the printed current-status report. It starts with a title box. For each system in use
 * it prints a heading with the system's label, serial and clock, and then, for an online system
 * only, its used points and power inputs with their current readings, the notification and switch
 * state, and its faults. A system that is programming or not connected gets a single status line
 * instead. Each system's block ends with four empty prints, and an end box closes the report.
 */
#include "StatusReport.h"

#include "Clock.h"
#include "DBConnection.h"
#include "DbError.h"
#include "FaultTexts.h"
#include "GreekDateText.h"
#include "Labels.h"
#include "NaiveDateTime.h"
#include "PageHelpers.h"
#include "ReportPrinter.h"
#include "SensorTexts.h"
#include "StatusValues.h"
#include "SystemStateTexts.h"

#include <cmath>

using namespace StatusValues;

// Every read of the report waits out a busy database (the windows stay live meanwhile): a report
// must get through a moment when the Server holds the file.
namespace {
// CR LF as a print's text serves both for empty prints and to break the system heading onto its
// date line.
const QString kCrLf = QStringLiteral("\r\n");
// The gap between a point or input label and its value.
const QString kGap = QStringLiteral("    ");

// An empty print: the text CR LF, which moves down two lines.
void emptyPrint(ReportPrinter &printer)
{
    printer.printLine(kCrLf);
}

// One system's condition row; present stays false when there is no row, and the other fields then
// keep their defaults.
struct SystemCondition {
    bool present = false;
    Notification notification = Notification::Off;
    bool relayOn = false;
    QDateTime rtc;
};

SystemCondition readSystemCondition(DBConnection &db, const QString &serial)
{
    RecordSet rs = db.readWhenFree(QStringLiteral("SELECT SyCC_SyI_Serialnumber, SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc "
                                                  "FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
                                   {serial});
    SystemCondition c;
    // With no condition row, the notification and switch lines print their headings alone.
    if (rs.eof())
        return c;
    c.present = true;
    c.notification = NotificationOf(rs.field(QStringLiteral("SyCC_Alarmcondition")));
    c.relayOn = IsOne(rs.field(QStringLiteral("SyCC_RelayBcondition")));
    c.rtc = rs.field(QStringLiteral("SyCC_Rtc")).toDateTime();
    return c;
}

void printPoints(DBConnection &db, ReportPrinter &printer, const QString &serial, const QLocale &locale)
{
    // Only points marked as used are read, and each one gets its own condition read below.
    RecordSet points = db.readWhenFree(QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Sensorname, SeI_Used "
                                                      "FROM Sensors_Info WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
                                       {serial}, {QStringLiteral("SeI_Sensornumber")});
    // The column indexes are looked up once, outside the loop.
    const int numberColumn = points.column(QStringLiteral("SeI_Sensornumber"));
    const int typeColumn = points.column(QStringLiteral("SeI_Sensortype"));
    const int nameColumn = points.column(QStringLiteral("SeI_Sensorname"));
    for (points.moveFirst(); !points.eof(); points.moveNext()) {
        const std::int64_t number = points.field(numberColumn).toInt64();
        const int type = SensorTypeOf(points.field(typeColumn));
        RecordSet cc = db.readWhenFree(QStringLiteral("SELECT SeCC_SyI_Serialnumber, SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                                                      "SeCC_Notpowered FROM Sensors_Current_Condition "
                                                      "WHERE SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=?"),
                                       {serial, QVariant::fromValue<qint64>(number)});
        QString text = PointLabel(number, points.field(nameColumn).toString()) + kGap;
        // A point without its current condition shows its label alone; a missing or non-numeric
        // reading shows no value.
        if (!cc.eof()) {
            // A point that is not powered prints the out-of-service text instead of a value and
            // bound mark.
            if (!IsYes(cc.field(QStringLiteral("SeCC_Notpowered")))) {
                if (const std::optional<double> value = cc.field(QStringLiteral("SeCC_Currvalue")).toNumber())
                    text += SensorValueText(*value, type, locale);
                // A " !" marks a reading out of bounds when Outofbounds is above zero.
                if (IsAboveZero(cc.field(QStringLiteral("SeCC_Outofbounds"))))
                    text += QStringLiteral(" !");
            } else {
                text += QStringLiteral("ΕΚΤΟΣ ΛΕΙΤΟΥΡΓΕΙΑΣ");
            }
        }
        printer.printLine(text);
    }
    // One empty print separates the points from the power inputs.
    emptyPrint(printer);
}

void printPowerInputs(DBConnection &db, ReportPrinter &printer, const SystemInUse &system)
{
    RecordSet inputs = db.readWhenFree(QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, PmI_Used "
                                                      "FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=? AND PmI_Used=1"),
                                       {system.serial}, {QStringLiteral("PmI_Powernumber")});
    // The firmware version decides whether the power condition column is read at all.
    const int firmware = FirmwareVersionNumber(system.softver);
    const int numberColumn = inputs.column(QStringLiteral("PmI_Powernumber"));
    const int nameColumn = inputs.column(QStringLiteral("PmI_Powername"));
    for (inputs.moveFirst(); !inputs.eof(); inputs.moveNext()) {
        const std::int64_t number = inputs.field(numberColumn).toInt64();
        RecordSet cc = db.readWhenFree(QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition "
                                                      "FROM Powermonitoring_Current_Condition "
                                                      "WHERE PmCC_SyI_Serialnumber=? AND PmCC_Powernumber=?"),
                                       {system.serial, QVariant::fromValue<qint64>(number)});
        QString text = PowerInputLabel(number, inputs.field(nameColumn).toString()) + kGap;
        if (!cc.eof()) {
            const bool fault = IsAboveZero(cc.field(QStringLiteral("PmCC_Powerfault")));
            // Without a reported condition the fault flag is the state.
            if (!ReportsPowerCondition(firmware)) {
                text += SystemStateTexts::powerWord(fault);
            } else {
                // With a reported condition, that condition gives the state and a set fault only
                // adds " !".
                text += SystemStateTexts::powerWord(IsAboveZero(cc.field(QStringLiteral("PmCC_Powercondition"))));
                if (fault)
                    text += QStringLiteral(" !");
            }
        }
        printer.printLine(text);
    }
    emptyPrint(printer);
}

// "ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)"; the heading alone without a condition row.
QString notificationText(const SystemCondition &c)
{
    using namespace SystemStateTexts;
    if (!c.present)
        return notificationHeading();
    // Both automatic modes share this prefix and differ only in the word inside the parentheses.
    const QString automatic = QLatin1Char(' ') + notificationAutomatic() + QStringLiteral(" (");
    switch (c.notification) {
    case Notification::Off: return notificationHeading() + QLatin1Char(' ') + notificationOff();
    case Notification::On: return notificationHeading() + QLatin1Char(' ') + notificationOn();
    case Notification::Automatic: return notificationHeading() + automatic + notificationOff() + QLatin1Char(')');
    // AutomaticCalling leaves the switch for the automatic "on" form below, as does any value the
    // cases do not name.
    case Notification::AutomaticCalling: break;
    }
    return notificationHeading() + automatic + notificationOn() + QLatin1Char(')');
}

// "ΔΙΑΚΟΠΤΗΣ ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"; the heading alone without a condition row.
QString relayText(const SystemCondition &c)
{
    using namespace SystemStateTexts;
    if (!c.present)
        return switchHeading();
    return switchHeading() + QLatin1Char(' ') + (c.relayOn ? switchOn() : switchOff());
}

void printSystem(DBConnection &db, ReportPrinter &printer, const SystemInUse &system, const QLocale &locale)
{
    const SystemCondition condition = readSystemCondition(db, system.serial);
    // A clock never read (Null, or the zero date) shows the present moment.
    const QDateTime when = condition.rtc.isValid() && !NaiveDateTime::isZeroDate(condition.rtc) ? condition.rtc
                                                                                                : Clock::current().now();
    // The system label is followed by its serial in parentheses; the CR LF puts the date on the
    // next line.
    printer.printLine(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ") + SystemLabel(system.location, system.name) +
                      QStringLiteral(" (") + system.serial + QStringLiteral(")") + kCrLf + GreekDateText(when, true));
    emptyPrint(printer);

    QString status;
    // Only an online system lists its points, inputs, notification and switch; the others print
    // just the heading and one status line.
    if (system.connection == Connection::Online) {
        printPoints(db, printer, system.serial, locale);
        printPowerInputs(db, printer, system);
        printer.printLine(notificationText(condition));
        emptyPrint(printer);
        printer.printLine(relayText(condition));
        emptyPrint(printer);
        printer.printLine(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"));
        // The fault check and the fault lines run inside one retry, so a busy database repeats
        // both together; a system with no faults prints OK.
        status = DBConnection::retryWhileBusy([&] {
            return SystemHasFaults(db, system.serial) ? SystemFaultLines(db, system.serial) : QStringLiteral("OK");
        });
    } else if (system.connection == Connection::Programming) {
        status = SystemStateTexts::programming();
    } else {
        status = QStringLiteral("ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΘΙΑΘΕΣΙΜΗ");
    }
    printer.printLine(status);
    // Four empty prints separate one system from the next.
    for (int i = 0; i < 4; ++i)
        emptyPrint(printer);
}
} // namespace

void LayOutCurrentStatus(DBConnection &db, ReportPrinter &printer, const QLocale &locale)
{
    // Bold 8-point Arial at the default scale, with a line width of 25 dots, for the title box and
    // every system block.
    printer.setFont({QStringLiteral("Arial"), 8, true});
    printer.resetScale();
    printer.setLineWidthDots(25);
    PrintTitleBox(printer, 10, 10, ReportHeading(StatusReportText::documentName()));
    // After the title box, the scale origin moves to −10 horizontally at its current top, and
    // printing continues from x = 0.
    printer.setScaleOrigin(-10, printer.scaleTop());
    printer.setCurrentX(0);

    // The systems in use are read once, and each one is printed in the order returned.
    for (const SystemInUse &system : ReadSystemsInUseWhenFree(db))
        printSystem(db, printer, system, locale);

    // The scale goes back to the default, so the end box is placed in the same scale as the title
    // box.
    printer.resetScale();
    // Rounded as the classic printer converts a position to a whole number (halves to even).
    PrintTitleBox(printer, 10, static_cast<int>(std::nearbyint(printer.currentY())), ReportEndText());
}
