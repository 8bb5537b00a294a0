/*
 * A scripted Prompts implementation, installed for the object's lifetime. Every dialog call builds
 * a Prompt record and passes it to next, which stores it, calls onPrompt and pops the oldest
 * queued reply. Each dialog method returns the reply only when it holds the variant type that
 * dialog expects. A wrong type or an empty queue counts as unanswered and yields a fallback
 * answer.
 */
#include "RecordingPrompts.h"

RecordingPrompts::RecordingPrompts()
{
    Prompts::install(this);
}

RecordingPrompts::~RecordingPrompts()
{
    Prompts::install(nullptr);
}

RecordingPrompts &RecordingPrompts::answer(Reply reply)
{
    m_replies.push_back(std::move(reply));
    return *this;
}

// GCC 12 at -O2 and above takes the moved reply (a variant holding an optional text) for possibly
// uninitialized, a known false alarm of its variant code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::optional<RecordingPrompts::Reply> RecordingPrompts::next(const Prompt &p)
{
    prompts.append(p);
    if (onPrompt)
        onPrompt(p);
    // An empty queue is counted here, and the callers count a reply of the wrong type themselves,
    // so each prompt adds at most one.
    if (m_replies.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    Reply r = std::move(m_replies.front());
    m_replies.pop_front();
    return r;
}
#pragma GCC diagnostic pop

Prompts::Answer RecordingPrompts::message(QWidget *, const QString &title, const QString &text, Icon icon,
                                          Buttons buttons)
{
    const auto r = next({QStringLiteral("message"), title, text, icon, buttons, {}, false});
    if (r && std::holds_alternative<Answer>(*r))
        return std::get<Answer>(*r);
    if (r)
        ++unanswered;
    // The fallback for a missing or mistyped reply is Ok for a lone Ok button, No for Yes/No, and
    // Cancel for OkCancel and YesNoCancel.
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: break;
    }
    return Answer::Cancel;
}

std::optional<QString> RecordingPrompts::input(QWidget *, const QString &title, const QString &prompt,
                                               const QString &initial, bool masked)
{
    // The prompt text goes into the Prompt's text field and the default into initial; a queued
    // nullopt passes through as a cancelled input.
    const auto r = next({QStringLiteral("input"), title, prompt, Icon::None, Buttons::OkCancel, initial, masked});
    if (r && std::holds_alternative<std::optional<QString>>(*r))
        return std::get<std::optional<QString>>(*r);
    if (r)
        ++unanswered;
    return std::nullopt;
}

std::optional<QString> RecordingPrompts::openFile(QWidget *, const QString &title, const QString &filter,
                                                  const QString &proposed)
{
    // For file dialogs the filter is recorded as the text and the proposed name as initial.
    const auto r = next({QStringLiteral("open"), title, filter, Icon::None, Buttons::OkCancel, proposed, false});
    if (r && std::holds_alternative<std::optional<QString>>(*r))
        return std::get<std::optional<QString>>(*r);
    if (r)
        ++unanswered;
    return std::nullopt;
}

std::optional<QString> RecordingPrompts::saveFile(QWidget *, const QString &title, const QString &filter,
                                                  const QString &proposed)
{
    const auto r = next({QStringLiteral("save"), title, filter, Icon::None, Buttons::OkCancel, proposed, false});
    if (r && std::holds_alternative<std::optional<QString>>(*r))
        return std::get<std::optional<QString>>(*r);
    if (r)
        ++unanswered;
    return std::nullopt;
}

bool RecordingPrompts::printDialog(QWidget *, QPrinter &)
{
    const auto r = next({QStringLiteral("print"), {}, {}, Icon::None, Buttons::OkCancel, {}, false});
    if (r && std::holds_alternative<bool>(*r))
        return std::get<bool>(*r);
    if (r)
        ++unanswered;
    return false;
}
