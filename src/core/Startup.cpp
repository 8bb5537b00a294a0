#include "Startup.h"

#include "AppInfo.h"
#include "AppSettings.h"
#include "DBConnection.h"
#include "DbError.h"
#include "Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Open dialog; returns the path chosen (and remembers it), or the path unchanged on cancel.
QString chooseFile(QWidget *parent, const QString &current)
{
    const QString proposed = AppSettings::defaultDatabaseLocation();
    const auto chosen = Prompts::current().openFile(parent, QStringLiteral("Καθορισμός αρχείου βάσης δεδομένων"),
                                                    QStringLiteral("Database Files (*.db)"),
                                                    QFileInfo(proposed).isFile() ? proposed : QString());
    if (!chosen || chosen->isEmpty())
        return current;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    AppSettings::setDatabaseLocation(path);
    return path;
}

bool askAnotherFile(QWidget *parent, const QString &text)
{
    return Prompts::current().message(parent, AppInfo::title(), text, Prompts::Icon::Critical,
                                      Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}
} // namespace

bool Startup::connectDatabase(DBConnection &db, QWidget *parent)
{
    QString path = AppSettings::databaseLocation();
    if (path.isEmpty()) {
        Prompts::current().message(parent, AppInfo::title(),
                                   QStringLiteral("Δέν έχει καθοριστεί η προέλευση του αρχείου βάσης δεδομένων.") + kCrLf +
                                       QStringLiteral("Πατήστε 'ΟΚ' για καθορισμό."),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        path = chooseFile(parent, path);
    }
    for (;;) {
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            if (!askAnotherFile(parent, QStringLiteral("Δεν εντοπίστηκε το αρχείο βάσης δεδομένων !") + kCrLf +
                                            QStringLiteral("Πατήστε 'Ναι' για καθορισμό ή 'Οχι' για να τερματήσετε την εφαρμογή")))
                return false;
            path = chooseFile(parent, QString());
            continue;
        }
        try {
            db.open(path);
            return true;
        } catch (const DbError &) {
            // A file that is there but is not the monitoring database (damaged, another password,
            // another program's file): say so and offer another choice, as for a missing file.
            if (!askAnotherFile(parent, QStringLiteral("Το αρχείο \"") + QDir::toNativeSeparators(path) +
                                            QStringLiteral("\" δεν μπορεί να ανοιχτεί ως βάση δεδομένων παρακολούθησης.") + kCrLf +
                                            QStringLiteral("Πατήστε 'Ναι' για καθορισμό άλλου αρχείου ή 'Οχι' για να τερματήσετε την εφαρμογή")))
                return false;
            path = chooseFile(parent, QString());
        }
    }
}
