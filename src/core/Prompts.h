#pragma once

#include "Installable.h"

#include <QString>
#include <QStringList>
#include <optional>

class DialogPrompts;
class QPrinter;
class QWidget;

// Every message box, input box, file dialog and printer dialog of the program goes through here,
// so that tests can answer them and check their exact texts. The real dialogs unless a test
// installed its own.
class Prompts : public Installable<Prompts, DialogPrompts>
{
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts() = default;

    virtual Answer message(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons) = 0;
    // Input box; std::nullopt when cancelled or closed. masked shows '*' for every character.
    virtual std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt,
                                         const QString &initial = {}, bool masked = false) = 0;
    // Open and Save dialogs; filter in Qt form ("Database Files (*.db)"). std::nullopt on cancel.
    virtual std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &filter,
                                            const QString &proposed) = 0;
    virtual std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &filter,
                                            const QString &proposed) = 0;
    // The platform's print dialog on the given printer; true when the user chose to print.
    virtual bool printDialog(QWidget *parent, QPrinter &printer) = 0;
};

// The real dialogs, with Greek standard buttons.
class DialogPrompts final : public Prompts
{
public:
    Answer message(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt, const QString &initial,
                                 bool masked) override;
    std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &proposed) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &proposed) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
};
