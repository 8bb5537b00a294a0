#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

// Choice from a list whose entries each carry a number besides their text. OK answers the chosen
// entry's index (the caller reads that entry's number); Cancel and the close box answer nothing.
// Both also write the program's shared dialog result (DialogText is the index as text).
class Selectionfrm : public QDialog
{
    Q_OBJECT

public:
    explicit Selectionfrm(QWidget *parent = nullptr);

    void setPrompt(const QString &prompt);
    void addEntry(const QString &text, int value);
    int entryValue(int index) const;
    // Puts the list on an entry before the dialog is shown.
    void choose(int index);
    // The index chosen with OK; nothing before OK or after a cancel.
    std::optional<int> answer() const { return m_answer; }

    void accept() override;
    void reject() override; // also what Escape and the window's close box do

private:
    QLabel *Label1 = nullptr;        // the prompt
    QComboBox *Selcombo = nullptr;   // the entries, each with its number
    QPushButton *cmdOK = nullptr;    // "OK": answers the chosen entry
    QPushButton *cmdCancel = nullptr; // "Άκυρο": answers nothing
    std::optional<int> m_answer;
};
