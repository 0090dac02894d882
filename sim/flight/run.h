#pragma once
// The start and the end of a run on the shared state.
//
// commit_run: what OK sets once the entries are validated (saved copies, the
// initial flight state in the launch frame, StepMs, the burn time); drawing
// and window states stay with the windows.
// restore_committed: the ten committed values back into the launch
// parameters, as the close button and a collision do.
#include "sim/flight/powered_step.h"
#include "sim/state/sim_state.h"

namespace ruvo::flight {

void commit_run(sim::SimState& s);
void restore_committed(sim::SimState& s);


// One powered step of the state's flight with the step h (s), as the trace
// tick and the jet experiment run it: FlightElevation, OrbitRadius and Speed
// take the step's results at once; P' and V' come back for the caller to
// accept (accept_step) or, on a collision, to drop.
StepOut powered_step_of(sim::SimState& s, double h);
void accept_step(sim::SimState& s, const StepOut& o);

} // namespace ruvo::flight
