/*
 * Turns SIGTERM and SIGINT into the Qt signal received(). The handler writes the signal number as
 * one byte into g_pair[0], and a QSocketNotifier on g_pair[1] wakes the event loop, which reads
 * the byte and emits it. Only the first live instance creates the pair and installs handlers;
 * another made while the pair exists stays inert.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Written by the handler, read by the event loop. One pair per process: the handler can reach
// nothing else.
int g_pair[2] = {-1, -1};
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // A pair already open means another instance owns the handlers, so this one returns with no
    // notifier.
    if (g_pair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
        return;
    // A burst of signals must never block the handler.
    ::fcntl(g_pair[0], F_SETFL, ::fcntl(g_pair[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        // One byte is read per activation; if more bytes wait, the notifier fires again.
        if (::read(g_pair[1], &number, 1) == 1)
            emit received(number);
    });
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The default handlers come back before the pair is closed, so a late signal never writes to a
    // closed descriptor.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    for (int &fd : g_pair) {
        ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::onSignal(int signalNumber)
{
    // errno is saved because write can change it under whatever code the signal interrupted.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(g_pair[0], &number, 1);
    errno = saved;
}
