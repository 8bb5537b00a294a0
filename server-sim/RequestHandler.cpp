/*
 * Answers terminal requests found in the database. pending lists the rows not yet completed.
 * carryOut re-checks a row inside one immediate transaction, lets decide pick a reply, and stores
 * that reply with completed set to -1. decide checks the code for coded types, then the system's
 * online state, then hands the request by type to a handler that parses the ';'-separated
 * attributes and applies the change. The validation steps in each handler return before any write.
 */
#include "RequestHandler.h"

#include "ImmediateTransaction.h"
#include "SqlCipherEngine.h"
#include "SystemKind.h"
#include "UnitRules.h"

namespace {

// A whole number written with digits only (no sign, no blanks), as the units accept it.
bool digitsOnly(const QString &text, int &value)
{
    // At most nine digits keeps toInt within an int, since 999999999 is below 2^31; empty text is
    // rejected.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    value = text.toInt();
    return true;
}

} // namespace

RequestHandler::RequestHandler(SqlCipherEngine &engine, QString acceptedCode)
    : m_engine(engine), m_code(std::move(acceptedCode))
{
}

QList<TerminalRequest> RequestHandler::pending()
{
    RecordSet rs = m_engine.query(QStringLiteral("SELECT TrmReq_Id, TrmReq_SyI_Serialnumber, TrmReq_Requesttype, TrmReq_Attributes "
                                                 "FROM Terminal_Requests WHERE TrmReq_Requestcompleted=0 ORDER BY TrmReq_Id"),
                                  {});
    QList<TerminalRequest> requests;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        requests.append({rs.field(0).toInt64(), rs.field(1).toString(), rs.field(2).toInt(), rs.field(3).toString()});
    }
    return requests;
}

RequestHandler::Reply RequestHandler::carryOut(const TerminalRequest &request)
{
    ImmediateTransaction tx(m_engine);
    // The monitor may have given up and deleted the row meanwhile.
    const RecordSet row = m_engine.query(QStringLiteral("SELECT TrmReq_Requestcompleted FROM Terminal_Requests WHERE TrmReq_Id=?"),
                                         {QVariant::fromValue<qint64>(request.id)});
    // A deleted row, or one already completed, ends with Gone and no write; the commit only closes
    // the transaction.
    if (row.isEmpty() || row.value(0, 0).toInt64() != 0) {
        tx.commit();
        return Gone;
    }
    const Reply reply = decide(request);
    // Setting completed to -1 keeps pending from listing the row again.
    m_engine.execute(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestcompleted=-1, TrmReq_Requestreply=? "
                                    "WHERE TrmReq_Id=?"),
                     {int(reply), QVariant::fromValue<qint64>(request.id)});
    tx.commit();
    return reply;
}

RequestHandler::Reply RequestHandler::decide(const TerminalRequest &request)
{
    // Types 1 and 2 carry the code in the first ';' field, e.g. "1234;1" is checked as "1234".
    const bool coded = request.type == 1 || request.type == 2;
    // The code is judged before anything else, so a wrong code never reveals a system's state.
    if (coded && request.attributes.section(QLatin1Char(';'), 0, 0) != m_code)
        return WrongCode;

    const RecordSet system = m_engine.query(
        QStringLiteral("SELECT SyI_Online, SyI_Model, SyI_Softver FROM Systems_Info WHERE SyI_Serialnumber=?"), {request.serial});
    if (system.isEmpty())
        return NoConnection;
    const int online = system.value(0, 0).toInt();
    // Online value 2 gets BeingProgrammed; any other value but 1, and a missing system row, gets
    // NoConnection.
    if (online == 2)
        return BeingProgrammed;
    if (online != 1)
        return NoConnection;

    switch (request.type) {
    case 1:
        return notification(request, system.value(0, 1).toString(), system.value(0, 2).toString());
    case 2:
        return relay(request);
    case 3:
        return renameSystem(request);
    case 4:
    case 5:
        return renameNumbered(request);
    default:
        return NotAvailable;
    }
}

// Standard units take code;state;delay-hours, extended ones code;state (state 2 is automatic).
RequestHandler::Reply RequestHandler::notification(const TerminalRequest &request, const QString &model, const QString &softver)
{
    const bool extended = SystemKind::isExtended(model, softver);
    const QStringList fields = request.attributes.split(QLatin1Char(';'));
    int state = 0;
    // The order of the checks decides the reply: a standard unit asked for state 2 gets
    // NotAvailable before the field count is looked at. Examples: standard "1234;1;5" gives Done,
    // standard "1234;1" gives Invalid, extended "1234;2" gives Done.
    if (fields.size() < 2 || !digitsOnly(fields[1], state))
        return Invalid;
    if (state == 2 && !extended)
        return NotAvailable;
    if (state > 2 || fields.size() != (extended ? 2 : 3))
        return Invalid;
    int delay = 0;
    // The delay must be between 0 and 24.
    if (!extended && (!digitsOnly(fields[2], delay) || delay > 24))
        return Invalid;
    setCondition(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Alarmcondition=? WHERE SyCC_SyI_Serialnumber=?"),
                 QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_Alarmcondition, SyCC_SyI_Serialnumber) VALUES (?,?)"),
                 request.serial, state);
    return Done;
}

RequestHandler::Reply RequestHandler::relay(const TerminalRequest &request)
{
    const QStringList fields = request.attributes.split(QLatin1Char(';'));
    int position = 0;
    // Exactly code;position, with position 0 or 1.
    if (fields.size() != 2 || !digitsOnly(fields[1], position) || position > 1)
        return Invalid;
    setCondition(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_RelayBcondition=? WHERE SyCC_SyI_Serialnumber=?"),
                 QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_RelayBcondition, SyCC_SyI_Serialnumber) VALUES (?,?)"),
                 request.serial, position);
    return Done;
}

void RequestHandler::setCondition(const QString &update, const QString &insert, const QString &serial, int value)
{
    // The update comes first; when it matches no row, a condition row is created holding just this
    // column.
    if (m_engine.execute(update, {value, serial}) == 0)
        m_engine.execute(insert, {value, serial});
}

RequestHandler::Reply RequestHandler::renameSystem(const TerminalRequest &request)
{
    // Counted in characters, as the monitor counts them before it sends a name.
    if (CharacterCount(request.attributes) > NameLimits::System)
        return Invalid;
    m_engine.execute(QStringLiteral("UPDATE Systems_Info SET SyI_Systemname=? WHERE SyI_Serialnumber=?"),
                     {request.attributes, request.serial});
    return Done;
}

// name;number, read from the right: a name may itself contain ';'.
RequestHandler::Reply RequestHandler::renameNumbered(const TerminalRequest &request)
{
    // Example: "Lab;A;3" is cut at the last ';', which gives name "Lab;A" and number 3.
    const qsizetype cut = request.attributes.lastIndexOf(QLatin1Char(';'));
    int number = 0;
    if (cut < 0 || !digitsOnly(request.attributes.mid(cut + 1), number))
        return Invalid;
    const QString name = request.attributes.left(cut);
    if (CharacterCount(name) > (request.type == 4 ? NameLimits::Point : NameLimits::Network))
        return Invalid;
    std::int64_t changed = 0;
    if (request.type == 4) {
        changed = m_engine.execute(
            QStringLiteral("UPDATE Sensors_Info SET SeI_Sensorname=? WHERE SeI_SyI_Serialnumber=? AND SeI_Sensornumber=?"),
            {name, request.serial, number});
    } else if (number > 1) { // the system's own supply has no name to change
        changed = m_engine.execute(
            QStringLiteral("UPDATE Powermonitoring_Info SET PmI_Powername=? WHERE PmI_SyI_Serialnumber=? AND PmI_Powernumber=?"),
            {name, request.serial, number});
    }
    // A number with no matching row, or a type 5 number of 1 or less, changes nothing and returns
    // Invalid.
    return changed > 0 ? Done : Invalid;
}
