#pragma once

#include "SystemMessages.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

class DBConnection;

// The texts of the messages window and of the printed messages.
namespace MessageTexts {
// Label1 of each view (Greek letters; only the form at rest shows Latin ones).
inline QString newHeading() { return QStringLiteral("ΝΕΑ ΜΗΝΥΜΑΤΑ"); }
inline QString archiveHeading() { return QStringLiteral("ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ"); }
inline QString designHeading() { return QStringLiteral("NEA MHNYMATA"); }
inline QString noNewMessages() { return QStringLiteral("ΔΕΝ ΥΠΑΡΧΟΥΝ ΝΕΑ ΜΗΝΥΜΑΤΑ"); }
inline QString archiveEmpty() { return QStringLiteral("ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ"); }
inline QString heading(MessageKind kind) { return kind == MessageKind::New ? newHeading() : archiveHeading(); }
inline QString viewUnreadable()
{
    return QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των μηνυμάτων από τη βάση δεδομένων.\r\n"
                          "Πατήστε ξανά το κουμπί της προβολής για νέα προσπάθεια.");
}
} // namespace MessageTexts

// A view of the messages: one text with CR LF line breaks.
struct MessagesView {
    MessageKind kind = MessageKind::New;
    QString text;
    // No system has messages of this kind: the text is the centred "nothing here" line.
    bool empty = true;

    bool operator==(const MessagesView &) const = default;
};

// Builds the new-messages view or the archive from the database as it is now: for every system in
// use with messages of that kind (SystemHasMessages), by location number, its heading, its point
// messages grouped by point, its power messages and, in the new view, its current faults; six empty
// lines after each system. Only reads. Throws DbError.
MessagesView BuildMessagesView(DBConnection &db, MessageKind kind, const QLocale &locale = QLocale::system());

// "* Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ" + CR LF, or "* ΠΡΙΝ 5 ΛΕΠΤΑ ..." + CR LF when the
// moment was not recorded (invalid).
QString MessageTimeLine(const QDateTime &recorded, std::int64_t secondsBefore);
// "ΕΚΤΟΣ ΟΡΙΩΝ: 12.5°C" + CR LF; a door reads "ΕΚΤΟΣ ΟΡΙΩΝ:  ΑΝΟΙΧΤΗ".
QString SensorMessageText(int eventType, double value, int sensorType, const QLocale &locale = QLocale::system());
// The power condition word: one line when it reports no networks, otherwise the supply on the
// first line and every network on a line of its own. networkNames[k - 1] names network k
// (power number k + 1); a missing or empty name shows the number alone.
QString PowerMessageText(int condition, const QStringList &networkNames);
