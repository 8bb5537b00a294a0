/*
 * Validation of typed codes, names and notification delays. Each check returns the message to
 * show, or nothing, testing the characters before the length or range.
 */
#include "CommandRules.h"

#include "CommandTexts.h"

namespace CommandRules {

bool IsAsciiDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<QString> CodeProblem(const QString &code)
{
    if (!IsAsciiDigits(code))
        return CommandTexts::codeNotDigits();
    const int n = CharacterCount(code);
    if (n < 4 || n > 8)
        return CommandTexts::codeLength();
    return std::nullopt;
}

std::optional<QString> NameProblem(const QString &name, int longest)
{
    if (CharacterCount(name) > longest)
        return CommandTexts::nameTooLong(longest);
    if (NameHasRefusedCharacters(name))
        return CommandTexts::nameHasControls();
    return std::nullopt;
}

std::optional<QString> DelayProblem(const std::optional<QString> &answer)
{
    const QString text = answer.value_or(QString());
    if (!IsAsciiDigits(text))
        return CommandTexts::delayNotDigits();
    bool ok = false;
    const int hours = text.toInt(&ok);
    // Digits alone still allow an empty answer and numbers too large for int, so those are caught
    // here; "25" is refused by the bound.
    if (text.isEmpty() || !ok || hours > 24)
        return CommandTexts::delayRange();
    return std::nullopt;
}

} // namespace CommandRules
