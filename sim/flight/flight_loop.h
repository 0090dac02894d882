#pragma once
// A launch flown to its end without a window, tick by tick as the trace
// window's timer flies it after OK and start: commit_run, the powered ticks
// to the burnout (or the end of the run), the trajectory file closed, then
// the coast ticks asked for. `ruvo fly`, `ruvo plot` and the documents'
// builder fly their launches here; what they keep of the flight they keep
// through a FlightObserver.
#include "sim/flight/burnout.h"
#include "sim/flight/flight_end.h"
#include "sim/flight/row_writer.h"
#include "sim/flight/trace_tick.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <cstdint>
#include <optional>

namespace ruvo::flight {

// What a caller does along the flight. Every function has an empty default.
class FlightObserver {
  public:
    virtual ~FlightObserver() = default;
    // After commit_run, before the first tick: the launch point.
    virtual void started(const sim::SimState&) {}
    // After each tick, the last one included (a collision).
    virtual void ticked(const sim::SimState&, const TickOutcome&) {}
    // At the burnout, after its tick and before the coast.
    virtual void burned_out(const BurnoutState&) {}
};

struct Flown {
    // The end of the run (run_ended: Collision, Diverged, StepLimit), or
    // Flying when the burn ended and the coast ticks asked for were flown.
    FlightEnd end = FlightEnd::Flying;
    bool in_coast = false;          // the run ended in the coast
    std::int64_t steps = 0;         // powered steps, those of the tick that ended the run included
    std::int64_t powered_ticks = 0; // powered ticks that did not end the run, the burnout's included
    std::optional<BurnoutState> burnout;
};

// Flies the launch of `s`, whose entries have been checked, with the options
// of `screen` and drawing on its pictures (none may be set), writing the
// rows to `trajectory`.
Flown fly_run(sim::SimState& s, sim::Screen& screen, RowWriter& trajectory, long long coast_ticks,
              FlightObserver& observer);

} // namespace ruvo::flight
