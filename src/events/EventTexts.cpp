/*
 * Turns one event into its description text and its alarm flag, choosing the rules by source code:
 * 21 and above go through the power-input rules, anything lower through the point rules.
 * PowerNames keeps the names of inputs 1 to 4, and the power descriptions put the names of inputs
 * 2 to 4 in place of the mains networks.
 */
#include "EventTexts.h"

#include "Labels.h"
#include "PowerConditionTexts.h"
#include "SensorTexts.h"

void PowerNames::set(int powerNumber, const QString &name)
{
    // Numbers outside 1 to 4 are dropped without a trace, so a stray PmI_Powernumber cannot index
    // past the array.
    if (powerNumber >= 1 && powerNumber <= static_cast<int>(m_names.size()))
        m_names[static_cast<std::size_t>(powerNumber - 1)] = name;
}

QString PowerNames::name(int powerNumber) const
{
    if (powerNumber < 1 || powerNumber > static_cast<int>(m_names.size()))
        return QString();
    return m_names[static_cast<std::size_t>(powerNumber - 1)];
}

QString PointEventDescription(int condition, int sensorType, double value, const QLocale &locale)
{
    QString text = condition == 1 ? QStringLiteral("ΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: ") : QStringLiteral("ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: ");
    if (sensorType == SensorType::Door)
        text += QStringLiteral("ΠΟΡΤΑ ");
    return text + SensorValueText(value, sensorType, locale);
}

QString PowerEventDescription(int condition, const PowerNames &names)
{
    if (ReportedNetworks(condition) == 0)
        return SupplyChangeText(condition);
    // Mains networks 1 to 3 are power inputs 2 to 4.
    return PowerConditionParts(condition, {names.name(2), names.name(3), names.name(4)})
        .join(EventTexts::networkSeparator());
}

QString EventDescription(int source, int condition, int sensorType, double value, const PowerNames &names,
                         const QLocale &locale)
{
    if (source >= kPowerEventSource)
        return PowerEventDescription(condition, names);
    return PointEventDescription(condition, sensorType, value, locale);
}

bool EventIsAlarm(int source, int condition)
{
    // An alarm only when the word reports no networks and IsBitClear finds bit 0 not clear; a word
    // that reports networks is never shown in red.
    if (source >= kPowerEventSource)
        return ReportedNetworks(condition) == 0 && !IsBitClear(condition, 0);
    return condition == 1;
}
