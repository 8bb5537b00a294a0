#include "CommandRules.h"

#include "CommandTexts.h"

namespace CommandRules {

bool IsExtendedSystem(const QString &model, int firmwareVersion)
{
    if (model == QLatin1String("SORNAVEX-K1") || model == QLatin1String("SORNAVEX-K2"))
        return firmwareVersion >= 115;
    static const QStringList always = {
        QStringLiteral("SORNAVEX-K3"), QStringLiteral("SORNAVEX-K4"), QStringLiteral("SORNAVEX-K5"),
        QStringLiteral("SORNAVEX-K6"), QStringLiteral("SORNAVEX-L4"), QStringLiteral("SORNAVEX-L5"),
    };
    return always.contains(model);
}

bool IsAsciiDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

int CharacterCount(const QString &text)
{
    return static_cast<int>(text.toUcs4().size());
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

std::optional<QString> DelayProblem(const std::optional<QString> &answer)
{
    const QString text = answer.value_or(QString());
    if (!IsAsciiDigits(text))
        return CommandTexts::delayNotDigits();
    bool ok = false;
    const int hours = text.toInt(&ok);
    if (text.isEmpty() || !ok || hours > 24)
        return CommandTexts::delayRange();
    return std::nullopt;
}

} // namespace CommandRules
