#pragma once

#include "Prompts.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

// Answers every dialog from a script and keeps what was asked, so tests can check exact texts.
// Installs itself for its lifetime.
class RecordingPrompts final : public Prompts
{
public:
    struct Prompt {
        QString kind; // "message", "input", "open", "save", "print"
        QString title;
        QString text; // message text, input prompt, or file filter
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString initial; // input default, or proposed file
        bool masked = false;
    };
    using Reply = std::variant<Answer, std::optional<QString>, bool>;

    RecordingPrompts();
    ~RecordingPrompts() override;

    // Queue the next answers, in order. A message takes an Answer, an input or file dialog an
    // optional text (nullopt = cancel), a printer dialog a bool.
    RecordingPrompts &answer(Reply reply);
    RecordingPrompts &answerText(const QString &text) { return answer(std::optional<QString>(text)); }
    RecordingPrompts &cancelInput() { return answer(std::optional<QString>()); }

    // Called as each prompt is shown, before it is answered (a test may act meanwhile).
    std::function<void(const Prompt &)> onPrompt;

    QList<Prompt> prompts;
    int unanswered = 0; // prompts that found no scripted answer (answered with the safe default)

    Answer message(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial,
                                 bool masked) override;
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &proposed) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &proposed) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;

private:
    const Reply *next(const Prompt &p);
    std::deque<Reply> m_replies;
    Reply m_current;
};
