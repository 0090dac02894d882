#include "commands.h"
#include "search.h"

#include <string_view>

namespace ruvo::cli {

namespace {

// One line per subcommand.
const Command kCommands[] = {
    {"jet", kJetUsage, run_jet},
    {"fly", kFlyUsage, run_fly},
    {"search", kSearchUsage, run_search},
};

void print_usage(std::ostream& to) {
    to << "usage:\n";
    for (const Command& c : kCommands) to << c.usage;
    to << "       ruvo --help | ruvo COMMAND --help\n";
}

} // namespace

std::span<const Command> commands() { return kCommands; }

void PrintMessages::show(const QString& text, MsgIcon, const QString&) { to_ << terminal_text(text) << '\n'; }

std::string terminal_text(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.toStdString();
}

int run_cli(const QStringList& args, CliIo& io) {
    if (args.isEmpty()) {
        print_usage(io.err);
        return kExitUsage;
    }
    if (args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("-h")) {
        print_usage(io.out);
        return kExitOk;
    }
    for (const Command& c : kCommands) {
        if (args[0] != QLatin1String(c.name)) continue;
        const QStringList rest = args.mid(1);
        if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
            io.out << "usage:\n" << c.usage;
            return kExitOk;
        }
        return c.run(rest, io);
    }
    io.err << "ruvo: unknown command '" << args[0].toStdString() << "'\n";
    print_usage(io.err);
    return kExitUsage;
}

} // namespace ruvo::cli
