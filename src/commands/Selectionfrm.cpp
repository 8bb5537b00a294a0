#include "Selectionfrm.h"

#include "DialogResult.h"
#include "SmallDialogLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

Selectionfrm::Selectionfrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Εισαγωγή παραμέτρου"));
    setModal(true);

    Selcombo = new QComboBox(this);
    Selcombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const SmallDialogParts parts = LayOutSmallDialog(this, Selcombo);
    Label1 = parts.prompt;
    cmdOK = parts.ok;
    cmdCancel = parts.cancel;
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
