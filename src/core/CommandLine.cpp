/*
 * Parses the windowless command line and hands the work to a registered output. Options are
 * described in two places: the fixed selector, file and database options, and a map of the
 * per-output options. allOptions joins them, so requested(), help() and run() all know the same
 * set. run() checks, in order: parse errors, help and version, stray words, repeated or empty
 * values, the output kind and name, options the output does not take or still needs, value formats
 * and the period. It then opens the database and calls the output with a Request. Every argument
 * error goes through refuse, which prints the problem and the usage and gives ExitUsage.
 */
#include "CommandLine.h"

#include "AppInfo.h"
#include "AppSettings.h"
#include "DBConnection.h"
#include "DbError.h"
#include "FileKind.h"
#include "NaiveDateTime.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <map>

namespace CommandLine {
namespace {

// Every option of the command line, with its value's name and its line in --help.
struct OptionInfo {
    const char *name;
    const char *valueName; // nullptr: takes no value
    const char *description;
    // For example "new|archive" admits exactly "new" or "archive".
    bool oneOfTheNames = false; // the value is one of the words of valueName, split at "|"
};

constexpr OptionInfo kReport{"report", "NAME", "Writes the report NAME into the PDF file of --pdf."};
constexpr OptionInfo kExport{"export", "NAME", "Writes the export NAME into the spreadsheet of --xlsx."};
constexpr OptionInfo kPdf{"pdf", "FILE", "The PDF file a report is written into."};
constexpr OptionInfo kXlsx{"xlsx", "FILE", "The spreadsheet file an export is written into."};
constexpr OptionInfo kDatabase{"database", "PATH",
                               "The database to read; without it, the one the program is set up with."};

// Built once on first use. std::map keeps the Option enum order, which fixes the order of these
// options in --help and the order in which run() checks them.
const std::map<Option, OptionInfo> &optionInfo()
{
    static const std::map<Option, OptionInfo> info = {
        {Option::System, {"system", "SERIAL", "The system, by its serial number."}},
        {Option::Point, {"point", "N", "The point N of the system."}},
        {Option::Source, {"source", "N", "The event source N of the system (1 to 20 a point, 21 its power inputs)."}},
        {Option::From, {"from", "YYYY-MM-DD HH:MM", "The start of the period, as in the period dialog."}},
        {Option::To, {"to", "YYYY-MM-DD HH:MM", "The end of the period, as in the period dialog."}},
        {Option::View, {"view", "new|archive", "Which messages: the new ones or the archive.", true}},
        {Option::Template, {"template", "PATH", "The template workbook; without it, TEMPLATE.xlsx in the program's folder."}},
    };
    return info;
}

QList<OptionInfo> allOptions()
{
    // The fixed options come first, so --help lists report, pdf, export, xlsx and database before
    // the per-output ones.
    QList<OptionInfo> all = {kReport, kPdf, kExport, kXlsx, kDatabase};
    for (const auto &[option, info] : optionInfo())
        all << info;
    return all;
}

QString dashed(const char *name)
{
    return QStringLiteral("--") + QLatin1String(name);
}

const char *selectorOf(Output::Kind kind)
{
    return kind == Output::Kind::Report ? kReport.name : kExport.name;
}

const char *fileOptionOf(Output::Kind kind)
{
    return kind == Output::Kind::Report ? kPdf.name : kXlsx.name;
}

QString kindWord(Output::Kind kind)
{
    return kind == Output::Kind::Report ? QStringLiteral("report") : QStringLiteral("export");
}

// "--report status --pdf FILE [--database PATH]"
// A value written as the shell needs it: a date and time is one argument only when quoted.
QString shownValue(const char *valueName)
{
    const QString name = QLatin1String(valueName);
    // For example "YYYY-MM-DD HH:MM" is shown inside double quotes, while "N" is shown as it is.
    return name.contains(QLatin1Char(' ')) ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

// Required options follow the file without brackets and optional ones in brackets, each in the
// order the output listed them; --database always comes last as optional.
QString synopsis(const Output &output)
{
    QString text = dashed(selectorOf(output.kind)) + QLatin1Char(' ') + output.name + QLatin1Char(' ') +
                   dashed(fileOptionOf(output.kind)) + QStringLiteral(" FILE");
    for (Option o : output.required) {
        const OptionInfo &info = optionInfo().at(o);
        text += QLatin1Char(' ') + dashed(info.name) + QLatin1Char(' ') + shownValue(info.valueName);
    }
    for (Option o : output.optional) {
        const OptionInfo &info = optionInfo().at(o);
        text += QStringLiteral(" [") + dashed(info.name) + QLatin1Char(' ') + shownValue(info.valueName) +
                QLatin1Char(']');
    }
    return text + QStringLiteral(" [--database PATH]");
}

void printTo(std::FILE *stream, const QString &text)
{
    // The text is converted to the local 8-bit encoding, so non-Latin messages reach the terminal
    // in its own encoding.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputs("\n", stream);
}

// The argument that named an option the parser does not know, as the user wrote it.
QString unknownArgument(const QStringList &arguments, const QString &name)
{
    for (const QString &a : arguments) {
        // Only the part before '=' is compared, so "--foo=1" matches the name foo.
        const QString bare = a.section(QLatin1Char('='), 0, 0);
        if (bare == QStringLiteral("--") + name || bare == QStringLiteral("-") + name)
            return a;
    }
    // When no argument matches, the name is rebuilt: one letter gets one dash, a longer name gets
    // two.
    return name.size() == 1 ? QStringLiteral("-") + name : QStringLiteral("--") + name;
}

// Why the parser refused the arguments, in the words of the rest of the command line.
QString parseProblem(const QCommandLineParser &parser, const QStringList &arguments)
{
    // Only the first unknown name is reported.
    if (!parser.unknownOptionNames().isEmpty())
        return QStringLiteral("unknown argument: %1").arg(unknownArgument(arguments, parser.unknownOptionNames().constFirst()));
    // Otherwise an option that takes a value came last, without one.
    if (!arguments.isEmpty() && arguments.constLast().startsWith(QLatin1String("--")))
        return QStringLiteral("%1 needs a value").arg(arguments.constLast());
    // Any other refusal uses the parser's own wording.
    return parser.errorText();
}

} // namespace

void Error(const QString &text)
{
    // The Greek messages break their lines for message boxes (CR LF).
    printTo(stderr, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Outputs::add(Output output)
{
    m_outputs.append(std::move(output));
}

const Output *Outputs::find(Output::Kind kind, const QString &name) const
{
    // Linear search; if two outputs share a kind and a name, the first registered wins.
    for (const Output &o : m_outputs) {
        if (o.kind == kind && o.name == name)
            return &o;
    }
    return nullptr;
}

bool Outputs::requested(int argc, char **argv)
{
    // Index 1 skips the program name. This runs on the raw argv before a QApplication exists, so
    // it compares bytes instead of using the parser.
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        for (const char *help : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(a, help) == 0)
                return true;
        }
        for (const OptionInfo &o : allOptions()) {
            const QByteArray name = "--" + QByteArray(o.name);
            // Matches "--name" exactly or "--name=value", so an argument that only begins with an
            // option's name does not count.
            if (std::strncmp(a, name.constData(), std::size_t(name.size())) == 0 &&
                (a[name.size()] == '\0' || a[name.size()] == '='))
                return true;
        }
    }
    return false;
}

void Outputs::chooseHeadlessPlatform()
{
    // The offscreen platform is chosen only when no display is set and the user named no platform,
    // so an explicit QT_QPA_PLATFORM is kept.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString Outputs::usage() const
{
    QStringList lines;
    for (const Output &o : m_outputs)
        lines << (lines.isEmpty() ? QStringLiteral("usage: durovuz ") : QStringLiteral("       durovuz ")) + synopsis(o);
    lines << QStringLiteral("Run durovuz --help for every option.");
    return lines.join(QLatin1Char('\n'));
}

QString Outputs::help() const
{
    QStringList text = {QStringLiteral("Writes a report or an export without a window, for scheduled use. Without "
                                       "arguments the program opens its windows."),
                        QString(), QStringLiteral("Outputs:")};
    for (const Output &o : m_outputs)
        text << QStringLiteral("  durovuz ") + synopsis(o) << QStringLiteral("      ") + o.description;
    text << QString() << QStringLiteral("The output is written into a temporary file and renamed into place: a "
                                        "failure never leaves a partial file.")
         << QStringLiteral("Exit codes: 0 written, 1 failed, 2 bad arguments, 3 nothing to report (the reason on "
                           "standard error).");
    // A separate parser with the same options as run() produces the option list of the help text,
    // so help and parsing cannot disagree.
    QCommandLineParser parser;
    parser.setApplicationDescription(text.join(QLatin1Char('\n')));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const OptionInfo &o : allOptions())
        parser.addOption({QLatin1String(o.name), QString::fromUtf8(o.description), QLatin1String(o.valueName)});
    return parser.helpText();
}

int Outputs::run(const QStringList &arguments) const
{
    QCommandLineParser parser;
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    for (const OptionInfo &o : allOptions())
        parser.addOption({QLatin1String(o.name), QString::fromUtf8(o.description), QLatin1String(o.valueName)});

    const auto refuse = [this](const QString &problem) {
        Error(problem);
        Error(usage());
        return ExitUsage;
    };
    // A program name is put in front because parse() treats the first element as the program
    // itself.
    if (!parser.parse(QStringList{QStringLiteral("durovuz")} + arguments))
        return refuse(parseProblem(parser, arguments));
    // Both help forms print the same text and give exit code 0.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        printTo(stdout, help());
        return ExitWritten;
    }
    if (parser.isSet(versionOption)) {
        printTo(stdout, AppInfo::title() + QLatin1Char(' ') + AppInfo::versionText());
        return ExitWritten;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unknown argument: %1").arg(parser.positionalArguments().constFirst()));
    // values() gives one entry per occurrence, so "--pdf a --pdf b" is refused instead of letting
    // one of them win.
    for (const OptionInfo &o : allOptions()) {
        const QStringList values = parser.values(QLatin1String(o.name));
        if (values.size() > 1)
            return refuse(QStringLiteral("%1 given twice").arg(dashed(o.name)));
        // "--pdf=" gives an empty value.
        if (values.size() == 1 && values.constFirst().isEmpty())
            return refuse(QStringLiteral("%1 needs a value").arg(dashed(o.name)));
    }

    // The kind of output: an export when asked for one, otherwise a report.
    const bool exportAsked = parser.isSet(QLatin1String(kExport.name)) ||
                             (!parser.isSet(QLatin1String(kReport.name)) && parser.isSet(QLatin1String(kXlsx.name)));
    // For example "--xlsx f" alone is an export and is refused for lacking --export, while
    // "--report r --xlsx f" is a report and is refused for lacking --pdf.
    const Output::Kind kind = exportAsked ? Output::Kind::Export : Output::Kind::Report;
    const char *selector = selectorOf(kind);
    const char *fileOption = fileOptionOf(kind);
    if (!parser.isSet(QLatin1String(selector)) || !parser.isSet(QLatin1String(fileOption)))
        return refuse(QStringLiteral("%1 and %2 are required").arg(dashed(selector), dashed(fileOption)));
    const QString name = parser.value(QLatin1String(selector));
    const Output *output = find(kind, name);
    if (!output)
        return refuse(QStringLiteral("unknown %1: %2").arg(kindWord(kind), name));
    const QString what = dashed(selector) + QLatin1Char(' ') + name;
    // The two selector and file options not used by this kind must be absent; for example
    // "--report r --pdf f --export e" is refused because of --export.
    for (const char *other : {kReport.name, kExport.name, kPdf.name, kXlsx.name}) {
        if (std::strcmp(other, selector) != 0 && std::strcmp(other, fileOption) != 0 && parser.isSet(QLatin1String(other)))
            return refuse(QStringLiteral("%1 is not used by %2").arg(dashed(other), what));
    }

    // Every option this output needs is given, and no other.
    std::map<Option, QString> given;
    // The map is walked in Option order, so when several options are wrong, the first in that
    // order is the one reported.
    for (const auto &[option, info] : optionInfo()) {
        const bool takes = output->required.contains(option) || output->optional.contains(option);
        const bool set = parser.isSet(QLatin1String(info.name));
        if (set && !takes)
            return refuse(QStringLiteral("%1 is not used by %2").arg(dashed(info.name), what));
        if (!set && output->required.contains(option))
            return refuse(QStringLiteral("%1 needs %2").arg(what, dashed(info.name)));
        if (set)
            given[option] = parser.value(QLatin1String(info.name));
    }
    // An option that was not given leaves out unset and counts as valid; a value such as "3a"
    // fails.
    const auto number = [&given](Option option, std::optional<std::int64_t> &out) {
        if (!given.count(option))
            return true;
        bool ok = false;
        out = given[option].toLongLong(&ok);
        return ok;
    };
    const auto moment = [&given](Option option, QDateTime &out) {
        if (!given.count(option))
            return true;
        const QByteArray text = given[option].toLatin1();
        std::int64_t seconds = 0;
        // The length must match "YYYY-MM-DD HH:MM" (16 characters) before NaiveDateTime::parse
        // judges the text itself.
        if (text.size() != 16 || !NaiveDateTime::parse(text.constData(), int(text.size()), seconds))
            return false;
        out = NaiveDateTime::fromSeconds(seconds);
        return true;
    };
    // Only options marked oneOfTheNames are checked; for example "--view old" is refused with
    // "needs one of new, archive: old".
    for (const auto &[option, value] : given) {
        const OptionInfo &info = optionInfo().at(option);
        const QStringList words = QString::fromLatin1(info.valueName).split(QLatin1Char('|'));
        if (info.oneOfTheNames && !words.contains(value))
            return refuse(QStringLiteral("%1 needs one of %2: %3")
                              .arg(dashed(info.name), words.join(QStringLiteral(", ")), value));
    }
    std::optional<std::int64_t> point, source;
    QDateTime from, to;
    // All four conversions run while the list is built, before any is checked, and the first
    // failure in this order is the one reported.
    for (const auto &[option, ok] : {std::pair{Option::Point, number(Option::Point, point)},
                                     std::pair{Option::Source, number(Option::Source, source)},
                                     std::pair{Option::From, moment(Option::From, from)},
                                     std::pair{Option::To, moment(Option::To, to)}}) {
        if (!ok) {
            const QString name = dashed(optionInfo().at(option).name);
            const bool isNumber = option == Option::Point || option == Option::Source;
            return refuse((isNumber ? QStringLiteral("%1 needs a whole number: %2")
                                    : QStringLiteral("%1 needs a date and time as \"YYYY-MM-DD HH:MM\": %2"))
                              .arg(name, given[option]));
        }
    }

    // The period dialog accepts equal ends, never an end before the start.
    if (from.isValid() && to.isValid() && to < from)
        return refuse(QStringLiteral("--to is earlier than --from"));

    // --database takes precedence over the stored location.
    const QString location = parser.isSet(QLatin1String(kDatabase.name)) ? parser.value(QLatin1String(kDatabase.name))
                                                                         : AppSettings::databaseLocation();
    // This is not an argument error, so no usage is printed and the exit code is ExitFailed.
    if (location.isEmpty()) {
        Error(QStringLiteral("no database is set up; name one with --database PATH"));
        return ExitFailed;
    }
    // Say what stands there rather than "no such file" for a folder or a pipe.
    if (const FileKind kind = KindOfPath(location); kind != FileKind::Regular && !location.contains(QLatin1String("://"))) {
        // A location containing "://" skips this check and goes on to open(), which judges it with
        // its own message.
        Error(QStringLiteral("cannot open the database %1: %2").arg(location, FileKindProblem(kind)));
        return ExitFailed;
    }
    DBConnection db;
    try {
        db.open(location);
    } catch (const DbError &e) {
        Error(QStringLiteral("cannot open the database %1: %2").arg(location, e.detail()));
        return ExitFailed;
    }
    // operator[] gives an empty string for an option that was not given, which is how Request
    // marks system, view and template as absent.
    const Request request{db, parser.value(QLatin1String(fileOption)), given[Option::System], point, source, from, to,
                          given[Option::View], given[Option::Template]};
    const int code = output->run(request);
    db.close();
    // An output's own ExitUsage gets the usage appended here, just as an argument error does.
    if (code == ExitUsage)
        Error(usage());
    return code;
}

} // namespace CommandLine
