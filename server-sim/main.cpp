// server-sim: plays the SORNAVEX Server on a database file, for demos and whole-program tests.
//
//   server-sim create FILE [--force] [--seed N] [--systems N] [--points N] [--days N] [--interval-minutes N] [--records-point N]
//   server-sim serve FILE [--code CODE] [--delay-ms N] [--never-answer] [--tick-ms N] [--no-motion] [--seed N]

#include "DBConnection.h"
#include "DbError.h"
#include "DemoBuilder.h"
#include "FileKind.h"
#include "SchemaFile.h"
#include "ServeLoop.h"
#include "SimTime.h"
#include "SqlCipherEngine.h"
#include "StopSignals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cstdio>
#include <limits>
#include <optional>

namespace {

// Exit code for bad arguments, and for serve when no file exists; other failures return 1.
constexpr int kUsageError = 2;

void printError(const QString &text)
{
    // Every message gets the program-name prefix and a newline, and is converted to UTF-8 for
    // stderr.
    std::fputs(QStringLiteral("server-sim: %1\n").arg(text).toUtf8().constData(), stderr);
}

const char kUsage[] =
    "usage: server-sim create FILE [--force] [--seed N] [--systems N] [--points N] [--days N] [--interval-minutes N] [--records-point N]\n"
    "       server-sim serve FILE [--code CODE] [--delay-ms N] [--never-answer] [--tick-ms N] [--no-motion] [--seed N]\n";

// Options as "--name value", "--name=value" or a bare flag.
struct Arguments {
    // command and file are the first two positional arguments. values keeps the last value given
    // for each option, and flags records each bare flag as often as it appears.
    QString command;
    QString file;
    QHash<QString, QString> values;
    QStringList flags;
};

std::optional<Arguments> parse(const QStringList &args, const QStringList &valueOptions, const QStringList &flagOptions)
{
    // Program, command and file are needed; with fewer there is no message here, and main prints
    // the usage text.
    if (args.size() < 3)
        return std::nullopt;
    Arguments a{args[1], args[2], {}, {}};
    for (qsizetype i = 3; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        // The test is eq > 0 rather than >= 0, so an argument beginning with '=' is kept whole as
        // a name and ends up reported as unknown.
        const bool inlineValue = eq > 0;
        if (inlineValue) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        // A flag written with "=value" is not taken as a flag, so it falls through and is reported
        // as an unknown option.
        if (flagOptions.contains(name) && !inlineValue) {
            a.flags << name;
        } else if (valueOptions.contains(name)) {
            if (!inlineValue) {
                // The next argument becomes the value even when it looks like an option, so
                // "--code --seed" sets the code to "--seed".
                if (++i >= args.size()) {
                    printError(QStringLiteral("%1 needs a value").arg(name));
                    return std::nullopt;
                }
                value = args[i];
            }
            a.values.insert(name, value);
        } else {
            // The message shows the raw argument, including any inline value.
            printError(QStringLiteral("unknown option %1 for %2").arg(args[i], a.command));
            return std::nullopt;
        }
    }
    return a;
}

// A whole number within limits, or a message and no value.
std::optional<qint64> number(const Arguments &a, const QString &name, qint64 fallback, qint64 low, qint64 high)
{
    // An absent option yields the fallback without a range check, which is why create can pass 0
    // and -1 as fallbacks below their own minimums.
    if (!a.values.contains(name))
        return fallback;
    bool ok = false;
    const qint64 v = a.values.value(name).toLongLong(&ok);
    // toLongLong fails on empty text and on values beyond qint64, so "--days=" and an oversized
    // seed both end here with the range message.
    if (!ok || v < low || v > high) {
        printError(QStringLiteral("%1 must be a whole number from %2 to %3").arg(name).arg(low).arg(high));
        return std::nullopt;
    }
    return v;
}

int create(const Arguments &a)
{
    DemoOptions o;
    // Every option is read before any result is tested, so each bad one prints its own message in
    // a single run.
    const auto seed = number(a, QStringLiteral("--seed"), qint64(o.seed), 0, std::numeric_limits<qint64>::max());
    const auto systems = number(a, QStringLiteral("--systems"), 0, 1, 10000);
    const auto points = number(a, QStringLiteral("--points"), 0, 1, 20);
    const auto days = number(a, QStringLiteral("--days"), o.days, 1, 36500);
    const auto interval = number(a, QStringLiteral("--interval-minutes"), o.intervalMinutes, 1, 1440);
    const auto recordsPoint = number(a, QStringLiteral("--records-point"), -1, 0, 100000000);
    if (!seed || !systems || !points || !days || !interval || !recordsPoint)
        return kUsageError;
    o.seed = std::uint64_t(*seed);
    o.systems = int(*systems);
    o.points = int(*points);
    o.days = int(*days);
    o.intervalMinutes = int(*interval);
    o.recordsPoint = *recordsPoint;

    // A file already there may be someone's data: it is replaced only when asked, and only when it
    // is a regular file.
    const FileKind existing = KindOfPath(a.file, false);
    // Only a missing path is created outright; anything else is refused, or replaced only under
    // the conditions below.
    if (existing != FileKind::Missing) {
        if (existing != FileKind::Regular) {
            printError(QStringLiteral("%1: %2; only a regular file is replaced").arg(a.file, FileKindProblem(existing)));
            return 1;
        }
        if (!a.flags.contains(QStringLiteral("--force"))) {
            printError(QStringLiteral("%1 already exists; add --force to replace it").arg(a.file));
            return 1;
        }
    }
    // The parent folder is made first, so a new path works; mkpath's result is not checked here.
    QDir().mkpath(QFileInfo(a.file).absolutePath());
    // SchemaFile makes the database before the engine opens the same file with DBConnection's
    // password, and the demo rows are written through that engine.
    SchemaFile::createDatabase(a.file);
    SqlCipherEngine engine(a.file, DBConnection::databasePassword());
    const DemoBuilder::Summary s = DemoBuilder(engine, o, SimTime::nowSeconds()).build();
    // Truncating the write-ahead log moves all demo data into the main file, so the file holds
    // everything on its own.
    engine.executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    std::printf("created %s: %d systems, %d points, %lld records, %lld events, %lld messages\n",
                QFileInfo(a.file).absoluteFilePath().toUtf8().constData(), s.systems, s.points,
                static_cast<long long>(s.records), static_cast<long long>(s.events), static_cast<long long>(s.messages));
    return 0;
}

int serve(QCoreApplication &app, const Arguments &a)
{
    ServeOptions o;
    // The delay defaults to 0 rather than a ServeOptions value, while tick and seed default to
    // ServeOptions' own.
    const auto delay = number(a, QStringLiteral("--delay-ms"), 0, 0, 3600000);
    const auto tick = number(a, QStringLiteral("--tick-ms"), o.tickMs, 10, 3600000);
    const auto seed = number(a, QStringLiteral("--seed"), qint64(o.seed), 0, std::numeric_limits<qint64>::max());
    if (!delay || !tick || !seed)
        return kUsageError;
    // An empty "--code=" is kept as an empty code, because value() falls back only when the option
    // is absent.
    o.code = a.values.value(QStringLiteral("--code"), o.code);
    o.delayMs = int(*delay);
    o.tickMs = int(*tick);
    o.seed = std::uint64_t(*seed);
    o.neverAnswer = a.flags.contains(QStringLiteral("--never-answer"));
    o.motion = !a.flags.contains(QStringLiteral("--no-motion"));
    const FileKind kind = KindOfPath(a.file);
    // A missing file is a usage error (2); a path holding something other than a regular file is a
    // failure (1).
    if (kind == FileKind::Missing) {
        printError(QStringLiteral("no database at %1 (make one with: server-sim create FILE)").arg(a.file));
        return kUsageError;
    }
    if (kind != FileKind::Regular) {
        printError(QStringLiteral("%1: %2, not a database").arg(a.file, FileKindProblem(kind)));
        return 1;
    }
    // Proved to be a monitoring database before anything is written to it: another file (an empty
    // one, another program's database) is left exactly as it was.
    {
        // The probe is scoped so that its connection is closed before the engine opens the same
        // file.
        DBConnection probe;
        try {
            probe.open(a.file);
        } catch (const DbError &e) {
            printError(QStringLiteral("%1 is not a monitoring database (%2)").arg(a.file, e.detail()));
            return 1;
        }
    }
    SqlCipherEngine engine(a.file, DBConnection::databasePassword());
    // Readers never wait for the writer, and a writer waits for another up to the busy timeout.
    engine.executeScript(QStringLiteral("PRAGMA journal_mode = WAL;"));

    StopSignals stop;
    // Once connected, a stop signal at any later point ends app.exec, and serve returns normally.
    QObject::connect(&stop, &StopSignals::stopRequested, &app, &QCoreApplication::quit);
    ServeLoop loop(engine, o);
    loop.start();
    std::printf("serving %s\n", QFileInfo(a.file).absoluteFilePath().toUtf8().constData());
    // stdout is flushed so that a script reading it through a pipe sees the line before the loop
    // runs.
    std::fflush(stdout);
    app.exec();
    // The result is 0 however the event loop ended. The loop is destroyed before the engine
    // because it was made after it.
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args.value(1) is empty when no command is given, which matches neither branch and leads to
    // the usage text.
    const QString command = args.value(1);
    std::optional<Arguments> a;
    if (command == QLatin1String("create")) {
        // Each command accepts only its own options, so an option that belongs to the other
        // command is reported as unknown.
        a = parse(args,
                  {QStringLiteral("--seed"), QStringLiteral("--systems"), QStringLiteral("--points"), QStringLiteral("--days"),
                   QStringLiteral("--interval-minutes"), QStringLiteral("--records-point")},
                  {QStringLiteral("--force")});
    } else if (command == QLatin1String("serve")) {
        a = parse(args, {QStringLiteral("--code"), QStringLiteral("--delay-ms"), QStringLiteral("--tick-ms"), QStringLiteral("--seed")},
                  {QStringLiteral("--never-answer"), QStringLiteral("--no-motion")});
    }
    if (!a) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    try {
        // The command is create or serve at this point, because parse ran only for those two.
        return command == QLatin1String("create") ? create(*a) : serve(app, *a);
    } catch (const DbError &e) {
        printError(e.detail());
        return 1;
    }
}
