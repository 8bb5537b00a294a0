#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Code entry: the code is shown as "*" while typed. Answers through DialogResult/DialogText.
class Passwordfrm : public QDialog
{
    Q_OBJECT

public:
    explicit Passwordfrm(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void accept() override;
    void reject() override; // also what Escape and the window's close box do
};
