#pragma once
// The default launch (init, also behind the reset button) and the derived
// accelerations shown beside the rocket's data (accelerationset).
#include "parameter_fields.h"
#include "sim/state/sim_state.h"

#include <string>

namespace ruvo::params {

// Writes the default launch parameters into the state, then EarthSpin, the
// accelerations (through accelerationset; `labels` may be null) and column 0
// of OriginMarkerVec. Returns the texts of the defaults for the entry fields.
// Needs the constants (EarthRadius, SurfaceGravity, EquatorSpeed) set first.
ParameterFields init(sim::SimState& s, AccelerationLabels* labels);

// lblVE's text: EarthSpin with "0.000".
std::string earth_spin_text(const sim::LaunchDerived& derived);

// ThrustAccel (m/s^2, the vertical part of the first second's speed gain by
// the rocket equation) and GravityAccel (m/s^2, gravity at Altitude) of the
// launch values; their texts with "0.0" go to `labels` when it is not null.
void accelerationset(const sim::LaunchParams& launch, sim::LaunchDerived& derived,
                     AccelerationLabels* labels);

} // namespace ruvo::params
