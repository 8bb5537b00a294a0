#pragma once

#include "PeerNavigation.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <set>

// Records where a window asked to go and whether it ended the program; windows under test use it
// in place of the program's navigation. A window left by go() is closed by code, as in the program.
class FakePeerNavigation final : public PeerNavigation
{
public:
    std::set<PeerWindow> available{PeerWindow::Status, PeerWindow::Records, PeerWindow::Messages, PeerWindow::Events};
    QList<PeerWindow> visits; // every go(), in order
    int endRequests = 0;

    bool isAvailable(PeerWindow which) const override { return available.count(which) != 0; }
    void go(QWidget *from, PeerWindow to) override
    {
        visits << to;
        if (from) {
            m_leaving = from;
            from->close();
            m_leaving = nullptr;
        }
    }
    bool closingByCode(const QWidget *window) const override { return window && window == m_leaving.data(); }
    void endProgram() override
    {
        ++endRequests;
        m_ending = true;
    }
    bool ending() const override { return m_ending; }

private:
    QPointer<QWidget> m_leaving;
    bool m_ending = false;
};
