#include "RenameChoices.h"

#include "DBConnection.h"
#include "Labels.h"

#include <functional>

namespace {
// label(number, name) gives the point or network part of the entry text.
QList<RenameChoice> choicesOfConnectedSystems(DBConnection &db, const QString &sql, const QString &numberColumn,
                                              const QString &nameColumn,
                                              const std::function<QString(int, const QString &)> &label)
{
    QList<RenameChoice> choices;
    RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname "
                                               "FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=1"),
                                {}, {QStringLiteral("SyI_Locationnumber")});
    for (systems.moveFirst(); !systems.eof(); systems.moveNext()) {
        const QString serial = systems.field(QStringLiteral("SyI_Serialnumber")).toString();
        const QString systemPart = SystemLabel(systems.field(QStringLiteral("SyI_Locationnumber")).toInt(),
                                               systems.field(QStringLiteral("SyI_Systemname")).toString());
        RecordSet items = db.read(sql, {serial}, {numberColumn});
        for (items.moveFirst(); !items.eof(); items.moveNext()) {
            const int number = items.field(numberColumn).toInt();
            const QString name = items.field(nameColumn).toString();
            choices.append({serial, number, systemPart + ListLineSeparator() + label(number, name)});
        }
    }
    return choices;
}
} // namespace

QList<RenameChoice> PointChoices(DBConnection &db)
{
    return choicesOfConnectedSystems(
        db,
        QStringLiteral("SELECT SeI_Sensornumber, SeI_Sensorname FROM Sensors_Info "
                       "WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
        QStringLiteral("SeI_Sensornumber"), QStringLiteral("SeI_Sensorname"), PointLabel);
}

QList<RenameChoice> NetworkChoices(DBConnection &db)
{
    return choicesOfConnectedSystems(
        db,
        QStringLiteral("SELECT PmI_Powernumber, PmI_Powername FROM Powermonitoring_Info "
                       "WHERE PmI_SyI_Serialnumber=? AND PmI_Used=1 AND PmI_Powernumber>1"),
        QStringLiteral("PmI_Powernumber"), QStringLiteral("PmI_Powername"), PowerInputLabel);
}
