#pragma once

#include "UnitRules.h"

#include <QString>
#include <optional>

// The checks the commands make before anything is sent to the Server. The firmware, model and
// name-length rules are those of UnitRules, which the Server stand-in applies too.
namespace CommandRules {

// Why a code is refused (the message to show), or nothing when it is 4 to 8 ASCII digits.
std::optional<QString> CodeProblem(const QString &code);

// Why a notification delay answer is refused, or nothing when it is a whole number of hours
// from 0 to 24. A cancelled box counts as an empty answer.
std::optional<QString> DelayProblem(const std::optional<QString> &answer);

// Why a new name is refused (the message to show), or nothing when it may be sent: at most
// longest characters, and no control or text-direction characters. An empty name is sent (it
// clears the name).
std::optional<QString> NameProblem(const QString &name, int longest);

bool IsAsciiDigits(const QString &text);

} // namespace CommandRules
