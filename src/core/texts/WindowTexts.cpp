/*
 * Builds window captions from the peer window's name, joined with the application title wherever
 * the text names the program.
 */
#include "WindowTexts.h"

#include "AppInfo.h"

namespace WindowTexts {

QString name(PeerWindow window)
{
    switch (window) {
    case PeerWindow::Status: return QStringLiteral("Τρέχουσα κατάσταση");
    case PeerWindow::Records: return QStringLiteral("Αρχείο καταγραφών");
    case PeerWindow::Messages: return QStringLiteral("Μηνύματα");
    case PeerWindow::Events: return QStringLiteral("Αρχείο συμβάντων");
    }
    // Reached only for a value outside the four listed windows; it gives an empty name, and so a
    // title ending in " / ".
    return {};
}

QString title(PeerWindow window)
{
    return AppInfo::title() + QStringLiteral(" / ") + name(window);
}

QString navigationCaption(PeerWindow window)
{
    if (window == PeerWindow::Messages)
        return QStringLiteral("Mηνύματα"); // the first letter is the Latin capital M
    return name(window);
}

QString exitQuestion()
{
    return QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή ") + AppInfo::title() +
           QStringLiteral(" ;");
}

} // namespace WindowTexts
