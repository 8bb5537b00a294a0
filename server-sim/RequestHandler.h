#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class SqlCipherEngine;

// One row of Terminal_Requests waiting for the Server.
struct TerminalRequest {
    std::int64_t id = 0;
    QString serial;
    int type = 0;
    QString attributes;
};

// Carries requests out the way the Server does: checks the code, the system's state and what
// its model can do, applies the change, then marks the row completed with a reply. The row
// itself is left for the monitor to delete.
class RequestHandler
{
public:
    enum Reply {
        Gone = 0,           // the monitor deleted the row before it was carried out
        Done = 1,
        WrongCode = 2,
        NoConnection = 3,
        BeingProgrammed = 4,
        NotAvailable = 5,   // the system has no such function
        Invalid = 6,        // attributes the system cannot take
    };

    RequestHandler(SqlCipherEngine &engine, QString acceptedCode);

    // Rows not yet completed, oldest first.
    QList<TerminalRequest> pending();
    // Decides, applies and marks the row in one short transaction. Throws DbError.
    Reply carryOut(const TerminalRequest &request);

private:
    Reply decide(const TerminalRequest &request);
    Reply notification(const TerminalRequest &request, const QString &model, const QString &softver);
    Reply relay(const TerminalRequest &request);
    Reply renameSystem(const TerminalRequest &request);
    Reply renameNumbered(const TerminalRequest &request);
    void setCondition(const QString &update, const QString &insert, const QString &serial, int value);

    SqlCipherEngine &m_engine;
    QString m_code;
};
