#pragma once

#include <QString>

// Every text the commands show, in one place so that tests and code agree on each letter. The words
// for a system's state (the buttons' captions, an unreachable system) are SystemStateTexts'.
namespace CommandTexts {

// Titles of each command's boxes ("τηλεφωνικης" carries no accent in this title).
inline QString notificationTitle() { return QStringLiteral("Αλλαγή κατάστασης τηλεφωνικης ειδοποίησης"); }
inline QString switchTitle() { return QStringLiteral("Αλλαγή κατάστασης διακόπτη"); }
inline QString systemNameTitle() { return QStringLiteral("Εισαγωγή ονόματος συστήματος"); }
inline QString pointNameTitle() { return QStringLiteral("Εισαγωγή ονόματος σημείου"); }
inline QString networkNameTitle() { return QStringLiteral("Εισαγωγή ονόματος δικτύου ρεύματος"); }

// The exchange with the Server.
inline QString timedOut()
{
    return QStringLiteral("Η εκτέλεση της εντολής είναι αδύνατη.\r\n"
                          "Βεβαιωθείτε ότι η εφαρμογή SORNAVEX Server βρίσκεται σε λειτουργία και είναι συνδεδεμένη");
}
inline QString wrongCode() { return QStringLiteral("ΛΑΘΟΣ ΚΩΔΙΚΟΣ"); }
inline QString functionUnavailable() { return QStringLiteral("Η συγκεκριμένη λειτουργία δέν είναι διαθέσιμη στο σύστημα"); }
inline QString databaseUnreachable()
{
    return QStringLiteral("Η εντολή δεν εκτελέστηκε: δεν είναι δυνατή η πρόσβαση στη βάση δεδομένων.");
}
// The request row could not be deleted: the Server may still act on it. Told instead of the
// time-out or failure message, which would say the command did not run.
inline QString mayStillBeCarriedOut()
{
    return QStringLiteral("ΠΡΟΣΟΧΗ: Η εντολή δεν ολοκληρώθηκε, αλλά η αίτησή της δεν μπόρεσε να διαγραφεί από τη βάση "
                          "δεδομένων.\r\n"
                          "Η εντολή μπορεί ακόμη να εκτελεστεί από την εφαρμογή SORNAVEX Server.\r\n"
                          "Η αίτηση θα διαγραφεί μόλις το επιτρέψει η βάση δεδομένων.");
}
// A fault other than the database's own while a command ran.
inline QString unexpectedFailure()
{
    return QStringLiteral("Η εντολή δεν εκτελέστηκε: σφάλμα κατά την ανάγνωση της βάσης δεδομένων.");
}
inline QString pleaseWait() { return QStringLiteral("Παρακαλώ περιμένετε"); }

// Code and delay entry.
inline QString securityCodePrompt() { return QStringLiteral("Παρακαλώ εισάγετε τον κωδικό ασφαλείας"); }
inline QString entryCodePrompt() { return QStringLiteral("Παρακαλώ εισάγετε τον κωδικό εισόδου"); }
inline QString codeNotDigits() { return QStringLiteral("Ο κωδικός πρέπει να αποτελείται μόνο απο αριθμούς"); }
inline QString codeLength() { return QStringLiteral("Ο κωδικός πρέπει να έχει μήκος απο 4 εώς 8 νούμερα"); }
inline QString stateCaption() { return QStringLiteral("Επιλογή κατάστασης τηλεφωνικής ειδοποίησης"); }
inline QString pleaseChoose() { return QStringLiteral("Παρακαλώ επιλέξτε"); }
inline QString delayPrompt() { return QStringLiteral("Παρακαλώ εισάγετε την καθυστέρηση τηλεφωνικής ειδοποίησης σε ΩΡΕΣ"); }
inline QString delayNotDigits() { return QStringLiteral("ΛΑΘΟΣ ΕΠΙΛΟΓΗ"); }
inline QString delayRange()
{
    return QStringLiteral("Η καθυστέρηση τηλεφωνικής ειδοποίησης πρέπει να είναι μεταξύ 0 και 24 ΩΡΕΣ");
}

// Renaming (the first letter of "Tό" is the Latin capital T).
inline QString systemNamePrompt() { return QStringLiteral("Παρακαλώ δώστε ένα νέο όνομα για το σύστημα:"); }
inline QString pointNamePrompt() { return QStringLiteral("Παρακαλώ δώστε ένα νέο όνομα για το σημείο:"); }
inline QString networkNamePrompt() { return QStringLiteral("Παρακαλώ δώστε ένα νέο όνομα για το δίκτυο ρεύματος:"); }
inline QString choosePoint() { return QStringLiteral("Παρακαλώ επιλέξτε σημείο"); }
inline QString chooseNetwork() { return QStringLiteral("Παρακαλώ επιλέξτε δίκτυο ρεύματος"); }
inline QString nameTooLong(int limit)
{
    return QStringLiteral("Tό όνομα δέν πρέπει να ξεπερνάει σε μήκος τους %1 χαρακτήρες").arg(limit);
}
inline QString nameHasControls()
{
    return QStringLiteral("Το όνομα δεν πρέπει να περιέχει χαρακτήρες ελέγχου, αλλαγές γραμμής ή χαρακτήρες "
                          "αλλαγής κατεύθυνσης κειμένου.");
}

} // namespace CommandTexts
