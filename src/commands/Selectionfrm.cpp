#include "Selectionfrm.h"

#include "DialogResult.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Selectionfrm::Selectionfrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Εισαγωγή παραμέτρου"));
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Selcombo = new QComboBox(this);
    Selcombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Άκυρο"), this);
    cmdOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Selcombo);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &Selectionfrm::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &Selectionfrm::reject);
}

void Selectionfrm::addEntry(const QString &text, int value)
{
    Selcombo->addItem(text, value);
}

int Selectionfrm::entryValue(int index) const
{
    return Selcombo->itemData(index).toInt();
}

void Selectionfrm::accept()
{
    // An empty list has nothing to choose: that is no answer.
    if (Selcombo->currentIndex() < 0) {
        reject();
        return;
    }
    DialogText = QString::number(Selcombo->currentIndex());
    DialogResult = DialogResults::Ok;
    QDialog::accept();
}

void Selectionfrm::reject()
{
    DialogResult = DialogResults::Cancel;
    QDialog::reject();
}
