#pragma once

#include <QList>
#include <QString>

class QWidget;

// The small modal dialogs of the commands, behind one seam so that tests can answer them.
// Both answer through DialogResult/DialogText, as the real dialogs do.
class CommandDialogs
{
public:
    struct Entry {
        QString text;
        int value = 0;
    };

    virtual ~CommandDialogs() = default;

    // Code entry (Passwordfrm). OK: DialogResult = Ok, DialogText = the code.
    virtual void askCode(QWidget *parent, const QString &caption, const QString &prompt) = 0;
    // List choice (Selectionfrm). OK: DialogResult = Ok, DialogText = the chosen index.
    virtual void askChoice(QWidget *parent, const QString &caption, const QString &prompt,
                           const QList<Entry> &entries, int preselected) = 0;

    // The dialogs in force: the real ones unless a test installed its own.
    static CommandDialogs &current();
    static void install(CommandDialogs *dialogs); // nullptr restores the real dialogs
};

// Shows Passwordfrm and Selectionfrm.
class RealCommandDialogs final : public CommandDialogs
{
public:
    void askCode(QWidget *parent, const QString &caption, const QString &prompt) override;
    void askChoice(QWidget *parent, const QString &caption, const QString &prompt, const QList<Entry> &entries,
                   int preselected) override;
};
