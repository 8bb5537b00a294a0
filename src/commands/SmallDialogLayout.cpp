/*
 * Lays out a small command dialog around one given field: a word-wrapped prompt above it, then OK
 * and Cancel pushed to the right by a stretch, all owned by the dialog. OK is the default button,
 * so Enter accepts.
 */
#include "SmallDialogLayout.h"

#include "WindowLook.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SmallDialogParts LayOutSmallDialog(QDialog *dialog, QWidget *field)
{
    SmallDialogParts parts;
    parts.prompt = Named(new QLabel(dialog), "Label1");
    parts.prompt->setWordWrap(true);
    parts.ok = Named(new QPushButton(QStringLiteral("OK"), dialog), "cmdOK");
    parts.cancel = Named(new QPushButton(QStringLiteral("Άκυρο"), dialog), "cmdCancel");
    parts.ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(parts.ok);
    buttons->addWidget(parts.cancel);
    // Passing the dialog installs this layout on it; the button row goes in as a nested layout.
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(parts.prompt);
    layout->addWidget(field);
    layout->addLayout(buttons);

    // Virtual accept/reject: each dialog's own override keeps its answer.
    QObject::connect(parts.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(parts.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return parts;
}
