/*
 * Runs a search for the thrust parameters that do best at a given mass over a set of elevations.
 * It parses the options, refuses conflicting or out-of-range values, and then starts a threaded
 * `SearchRun`. While the run works it shows progress on a terminal, and at the end it prints the
 * best record's report or the no-liftoff message. `set_constants` must fill the state before its
 * mass and range are read as defaults. The checked values are written back into that state before
 * `setup_of` reads it.
 */
#include "search.h"

#include "launch_options.h"
#include "thrustlab/command_line.h"
#include "thrustlab/lab_state.h"
#include "thrustlab/report.h"
#include "thrustlab/search.h"

#include "base/numfmt.h"

#include <chrono>
#include <iostream>
#include <map>
#include <thread>

#include <unistd.h>

namespace ruvo::cli {

const char* const kSearchUsage =
    "       ruvo search [--mass KG] [--elevation DEG | --from DEG --to DEG] [--threads N]\n";

const char* const kSearchHelp =
    "オプション (--name VALUE または --name=VALUE):\n"
    "  --mass KG         質量 (kg、10000～100000)。既定値 {search-mass}\n"
    "  --elevation DEG   この仰角 (度、1～90) だけを探します。既定値 なし (--from と --to の範囲)\n"
    "  --from DEG        探す仰角の最初 (度、1～90、--to と組で)。既定値 {from}\n"
    "  --to DEG          探す仰角の最後 (度、1～90、--from 以上)。既定値 {to}\n"
    "  --threads N       探索に使うスレッド数 (1～256)。既定値 コアの数\n"
    "\n"
    "vexaro と同じ内容の結果を標準出力に書きます。どの設定でも離陸できないときは \"離陸不可!!!\" です。\n"
    "\n"
    "例: ruvo search --mass 30000 --elevation 85\n";

namespace {

const OptionSpec kSearchOptions[] = {
    {"mass", true}, {"elevation", true}, {"from", true}, {"to", true}, {"threads", true},
};

int usage_error(CliIo& io, const std::string& what) {
    io.err << "ruvo search: " << what << "\nusage:\n" << kSearchUsage;
    return kExitUsage;
}

} // namespace

int run_search(const QStringList& args, CliIo& io) {
    std::map<QString, QString> values;
    QString error;
    if (!parse_options(args, kSearchOptions, values, error)) return usage_error(io, error.toStdString());
    // `value` returns the option's text when it was given, else the fallback, so every check below
    // sees a string either way.
    const auto given = [&](const char* name) { return values.count(QString::fromLatin1(name)) > 0; };
    const auto value = [&](const char* name, const char* fallback) {
        return given(name) ? values.at(QString::fromLatin1(name)) : QString::fromLatin1(fallback);
    };
    if (given("elevation") && (given("from") || given("to")))
        return usage_error(io, "--elevation と --from/--to は一緒には使えません。");
    // Exactly one of the pair given is a usage error.
    if (given("from") != given("to")) return usage_error(io, "--from と --to は組で指定します。");

    // The same checks as vexaro's command line, in its order: mass, then elevation.
    lab::LabState s;
    lab::set_constants(s);
    // The defaults: vexaro's start without a command line.
    const std::string default_mass = lab::plain_number(s.Mass);
    const std::string default_from = lab::plain_number(s.ElevationFrom);
    const std::string default_to = lab::plain_number(s.ElevationTo);
    double mass = 0, from = 0, to = 0;
    // A single `--elevation` is checked in the place of `--from`, so both forms go through the
    // same mass-then-elevation check.
    const QString first = given("elevation") ? value("elevation", "") : value("from", default_from.c_str());
    std::optional<QString> refused =
        lab::check_mass_elevation(value("mass", default_mass.c_str()), first, mass, from);
    if (!refused) {
        // With `--elevation 85`, from and to are both 85, a range of one elevation.
        to = from;
        if (!given("elevation")) {
            // The second check repeats the mass check only so that `--to` gets the same elevation
            // rule; its mass result is discarded.
            double unused = 0;
            refused = lab::check_mass_elevation(value("mass", default_mass.c_str()),
                                                value("to", default_to.c_str()), unused, to);
            // A range that runs downward would fly nothing.
            if (!refused && to < from) refused = QStringLiteral("引数が不正です。(仰角)");
        }
    }
    if (refused) {
        io.err << terminal_text(*refused) << '\n';
        return kExitUsage;
    }
    // Zero is passed to `SearchRun` when `--threads` is absent.
    int threads = 0;
    if (given("threads")) {
        bool ok = false;
        threads = values.at(QStringLiteral("threads")).trimmed().toInt(&ok);
        if (!ok || threads < 1 || threads > 256)
            return usage_error(io, "--threads は 1 から 256 までの整数です。");
    }

    s.Mass = mass;
    s.ElevationFrom = from;
    s.ElevationTo = to;
    const lab::SearchSetup setup = lab::setup_of(s);
    lab::SearchRun run(setup, threads);

    // Progress is drawn only when the error stream is the process's real standard error and a
    // terminal, so string streams in tests get none. It is redrawn every 200 ms on one line by
    // carriage return.
    const bool show_progress = &io.err == &std::cerr && isatty(STDERR_FILENO);
    while (show_progress && !run.done()) {
        const std::int64_t n = run.finished_count();
        io.err << "\r" << format_number(static_cast<double>(n) / setup.estimate, "0.000%") << " (" << n << "/"
               << run.total() << ")" << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const lab::SearchResult result = run.wait();
    // Forty spaces blank out the last progress line before the result is printed.
    if (show_progress) io.err << "\r" << std::string(40, ' ') << "\r" << std::flush;

    // Finding no flight that lifts off is a normal result, so it still exits with `kExitOk`.
    if (!result.has_record) {
        io.out << terminal_text(QStringLiteral("離陸不可!!!")) << '\n';
        return kExitOk;
    }
    for (const std::string& line : lab::report_lines(setup, result.best))
        io.out << line << '\n';
    return kExitOk;
}

} // namespace ruvo::cli
