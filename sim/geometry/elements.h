#pragma once
// Orbital elements at burnout, on the shared state.
//
// Callers set Eccentricity and SemiLatusRectum first. The trace burnout calls
// ABQPSset, then (after setting Inclination) LANset and PERset; the jet
// experiment calls ABQPSset alone. LaunchLat/LaunchLon hold the burnout point
// and Azimuth the flight azimuth at burnout when they are called.
#include "sim/state/sim_state.h"

namespace ruvo::geo {

// The shape of the conic the elements describe: e < 1, e = 1, e > 1.
enum class OrbitShape { Ellipse, Parabola, Hyperbola };

// SemiMajorAxis, SemiMinorAxis, ApogeeDistance, OrbitPeriod from e and p, and
// the orbit's shape. An open orbit has an apogee and a period of 0 (and a
// parabola axes of 0); the user is told of its shape by the presenter.
OrbitShape ABQPSset(sim::OrbitElements& s);

// AscendingNode, deg in [0, 360]; 0 for an open orbit.
void LANset(const sim::LaunchParams& s, sim::OrbitElements& e);

// PerigeeArg: the angle along the orbit from the ascending node to the burnout
// point, deg in [0, 360].
void PERset(const sim::LaunchParams& s, sim::OrbitElements& e);

} // namespace ruvo::geo
