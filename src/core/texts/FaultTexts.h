#pragma once

#include <QString>

class DBConnection;

// True when Systems_Faults holds at least one row for the system. Throws DbError.
bool SystemHasFaults(DBConnection &db, const QString &serial);
// The fault block of a system: sensor faults, then coded faults, then the service advice when
// any fault calls for it; each line ends with CR LF. Empty when nothing is to be shown. Throws DbError.
QString SystemFaultLines(DBConnection &db, const QString &serial);
