#pragma once
// One powered step of a run as the trace tick and the jet experiment both
// take it: the step cap first, then the step (run.h: powered_step_of), kept
// only when every figure of it is finite and the rocket is still above the
// ground; then, after whatever the caller does at the new position (the
// flight angles and the trajectory row of the trace tick), the step's burn
// spent.
#include "sim/state/sim_state.h"

namespace ruvo::flight {

enum class AdvanceEnd {
    Accepted,  // the step is taken: position and velocity moved, FlightTime on by h
    StepLimit, // BurnSteps had reached MaxBurnSteps: no step was run
    Diverged,  // a figure of the step is not finite: nothing accepted
    Collision, // the step ends at or below the ground: nothing accepted
};

// One powered step of h seconds. FlightElevation, OrbitRadius and Speed take
// the step's results whatever it ends in (powered_step_of).
AdvanceEnd powered_advance(sim::SimState& s, double h);

// The burn of an accepted step of h seconds: BurnTime less h, Mass less the
// step's flow, one more BurnSteps.
void spend_step(sim::SimState& s, double h);

} // namespace ruvo::flight
