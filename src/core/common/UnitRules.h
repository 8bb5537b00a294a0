#pragma once

#include <QString>

// Rules about the units' data that the monitor and the Server stand-in must apply alike: how a
// firmware text compares, which models are extended, how long a name may be and which
// characters a name may hold.

// Firmware version as a number: the digits before the first "." followed by the two characters
// after it ("1.22" gives 122, "1.5" gives 15). A text without "." reads as major followed by "00"
// ("2" gives 200). Blanks around the text are ignored; an empty or non-digit part, or a number
// too large for an int, gives 0 (unknown firmware, so the older rules apply).
int FirmwareVersionNumber(const QString &softver);

// Models that know the automatic notification state (and take no delay).
bool IsExtendedSystem(const QString &model, int firmwareVersion);

// Firmware 1.22 and later reports whether a power input is interrupted now (PmCC_Powercondition)
// apart from its fault flag; older firmware has the fault flag alone.
bool ReportsPowerCondition(int firmwareVersion);

// Longest names, in characters.
namespace NameLimits {
constexpr int System = 49;
constexpr int Point = 43;
constexpr int Network = 43;
} // namespace NameLimits

// Characters as the user sees them: Unicode code points, so a letter outside the basic plane
// counts once (a broken surrogate counts once too).
int CharacterCount(const QString &text);

// True when the name holds a character that has no place in a name: control characters (line
// breaks, tabs, C1 controls), line and paragraph separators, the marks, embeddings, overrides
// and isolates that change the direction of text, or a broken surrogate. Such a character can
// reorder or break the text printed around the name.
bool NameHasRefusedCharacters(const QString &name);

// A stored name as it may be shown inside a longer text: the refused characters taken out
// (line breaks and other controls become a blank), and a name that holds right-to-left letters
// or digits wrapped in a first-strong isolate (U+2068 ... U+2069), so it cannot reorder the
// label, reading or number written beside it. Other names come back unchanged.
QString DisplayName(const QString &name);
