/*
 * Builds the rename lists. For each used, online system in location-number order, one
 * parameterised query reads that system's used points or mains networks, and each row becomes an
 * entry with the serial, the stored number and a display text. The two public functions differ
 * only in the query, the number column and the labelling function.
 */
#include "RenameChoices.h"

#include "DBConnection.h"
#include "Labels.h"

namespace {

// What a list of one kind reads and how it labels an entry.
struct ChoiceList {
    // The columns are read by position (Number, Name), so the select list must keep this order.
    QString sql; // the system's serial number bound; the number first, then the name
    // Passed to read alongside the query, as the location column is for the systems, giving the
    // per-system number order the list shows.
    QString numberColumn;
    QString (*label)(std::int64_t number, const QString &name);
};

QList<RenameChoice> choicesOfConnectedSystems(DBConnection &db, const ChoiceList &list)
{
    QList<RenameChoice> choices;
    RecordSet systems = db.read(QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname "
                                               "FROM Systems_Info WHERE SyI_Used<>0 AND SyI_Online=1"),
                                {}, {QStringLiteral("SyI_Locationnumber")});
    enum { Serial, Location, SystemName };
    for (systems.moveFirst(); !systems.eof(); systems.moveNext()) {
        const QString serial = systems.field(Serial).toString();
        const QString systemPart =
            SystemLabel(systems.field(Location).toInt64(), systems.field(SystemName).toString());
        // The system's serial is bound to the query's single placeholder, so each system gets only
        // its own rows.
        RecordSet items = db.read(list.sql, {serial}, {list.numberColumn});
        enum { Number, Name };
        for (items.moveFirst(); !items.eof(); items.moveNext()) {
            // A number that is no whole number names no point or network a request could reach.
            const std::optional<std::int64_t> number = items.field(Number).toInteger();
            if (!number)
                continue;
            const QString name = items.field(Name).toString();
            // The text is the system label, the list separator, then the item label, as in the
            // header's example for point 2 of the system at location 3.
            choices.append({serial, *number, systemPart + ListLineSeparator() + list.label(*number, name)});
        }
    }
    return choices;
}

} // namespace

QList<RenameChoice> PointChoices(DBConnection &db)
{
    return choicesOfConnectedSystems(db, {QStringLiteral("SELECT SeI_Sensornumber, SeI_Sensorname FROM Sensors_Info "
                                                         "WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
                                          QStringLiteral("SeI_Sensornumber"), PointLabel});
}

QList<RenameChoice> NetworkChoices(DBConnection &db)
{
    // The extra condition PmI_Powernumber>1 is what keeps network 1 off this list.
    return choicesOfConnectedSystems(db, {QStringLiteral("SELECT PmI_Powernumber, PmI_Powername FROM Powermonitoring_Info "
                                                         "WHERE PmI_SyI_Serialnumber=? AND PmI_Used=1 AND PmI_Powernumber>1"),
                                          QStringLiteral("PmI_Powernumber"), PowerInputLabel});
}
