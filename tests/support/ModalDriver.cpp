/*
 * Drives modal dialogs by polling about every 10 ms. answer queues the expected steps, and poll
 * hands the active modal widget to the front step's action when its matcher accepts it; otherwise
 * poll records a failure and dismisses the widget. Answered dialogs are kept with a deadline and
 * watched through the event filter, so one still visible past its deadline is failed and closed
 * again. failures joins the recorded reasons with the count of steps never answered.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace {
constexpr int kPollMs = 10;
}

ModalDriver::ModalDriver()
{
    m_clock.start();
    QTimer::singleShot(0, this, &ModalDriver::poll);
}

ModalDriver::~ModalDriver() = default;

ModalDriver &ModalDriver::answer(Match match, Action action, int timeoutMs)
{
    // The first step queued onto an empty list counts its time-out from now; each later step
    // counts from the answer before it, which poll sets.
    if (m_steps.empty())
        m_stepStart = m_clock.elapsed();
    m_steps.push_back({std::move(match), std::move(action), timeoutMs});
    return *this;
}

void ModalDriver::dismiss(QWidget *dialog)
{
    if (auto *d = qobject_cast<QDialog *>(dialog))
        d->reject();
    else if (dialog)
        dialog->close();
}

QString ModalDriver::failures() const
{
    QStringList all = m_failures;
    if (!m_steps.empty())
        all << QStringLiteral("%1 expected dialog(s) never answered").arg(m_steps.size());
    return all.join(QStringLiteral("; "));
}

QString ModalDriver::describe(const QWidget *dialog)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle());
}

bool ModalDriver::answered(const QWidget *dialog) const
{
    for (const Answered &a : m_answered) {
        if (a.dialog == dialog && !a.hidden)
            return true;
    }
    return false;
}

bool ModalDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        // Only a flag: the list may be walked by poll() while a dismissed dialog hides.
        for (Answered &a : m_answered) {
            if (a.dialog == watched)
                a.hidden = true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalDriver::fail(const QString &why)
{
    m_failures << why;
}

void ModalDriver::poll()
{
    // Armed again first, as a new timer: an action may open a dialog of its own and block in it,
    // and that dialog must be answered too.
    QTimer::singleShot(kPollMs, this, &ModalDriver::poll);
    const qint64 now = m_clock.elapsed();

    for (const Answered &a : std::as_const(m_answered)) {
        if (a.dialog && !a.hidden && a.dialog->isVisible() && now > a.deadline) {
            fail(QStringLiteral("%1 stayed open after its answer").arg(describe(a.dialog)));
            dismiss(a.dialog);
        }
    }
    // Dropping hidden or vanished dialogs lets a dialog that is shown again be matched as a new
    // step.
    m_answered.removeIf([](const Answered &a) { return a.hidden || a.dialog.isNull() || !a.dialog->isVisible(); });

    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !answered(modal)) {
        if (!m_steps.empty() && m_steps.front().match(modal)) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            ++m_stepNumber;
            m_stepStart = now;
            m_answered.append({modal, now + step.timeoutMs});
            modal->installEventFilter(this);
            step.action(modal);
        } else {
            fail(QStringLiteral("unexpected dialog %1 (after %2 answered)").arg(describe(modal)).arg(m_stepNumber));
            // An unexpected dialog gets the deadline now, so if dismissing leaves it visible, the
            // next poll fails it again and dismisses it once more.
            m_answered.append({modal, now});
            dismiss(modal);
        }
        return;
    }
    // Example: with the default 10000 ms, a step still waiting 10001 ms after its start fails, and
    // every remaining step is dropped, so failures no longer counts them.
    if (!m_steps.empty() && now - m_stepStart > m_steps.front().timeoutMs) {
        fail(QStringLiteral("dialog %1 did not come within %2 ms").arg(m_stepNumber + 1).arg(m_steps.front().timeoutMs));
        m_steps.clear();
    }
}
