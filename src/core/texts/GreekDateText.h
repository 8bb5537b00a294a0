#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// "Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ"; with oneLine false the time goes on a second line (CR LF).
// The moment is a naive date-time: its date and time fields are used as they stand. An invalid
// moment (an empty clock) gives "".
QString GreekDateText(const QDateTime &moment, bool oneLine);
// "ΠΡΙΝ 5 ΛΕΠΤΑ ΚΑΙ 30 ΔΕΥΤΕΡΟΛΕΠΤΑ " (at most two units, always ending with a blank).
QString ElapsedTimeText(std::int32_t seconds);
