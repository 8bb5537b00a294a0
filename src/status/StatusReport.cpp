#include "StatusReport.h"

#include "Clock.h"
#include "DBConnection.h"
#include "DbError.h"
#include "FaultTexts.h"
#include "GreekDateText.h"
#include "Labels.h"
#include "NaiveDateTime.h"
#include "PageHelpers.h"
#include "PrinterChoice.h"
#include "Prompts.h"
#include "QPrinterReportPrinter.h"
#include "ReportPrinter.h"
#include "SensorTexts.h"

#include <QPrinter>

#include <cmath>
#include <exception>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kGap = QStringLiteral("    ");

// An empty print: the text CR LF, which moves down two lines.
void emptyPrint(ReportPrinter &printer)
{
    printer.printLine(kCrLf);
}

struct SystemRow {
    QString serial;
    int location = 0;
    QString name;
    int online = 0;
    QString softver;
};

struct SystemCondition {
    bool present = false;
    int alarm = 0;
    int relay = 0;
    QDateTime rtc;
};

SystemCondition readSystemCondition(DBConnection &db, const QString &serial)
{
    RecordSet rs = db.read(QStringLiteral("SELECT SyCC_SyI_Serialnumber, SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc "
                                          "FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
                           {serial});
    SystemCondition c;
    if (rs.eof())
        return c;
    c.present = true;
    c.alarm = rs.field(QStringLiteral("SyCC_Alarmcondition")).toInt();
    c.relay = rs.field(QStringLiteral("SyCC_RelayBcondition")).toInt();
    c.rtc = rs.field(QStringLiteral("SyCC_Rtc")).toDateTime();
    return c;
}

void printPoints(DBConnection &db, ReportPrinter &printer, const QString &serial, const QLocale &locale)
{
    RecordSet points = db.read(QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Sensorname, SeI_Used "
                                              "FROM Sensors_Info WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
                               {serial}, {QStringLiteral("SeI_Sensornumber")});
    for (points.moveFirst(); !points.eof(); points.moveNext()) {
        const int number = points.field(QStringLiteral("SeI_Sensornumber")).toInt();
        const int type = points.field(QStringLiteral("SeI_Sensortype")).toInt();
        RecordSet cc = db.read(QStringLiteral("SELECT SeCC_SyI_Serialnumber, SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                                              "SeCC_Notpowered FROM Sensors_Current_Condition "
                                              "WHERE SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=?"),
                               {serial, number});
        QString text = PointLabel(number, points.field(QStringLiteral("SeI_Sensorname")).toString()) + kGap;
        // A point without its current condition shows its label alone.
        if (!cc.eof()) {
            if (!cc.field(QStringLiteral("SeCC_Notpowered")).toBool()) {
                text += SensorValueText(cc.field(QStringLiteral("SeCC_Currvalue")).toDouble(), type, locale);
                if (cc.field(QStringLiteral("SeCC_Outofbounds")).toDouble() > 0)
                    text += QStringLiteral(" !");
            } else {
                text += QStringLiteral("ΕΚΤΟΣ ΛΕΙΤΟΥΡΓΕΙΑΣ");
            }
        }
        printer.printLine(text);
    }
    emptyPrint(printer);
}

void printPowerInputs(DBConnection &db, ReportPrinter &printer, const SystemRow &system)
{
    RecordSet inputs = db.read(QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, PmI_Used "
                                              "FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=? AND PmI_Used=1"),
                               {system.serial}, {QStringLiteral("PmI_Powernumber")});
    const int firmware = FirmwareVersionNumber(system.softver);
    for (inputs.moveFirst(); !inputs.eof(); inputs.moveNext()) {
        const int number = inputs.field(QStringLiteral("PmI_Powernumber")).toInt();
        RecordSet cc = db.read(QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition "
                                              "FROM Powermonitoring_Current_Condition "
                                              "WHERE PmCC_SyI_Serialnumber=? AND PmCC_Powernumber=?"),
                               {system.serial, number});
        QString text = PowerInputLabel(number, inputs.field(QStringLiteral("PmI_Powername")).toString()) + kGap;
        if (!cc.eof()) {
            const bool fault = cc.field(QStringLiteral("PmCC_Powerfault")).toDouble() > 0;
            // Firmware before 1.22 reports no separate interruption: its fault flag is the state.
            if (firmware < 122) {
                text += fault ? QStringLiteral("ΔΙΑΚΟΠΗ") : QStringLiteral("ΚΑΝΟΝΙΚΗ");
            } else {
                text += cc.field(QStringLiteral("PmCC_Powercondition")).toDouble() > 0 ? QStringLiteral("ΔΙΑΚΟΠΗ")
                                                                                       : QStringLiteral("ΚΑΝΟΝΙΚΗ");
                if (fault)
                    text += QStringLiteral(" !");
            }
        }
        printer.printLine(text);
    }
    emptyPrint(printer);
}

QString notificationText(const SystemCondition &c)
{
    if (!c.present)
        return QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ");
    switch (c.alarm) {
    case 0: return QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
    case 1: return QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ");
    case 2: return QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)");
    default: return QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)");
    }
}

QString relayText(const SystemCondition &c)
{
    if (!c.present)
        return QStringLiteral("ΔΙΑΚΟΠΤΗΣ");
    return c.relay == 1 ? QStringLiteral("ΔΙΑΚΟΠΤΗΣ ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ") : QStringLiteral("ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ");
}

void printSystem(DBConnection &db, ReportPrinter &printer, const SystemRow &system, const QLocale &locale)
{
    const SystemCondition condition = readSystemCondition(db, system.serial);
    // A clock never read (Null, or the zero date) shows the present moment.
    const QDateTime when = condition.rtc.isValid() && !NaiveDateTime::isZeroDate(condition.rtc) ? condition.rtc
                                                                                                : Clock::current().now();
    printer.printLine(QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ") + SystemLabel(system.location, system.name) +
                      QStringLiteral(" (") + system.serial + QStringLiteral(")") + kCrLf + GreekDateText(when, true));
    emptyPrint(printer);

    QString status;
    if (system.online == 1) {
        printPoints(db, printer, system.serial, locale);
        printPowerInputs(db, printer, system);
        printer.printLine(notificationText(condition));
        emptyPrint(printer);
        printer.printLine(relayText(condition));
        emptyPrint(printer);
        printer.printLine(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:"));
        status = SystemHasFaults(db, system.serial) ? SystemFaultLines(db, system.serial) : QStringLiteral("OK");
    } else if (system.online == 2) {
        status = QStringLiteral("ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ");
    } else {
        status = QStringLiteral("ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΘΙΑΘΕΣΙΜΗ");
    }
    printer.printLine(status);
    for (int i = 0; i < 4; ++i)
        emptyPrint(printer);
}
} // namespace

void LayOutCurrentStatus(DBConnection &db, ReportPrinter &printer, const QLocale &locale)
{
    printer.setFont({QStringLiteral("Arial"), 8, true});
    printer.resetScale();
    printer.setLineWidthDots(25);
    PrintTitleBox(printer, 10, 10, StatusReportText::title());
    printer.setScaleOrigin(-10, printer.scaleTop());
    printer.setCurrentX(0);

    RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Online, SyI_Used, "
                                               "SyI_Softver FROM Systems_Info WHERE SyI_Used<>0"),
                                {}, {QStringLiteral("SyI_Locationnumber")});
    for (systems.moveFirst(); !systems.eof(); systems.moveNext()) {
        SystemRow s;
        s.serial = systems.field(QStringLiteral("SyI_Serialnumber")).toString();
        s.location = systems.field(QStringLiteral("SyI_Locationnumber")).toInt();
        s.name = systems.field(QStringLiteral("SyI_Systemname")).toString();
        s.online = systems.field(QStringLiteral("SyI_Online")).toInt();
        s.softver = systems.field(QStringLiteral("SyI_Softver")).toString();
        printSystem(db, printer, s, locale);
    }

    printer.resetScale();
    // Rounded as the classic printer converts a position to a whole number (halves to even).
    PrintTitleBox(printer, 10, static_cast<int>(std::nearbyint(printer.currentY())), QStringLiteral("ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ"));
}

void PrintCurrentStatus(DBConnection &db, QWidget *parent)
{
    PrintCurrentStatus(db, parent, CurrentPrinter());
}

void PrepareStatusPrinter(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΩΝ"));
}

void PrintCurrentStatus(DBConnection &db, QWidget *parent, QPrinter &printer)
{
    PrepareStatusPrinter(printer);
    if (ShowPrinterDialog(printer, parent, 0))
        PrintCurrentStatusOn(db, parent, printer);
}

void PrintCurrentStatusOn(DBConnection &db, QWidget *parent, QPrinter &printer)
{
    QPrinterReportPrinter report(printer);
    try {
        LayOutCurrentStatus(db, report, QLocale::system());
    } catch (const std::exception &) {
        // DbError and any other fault of a read alike: no half-printed report, a message, and the
        // window goes on.
        report.killDoc();
        Prompts::current().message(parent, StatusReportText::messageTitle(), StatusReportText::databaseFailure(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return;
    }
    if (!report.endDoc())
        Prompts::current().message(parent, StatusReportText::messageTitle(), StatusReportText::printerFailure(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
}
