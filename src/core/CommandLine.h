#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class DBConnection;

// What the program writes without a window, for scheduled use:
//
//     durovuz --report NAME --pdf FILE  [--database PATH] [--system SERIAL --point N | --source N]
//             [--from "YYYY-MM-DD HH:MM" --to "YYYY-MM-DD HH:MM"] [--view new|archive]
//     durovuz --export NAME --xlsx FILE [--database PATH] [--template PATH] ...
//
// One parser (QCommandLineParser) reads every option; each subsystem registers its outputs (a
// report or an export by name, the options it needs and takes, and the function that writes it),
// so adding an output is one registration. The parser checks the arguments, opens the database
// (the one set up for the program unless --database names one) and hands the output a Request.
namespace CommandLine {

// Exit codes: written, failed, bad arguments, nothing to report.
constexpr int ExitWritten = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitNothingToReport = 3;

// The options an output can need or take besides its file and --database.
enum class Option { System, Point, Source, From, To, View, Template };

// What an output is given: the open database, the file to write and the options given.
struct Request {
    DBConnection &db;
    QString file; // --pdf or --xlsx
    QString system;
    std::optional<std::int64_t> point;
    std::optional<std::int64_t> source;
    QDateTime from; // naive date-times (NaiveDateTime); invalid when not given; never after to
    QDateTime to;
    QString view;         // which view of a window's contents; the output judges the word
    QString templatePath; // --template; empty when not given
};

struct Output {
    enum class Kind { Report, Export }; // --report NAME --pdf FILE, --export NAME --xlsx FILE
    Kind kind = Kind::Report;
    QString name;
    QString description; // one line for --help
    QList<Option> required;
    QList<Option> optional;
    // Writes the output; gives the exit code. Says what went wrong on standard error (Error());
    // ExitUsage (a value the output refuses) is followed by the usage.
    std::function<int(const Request &)> run;
};

// Writes a line to standard error.
void Error(const QString &text);

class Outputs
{
public:
    void add(Output output);

    // True when the raw arguments name any option of the command line (decided before Qt starts,
    // so that an output can be written without a display).
    static bool requested(int argc, char **argv);
    // With no display at hand, outputs are drawn off screen.
    static void chooseHeadlessPlatform();

    // Writes the output the arguments (without the program's name) ask for; gives the exit code.
    // --help and --version print on standard output and give 0.
    int run(const QStringList &arguments) const;
    // One line for each registered output, printed with every argument error.
    QString usage() const;
    // The whole --help text.
    QString help() const;

private:
    const Output *find(Output::Kind kind, const QString &name) const;

    QList<Output> m_outputs;
};

} // namespace CommandLine
