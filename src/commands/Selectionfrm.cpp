/*
 * List-choice dialog: entries are added with a number kept as item data, and the caller may
 * preselect one with choose. OK answers the current index, not the entry's number, while Cancel
 * clears the answer; both write the shared dialog result.
 */
#include "Selectionfrm.h"

#include "DialogResult.h"
#include "SmallDialogLayout.h"
#include "WindowLook.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

Selectionfrm::Selectionfrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Εισαγωγή παραμέτρου"));
    setModal(true);

    Selcombo = Named(new QComboBox(this), "Selcombo");
    // The box widens to its longest entry, so long labels are not cut off.
    Selcombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const SmallDialogParts parts = LayOutSmallDialog(this, Selcombo);
    Label1 = parts.prompt;
    cmdOK = parts.ok;
    cmdCancel = parts.cancel;
}

void Selectionfrm::setPrompt(const QString &prompt)
{
    Label1->setText(prompt);
}

void Selectionfrm::choose(int index)
{
    Selcombo->setCurrentIndex(index);
}

void Selectionfrm::addEntry(const QString &text, int value)
{
    Selcombo->addItem(text, value);
}

int Selectionfrm::entryValue(int index) const
{
    // An index outside the list gives empty item data, which converts to 0.
    return Selcombo->itemData(index).toInt();
}

void Selectionfrm::accept()
{
    // An empty list has nothing to choose: that is no answer.
    if (Selcombo->currentIndex() < 0) {
        reject();
        return;
    }
    m_answer = Selcombo->currentIndex();
    DialogText = QString::number(*m_answer);
    DialogResult = DialogResults::Ok;
    QDialog::accept();
}

void Selectionfrm::reject()
{
    m_answer.reset();
    DialogResult = DialogResults::Cancel;
    QDialog::reject();
}
