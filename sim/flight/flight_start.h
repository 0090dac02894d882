#pragma once
// The start of a powered flight from the launch site, shared by OK
// (commit_run, run.h) and the jet experiment (JetFlight, jet.h).
#include "sim/state/sim_state.h"

namespace ruvo::flight {

// Sets the flight up from the launch values: the thrust along the launch
// azimuth and elevation, the ground's eastward speed (EarthSpin) added for a
// ground launch, so that Velocity becomes the inertial speed; the rocket at the
// launch point (0, 0, R + Altitude) of the launch frame, which is also the
// origin; StepMs 10, FlightTime 0, the burn time of the propellant
// (Mass x (1 - MassRatio) / MassFlow), no steps yet, and PresetDryMass 0 (the
// rocket's own burn time ends its burn). BurnOver and the view flags are left
// to the caller.
void start_flight(sim::LaunchParams& launch, sim::LaunchDerived& derived, sim::FlightState& flight);

} // namespace ruvo::flight
