// ruvo jet: the thrust window's jet experiment.
#include "commands.h"
#include "launch_options.h"
#include "sim/flight/jet.h"

#include <vector>

namespace ruvo::cli {

const char* const kJetUsage =
    "       ruvo jet  [--latitude DEG] [--altitude KM] [--velocity KM/S] [--azimuth DEG] [--elevation DEG]\n"
    "                 [--mass KG] [--ratio R] [--flow KG/S] [--exhaust M/S]\n";

int run_jet(const QStringList& args, CliIo& io) {
    std::map<QString, QString> values;
    QString bad;
    if (!parse_options(args, kLaunchOptions, values, bad)) {
        io.err << "ruvo jet: unknown or incomplete option '" << bad.toStdString() << "'\nusage:\n"
               << kJetUsage;
        return kExitUsage;
    }
    LaunchTexts texts;
    take_launch_options(values, texts);
    sim::SimState s = fresh_state();
    if (const auto refused = check_launch(s, texts)) {
        io.err << terminal_text(*refused) << '\n';
        return kExitUsage;
    }
    // No thrust test here: a rocket too weak to lift off collides, as in the
    // thrust window.
    PrintMessages messages(io.out);
    flight::jet_experiment(s, messages);
    return kExitOk;
}

} // namespace ruvo::cli
