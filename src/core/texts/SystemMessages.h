#pragma once

#include <QString>

class DBConnection;

// Which messages: the new ones (recipients not 0) or the archive (recipients 0). The Server alone
// moves a message from one to the other.
enum class MessageKind { New, Archived };

// True when the system has messages of that kind in Sensors_Events or Powermonitoring_Events; for
// the new messages a current fault of the system (SystemHasFaults) counts as well. Throws DbError.
bool SystemHasMessages(DBConnection &db, MessageKind kind, const QString &serial);
