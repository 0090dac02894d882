#pragma once
// A launch flown to its end without a window, tick by tick as the trace
// window's timer flies it after OK and start: commit_run, the run started,
// the powered ticks to the burnout (or the end of the run), then the coast
// ticks asked for. `ruvo fly`, `ruvo plot` and the documents' builder fly
// their launches here; what they keep of the flight they keep through a
// FlightObserver. Nothing is drawn: no one sees the views.
#include "sim/flight/burnout.h"
#include "sim/flight/flight_end.h"
#include "sim/flight/row_writer.h"
#include "sim/flight/trace_run.h"
#include "sim/state/sim_state.h"

#include <cstdint>
#include <optional>

namespace ruvo::flight {

struct Flown {
    // The end of the run (run_ended: Collision, Diverged, StepLimit), or
    // Flying when the burn ended and the coast ticks asked for were flown.
    FlightEnd end = FlightEnd::Flying;
    bool in_coast = false;          // the run ended in the coast
    std::int64_t steps = 0;         // powered steps, those of the tick that ended the run included
    std::int64_t powered_ticks = 0; // powered ticks that did not end the run, the burnout's included
    std::optional<BurnoutState> burnout;
};

// Flies the launch of `s`, whose entries have been checked, with `settings`,
// writing the rows to `rows` (opened by the caller when chkOrbitData is set).
Flown fly_run(sim::SimState& s, const RunSettings& settings, RowWriter& rows, long long coast_ticks,
              FlightObserver& observer);

} // namespace ruvo::flight
