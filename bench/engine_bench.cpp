// The flight engine's speed: one powered step, one trace tick of each phase
// and a whole default jet experiment.
#include "sim/flight/jet.h"
#include "sim/flight/powered_step.h"
#include "sim/flight/run.h"
#include "sim/flight/trace_run.h"
#include "sim/flight/trajectory_file.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace ruvo;

sim::SimState default_launch() {
    sim::SimState s;
    s.LaunchLat = 35, s.LaunchLon = 137, s.Altitude = 0, s.Velocity = 0;
    s.Mass = 20000, s.MassRatio = 0.1, s.MassFlow = 50, s.ExhaustVelocity = 5550;
    s.Azimuth = 30, s.Elevation = 85, s.ViewLat = 15, s.ViewLon = 90;
    return s;
}

// ns per powered step: the inner loop of the trace tick, the jet experiment
// and the thrust-parameter search.
void BM_PoweredStep(benchmark::State& state) {
    flight::StepIn in{{0, 0, 6378}, {0.381, 0, 0}, 6378, 20000, 50, 5550, 85, 30, 398600.528335, 0.01};
    for (auto _ : state) {
        const flight::StepOut o = flight::powered_step(in);
        in.P = o.P;
        in.V = o.V;
        in.FE = o.FE;
        in.r = o.r;
        in.m -= 0.5;
        if (in.m < 2000)
            in = {{0, 0, 6378}, {0.381, 0, 0}, 6378, 20000, 50, 5550, 85, 30, 398600.528335, 0.01};
        benchmark::DoNotOptimize(o);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoweredStep);

// A whole default jet experiment: 36001 steps and the burnout.
void BM_DefaultJetExperiment(benchmark::State& state) {
    for (auto _ : state) {
        sim::SimState s = default_launch();
        const flight::JetResult r = flight::jet_experiment(s);
        benchmark::DoNotOptimize(r.steps);
    }
}
BENCHMARK(BM_DefaultJetExperiment)->Unit(benchmark::kMillisecond);

// One powered tick of 718 steps with the flight angles after each, nothing drawn.
void BM_PoweredTick(benchmark::State& state) {
    flight::TrajectoryFile file;
    sim::SimState start = default_launch();
    flight::commit_run(start);
    start.BurnTime = 1e9; // the benchmark starts again before the propellant runs out
    sim::SimState s = start;
    flight::TraceRun run(s, file);
    for (auto _ : state) {
        if (s.Mass < 3000) s = start;
        benchmark::DoNotOptimize(run.tick().steps);
    }
    state.SetItemsProcessed(state.iterations() * 718);
}
BENCHMARK(BM_PoweredTick)->Unit(benchmark::kMicrosecond);

// One coast tick of 718 steps and the coast values, nothing drawn.
void BM_CoastTick(benchmark::State& state) {
    flight::TrajectoryFile file;
    sim::SimState s = default_launch();
    s.StepMs = 10;
    s.PosZ = 7000, s.OrbitRadius = 7000;
    s.Speed = std::sqrt(sim::kEarthMu / 7000);
    flight::burnout(s, {});
    flight::TraceRun run(s, file);
    for (auto _ : state)
        benchmark::DoNotOptimize(run.tick().steps);
    state.SetItemsProcessed(state.iterations() * 718);
}
BENCHMARK(BM_CoastTick)->Unit(benchmark::kMicrosecond);

} // namespace
