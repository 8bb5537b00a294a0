#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a queued Qt signal (self-pipe), so the stand-in stops between
// two transactions and exits cleanly.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

signals:
    void stopRequested();

private:
    static void onSignal(int signalNumber);

    QSocketNotifier *m_notifier = nullptr;
};
