#include "SmallDialogLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SmallDialogParts LayOutSmallDialog(QDialog *dialog, QWidget *field)
{
    SmallDialogParts parts;
    parts.prompt = new QLabel(dialog);
    parts.prompt->setWordWrap(true);
    parts.ok = new QPushButton(QStringLiteral("OK"), dialog);
    parts.cancel = new QPushButton(QStringLiteral("Άκυρο"), dialog);
    parts.ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(parts.ok);
    buttons->addWidget(parts.cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(parts.prompt);
    layout->addWidget(field);
    layout->addLayout(buttons);

    // Virtual accept/reject: each dialog's own override writes the shared dialog result.
    QObject::connect(parts.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(parts.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return parts;
}
