/*
 * Runs each command dialog modally as a local form and returns whatever answer the form holds once
 * exec returns.
 */
#include "CommandDialogs.h"

#include "Passwordfrm.h"
#include "Selectionfrm.h"

std::optional<QString> RealCommandDialogs::askCode(QWidget *parent, const QString &caption, const QString &prompt)
{
    Passwordfrm form(parent);
    form.setWindowTitle(caption);
    form.setPrompt(prompt);
    form.exec();
    return form.answer();
}

std::optional<int> RealCommandDialogs::askChoice(QWidget *parent, const QString &caption, const QString &prompt,
                                                 const QList<Entry> &entries, int preselected)
{
    Selectionfrm form(parent);
    form.setWindowTitle(caption);
    form.setPrompt(prompt);
    for (const Entry &e : entries)
        form.addEntry(e.text, e.value);
    // The preselection is applied after every entry has been added, so it can refer to any of
    // them.
    form.choose(preselected);
    form.exec();
    return form.answer();
}
