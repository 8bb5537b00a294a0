#include "CommandDialogs.h"

#include "DialogResult.h"
#include "Passwordfrm.h"
#include "Selectionfrm.h"

#include <QComboBox>
#include <QLabel>

namespace {
CommandDialogs *g_installed = nullptr;
}

CommandDialogs &CommandDialogs::current()
{
    static RealCommandDialogs real;
    return g_installed ? *g_installed : real;
}

void CommandDialogs::install(CommandDialogs *dialogs)
{
    g_installed = dialogs;
}

void RealCommandDialogs::askCode(QWidget *parent, const QString &caption, const QString &prompt)
{
    // A dialog torn down without an answer must not leave an older OK in force.
    DialogResult = DialogResults::Cancel;
    Passwordfrm form(parent);
    form.setWindowTitle(caption);
    form.Label1->setText(prompt);
    form.exec();
}

void RealCommandDialogs::askChoice(QWidget *parent, const QString &caption, const QString &prompt,
                                   const QList<Entry> &entries, int preselected)
{
    DialogResult = DialogResults::Cancel;
    Selectionfrm form(parent);
    form.setWindowTitle(caption);
    form.Label1->setText(prompt);
    for (const Entry &e : entries)
        form.addEntry(e.text, e.value);
    form.Selcombo->setCurrentIndex(preselected);
    form.exec();
}
