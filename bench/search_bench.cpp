// vexaro's search: flights per second of the plain loop (every flight flown
// to its end, one thread, the simulator's own step) against the search as the
// program runs it (threads, the plane step, flights that cannot win left early).
#include "thrustlab/lab_state.h"
#include "thrustlab/search.h"

#include "sim/flight/powered_step.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace ruvo;

lab::SearchSetup setup(double from, double to) {
    lab::LabState s;
    lab::set_constants(s);
    s.Mass = 20000;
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
    const lab::SearchSetup u = setup(85, 85);
    std::int64_t steps = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plain_loop(u, steps));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.grid.size()));
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

void search(benchmark::State& state, double from, double to) {
    const lab::SearchSetup u = setup(from, to);
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const lab::SearchResult r = lab::run_search(u, threads);
        benchmark::DoNotOptimize(r.best);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.grid.size()));
}

void BM_Search85(benchmark::State& state) {
    search(state, 85, 85);
}
void BM_SearchDefault(benchmark::State& state) {
    search(state, 80, 90);
}

// Arguments: threads (0: one per core).
BENCHMARK(BM_PlainLoop85)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Search85)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_SearchDefault)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
