#include "EventTexts.h"

#include "Labels.h"
#include "SensorTexts.h"

namespace {

int reportedNetworks(int condition)
{
    return (condition & 48) >> 4;
}

QString powerWord(int condition, int bit)
{
    return IsBitClear(condition, bit) ? QStringLiteral("ΚΑΝΟΝΙΚΗ") : QStringLiteral("ΔΙΑΚΟΠΗ");
}

} // namespace

void PowerNames::set(int powerNumber, const QString &name)
{
    if (powerNumber >= 1 && powerNumber <= static_cast<int>(m_names.size()))
        m_names[static_cast<std::size_t>(powerNumber - 1)] = name;
}

QString PowerNames::name(int powerNumber) const
{
    if (powerNumber < 1 || powerNumber > static_cast<int>(m_names.size()))
        return QString();
    return m_names[static_cast<std::size_t>(powerNumber - 1)];
}

QString EventDateText(const QDateTime &moment)
{
    if (!moment.isValid())
        return QString();
    return moment.toString(QStringLiteral("dd/MM/yyyy - HH:mm"));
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
    const int networks = reportedNetworks(condition);
    if (networks == 0) {
        return IsBitClear(condition, 0) ? QStringLiteral("Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ")
                                        : QStringLiteral("ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ");
    }
    QString text = QStringLiteral("ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:") + powerWord(condition, 0);
    for (int k = 1; k <= networks; ++k) {
        text += EventTexts::networkSeparator() + QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [") + QString::number(k) + QLatin1Char(']');
        const QString name = names.name(k + 1);
        if (!name.isEmpty())
            text += QLatin1Char(' ') + name;
        text += QLatin1Char(':') + powerWord(condition, k);
    }
    return text;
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
    if (source >= kPowerEventSource)
        return reportedNetworks(condition) == 0 && !IsBitClear(condition, 0);
    return condition == 1;
}
