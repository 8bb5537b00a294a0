/*
 * Answers with existence queries only, each LIMIT 1 read stopping at the first matching row. Power
 * events are checked first, sensor events next and, for new messages, faults last, returning at
 * the first hit.
 */
#include "SystemMessages.h"

#include "DBConnection.h"
#include "FaultTexts.h"

bool SystemHasMessages(DBConnection &db, MessageKind kind, const QString &serial)
{
    const bool archived = kind == MessageKind::Archived;
    // Recipients 0 marks an archived message and any other value a new one, in both event tables.
    const QString power = archived ? QStringLiteral("SELECT PmE_SyI_Serialnumber FROM Powermonitoring_Events "
                                                    "WHERE PmE_SyI_Serialnumber=? AND PmE_Recipients=0 LIMIT 1")
                                   : QStringLiteral("SELECT PmE_SyI_Serialnumber FROM Powermonitoring_Events "
                                                    "WHERE PmE_SyI_Serialnumber=? AND PmE_Recipients<>0 LIMIT 1");
    if (!db.read(power, {serial}).eof())
        return true;
    const QString sensors = archived ? QStringLiteral("SELECT SeE_SyI_Serialnumber FROM Sensors_Events "
                                                      "WHERE SeE_SyI_Serialnumber=? AND SeE_Recipients=0 LIMIT 1")
                                     : QStringLiteral("SELECT SeE_SyI_Serialnumber FROM Sensors_Events "
                                                      "WHERE SeE_SyI_Serialnumber=? AND SeE_Recipients<>0 LIMIT 1");
    if (!db.read(sensors, {serial}).eof())
        return true;
    // Faults count only for new messages; the archive never looks at Systems_Faults.
    return !archived && SystemHasFaults(db, serial);
}
