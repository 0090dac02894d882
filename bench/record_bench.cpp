// The experiment log's costs at the end of a run: recording a tick, and
// keeping a run (one transaction of the log's database: the run's head and
// its series written, the next number counted on). The trace timer asks for
// a tick every 10 ms, and a kept run goes to the log's own thread: a tick's
// recording is to cost well under a microsecond, and a keep is to cost the
// same with a thousand full runs in the log as with none (within 1.5 times,
// the same run kept), since a keep reads none of the runs there.
//
// Measured on a 2-core machine shared with other builds (load 12): 42 ns of
// CPU a tick; a keep of the largest run (2052 samples) 8.7 ms in an empty
// log and 8.1 ms in a log of 1000 such runs (133 MB), medians of three, most
// of it the flush to the disk.
#include "record_runs.h"
#include "sim/record/experiment_log.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace ruvo;

// One coast tick's recording (the tick itself not counted).
void RecordCoastTick(benchmark::State& st) {
    sim::SimState s = bench::default_launch();
    flight::TrajectoryFile file(QStringLiteral("/dev/null"));
    flight::commit_run(s);
    flight::TraceRun run(s, file);
    record::Recorder rec(record::RunKind::Trace, s.committed, s);
    flight::TickOutcome o;
    do {
        o = run.tick();
        rec.tick(s, o);
    } while (o.result == flight::FlightEnd::Flying);
    o = run.tick();
    for (auto _ : st)
        rec.tick(s, o);
}
BENCHMARK(RecordCoastTick);

// Keeping a new full run (a long coast: kMaxSamples coast samples) in a log
// that holds `runs` such runs already: the work after every run.
void KeepRunInLog(benchmark::State& st) {
    QTemporaryDir dir;
    const QString path = dir.filePath(record::kLogFileName);
    const record::RunRecord run = bench::full_run();
    record::ExperimentLog log(path);
    if (!bench::fill_log(log, run, st.range(0))) {
        st.SkipWithError("the log could not be filled");
        return;
    }
    for (auto _ : st) {
        record::RunRecord kept = run;
        if (!log.put(kept).ok) st.SkipWithError("put failed");
        // The log stays at its size.
        st.PauseTiming();
        log.remove({kept.id});
        st.ResumeTiming();
    }
    st.counters["samples"] = static_cast<double>(run.series.size());
    st.counters["log_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(KeepRunInLog)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
