#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>

// Answers the modal dialogs that the code under test opens, through their real widgets, in the
// order they are expected. It looks for each one repeatedly until a deadline rather than once at a
// guessed moment, so a dialog that comes late is still answered, and a dialog that never comes,
// another dialog, or one that its answer leaves open, is recorded as a failure and closed: the code
// under test returns and the test fails with a reason instead of hanging until the run's time-out.
//
//     ModalDriver driver;
//     driver.answer(ModalDriver::of<QMessageBox>(), [](QWidget *w) { ...; ModalDriver::dismiss(w); });
//     codeThatOpensTheBox();
//     QVERIFY2(driver.ok(), qPrintable(driver.failures()));
class ModalDriver : public QObject
{
public:
    using Match = std::function<bool(QWidget *)>;
    using Action = std::function<void(QWidget *)>;
    static constexpr int kTimeoutMs = 10000;

    ModalDriver();
    ~ModalDriver() override;

    // The next expected modal dialog: the first one for which match is true is handed to action,
    // which must close it. timeoutMs counts from the answer to the dialog before (or from now).
    // An action may expect further dialogs (for one it opens itself) before opening them.
    ModalDriver &answer(Match match, Action action, int timeoutMs = kTimeoutMs);

    template <typename Dialog> static Match of()
    {
        return [](QWidget *w) { return qobject_cast<Dialog *>(w) != nullptr; };
    }
    // Closes a dialog as its Escape key or close box does.
    static void dismiss(QWidget *dialog);

    // Every expected dialog came and was answered, and nothing else went wrong.
    bool ok() const { return m_steps.empty() && m_failures.isEmpty(); }
    QString failures() const;

private:
    struct Step {
        Match match;
        Action action;
        int timeoutMs;
    };
    struct Answered {
        QPointer<QWidget> dialog;
        qint64 deadline;
        bool hidden = false; // closed since its answer, though perhaps shown again already
    };

    // Notes the moment an answered dialog is hidden, so that one its caller shows again at once
    // (a dialog kept between showings) is expected anew rather than taken as still open.
    bool eventFilter(QObject *watched, QEvent *event) override;

    void poll();
    bool answered(const QWidget *dialog) const;
    void fail(const QString &why);
    static QString describe(const QWidget *dialog);

    std::deque<Step> m_steps;
    QList<Answered> m_answered;
    QStringList m_failures;
    QElapsedTimer m_clock;
    qint64 m_stepStart = 0;
    int m_stepNumber = 0;
};
