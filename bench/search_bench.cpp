// vexaro's search: the plain loop (every flight flown to its end, one thread,
// the simulator's own step) against the search as the program runs it
// (threads, the plane step, flights that cannot win left early).
//
// The plain loop of elevation 85 for 20000 kg runs first and is the yardstick:
// every search below reports its wall time as a fraction of it (`of_plain`),
// measured in the same run, so that the load of the machine cancels out.
// The aim is a default search (80 to 90) within 0.07 of it and a search of one
// elevation within 0.007, for every launch mass the window can set.
#include "thrustlab/lab_state.h"
#include "thrustlab/search.h"

#include "sim/flight/powered_step.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

using namespace ruvo;
using Clock = std::chrono::steady_clock;

double plain_seconds = 0; // wall time of one plain loop, once measured

lab::SearchSetup setup(double mass, double from, double to) {
    lab::LabState s;
    lab::set_constants(s);
    s.Mass = mass;
    s.ElevationFrom = from;
    s.ElevationTo = to;
    return lab::setup_of(s);
}

// The plain loop: the grid in order, every step of every flight.
double plain_loop(const lab::SearchSetup& u, std::int64_t& steps) {
    double best = -999999;
    const double R = u.earth_radius;
    for (const lab::Combination& c : u.grid) {
        double mass = u.m0, FE = c.elevation, r = R + u.altitude;
        double S = u.m0 * (1 - c.mass_ratio) / c.mass_flow;
        geo::Vec3 P{0, 0, r}, V{u.vx0, 0, 0};
        while (S > 0) {
            const flight::StepOut o =
                flight::powered_step({P, V, r, mass, c.mass_flow, c.exhaust_velocity, FE, 0, u.mu, 0.01});
            ++steps;
            FE = o.FE;
            r = o.r;
            if (r <= R) break;
            mass -= c.mass_flow * 0.01;
            if (best < r - R) best = r - R;
            P = o.P;
            V = o.V;
            S -= 0.01;
        }
    }
    return best;
}

void BM_PlainLoop85(benchmark::State& state) {
    const lab::SearchSetup u = setup(20000, 85, 85);
    std::int64_t steps = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(plain_loop(u, steps));
    plain_seconds =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.grid.size()));
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

// Arguments: launch mass (kg), first and last elevation, threads (0: one per
// core). The setup (grid) is made once; each run starts and joins its threads.
void BM_Search(benchmark::State& state) {
    const double mass = static_cast<double>(state.range(0));
    const lab::SearchSetup u =
        setup(mass, static_cast<double>(state.range(1)), static_cast<double>(state.range(2)));
    const int threads = static_cast<int>(state.range(3));
    std::int64_t pruned = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        lab::SearchRun run(u, threads);
        const lab::SearchResult r = run.wait();
        pruned += run.pruned_count();
        benchmark::DoNotOptimize(r.best);
    }
    const double seconds =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.grid.size()));
    state.counters["flights"] = static_cast<double>(u.grid.size());
    state.counters["left_early"] = static_cast<double>(pruned) / static_cast<double>(state.iterations());
    if (plain_seconds > 0) state.counters["of_plain"] = seconds / plain_seconds;
}

BENCHMARK(BM_PlainLoop85)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// 20000 kg, the window's default: one elevation and the default range, on one
// thread and on every core.
BENCHMARK(BM_Search)
    ->ArgNames({"kg", "from", "to", "threads"})
    ->Args({20000, 85, 85, 1})
    ->Args({20000, 85, 85, 0})
    ->Args({20000, 80, 90, 1})
    ->Args({20000, 80, 90, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Every launch mass the window can set, on every core.
BENCHMARK(BM_Search)
    ->ArgNames({"kg", "from", "to", "threads"})
    ->ArgsProduct({benchmark::CreateDenseRange(10000, 100000, 10000), {85}, {85}, {0}})
    ->ArgsProduct({benchmark::CreateDenseRange(10000, 100000, 10000), {80}, {90}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
