#include "flight_loop.h"

#include "run.h"

namespace ruvo::flight {

Flown fly_run(sim::SimState& s, sim::Screen& screen, RowWriter& trajectory, long long coast_ticks,
              FlightObserver& observer) {
    commit_run(s);
    observer.started(s);
    Flown run;
    while (true) {
        const TickOutcome o = trace_tick(s, screen, trajectory);
        observer.ticked(s, o);
        run.steps += o.steps;
        if (run_ended(o.result)) {
            run.end = o.result;
            break;
        }
        ++run.powered_ticks;
        if (o.result == FlightEnd::BurnedOut) {
            run.burnout = o.burnout;
            observer.burned_out(*o.burnout);
            break;
        }
    }
    trajectory.close();

    for (long long i = 0; run.burnout && i < coast_ticks; ++i) {
        const TickOutcome o = trace_tick(s, screen, trajectory);
        observer.ticked(s, o);
        if (run_ended(o.result)) {
            run.end = o.result;
            run.in_coast = true;
            break;
        }
    }
    return run;
}

} // namespace ruvo::flight
