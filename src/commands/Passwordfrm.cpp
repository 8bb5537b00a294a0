#include "Passwordfrm.h"

#include "DialogResult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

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

    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    txtPassword = new QLineEdit(this);
    auto *mask = new StarMaskStyle;
    mask->setParent(txtPassword);
    txtPassword->setStyle(mask);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Άκυρο"), this);
    cmdOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtPassword);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &Passwordfrm::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &Passwordfrm::reject);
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
