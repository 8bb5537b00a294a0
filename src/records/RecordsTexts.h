#pragma once

#include <QString>

// Every caption and message of the records window, in one place for the window and its tests (its
// title, menu and message title are WindowTexts').
namespace RecordsTexts {

inline QString dateHeader() { return QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"); }
inline QString readingHeader() { return QStringLiteral("ΕΝΔΕΙΞΗ"); }
inline QString heading() { return QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ"); }
inline QString maxLimitCaption() { return QStringLiteral("ΜΕΓΙΣΤΟ ΟΡΙΟ:"); }
inline QString minLimitCaption() { return QStringLiteral("ΕΛΑΧΙΣΤΟ ΟΡΙΟ:"); }
inline QString graphButton() { return QStringLiteral("Γράφημα"); }
inline QString saveItem() { return QStringLiteral("Αποθήκευση αρχείου καταγραφών"); }
inline QString printItem() { return QStringLiteral("Εκτύπωση αρχείου καταγραφών"); }

// System part of a point whose system has no Systems_Info row: its serial number is all there is
// to tell it by (in parentheses, so it is never taken for a location number).
inline QString unknownSystem(const QString &serial) { return QStringLiteral("ΣΥΣΤΗΜΑ (") + serial + QLatin1Char(')'); }

inline QString pointListUnreadable()
{
    return QStringLiteral("Δεν ήταν δυνατή η ανάγνωση της λίστας των σημείων με καταγραφές από τη βάση δεδομένων.");
}
inline QString recordsUnreadable(const QString &line)
{
    return QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των καταγραφών του σημείου «") + line +
           QStringLiteral("» από τη βάση δεδομένων.");
}

} // namespace RecordsTexts
