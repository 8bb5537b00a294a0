#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// "Παρακαλώ περιμένετε": shown, not modal, while a request or a long read runs.
class Waitfrm : public QWidget
{
    Q_OBJECT

public:
    explicit Waitfrm(QWidget *parent = nullptr);

private:
    QLabel *Image1 = nullptr; // the information icon
    QLabel *Label1 = nullptr; // "Παρακαλώ περιμένετε"
};

// Disables the calling window and shows Waitfrm for its lifetime; on every way out the caller
// is enabled again, Waitfrm goes away and the caller gets the focus back.
class WaitScope
{
public:
    explicit WaitScope(QWidget *caller);
    ~WaitScope();
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;

    Waitfrm *form() const { return m_form; }

private:
    QPointer<QWidget> m_caller;
    QPointer<Waitfrm> m_form;
};

// Disables a window for its lifetime, as a command does while its dialogs are up; on every way out
// the window is enabled again, unless it was disabled before.
class DisabledScope
{
public:
    explicit DisabledScope(QWidget *window);
    ~DisabledScope();
    DisabledScope(const DisabledScope &) = delete;
    DisabledScope &operator=(const DisabledScope &) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled = false;
};
