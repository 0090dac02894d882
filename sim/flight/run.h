#pragma once
// The start and the end of a run on the shared state.
//
// commit_run: what OK sets once the entries are validated: the committed copy
// of the launch values, the start of the flight (start_flight,
// flight_start.h) and what only OK resets (the powered phase, the zoom and
// satellite views closed); drawing and window states stay with the windows.
// restore_committed: the ten committed values back into the launch
// parameters, as the close button and a collision do.
#include "sim/flight/powered_step.h"
#include "sim/state/sim_state.h"

#include <cmath>
#include <initializer_list>

namespace ruvo::flight {

void commit_run(sim::SimState& s);
void restore_committed(sim::SimState& s);

// One powered step of the state's flight with the step h (s), as the trace
// tick and the jet experiment run it: FlightElevation, OrbitRadius and Speed
// take the step's results at once; P' and V' come back for the caller to
// accept (accept_step) or, on a collision, to drop.
StepOut powered_step_of(sim::SimState& s, double h);
void accept_step(sim::SimState& s, const StepOut& o);

// Every one of `values` is a finite number (the checks of a flight's figures
// before they are shown, reported or written).
inline bool all_finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Every value of a step's result is a finite number. A flight whose state
// stops being finite ends at once with the diverged notice (presenter.h): nothing non-finite
// is ever accepted, shown, reported or written to the trajectory file.
bool is_finite(const StepOut& o);
bool is_finite(const CoastOut& o);

// The burn is over: the burn time is used up (the committed rocket, whose
// last step may take the mass up to one step's flow below its empty mass), or
// the mass is down to PresetDryMass (a rocket a preset put in during the
// run), or to 0. Checked after every powered step and before the first one of
// a tick, so no step ever runs on a mass of zero or less.
bool burn_over(const sim::SimState& s);

} // namespace ruvo::flight
