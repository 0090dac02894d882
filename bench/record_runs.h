#pragma once
// Runs for the experiment log's benchmarks: the default launch flown and
// recorded as the trace window records it.
#include "sim/flight/run.h"
#include "sim/flight/trace_run.h"
#include "sim/flight/trajectory_file.h"
#include "sim/record/experiment_log.h"
#include "sim/record/recorder.h"

namespace ruvo::bench {

inline sim::SimState default_launch() {
    sim::SimState s;
    s.LaunchLat = 35, s.LaunchLon = 137, s.Mass = 20000, s.MassRatio = 0.1, s.MassFlow = 50;
    s.ExhaustVelocity = 5550, s.Azimuth = 30, s.Elevation = 85;
    return s;
}

// The default launch flown to burnout and on through kMaxSamples coast
// ticks, the longest coast the recorder keeps at one sample a tick: the
// largest run of the log (some 2050 samples, 130 KB of series).
inline record::RunRecord full_run() {
    sim::SimState s = default_launch();
    flight::TrajectoryFile file(QStringLiteral("/dev/null"));
    flight::commit_run(s);
    flight::TraceRun run(s, file);
    record::Recorder rec(record::RunKind::Trace, s.committed, s);
    int coast = static_cast<int>(record::kMaxSamples) - 1;
    for (int i = 0; i < 100000 && !rec.ended(); ++i) {
        const flight::TickOutcome o = run.tick();
        rec.tick(s, o);
        if (o.coast && --coast < 0) break;
    }
    rec.close();
    return record::record_of(rec);
}

// Keeps `count` copies of `run` in `log`, each under a number of its own;
// false when one could not be kept.
inline bool fill_log(record::ExperimentLog& log, const record::RunRecord& run, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        record::RunRecord copy = run;
        if (!log.put(copy).ok) return false;
    }
    return true;
}

} // namespace ruvo::bench
