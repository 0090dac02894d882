// The experiment log's costs at the end of a run: recording a tick, and
// keeping a run in a log that already holds a lesson's worth of long runs
// (read the file, add the run, write the whole file and rename it). The
// trace timer asks for a tick every 10 ms, and the end of a run should feel
// immediate: a tick's recording is to cost well under a microsecond, a kept
// run under 0.2 s even with 40 runs of full series (a 12.6 MB log; a
// lesson's runs with shorter coasts are a fraction of that). Measured on a
// 2-core machine: 37 ns a tick; 38 ms with 10 runs, 148 ms with 40, most of
// it turning the numbers into text. A change reads the file again only when
// another program changed it.
#include "sim/flight/run.h"
#include "sim/record/experiment_log.h"
#include "sim/record/recorder.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace ruvo;

sim::SimState default_launch() {
    sim::SimState s;
    s.LaunchLat = 35, s.LaunchLon = 137, s.Mass = 20000, s.MassRatio = 0.1, s.MassFlow = 50;
    s.ExhaustVelocity = 5550, s.Azimuth = 30, s.Elevation = 85;
    return s;
}

// The default launch flown to burnout and `coast` coast ticks, recorded.
record::RunRecord flown(int coast) {
    sim::SimState s = default_launch();
    sim::Screen screen;
    flight::TrajectoryFile file(QStringLiteral("/dev/null"));
    flight::commit_run(s);
    record::Recorder rec(record::RunKind::Trace, s.committed, s);
    for (int i = 0; i < 100000 && !rec.ended(); ++i) {
        const flight::TickOutcome o = flight::trace_tick(s, screen, file);
        rec.tick(s, o);
        if (o.result == flight::TickResult::BurnedOut && --coast < 0) break;
        if (o.coast && --coast < 0) break;
    }
    rec.close();
    return rec.run();
}

// One coast tick's recording (the tick itself not counted).
void RecordCoastTick(benchmark::State& st) {
    sim::SimState s = default_launch();
    sim::Screen screen;
    flight::TrajectoryFile file(QStringLiteral("/dev/null"));
    flight::commit_run(s);
    record::Recorder rec(record::RunKind::Trace, s.committed, s);
    flight::TickOutcome o;
    do {
        o = flight::trace_tick(s, screen, file);
        rec.tick(s, o);
    } while (o.result == flight::TickResult::Flying);
    o = flight::trace_tick(s, screen, file);
    for (auto _ : st)
        rec.tick(s, o);
}
BENCHMARK(RecordCoastTick);

// Keeping one run in a log of `runs` runs, each with a full coast
// (kMaxSamples coast samples): the work after every run.
void KeepRunInLog(benchmark::State& st) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruvo_log.json"));
    const record::RunRecord run = flown(static_cast<int>(record::kMaxSamples));
    std::vector<record::RunRecord> runs;
    for (std::int64_t i = 0; i < st.range(0); ++i) {
        runs.push_back(run);
        runs.back().id = i + 1;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(record::log_bytes(runs)) < 0) {
        st.SkipWithError("the log could not be written");
        return;
    }
    f.close();
    record::ExperimentLog log(path);
    log.load();
    record::RunRecord kept = run;
    kept.id = st.range(0) + 1;
    for (auto _ : st) {
        if (!log.put(kept).ok) st.SkipWithError("put failed");
    }
    st.counters["log_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(KeepRunInLog)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
