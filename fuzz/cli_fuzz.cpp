// The command lines of ruvo: the input's lines are the words after the
// program's name, run through the dispatcher with string streams.
//
// Flights are kept cheap so that the fuzzer spends its time on the parsing
// and the checks: a launch whose burn would take more than 1e5 integration
// steps (1000 s of 0.01 s), more than 5 coast ticks, and a search that would
// get past its checks are not run. A trajectory file asked for with --data is
// written into a temporary folder, whatever name the input gives.
#include "cli/commands.h"
#include "cli/launch_options.h"
#include "thrustlab/command_line.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <sstream>

namespace {

using namespace ruvo::cli;

const QString& data_path() {
    static QTemporaryDir dir;
    if (!dir.isValid()) __builtin_trap();
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("orb_data.csv"));
    return path;
}

// The options of every subcommand together; a word the subcommand does not
// take is refused by its own parse.
const OptionSpec kAll[] = {
    {"latitude", true}, {"longitude", true},       {"altitude", true},
    {"velocity", true}, {"azimuth", true},         {"elevation", true},
    {"mass", true},     {"ratio", true},           {"flow", true},
    {"exhaust", true},  {"coast-elevation", true}, {"coast-ticks", true},
    {"data", true},     {"json", false},           {"from", true},
    {"to", true},       {"threads", true},         {"max-steps", true},
};

bool cheap(const QStringList& args) {
    if (args.isEmpty()) return true;
    const QStringList rest = args.mid(1);
    if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) return true;
    std::map<QString, QString> values;
    QString bad;
    if (!parse_options(rest, kAll, values, bad)) return true; // refused by any subcommand's parse
    const auto value = [&](const char* name, const char* fallback) {
        const auto it = values.find(QLatin1String(name));
        return it != values.end() ? it->second : QString::fromLatin1(fallback);
    };
    if (args[0] == QStringLiteral("search")) {
        double mass = 0, elevation = 0;
        // Run only searches refused by their mass or first elevation.
        return ruvo::lab::check_mass_elevation(
                   value("mass", "20000"),
                   values.count(QStringLiteral("elevation")) ? value("elevation", "") : value("from", "80"),
                   mass, elevation)
            .has_value();
    }
    if (args[0] != QStringLiteral("fly") && args[0] != QStringLiteral("jet")) return true;
    bool ok = false;
    if (values.count(QStringLiteral("coast-ticks")) &&
        value("coast-ticks", "0").trimmed().toLongLong(&ok) > 5)
        return false;
    LaunchTexts texts;
    take_launch_options(values, texts);
    ruvo::sim::SimState s = fresh_state();
    if (check_launch(s, texts)) return true; // refused before any flight
    return s.Mass * (1 - s.MassRatio) / s.MassFlow <= 1000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList args =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(u'\n');
    if (args.size() > 24) return 0;
    // Any trajectory file goes to the temporary folder.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(QStringLiteral("--data="))) {
            args[i] = QStringLiteral("--data=") + data_path();
        } else if (args[i] == QStringLiteral("--data") && i + 1 < args.size()) {
            args[++i] = data_path();
        }
    }
    if (!cheap(args)) return 0;
    std::ostringstream out, err;
    CliIo io{out, err};
    const int rc = run_cli(args, io);
    if (rc != kExitOk && rc != kExitFailed && rc != kExitUsage) __builtin_trap();
    // A refused command line says why.
    if (rc == kExitUsage && err.str().empty()) __builtin_trap();
    return 0;
}
