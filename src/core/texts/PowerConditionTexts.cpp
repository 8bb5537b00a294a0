/*
 * Reads the power condition word bit by bit with IsBitClear and turns each tested bit into the
 * shared state word.
 */
#include "PowerConditionTexts.h"

#include "Labels.h"
#include "SystemStateTexts.h"

int ReportedNetworks(int condition)
{
    // Mask 48 keeps bits 4 and 5; shifting right by 4 gives 0 to 3.
    return (condition & 48) >> 4;
}

QString SupplyChangeText(int condition)
{
    return IsBitClear(condition, 0) ? QStringLiteral("Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ")
                                    : QStringLiteral("ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ");
}

QStringList PowerConditionParts(int condition, const QStringList &networkNames)
{
    const auto word = [condition](int bit) { return SystemStateTexts::powerWord(!IsBitClear(condition, bit)); };
    QStringList parts{QStringLiteral("ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:") + word(0)};
    const int networks = ReportedNetworks(condition);
    // Word 35 (bits 0, 1 and 5) reports two networks: supply ΔΙΑΚΟΠΗ, network 1 ΔΙΑΚΟΠΗ, network 2
    // ΚΑΝΟΝΙΚΗ.
    for (int k = 1; k <= networks; ++k) {
        QString part = QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [") + QString::number(k) + QLatin1Char(']');
        // value() gives an empty string past the end of the list, so a list shorter than the
        // networks is allowed.
        const QString name = networkNames.value(k - 1);
        if (!name.isEmpty())
            part += QLatin1Char(' ') + name;
        parts << part + QLatin1Char(':') + word(k);
    }
    return parts;
}
