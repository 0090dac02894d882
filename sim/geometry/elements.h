#pragma once
// Orbital elements at burnout, on the shared state.
//
// Callers set Eccentricity and SemiLatusRectum first. The trace burnout calls
// ABQPSset, then (after setting Inclination) LANset and PERset; the jet
// experiment calls ABQPSset alone. LaunchLat/LaunchLon hold the burnout point
// and Azimuth the flight azimuth at burnout when they are called.
#include "base/ports.h"
#include "sim/state/sim_state.h"

namespace ruvo::geo {

// SemiMajorAxis, SemiMinorAxis, ApogeeDistance, OrbitPeriod from e and p. For
// an open orbit first shows "衛星軌道が双曲線です。" (e > 1) or
// "衛星軌道が放物線です。" (e = 1) and sets the apogee and period to 0.
void ABQPSset(sim::SimState& s, Messages& messages);

// AscendingNode, deg in [0, 360]; 0 for an open orbit.
void LANset(sim::SimState& s);

// PerigeeArg: the angle along the orbit from the ascending node to the burnout
// point, deg in [0, 360].
void PERset(sim::SimState& s);

} // namespace ruvo::geo
