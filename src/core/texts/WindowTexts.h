#pragma once

#include "PeerWindow.h"

#include <QString>

// Names, titles and menu texts that every window shares.
namespace WindowTexts {

// A peer window's name: the second part of its title and the title of its own message boxes.
QString name(PeerWindow window);
// Its title: "SORNAVEX Durovuz plus / Αρχείο καταγραφών".
QString title(PeerWindow window);
// The caption of its button in the navigation bar: its name, except that "Mηνύματα" begins with a
// Latin capital M.
QString navigationCaption(PeerWindow window);

// The menu every peer window has, and its last item.
inline QString managementMenu() { return QStringLiteral("Διαχείριση"); }
inline QString exitItem() { return QStringLiteral("Έξοδος"); }
// "Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή SORNAVEX Durovuz plus ;"
QString exitQuestion();

// Choosing the database file: the main window's menu item, its message boxes and the file dialog.
inline QString databaseFileTitle() { return QStringLiteral("Καθορισμός αρχείου βάσης δεδομένων"); }

} // namespace WindowTexts
