#pragma once

#include <QString>

// Every caption and message of the records window, in one place for the window and its tests.
namespace RecordsTexts {

inline QString titleSuffix() { return QStringLiteral(" / Αρχείο καταγραφών"); }
inline QString dateHeader() { return QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"); }
inline QString readingHeader() { return QStringLiteral("ΕΝΔΕΙΞΗ"); }
inline QString heading() { return QStringLiteral("ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ"); }
inline QString maxLimitCaption() { return QStringLiteral("ΜΕΓΙΣΤΟ ΟΡΙΟ:"); }
inline QString minLimitCaption() { return QStringLiteral("ΕΛΑΧΙΣΤΟ ΟΡΙΟ:"); }
inline QString graphButton() { return QStringLiteral("Γράφημα"); }
inline QString menu() { return QStringLiteral("Διαχείριση"); }
inline QString saveItem() { return QStringLiteral("Αποθήκευση αρχείου καταγραφών"); }
inline QString printItem() { return QStringLiteral("Εκτύπωση αρχείου καταγραφών"); }
inline QString exitItem() { return QStringLiteral("Έξοδος"); }

// Line of the point list: system part, " | ", point part.
inline QString lineSeparator() { return QStringLiteral(" | "); }
// System part of a point whose system has no Systems_Info row: its serial number is all there is
// to tell it by (in parentheses, so it is never taken for a location number).
inline QString unknownSystem(const QString &serial) { return QStringLiteral("ΣΥΣΤΗΜΑ (") + serial + QLatin1Char(')'); }

// Title of the window's own message boxes.
inline QString messageTitle() { return QStringLiteral("Αρχείο καταγραφών"); }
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
