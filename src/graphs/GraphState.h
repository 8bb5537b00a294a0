#pragma once

#include "GraphMath.h"
#include "GraphSelection.h"

#include <QString>
#include <variant>

// One graph: which records it draws, its whole extent and its visible part.
struct GraphState {
    int GraphOldestIndex = 0; // RecordPoints index of the oldest selected record
    int GraphNewestIndex = 0; // ... of the newest (never larger than GraphOldestIndex)
    Graph::View full;         // FullStartTime, FullEndTime (as minutes), FullBottom, FullTop
    Graph::View view;         // ViewStartTime, ViewMinutes, ViewBottom, ViewTop
    std::int64_t fullEndTime = 0; // time of the newest record
    QString MinLimitText;
    QString MaxLimitText;
    QString sensorText;
    int sensorType = 0; // of the oldest selected record: decides the unit
};

// Why the graph button opens no graph: the message to show and the grid row to select (0: none).
struct GraphRefusal {
    QString text;
    int gridRow = 0;
};

namespace GraphTexts {
inline QString title() { return QStringLiteral("Γράφημα"); }
// The graph window's caption: application title + " / Γράφημα (" + the point's line + ")".
QString caption(const QString &sensorText);
inline QString typeMismatch()
{
    return QStringLiteral("Εντοπίστηκε ασυμφωνία μεταξύ του τύπου δεδομένων των καταγραφών που έχετε επιλέξει.\r\n"
                          "Παρακαλώ επιλέξτε καταγραφές μόνο ιδίου τύπου.");
}
inline QString timeReversal()
{
    return QStringLiteral("Εντοπίστηκε ανάστροφη χρονική μετάβαση στις καταγραφές που έχετε επιλέξει.\r\n"
                          "Παρακαλώ ξαναπροσπαθήστε.");
}
inline QString doorContact()
{
    return QStringLiteral(
        "Δεν είναι δυνατόν να παραχθεί γράφημα από τον τύπο δεδομένων των καταγραφών που έχετε επιλέξει.");
}
inline QString oneMinute() { return QStringLiteral("Παρακαλώ επιλέξτε περισσότερες από μία καταγραφές !"); }
inline QString tooManyMarksTitle() { return QStringLiteral("Προσοχή"); }
inline QString tooManyMarks() { return QStringLiteral("Δεν μπορείτε να προσθέσετε άλλον δείκτη σημείου"); }
} // namespace GraphTexts

// Checks a selection in the order the user is told about it (type and time order row by row from
// the bottom of the selection, door contacts, one minute) and prepares the graph state.
// A selection that names no records (no rows, rows outside the list) gives std::monostate.
using GraphOpening = std::variant<std::monostate, GraphRefusal, GraphState>;
GraphOpening OpenGraph(const GraphSelection &selection);
