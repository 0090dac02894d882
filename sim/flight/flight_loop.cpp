/*
 * Flies a committed run headless. Powered ticks run until the run ends or burns out, then up to
 * coast_ticks coast ticks follow, and the results gather into a Flown.
 */
#include "flight_loop.h"

#include "run.h"

namespace ruvo::flight {

Flown fly_run(sim::SimState& s, const RunSettings& settings, RowWriter& rows, long long coast_ticks,
              FlightObserver& observer) {
    commit_run(s);
    TraceRun run(s, rows);
    run.settings() = settings;
    run.set_observer(&observer);
    run.start();
    Flown flown;
    while (true) {
        const TickOutcome o = run.tick();
        flown.steps += o.steps;
        // A run that ends here returns before powered_ticks is counted, so the ending tick adds
        // steps but no tick.
        if (run_ended(o.result)) {
            flown.end = o.result;
            return flown;
        }
        ++flown.powered_ticks;
        if (o.result == FlightEnd::BurnedOut) {
            flown.burnout = o.burnout;
            break;
        }
    }
    for (long long i = 0; i < coast_ticks; ++i) {
        const TickOutcome o = run.tick();
        // Coast steps are not added. If every coast tick is flown, end stays Flying.
        if (run_ended(o.result)) {
            flown.end = o.result;
            flown.in_coast = true;
            break;
        }
    }
    return flown;
}

} // namespace ruvo::flight
