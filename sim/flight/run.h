#pragma once
// The start and the end of a run on the shared state.
//
// commit_run: what OK sets once the entries are validated (saved copies, the
// initial flight state in the launch frame, StepMs, the burn time); drawing
// and window states stay with the windows.
// restore_committed: the ten committed values back into the launch
// parameters, as the close button and a collision do.
#include "sim/state/sim_state.h"

namespace ruvo::flight {

void commit_run(sim::SimState& s);
void restore_committed(sim::SimState& s);

// km/s: EquatorSpeed * cos(LaunchLat) for a ground launch, 0 from altitude.
double ground_spin(const sim::SimState& s);

} // namespace ruvo::flight
