/*
 * Builds the code-entry dialog: a masked line edit is placed in the shared small-dialog layout,
 * whose OK and Cancel buttons call the accept and reject overrides. Those overrides store or clear
 * the answer and write the shared DialogResult and DialogText before the dialog closes.
 */
#include "Passwordfrm.h"

#include "DialogResult.h"
#include "SmallDialogLayout.h"
#include "WindowLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {
// Styles choose their own mask character; the code box always shows "*".
class StarMaskStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

Passwordfrm::Passwordfrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Εισαγωγή κωδικού"));
    setModal(true);

    txtPassword = Named(new QLineEdit(this), "txtPassword");
    auto *mask = new StarMaskStyle;
    // Parented to the line edit, so the style is destroyed with it; setStyle itself does not take
    // ownership.
    mask->setParent(txtPassword);
    txtPassword->setStyle(mask);
    txtPassword->setEchoMode(QLineEdit::Password);
    const SmallDialogParts parts = LayOutSmallDialog(this, txtPassword);
    Label1 = parts.prompt;
    cmdOK = parts.ok;
    cmdCancel = parts.cancel;
    txtPassword->setFocus();
}

void Passwordfrm::setPrompt(const QString &prompt)
{
    Label1->setText(prompt);
}

void Passwordfrm::accept()
{
    // An empty box still answers an empty string here; the caller decides what an empty code
    // means.
    m_answer = txtPassword->text();
    DialogText = *m_answer;
    DialogResult = DialogResults::Ok;
    QDialog::accept();
}

void Passwordfrm::reject()
{
    m_answer.reset();
    DialogResult = DialogResults::Cancel;
    QDialog::reject();
}
