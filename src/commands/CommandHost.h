#pragma once

#include <QColor>
#include <QString>

class QWidget;
class TerminalRequest;

// What the commands need from the window they are started from (the main window).
class CommandHost
{
public:
    virtual ~CommandHost() = default;

    // Parent of the command's dialogs; disabled while a command waits for the Server.
    virtual QWidget *hostWindow() = 0;
    // Index of the system chosen in the systems list (systems in use, by location number).
    virtual int selectedSystemIndex() const = 0;
    // Serial number of the system chosen in the list, when the window keeps it. The commands then
    // act on that very system even if systems were added, dropped or renumbered since the list was
    // last filled (the index alone would then point at a neighbour). Empty: go by the index.
    virtual QString selectedSystemSerial() const { return {}; }
    // One status refresh of the window. Runs at the end of every command and may also run
    // (from the window's own timer) while a command waits; it handles its own database failures.
    virtual void refreshStatus() = 0;
    // Captions and colours of the notification and switch buttons after a successful command.
    virtual void setNotificationButton(const QString &caption, const QColor &background) = 0;
    virtual void setSwitchButton(const QString &caption, const QColor &background) = 0;
    // What the switch button shows now: the relay command switches to the other position.
    virtual QString switchButtonCaption() const = 0;
    // The request waiting for the Server in this window, while it waits (nullptr afterwards). A
    // window that ends the program meanwhile resolves it first (TerminalRequest::abandon).
    virtual void setWaitingRequest(TerminalRequest *request) { (void)request; }
};
