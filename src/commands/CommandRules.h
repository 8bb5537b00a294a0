#pragma once

#include <QString>
#include <optional>

// The checks the commands make before anything is sent to the Server.
namespace CommandRules {

constexpr int kSystemNameMax = 49;
constexpr int kPointNameMax = 43;
constexpr int kNetworkNameMax = 43;

// Models that know the automatic notification state (and take no delay).
bool IsExtendedSystem(const QString &model, int firmwareVersion);

// Why a code is refused (the message to show), or nothing when it is 4 to 8 ASCII digits.
std::optional<QString> CodeProblem(const QString &code);

// Why a notification delay answer is refused, or nothing when it is a whole number of hours
// from 0 to 24. A cancelled box counts as an empty answer.
std::optional<QString> DelayProblem(const std::optional<QString> &answer);

bool IsAsciiDigits(const QString &text);

// Characters as the user sees them (code points, so a letter outside the basic plane is one).
int CharacterCount(const QString &text);

} // namespace CommandRules
