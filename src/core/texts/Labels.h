#pragma once

#include "UnitRules.h"

#include <QString>

#include <cstdint>

// Numbers are shown as stored, at the full width of the database's integers. Names are shown
// through DisplayName, so a stored name cannot break or reorder the text it stands in.

// "[3] Ψυγείο", or "ΣΥΣΤΗΜΑ [3]" when the name is empty.
QString SystemLabel(std::int64_t locationNumber, const QString &name);
// "[2] Θάλαμος", or "ΣΗΜΕΙΟ [2]" when the name is empty.
QString PointLabel(std::int64_t sensorNumber, const QString &name);
// Power input 1 is the system's own supply, "ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ"; inputs 2 to 4 are the mains
// networks 1 to 3: "[k] name", or "ΤΑΣΗ ΔΙΚΤΥΟΥ [k]" when the name is empty (k = number - 1).
QString PowerInputLabel(std::int64_t powerNumber, const QString &name);

// Between the system part and the point or power part of a line in the program's lists:
// "[3] Ψυγείο | [2] Θάλαμος".
inline QString ListLineSeparator() { return QStringLiteral(" | "); }

// True when the bit of value 2^bit is 0 in value (power condition words); a bit outside the
// word counts as clear.
bool IsBitClear(int value, int bit);
