/*
 * Reads the schema script from the Qt resource and runs it in one transaction, either on a given
 * engine or on a newly created database file.
 */
#include "SchemaFile.h"

#include "DBConnection.h"
#include "DbError.h"
#include "SqlCipherEngine.h"

#include <QFile>

namespace SchemaFile {

QString text()
{
    QFile f(QStringLiteral(":/server-sim/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Statement, QStringLiteral("schema resource missing"));
    return QString::fromUtf8(f.readAll());
}

void apply(SqlCipherEngine &engine)
{
    engine.executeScript(QStringLiteral("BEGIN;") + text() + QStringLiteral("COMMIT;"));
}

void createDatabase(const QString &path)
{
    // The old -wal and -shm files go with the main file, so none is paired with the new database.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    SqlCipherEngine engine(path, DBConnection::databasePassword(), SqlCipherEngine::Mode::Create);
    apply(engine);
}

} // namespace SchemaFile
