#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>

// The texts of the event log: one line per event of a point or of a system's power inputs.
// The window, the printed event log and the command line all describe events through here.

// Event_EventSource: 1 to 20 are the points with that number, 21 the system's power inputs
// (any code above 21 is described as the power inputs too).
constexpr int kPowerEventSource = 21;
constexpr int kLastPointEventSource = 20;

namespace EventTexts {
inline QString powerSourceName() { return QStringLiteral("ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ"); }
inline QString networkSeparator() { return QStringLiteral("  /  "); }
// What the window's message boxes say when the database cannot be read.
inline QString sourcesUnreadable()
{
    return QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των πηγών συμβάντων από τη βάση δεδομένων.\r\n"
                          "Ανοίξτε ξανά το αρχείο συμβάντων για νέα προσπάθεια.");
}
inline QString logUnreadable()
{
    return QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου συμβάντων από τη βάση δεδομένων.\r\n"
                          "Επιλέξτε ξανά την πηγή συμβάντων για νέα προσπάθεια.");
}
} // namespace EventTexts

// Names of a system's power inputs by PmI_Powernumber: 1 is the system's own supply, 2 to 4 the
// mains networks 1 to 3. Numbers outside 1 to 4 name nothing an event can report, so they are
// not kept.
class PowerNames
{
public:
    void set(int powerNumber, const QString &name);
    // "" for an unnamed input or a number outside 1 to 4.
    QString name(int powerNumber) const;

    bool operator==(const PowerNames &) const = default;

private:
    std::array<QString, 4> m_names;
};

// "ΕΝΔΕΙΞΗ ΕΚΤΟΣ ΟΡΙΩΝ: 12.5°C", "ΕΝΔΕΙΞΗ ΕΝΤΟΣ ΟΡΙΩΝ: ΠΟΡΤΑ ΚΛΕΙΣΤΗ", ...
QString PointEventDescription(int condition, int sensorType, double value, const QLocale &locale = QLocale::system());
// "Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ", or "ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:ΚΑΝΟΝΙΚΗ  /  ΤΑΣΗ ΔΙΚΤΥΟΥ [1] name:ΔΙΑΚΟΠΗ..."
// when the word reports networks (bits 4 and 5).
QString PowerEventDescription(int condition, const PowerNames &names);
// The description by source: point rules for 1 to 20 (and anything below 21), power rules above.
QString EventDescription(int source, int condition, int sensorType, double value, const PowerNames &names,
                         const QLocale &locale = QLocale::system());
// Rows shown in dark red: a point reading out of its limits, or an interruption of the own supply
// reported without networks.
bool EventIsAlarm(int source, int condition);
