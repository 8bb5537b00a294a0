#include "Startup.h"

#include "AppInfo.h"
#include "AppSettings.h"
#include "DBConnection.h"
#include "DbError.h"
#include "FileKind.h"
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

QString quoted(const QString &path)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// What stands at the path instead of a database file (a folder, a pipe, a device).
QString notAFile(FileKind kind)
{
    switch (kind) {
    case FileKind::Directory: return QStringLiteral("είναι φάκελος");
    case FileKind::Fifo: return QStringLiteral("είναι επώνυμη σωλήνωση (FIFO)");
    case FileKind::CharacterDevice:
    case FileKind::BlockDevice: return QStringLiteral("είναι αρχείο συσκευής");
    case FileKind::Socket: return QStringLiteral("είναι υποδοχή (socket)");
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::SymbolicLink:
    case FileKind::Unknown: break;
    }
    return {};
}

const QString kYesOtherFile = QStringLiteral("Πατήστε 'Ναι' για καθορισμό άλλου αρχείου ή 'Οχι' για να τερματήσετε την εφαρμογή");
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
        const FileKind kind = path.isEmpty() ? FileKind::Missing : KindOfPath(path);
        if (kind == FileKind::Missing) {
            if (!askAnotherFile(parent, QStringLiteral("Δεν εντοπίστηκε το αρχείο βάσης δεδομένων !") + kCrLf +
                                            QStringLiteral("Πατήστε 'Ναι' για καθορισμό ή 'Οχι' για να τερματήσετε την εφαρμογή")))
                return false;
            path = chooseFile(parent, QString());
            continue;
        }
        // A folder or a pipe chosen by mistake: say what it is rather than that nothing is there.
        // A path that cannot be examined goes on to the open, whose failure says the rest.
        if (kind != FileKind::Regular && kind != FileKind::Unknown) {
            if (!askAnotherFile(parent, QStringLiteral("Η διαδρομή ") + quoted(path) + QLatin1Char(' ') + notAFile(kind) +
                                            QStringLiteral(", όχι αρχείο βάσης δεδομένων.") + kCrLf + kYesOtherFile))
                return false;
            path = chooseFile(parent, QString());
            continue;
        }
        try {
            db.open(path);
            return true;
        } catch (const DbError &e) {
            // The right file, held by another program (the Server writing, a backup): it is worth
            // another try, not another file.
            if (e.kind() == DbError::Kind::Busy) {
                if (Prompts::current().message(
                        parent, AppInfo::title(),
                        QStringLiteral("Η βάση δεδομένων ") + quoted(path) +
                            QStringLiteral(" είναι προσωρινά κλειδωμένη από άλλη εφαρμογή.") + kCrLf +
                            QStringLiteral("Πατήστε 'Ναι' για νέα προσπάθεια ή 'Οχι' για να τερματήσετε την εφαρμογή"),
                        Prompts::Icon::Exclamation, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
                    return false;
                continue;
            }
            // A file that is there but is not the monitoring database (damaged, another password,
            // another program's file): say so and offer another choice, as for a missing file.
            if (!askAnotherFile(parent, QStringLiteral("Το αρχείο ") + quoted(path) +
                                            QStringLiteral(" δεν μπορεί να ανοιχτεί ως βάση δεδομένων παρακολούθησης.") + kCrLf +
                                            kYesOtherFile))
                return false;
            path = chooseFile(parent, QString());
        }
    }
}
