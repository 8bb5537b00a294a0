#pragma once

#include "PeerWindow.h"

class PeerNavigation;
class QFont;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The navigation bar every peer window carries at its top: one row of bold buttons, each leaving
// the window for its peer window through the navigation. The product's names stay on the buttons
// (they are the buttons' object names too).
struct NavigationBar {
    // Whether the button naming the window it stands in is enabled; either way it does nothing.
    enum class OwnButton { Enabled, Disabled };

    QPushButton *Command1 = nullptr; // "Τρέχουσα κατάσταση": to the main window
    QPushButton *Command2 = nullptr; // "Αρχείο καταγραφών": to the records window
    QPushButton *Command3 = nullptr; // "Mηνύματα": to the messages window
    QPushButton *Command6 = nullptr; // "Αρχείο συμβάντων": to the event log window
    QHBoxLayout *layout = nullptr;   // the row, for the window to place
    PeerWindow here = PeerWindow::Status; // the window the bar stands in
    OwnButton own = OwnButton::Enabled;

    // Enables the buttons of the peer windows that are part of this build; a window that is not
    // keeps its button, disabled.
    void showAvailable(const PeerNavigation &navigation) const;
};

// Builds the bar of `window` (the peer window `here`) with its buttons in `parent`, in `font` made
// bold, and shows the available windows. Nothing runs in `window` after a button has left it: the
// navigation may destroy it on the way.
NavigationBar BuildNavigationBar(QWidget *window, QWidget *parent, PeerWindow here, PeerNavigation &navigation,
                                 const QFont &font, NavigationBar::OwnButton own);
