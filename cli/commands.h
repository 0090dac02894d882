#pragma once
// The subcommands of `ruvo` and the dispatcher.
//
// Adding a subcommand (e.g. `ruvo search`): write its source file with a
// function `int run_search(const QStringList& args, CliIo& io)` (args are the
// words after the subcommand's name) and a help text, declare it below, add
// the file to cli/CMakeLists.txt and add one line to kCommands in
// commands.cpp. The dispatcher handles `ruvo --help` and `ruvo NAME --help`.
#include "cli_io.h"

#include <QStringList>

#include <span>

namespace ruvo::cli {

struct Command {
    const char* name;
    const char* usage; // the usage lines, shown by --help and on a usage error
    int (*run)(const QStringList& args, CliIo& io);
};

int run_jet(const QStringList& args, CliIo& io);
int run_fly(const QStringList& args, CliIo& io);
extern const char* const kJetUsage;
extern const char* const kFlyUsage;

std::span<const Command> commands();

// `args` are the words after the program's name.
int run_cli(const QStringList& args, CliIo& io);

} // namespace ruvo::cli
