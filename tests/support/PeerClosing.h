#pragma once

#include "Controls.h"
#include "Prompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QString>
#include <QWidget>
#include <QtTest>

// The ways a peer window is closed, alike for every peer window: the close box and "Έξοδος" ask
// the exit question, a closing by the system asks nothing.
namespace PeerClosing {

inline const QString kExitQuestion =
    QStringLiteral("Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή SORNAVEX Durovuz plus ;");

// Columns: how ("box", "menu", "system"), the answer to the exit question (-1: no question), whether
// the window is still shown afterwards, and how many times the program was asked to end.
inline void addRows()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("ends");
    QTest::newRow("close box, No") << "box" << int(Prompts::Answer::No) << true << 0;
    QTest::newRow("close box, Yes") << "box" << int(Prompts::Answer::Yes) << false << 1;
    QTest::newRow("Έξοδος, No") << "menu" << int(Prompts::Answer::No) << true << 0;
    QTest::newRow("Έξοδος, Yes") << "menu" << int(Prompts::Answer::Yes) << true << 1;
    QTest::newRow("closed by the system") << "system" << -1 << false << 1;
}

// Closes the window as `how` says: the title-bar button (a spontaneous close event, after which
// the platform hides an accepted window), the "Έξοδος" menu item, or a closing by code.
inline void close(QWidget &w, const QString &how)
{
    if (how == QLatin1String("box")) {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(&w, &event);
        if (event.isAccepted())
            w.hide();
    } else if (how == QLatin1String("menu")) {
        Control<QAction>(w, "Terminateprg")->trigger();
    } else {
        w.close();
    }
}

} // namespace PeerClosing
