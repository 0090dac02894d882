#pragma once
// The default launch and view point: what the parameter window shows at its
// start and after its reset button, what `ruvo jet` and `ruvo fly` fly unless
// told otherwise, and what a run's default name leaves out.
#include "sim/state/sim_state.h"

namespace ruvo::params {

inline constexpr sim::LaunchParams kDefaultLaunch{
    .LaunchLat = 35,         // deg
    .LaunchLon = 137,        // deg
    .Altitude = 0,           // km: a ground launch
    .Velocity = 0,           // km/s
    .Mass = 20000,           // kg
    .MassRatio = 0.1,        // -
    .MassFlow = 50,          // kg/s
    .ExhaustVelocity = 5550, // m/s
    .Azimuth = 30,           // deg
    .Elevation = 85,         // deg
};

inline constexpr sim::ViewPoint kDefaultView{.ViewLat = 15, .ViewLon = 90}; // deg

} // namespace ruvo::params
