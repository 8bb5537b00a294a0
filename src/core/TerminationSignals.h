#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT reach the event loop as a queued Qt signal. The handler only writes one byte
// to a socket pair (no Qt call is safe inside a signal handler); the event loop reads it and emits
// received(), so the program ends on its normal path, between two events.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

signals:
    void received(int signalNumber);

private:
    static void onSignal(int signalNumber);

    QSocketNotifier *m_notifier = nullptr;
};
