/*
 * Checks that the Greek translator installed on the application turns Qt's own dialog texts into
 * Greek. Single lookups are checked both on a fresh translator and through
 * QCoreApplication::translate, and standard buttons are checked in a message box and in a button
 * box. The print dialog, its Properties dialog and the file dialog are each opened once, through
 * the program's prompts. A ModalDriver answers each dialog by copying its visible texts, column
 * titles, widths and side bar sizes into members and then dismissing it. The data-driven slots
 * read only those members, and initTestCase must run first to point settings at an empty folder
 * and fix the application font.
 */
#include "GreekQtTranslator.h"
#include "ModalDriver.h"
#include "Prompts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Every text a user can read in a dialog and its children: title, buttons, labels, group and tab titles,
// combo box items, menu actions and tool tips.
QStringList visibleTexts(QWidget *dialog)
{
    // The window title comes first. Empty strings from any source are removed at the end, so
    // icon-only buttons and empty labels add nothing.
    QStringList texts{dialog->windowTitle()};
    for (auto *b : dialog->findChildren<QAbstractButton *>()) {
        texts << b->text();
        // A tool button can show only an icon, so its tool tip is collected as readable text as
        // well.
        if (qobject_cast<QToolButton *>(b))
            texts << b->toolTip();
    }
    for (auto *l : dialog->findChildren<QLabel *>())
        texts << l->text();
    for (auto *g : dialog->findChildren<QGroupBox *>())
        texts << g->title();
    for (auto *t : dialog->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    for (auto *c : dialog->findChildren<QComboBox *>())
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    // Actions cover menu entries that are not on screen until a menu opens; the file dialog rows
    // expect its rename and delete entries to be found here.
    for (auto *a : dialog->findChildren<QAction *>())
        texts << a->text();
    // removeAll compares with ==, which treats null and empty QStrings as equal, so both kinds are
    // dropped.
    texts.removeAll(QString());
    return texts;
}

// Returns the first button in findChildren order whose text matches exactly, mnemonic ampersand
// included, or nullptr when none matches.
QAbstractButton *buttonWithText(QWidget *dialog, const QString &text)
{
    for (auto *b : dialog->findChildren<QAbstractButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestGreekDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void translate_data();
    void translate();
    void installsOnce();
    void standardButtons_data();
    void standardButtons();
    void printDialog_data();
    void printDialog();
    void printerProperties_data();
    void printerProperties();
    void fileDialog_data();
    void fileDialog();
    void fileDialogColumns_data();
    void fileDialogColumns();
    void fileDialogSidebarFitsComputer();

private:
    void runPrintDialog();
    void runFileDialog();

    // Serves as XDG_CONFIG_HOME. It lives as long as the test object, so the folder exists for
    // every slot.
    QTemporaryDir m_config;
    // Set on the first runPrintDialog call, so later rows reuse the captured texts instead of
    // opening the dialog again.
    bool m_printRun = false;
    QStringList m_printTexts;
    // Stays empty when the Properties button is missing or disabled, and then every
    // printerProperties row fails.
    QStringList m_propertiesTexts;
    // Plays the same role for runFileDialog as m_printRun plays for the print dialog.
    bool m_fileRun = false;
    QStringList m_fileTexts;
    QStringList m_fileColumns;
    // Header section widths in pixels, in the same order as m_fileColumns.
    QList<int> m_fileColumnWidths;
    // Viewport width of the list named "sidebar". It stays 0, like m_sidebarNeeded, when no such
    // list is found.
    int m_sidebarWidth = 0;
    int m_sidebarNeeded = 0; // the widest place with its icon and margins
    int m_computerTextWidth = 0;
    // The dialog's own font, used to measure whether each Greek column title fits its section.
    QFont m_fileFont;
};

void TestGreekDialogs::initTestCase()
{
    // Qt keeps the file dialog's column and side bar widths in the user's settings: start from none.
    QVERIFY(m_config.isValid());
    // Set before any dialog is created, so the widths Qt reads and saves come from the empty
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // Installed before every slot runs, so Qt's dialogs and translate() calls go through it from
    // the start.
    GreekQtTranslator::install();
    // The program's own font, which Qt's dialog sizes are measured in.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
}

void TestGreekDialogs::translate_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("disambiguation");
    QTest::addColumn<QString>("expected"); // null: left to Qt's English

    QTest::newRow("print title") << QByteArray("QPrintDialog") << QByteArray("Print") << QByteArray()
                                 << QStringLiteral("Εκτύπωση");
    QTest::newRow("print button") << QByteArray("QPrintDialog") << QByteArray("&Print") << QByteArray()
                                  << QStringLiteral("&Εκτύπωση");
    QTest::newRow("pdf printer") << QByteArray("QPrintDialog") << QByteArray("Print to File (PDF)") << QByteArray()
                                 << QStringLiteral("Εκτύπωση σε αρχείο (PDF)");
    QTest::newRow("output file") << QByteArray("QPrintWidget") << QByteArray("Output &file:") << QByteArray()
                                 << QStringLiteral("Αρχείο ε&ξόδου:");
    QTest::newRow("pages from") << QByteArray("QPrintSettingsOutput") << QByteArray("Pages from") << QByteArray()
                                << QStringLiteral("Σελίδες από");
    QTest::newRow("overwrite question") << QByteArray("QPrintDialog")
                                        << QByteArray("%1 already exists.\nDo you want to overwrite it?")
                                        << QByteArray()
                                        << QStringLiteral("Το αρχείο %1 υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;");
    QTest::newRow("portrait") << QByteArray("QPageSetupWidget") << QByteArray("Portrait") << QByteArray()
                              << QStringLiteral("Κατακόρυφος");
    QTest::newRow("envelope") << QByteArray("QPageSize") << QByteArray("Envelope C5") << QByteArray()
                              << QStringLiteral("Φάκελος C5");
    // A paper name such as A4 has no Greek entry, so the row expects a null result and Qt's
    // English stays.
    QTest::newRow("paper name kept") << QByteArray("QPageSize") << QByteArray("A4") << QByteArray() << QString();
    QTest::newRow("yes") << QByteArray("QPlatformTheme") << QByteArray("&Yes") << QByteArray()
                         << QStringLiteral("&Ναι");
    // The disambiguation is part of the key: this source must translate only with this comment
    // attached.
    QTest::newRow("folder, disambiguated") << QByteArray("QAbstractFileIconProvider") << QByteArray("Folder")
                                           << QByteArray("All other platforms") << QStringLiteral("Φάκελος");
    QTest::newRow("type column, disambiguated") << QByteArray("QFileSystemModel") << QByteArray("Type")
                                                << QByteArray("All other platforms") << QStringLiteral("Τύπος");
    // Keys are per context: "Print" under QShortcut stays English, even though "Print" under
    // QPrintDialog is translated.
    QTest::newRow("same text, other context")
        << QByteArray("QShortcut") << QByteArray("Print") << QByteArray() << QString();
    QTest::newRow("unknown text") << QByteArray("QPrintDialog") << QByteArray("Nothing like this") << QByteArray()
                                  << QString();
}

void TestGreekDialogs::translate()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, disambiguation);
    QFETCH(QString, expected);

    // A fresh translator, not the installed one, so the lookup is tested apart from installation.
    const GreekQtTranslator translator;
    // A null column becomes nullptr, so rows without disambiguation look up with none rather than
    // with an empty string.
    const QString got = translator.translate(context.constData(), source.constData(),
                                             disambiguation.isNull() ? nullptr : disambiguation.constData());
    QCOMPARE(got, expected);
    // QCOMPARE sees null and empty QStrings as equal, so nullness is checked separately. A null
    // result is what lets Qt fall back to its English.
    QCOMPARE(got.isNull(), expected.isNull());
    // Through Qt itself, as its dialogs ask: the Greek, or Qt's English when there is none.
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData(),
                                         disambiguation.isNull() ? nullptr : disambiguation.constData()),
             expected.isNull() ? QString::fromUtf8(source) : expected);
}

void TestGreekDialogs::installsOnce()
{
    // Together with initTestCase this makes three install calls, yet the application must end up
    // with exactly one direct GreekQtTranslator child.
    GreekQtTranslator::install();
    GreekQtTranslator::install();
    QCOMPARE(qApp->findChildren<GreekQtTranslator *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void TestGreekDialogs::standardButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("expected");
    // The OK row expects the label to stay unchanged.
    QTest::newRow("ok") << int(QMessageBox::Ok) << QStringLiteral("OK");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("Άκυρο");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("&Ναι");
    QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("&Όχι");
    QTest::newRow("close") << int(QMessageBox::Close) << QStringLiteral("Κλείσιμο");
    QTest::newRow("save") << int(QMessageBox::Save) << QStringLiteral("Αποθήκευση");
    QTest::newRow("retry") << int(QMessageBox::Retry) << QStringLiteral("Επανάληψη");
}

void TestGreekDialogs::standardButtons()
{
    QFETCH(int, button);
    QFETCH(QString, expected);
    // One int serves both enums because the QMessageBox and QDialogButtonBox standard button
    // values are the same.
    const auto which = QMessageBox::StandardButton(button);

    // Title and text are arbitrary; only the button label is checked.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Τίτλος"), QStringLiteral("Κείμενο"), which);
    QVERIFY(box.button(which));
    QCOMPARE(box.button(which)->text(), expected);

    QDialogButtonBox buttons{QDialogButtonBox::StandardButtons(button)};
    QVERIFY(buttons.button(QDialogButtonBox::StandardButton(button)));
    QCOMPARE(buttons.button(QDialogButtonBox::StandardButton(button))->text(), expected);
}

// The print dialog of the program, opened as the program opens it; "Properties" opened from it.
void TestGreekDialogs::runPrintDialog()
{
    if (m_printRun)
        return;
    m_printRun = true;
    // DialogPrompts::printDialog is expected to return false, because the dialog is dismissed
    // rather than accepted.
    QPrinter printer;
    ModalDriver driver;
    // The first QDialog shown is the print dialog. Its handler registers a second answer before
    // clicking Properties, so that answer handles the dialog the click opens.
    driver.answer(ModalDriver::of<QDialog>(), [this, &driver](QWidget *dialog) {
        m_printTexts = visibleTexts(dialog);
        // The button is found by its Greek text. If that translation is missing, Properties is
        // never opened and the printerProperties rows fail as well.
        QAbstractButton *properties = buttonWithText(dialog, QStringLiteral("&Ιδιότητες"));
        if (properties && properties->isEnabled()) {
            driver.answer(ModalDriver::of<QDialog>(), [this](QWidget *props) {
                m_propertiesTexts = visibleTexts(props);
                ModalDriver::dismiss(props);
            });
            properties->click();
        }
        // Dismissed only after the Properties dialog has closed, so printDialog returns without
        // printing.
        ModalDriver::dismiss(dialog);
    });
    DialogPrompts prompts;
    QVERIFY(!prompts.printDialog(nullptr, printer));
    // Failures that occur inside the handlers are collected by the driver and reported here as
    // text.
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));
}

void TestGreekDialogs::printDialog_data()
{
    // Each row names a Greek text that must appear and the English text it replaces, which must
    // not appear.
    QTest::addColumn<QString>("greek");
    QTest::addColumn<QString>("english");
    QTest::newRow("title") << QStringLiteral("Εκτύπωση") << QStringLiteral("Print");
    QTest::newRow("print") << QStringLiteral("&Εκτύπωση") << QStringLiteral("&Print");
    QTest::newRow("cancel") << QStringLiteral("Άκυρο") << QStringLiteral("Cancel");
    QTest::newRow("printer") << QStringLiteral("Εκτυπωτής") << QStringLiteral("Printer");
    QTest::newRow("name") << QStringLiteral("Ό&νομα:") << QStringLiteral("&Name:");
    QTest::newRow("properties") << QStringLiteral("&Ιδιότητες") << QStringLiteral("P&roperties");
    QTest::newRow("location") << QStringLiteral("Τοποθεσία:") << QStringLiteral("Location:");
    QTest::newRow("type") << QStringLiteral("Τύπος:") << QStringLiteral("Type:");
    QTest::newRow("output file") << QStringLiteral("Αρχείο ε&ξόδου:") << QStringLiteral("Output &file:");
    QTest::newRow("options") << QStringLiteral("Επι&λογές >>") << QStringLiteral("&Options >>");
    QTest::newRow("pdf printer") << QStringLiteral("Εκτύπωση σε αρχείο (PDF)") << QStringLiteral("Print to File (PDF)");
    QTest::newRow("print range") << QStringLiteral("Περιοχή εκτύπωσης") << QStringLiteral("Print range");
    QTest::newRow("all") << QStringLiteral("Όλες") << QStringLiteral("Print all");
    QTest::newRow("copies") << QStringLiteral("Αντίγραφα:") << QStringLiteral("Copies:");
    QTest::newRow("collate") << QStringLiteral("Σελιδοποίηση") << QStringLiteral("Collate");
}

void TestGreekDialogs::printDialog()
{
    QFETCH(QString, greek);
    QFETCH(QString, english);
    runPrintDialog();
    // On failure, prints every captured text joined by " | " so the actual labels can be seen.
    QVERIFY2(m_printTexts.contains(greek), qPrintable(m_printTexts.join(QLatin1String(" | "))));
    QVERIFY2(!m_printTexts.contains(english), qPrintable(english));
}

void TestGreekDialogs::printerProperties_data()
{
    QTest::addColumn<QString>("greek");
    QTest::addColumn<QString>("english");
    QTest::newRow("title") << QStringLiteral("Ιδιότητες εκτυπωτή") << QStringLiteral("Printer Properties");
    QTest::newRow("page tab") << QStringLiteral("Σελίδα") << QStringLiteral("Page");
    QTest::newRow("paper") << QStringLiteral("Χαρτί") << QStringLiteral("Paper");
    QTest::newRow("page size") << QStringLiteral("Μέγεθος σελίδας:") << QStringLiteral("Page size:");
    QTest::newRow("orientation") << QStringLiteral("Προσανατολισμός") << QStringLiteral("Orientation");
    QTest::newRow("portrait") << QStringLiteral("Κατακόρυφος") << QStringLiteral("Portrait");
    QTest::newRow("landscape") << QStringLiteral("Οριζόντιος") << QStringLiteral("Landscape");
    QTest::newRow("margins") << QStringLiteral("Περιθώρια") << QStringLiteral("Margins");
    QTest::newRow("cancel") << QStringLiteral("Άκυρο") << QStringLiteral("Cancel");
}

void TestGreekDialogs::printerProperties()
{
    QFETCH(QString, greek);
    QFETCH(QString, english);
    runPrintDialog();
    // Rows are checked against the texts captured from the Properties dialog, not the print
    // dialog.
    QVERIFY2(m_propertiesTexts.contains(greek), qPrintable(m_propertiesTexts.join(QLatin1String(" | "))));
    QVERIFY2(!m_propertiesTexts.contains(english), qPrintable(english));
}

// The program's Open dialog on a folder with one file, in the detail view.
void TestGreekDialogs::runFileDialog()
{
    if (m_fileRun)
        return;
    m_fileRun = true;
    // The folder and its file are removed when dir goes out of scope, which happens after the
    // dialog has closed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty file gives the detail view one row to lay out.
    QFile file(dir.filePath(QStringLiteral("status.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ModalDriver driver;
    driver.answer(ModalDriver::of<QFileDialog>(), [this](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        // Switched to the detail view before anything is read, so the tree's column headers are
        // present and sized.
        fileDialog->setViewMode(QFileDialog::Detail);
        m_fileTexts = visibleTexts(dialog);
        m_fileFont = dialog->font();
        // Looked up by Qt's object name. When it is absent, both side bar widths stay 0.
        if (auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
            m_sidebarWidth = sidebar->viewport()->width();
            // Every place name is also added to m_fileTexts, which is how the Greek "Computer"
            // entry gets checked.
            for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
                const QModelIndex place = sidebar->model()->index(row, 0);
                m_fileTexts << place.data().toString();
                // Icon, name, and the margins around and between them.
                const int needed = sidebar->style()->pixelMetric(QStyle::PM_SmallIconSize) +
                                   sidebar->fontMetrics().horizontalAdvance(place.data().toString()) + 16;
                m_sidebarNeeded = std::max(m_sidebarNeeded, needed);
            }
        }
        if (auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
            // Titles come from the model and widths from the header view, matched by the same
            // column index.
            for (int column = 0; column < tree->model()->columnCount(); ++column) {
                m_fileColumns << tree->model()->headerData(column, Qt::Horizontal).toString();
                m_fileColumnWidths << tree->header()->sectionSize(column);
            }
        }
        ModalDriver::dismiss(dialog);
    });
    DialogPrompts prompts;
    // The dismissed dialog gives no file, so openFile is expected to return std::nullopt. The last
    // argument starts the dialog on status.txt in the temporary folder.
    QCOMPARE(prompts.openFile(nullptr, QStringLiteral("Άνοιγμα"), QStringLiteral("Κείμενο (*.txt)"),
                              dir.filePath(QStringLiteral("status.txt"))),
             std::nullopt);
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));
}

void TestGreekDialogs::fileDialog_data()
{
    QTest::addColumn<QString>("greek");
    QTest::addColumn<QString>("english");
    QTest::newRow("computer") << QStringLiteral("Υπολογιστής") << QStringLiteral("Computer");
    QTest::newRow("back") << QStringLiteral("Πίσω") << QStringLiteral("Back");
    QTest::newRow("parent") << QStringLiteral("Γονικός φάκελος") << QStringLiteral("Parent Directory");
    QTest::newRow("new folder") << QStringLiteral("Δημιουργία νέου φακέλου") << QStringLiteral("Create New Folder");
    QTest::newRow("rename") << QStringLiteral("&Μετονομασία") << QStringLiteral("&Rename");
    QTest::newRow("delete") << QStringLiteral("&Διαγραφή") << QStringLiteral("&Delete");
    QTest::newRow("hidden files") << QStringLiteral("Εμφάνιση &κρυφών αρχείων") << QStringLiteral("Show &hidden files");
    QTest::newRow("cancel") << QStringLiteral("Άκυρο") << QStringLiteral("Cancel");
}

void TestGreekDialogs::fileDialog()
{
    QFETCH(QString, greek);
    QFETCH(QString, english);
    runFileDialog();
    QVERIFY2(m_fileTexts.contains(greek), qPrintable(m_fileTexts.join(QLatin1String(" | "))));
    QVERIFY2(!m_fileTexts.contains(english), qPrintable(english));
}

void TestGreekDialogs::fileDialogColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // Rows follow the file system model's column order: name, size, type, date modified.
    QTest::newRow("name") << 0 << QStringLiteral("Όνομα");
    QTest::newRow("size") << 1 << QStringLiteral("Μέγεθος");
    QTest::newRow("type") << 2 << QStringLiteral("Τύπος");
    QTest::newRow("date modified") << 3 << QStringLiteral("Ημερομηνία τροποποίησης");
}

void TestGreekDialogs::fileDialogColumns()
{
    QFETCH(int, column);
    QFETCH(QString, expected);
    runFileDialog();
    // Exactly four columns must have been captured before the row's index is used.
    QCOMPARE(m_fileColumns.size(), 4);
    QCOMPARE(m_fileColumns.at(column), expected);
    // The Greek title is read whole, not cut short with "...".
    QVERIFY2(m_fileColumnWidths.at(column) > QFontMetrics(m_fileFont).horizontalAdvance(expected),
             qPrintable(QString::number(m_fileColumnWidths.at(column))));
}

void TestGreekDialogs::fileDialogSidebarFitsComputer()
{
    runFileDialog();
    const QString computer = QStringLiteral("Υπολογιστής");
    // The Greek "Computer" entry must have been read before its fit is judged.
    QVERIFY(m_fileTexts.contains(computer));
    // Every place in the side bar is read whole, icon and name.
    QVERIFY2(m_sidebarWidth >= m_sidebarNeeded,
             qPrintable(QStringLiteral("%1 < %2").arg(m_sidebarWidth).arg(m_sidebarNeeded)));
}

// QTEST_MAIN creates the application object the dialogs need and runs the private slots in
// declaration order.
QTEST_MAIN(TestGreekDialogs)
#include "TestGreekDialogs.moc"
