#pragma once

#include <QString>

// The words for a system's state that the main window, the status report, the commands, the event
// log and the messages all use.
namespace SystemStateTexts {

// The telephone notification and the relay switch: the heading of each, and its states.
inline QString notificationHeading() { return QStringLiteral("ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ"); }
inline QString switchHeading() { return QStringLiteral("ΔΙΑΚΟΠΤΗΣ"); }
inline QString notificationOff() { return QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"); }
inline QString notificationOn() { return QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"); }
inline QString notificationAutomatic() { return QStringLiteral("ΑΥΤΟΜΑΤΗ"); }
inline QString switchOn() { return QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"); }
inline QString switchOff() { return QStringLiteral("ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"); }

// A power input or mains network: interrupted or normal.
inline QString powerWord(bool interrupted)
{
    return interrupted ? QStringLiteral("ΔΙΑΚΟΠΗ") : QStringLiteral("ΚΑΝΟΝΙΚΗ");
}

// A system that cannot be reached, and one being programmed.
inline QString unreachable() { return QStringLiteral("ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ"); }
inline QString programming() { return QStringLiteral("ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ"); }

} // namespace SystemStateTexts
