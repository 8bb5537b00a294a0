#pragma once

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// The layout the small command dialogs share: a prompt, one field, then OK and Cancel on the right.
// Creates the prompt label and the two buttons and connects them to accept/reject.
struct SmallDialogParts {
    QLabel *prompt = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
SmallDialogParts LayOutSmallDialog(QDialog *dialog, QWidget *field);
