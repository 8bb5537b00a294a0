/*
 * Shows the program's real Qt dialogs: message boxes with Greek button labels, a text input box,
 * open and save file dialogs with Greek labels and widened columns, and the print dialog. Each
 * method runs its dialog modally with exec() and turns the outcome into the Prompts answer types.
 * A cancel or a close becomes a fixed answer or std::nullopt. Open and save share runFileDialog
 * and differ only in accept mode and file mode.
 */
#include "Prompts.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace {
// Icon::None, and any value the switch does not list, becomes QMessageBox::NoIcon.
QMessageBox::Icon qtIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::Exclamation: return QMessageBox::Warning;
    case Prompts::Icon::Critical: return QMessageBox::Critical;
    case Prompts::Icon::Question: return QMessageBox::Question;
    case Prompts::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Prompts::Answer DialogPrompts::message(QWidget *parent, const QString &title, const QString &text, Icon icon,
                                       Buttons buttons)
{
    // The box is built with no standard buttons, so every button and its label is added below.
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, parent);
    QAbstractButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Άκυρο"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Ναι"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Όχι"), QMessageBox::NoRole);
        if (buttons == Buttons::YesNoCancel)
            cancel = box.addButton(QStringLiteral("Άκυρο"), QMessageBox::RejectRole);
        // Esc and the frame's close pick No when there is no Cancel button, and Cancel otherwise.
        box.setEscapeButton(cancel ? cancel : no);
        break;
    }
    box.exec();
    // After Esc, clickedButton reports the escape button. If it is null, the fallback below gives
    // the same answer: Ok for Ok, No for YesNo, and Cancel for OkCancel and YesNoCancel.
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return Answer::Yes;
    if (clicked && clicked == no)
        return Answer::No;
    if (clicked && clicked == ok)
        return Answer::Ok;
    // Closed through the frame: the escape answer.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> DialogPrompts::input(QWidget *parent, const QString &title, const QString &prompt,
                                            const QString &initial, bool masked)
{
    QInputDialog dlg(parent);
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(initial);
    dlg.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Άκυρο"));
    // An accepted dialog with an empty field returns an empty string, not std::nullopt, so OK on a
    // blank field stays distinct from cancel.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

namespace {
// Qt sizes its file dialog for its English words; the Greek ones ("Υπολογιστής" in the side bar,
// "Ημερομηνία τροποποίησης" over the last column) need more room to be read whole.
void fitGreekTexts(QFileDialog &dlg)
{
    // expandedTo only grows the dialog: one already larger than this keeps its size.
    dlg.resize(dlg.size().expandedTo(QSize(760, 440)));
    const QFontMetrics metrics(dlg.font());
    // The splitter and the tree are found by object name; when either is absent, its step does
    // nothing.
    if (auto *splitter = dlg.findChild<QSplitter *>(QStringLiteral("splitter")); splitter && splitter->count() == 2) {
        const int side =
            std::max(splitter->sizes().at(0), metrics.horizontalAdvance(QStringLiteral("Υπολογιστής")) + 60);
        // The second pane takes the remaining width, but never less than the side pane.
        splitter->setSizes({side, std::max(dlg.width() - side, side)});
    }
    if (auto *tree = dlg.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = tree->header();
        // Column 0 keeps the width Qt gave it; each later column only grows to fit its header
        // title and never narrows.
        for (int column = 1; column < header->count(); ++column) {
            const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
            // Room for the sort arrow and the section margins as well.
            header->resizeSection(column, std::max(header->sectionSize(column), metrics.horizontalAdvance(title) + 30));
        }
    }
}

// Qt ships no Greek texts for its own file dialog; the labels the user reads are set here.
std::optional<QString> runFileDialog(QWidget *parent, const QString &title, const QString &filter,
                                     const QString &proposed, QFileDialog::AcceptMode mode)
{
    QFileDialog dlg(parent, title, QString(), filter);
    dlg.setAcceptMode(mode);
    // Open accepts only a file that exists; save also accepts a new name.
    dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!proposed.isEmpty())
        dlg.selectFile(proposed);
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Αναζήτηση σε:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Όνομα αρχείου:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Αρχεία τύπου:"));
    dlg.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptOpen ? QStringLiteral("Άνοιγμα")
                                                                          : QStringLiteral("Αποθήκευση"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Άκυρο"));
    fitGreekTexts(dlg);
    // Only the first selected file is used. A cancel, no selection or an empty path all give
    // std::nullopt.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    const QString f = dlg.selectedFiles().constFirst();
    if (f.isEmpty())
        return std::nullopt;
    return f;
}
} // namespace

std::optional<QString> DialogPrompts::openFile(QWidget *parent, const QString &title, const QString &filter,
                                               const QString &proposed)
{
    return runFileDialog(parent, title, filter, proposed, QFileDialog::AcceptOpen);
}

std::optional<QString> DialogPrompts::saveFile(QWidget *parent, const QString &title, const QString &filter,
                                               const QString &proposed)
{
    return runFileDialog(parent, title, filter, proposed, QFileDialog::AcceptSave);
}

bool DialogPrompts::printDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dlg(&printer, parent);
    // The dialog edits printer in place; the result is true only for an accepted dialog.
    return dlg.exec() == QDialog::Accepted;
}
