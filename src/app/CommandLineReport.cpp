/*
 * Writes the status report to a PDF without showing a window. requested scans the raw argv before
 * Qt starts, so the caller can choose the offscreen platform first. run then parses the arguments,
 * takes the database from --database or the settings, checks what stands at that path and opens
 * it. It lays out the report through WriteReportPdf and closes the connection before looking at
 * the result. Failures go to stderr as the header's exit codes.
 */
#include "CommandLineReport.h"

#include "AppSettings.h"
#include "DBConnection.h"
#include "DbError.h"
#include "FileKind.h"
#include "PdfReport.h"
#include "StatusReport.h"

#include <cstdio>
#include <cstring>

namespace CommandLineReport {
namespace {

struct Options {
    QString report;
    QString pdf;
    QString database;
};

void printErr(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputs("\n", stderr);
}

// Each option once, as "--name value" or "--name=value"; anything else is a usage error.
bool parse(const QStringList &arguments, Options &out, QString &error)
{
    const QStringList names = {QStringLiteral("--report"), QStringLiteral("--pdf"), QStringLiteral("--database")};
    QStringList seen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        QString value;
        bool inlineValue = false;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        // Only an argument that starts with "--" is split at '=', so "--pdf=out.pdf" gives name
        // --pdf and value out.pdf, while "a=b" stays whole and is reported as unknown.
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        if (!names.contains(name)) {
            error = QStringLiteral("unknown argument: %1").arg(arguments.at(i));
            return false;
        }
        // A second occurrence is refused even when both values are the same.
        if (seen.contains(name)) {
            error = QStringLiteral("%1 given twice").arg(name);
            return false;
        }
        seen << name;
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
            value = arguments.at(++i);
        }
        // An empty value is refused whether it is given inline ("--pdf=") or as a separate empty
        // argument.
        if (value.isEmpty()) {
            error = QStringLiteral("%1 needs a value").arg(name);
            return false;
        }
        if (name == names[0])
            out.report = value;
        else if (name == names[1])
            out.pdf = value;
        else
            out.database = value;
    }
    if (out.report.isEmpty() || out.pdf.isEmpty()) {
        error = QStringLiteral("--report and --pdf are required");
        return false;
    }
    // "status" is the only report accepted, and it is checked only after both required options are
    // known to be present.
    if (out.report != QLatin1String("status")) {
        error = QStringLiteral("unknown report: %1").arg(out.report);
        return false;
    }
    return true;
}

} // namespace

QString usage()
{
    return QStringLiteral("usage: durovuz --report status --pdf FILE [--database PATH]\n"
                          "  Writes the current status report into the PDF file FILE, without a window.\n"
                          "  The database is the one the program is set up with, unless --database names one.");
}

bool requested(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *name : {"--report", "--pdf", "--database"}) {
            const std::size_t n = std::strlen(name);
            // Only the exact option name, or the name followed by '=', counts, so "--reporting"
            // does not; values are left for run to check.
            if (std::strncmp(argv[i], name, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '='))
                return true;
        }
    }
    return false;
}

void chooseHeadlessPlatform()
{
    // Offscreen is chosen only when neither an X11 nor a Wayland display is set and no platform
    // was chosen in the environment.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int run(const QStringList &arguments)
{
    Options options;
    QString error;
    if (!parse(arguments, options, error)) {
        printErr(error);
        printErr(usage());
        return ExitUsage;
    }

    // An explicit --database always wins over the configured location.
    const QString location = options.database.isEmpty() ? AppSettings::databaseLocation() : options.database;
    if (location.isEmpty()) {
        printErr(QStringLiteral("no database is set up; name one with --database PATH"));
        return ExitFailed;
    }
    // Say what stands there rather than "no such file" for a folder or a pipe.
    if (const FileKind kind = KindOfPath(location); kind != FileKind::Regular && !location.contains(QLatin1String("://"))) {
        printErr(QStringLiteral("cannot open the database %1: %2").arg(location, FileKindProblem(kind)));
        return ExitFailed;
    }
    DBConnection db;
    try {
        db.open(location);
    } catch (const DbError &e) {
        printErr(QStringLiteral("cannot open the database %1: %2").arg(location, e.detail()));
        return ExitFailed;
    }

    // The lambda borrows db, so the connection has to stay open until WriteReportPdf returns; it
    // is closed right after, whatever the result.
    const PdfReportResult result =
        WriteReportPdf(options.pdf, ReportPrinter::Orientation::Portrait, StatusReportText::documentName(),
                       [&db](ReportPrinter &printer) { LayOutCurrentStatus(db, printer); });
    db.close();
    if (!result.ok) {
        printErr(QStringLiteral("the status report was not written: %1").arg(result.error));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace CommandLineReport
