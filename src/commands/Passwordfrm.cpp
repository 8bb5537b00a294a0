#include "Passwordfrm.h"

#include "DialogResult.h"
#include "SmallDialogLayout.h"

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

    txtPassword = new QLineEdit(this);
    auto *mask = new StarMaskStyle;
    mask->setParent(txtPassword);
    txtPassword->setStyle(mask);
    txtPassword->setEchoMode(QLineEdit::Password);
    const SmallDialogParts parts = LayOutSmallDialog(this, txtPassword);
    Label1 = parts.prompt;
    cmdOK = parts.ok;
    cmdCancel = parts.cancel;
    txtPassword->setFocus();
}

void Passwordfrm::accept()
{
    DialogText = txtPassword->text();
    DialogResult = DialogResults::Ok;
    QDialog::accept();
}

void Passwordfrm::reject()
{
    DialogResult = DialogResults::Cancel;
    QDialog::reject();
}
