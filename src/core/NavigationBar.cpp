/*
 * Builds the four-button navigation row and keeps its enabled states in step with the navigation.
 * kOrder fixes the peer window of each button, and the name and field arrays follow the same
 * order. So the i-th entry of every array is the same button, in both functions.
 */
#include "NavigationBar.h"

#include "PeerNavigation.h"
#include "WindowLook.h"
#include "WindowTexts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int kButtonHeight = 30;
constexpr PeerWindow kOrder[] = {PeerWindow::Status, PeerWindow::Records, PeerWindow::Messages, PeerWindow::Events};
} // namespace

NavigationBar BuildNavigationBar(QWidget *window, QWidget *parent, PeerWindow here, PeerNavigation &navigation,
                                 const QFont &font, NavigationBar::OwnButton own)
{
    NavigationBar bar;
    bar.here = here;
    bar.own = own;
    bar.layout = new QHBoxLayout;
    const char *names[] = {"Command1", "Command2", "Command3", "Command6"};
    QPushButton **buttons[] = {&bar.Command1, &bar.Command2, &bar.Command3, &bar.Command6};
    for (int i = 0; i < 4; ++i) {
        const PeerWindow peer = kOrder[i];
        auto *b = Named(new QPushButton(WindowTexts::navigationCaption(peer), parent), names[i]);
        b->setFont(BoldFont(font));
        b->setMinimumHeight(kButtonHeight);
        bar.layout->addWidget(b, 1);
        // The window's own button gets no handler, so it does nothing even when enabled. The
        // navigation is captured by reference and has to live as long as the buttons.
        if (peer != here)
            QObject::connect(b, &QPushButton::clicked, window, [&navigation, window, peer] { navigation.go(window, peer); });
        *buttons[i] = b;
    }
    // This sets each button's enabled state once at build time. A window calls showAvailable again
    // if availability changes.
    bar.showAvailable(navigation);
    return bar;
}

void NavigationBar::showAvailable(const PeerNavigation &navigation) const
{
    QPushButton *const buttons[] = {Command1, Command2, Command3, Command6};
    for (int i = 0; i < 4; ++i) {
        const PeerWindow peer = kOrder[i];
        buttons[i]->setEnabled(peer == here ? own == OwnButton::Enabled : navigation.isAvailable(peer));
    }
}
