#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Choice from a list whose entries each carry a number besides their text. OK writes the
// chosen entry's index (as text) into DialogText; the caller reads that entry's number.
class Selectionfrm : public QDialog
{
    Q_OBJECT

public:
    explicit Selectionfrm(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *Selcombo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void addEntry(const QString &text, int value);
    int entryValue(int index) const;

    void accept() override;
    void reject() override; // also what Escape and the window's close box do
};
