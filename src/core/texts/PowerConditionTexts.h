#pragma once

#include <QString>
#include <QStringList>

// The power condition word the Server stores with a power event and a power message: bit 0 set
// when the system's own supply is interrupted, bits 4 and 5 how many mains networks the word
// reports (0 to 3), and bit k set when network k is interrupted.

// How many mains networks the word reports.
int ReportedNetworks(int condition);
// The supply's change alone, for a word that reports no networks: "Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ" or
// "ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ".
QString SupplyChangeText(int condition);
// The state of the supply and of every network the word reports: "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΚΑΝΟΝΙΚΗ",
// "ΤΑΣΗ ΔΙΚΤΥΟΥ [1] name:ΔΙΑΚΟΠΗ", ... networkNames[k - 1] names network k; a missing or empty
// name shows the number alone.
QStringList PowerConditionParts(int condition, const QStringList &networkNames);
