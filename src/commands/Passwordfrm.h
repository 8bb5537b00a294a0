#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Code entry: the code is shown as "*" while typed. OK answers the code; Cancel, Escape and the
// close box answer nothing. Both also write the program's shared dialog result (DialogResult,
// DialogText).
class Passwordfrm : public QDialog
{
    Q_OBJECT

public:
    explicit Passwordfrm(QWidget *parent = nullptr);

    void setPrompt(const QString &prompt);
    // The code given with OK; nothing before OK or after a cancel.
    std::optional<QString> answer() const { return m_answer; }

    void accept() override;
    void reject() override; // also what Escape and the window's close box do

private:
    QLabel *Label1 = nullptr;        // the prompt
    QLineEdit *txtPassword = nullptr; // the code, masked
    QPushButton *cmdOK = nullptr;    // "OK": answers the code
    QPushButton *cmdCancel = nullptr; // "Άκυρο": answers nothing
    std::optional<QString> m_answer;
};
