// ruvo jet: the thrust window's jet experiment.
#include "commands.h"
#include "launch_options.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"

#include <vector>

namespace ruvo::cli {

// Starts with the seven-space indent that follows "usage:" in the overview and in the usage
// errors.
const char* const kJetUsage =
    "       ruvo jet  [--latitude DEG] [--altitude KM] [--velocity KM/S] [--azimuth DEG] [--elevation DEG]\n"
    "                 [--mass KG] [--ratio R] [--flow KG/S] [--exhaust M/S] [--max-steps N]\n";

// The launch options' help, then what jet writes and when it exits with 1.
const char* const kJetHelp =
    "オプション (--name VALUE または --name=VALUE、負の数はそのまま値です):\n" RUVO_LAUNCH_OPTIONS_HELP "\n"
    "噴射結果と軌道要素を標準出力に書きます。計算値が発散したとき、またはステップ数が上限に\n"
    "達したときは、その旨を標準エラーに書いて終了コード 1 で終わります。\n"
    "\n"
    "例: ruvo jet --mass 30000 --ratio 0.15 --elevation 80\n";

// Parses only the ten launch options, so --longitude and the options of fly are unknown here and
// exit 2.
int run_jet(const QStringList& args, CliIo& io) {
    std::map<QString, QString> values;
    QString error;
    if (!parse_options(args, kLaunchOptions, values, error)) {
        io.err << "ruvo jet: " << error.toStdString() << "\nusage:\n" << kJetUsage;
        return kExitUsage;
    }
    LaunchTexts texts;
    take_launch_options(values, texts);
    sim::SimState s = fresh_state();
    if (!take_max_steps(values, s, error)) {
        io.err << "ruvo jet: " << error.toStdString() << '\n';
        return kExitUsage;
    }
    // No thrust test here: a rocket too weak to lift off collides, as in the
    // thrust window.
    if (const auto refused = refuse_launch(s, texts, false)) {
        io.err << terminal_text(*refused) << '\n';
        return kExitUsage;
    }
    // Results go to standard output, critical notices to standard error.
    PrintMessages messages(io.out, &io.err);
    const flight::JetResult r = flight::jet_experiment(s);
    flight::show_jet_end(r, messages);
    // Exit 1 only when the flight diverged or reached the step cap; a collision still exits 0.
    return r.end == flight::FlightEnd::Diverged || r.end == flight::FlightEnd::StepLimit ? kExitFailed
                                                                                         : kExitOk;
}

} // namespace ruvo::cli
