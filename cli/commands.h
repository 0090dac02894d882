#pragma once
// The subcommands of `ruvo` and the dispatcher.
//
// Adding a subcommand (e.g. `ruvo search`): write its source file with a
// function `int run_search(const QStringList& args, CliIo& io)` (args are the
// words after the subcommand's name), its usage lines and its help text,
// declare them below, add the file to cli/CMakeLists.txt and add one line to
// kCommands in commands.cpp. The dispatcher handles `ruvo --help` (one line
// of purpose per command) and `ruvo NAME --help` (purpose, usage, every
// option with its unit and default, an example).
#include "cli_io.h"

#include <QStringList>

#include <span>
#include <string>
#include <string_view>

namespace ruvo::cli {

struct Command {
    const char* name;
    const char* purpose; // one line, for `ruvo --help` and the head of the command's help
    const char* usage;   // the usage lines, shown by --help and on a usage error
    const char* help;    // the options with unit and default ({name}: fill_defaults), and an example
    int (*run)(const QStringList& args, CliIo& io);
};

int run_jet(const QStringList& args, CliIo& io);
int run_fly(const QStringList& args, CliIo& io);
// The runs are drawn through io.charts (cli_io.h: ChartWriter).
int run_plot(const QStringList& args, CliIo& io);
int run_log(const QStringList& args, CliIo& io);
extern const char* const kJetUsage;
extern const char* const kFlyUsage;
extern const char* const kPlotUsage;
extern const char* const kLogUsage;
extern const char* const kJetHelp;
extern const char* const kFlyHelp;
extern const char* const kPlotHelp;
extern const char* const kLogHelp;

std::span<const Command> commands();

// A help text with each default written {name} replaced by its value: the
// default launch's for the launch options, vexaro's for the search's.
std::string fill_defaults(std::string_view help);

// `args` are the words after the program's name.
int run_cli(const QStringList& args, CliIo& io);

} // namespace ruvo::cli
