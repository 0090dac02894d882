#pragma once
// Flight direction angles.
//
// ELAZ_set: after every powered step, the direction of the velocity relative to
// the local horizon at the rocket's position (launch frame): writes PointLat,
// PointLon (the position seen from the launch site, which has 0, 0), Azimuth
// (from east toward north, [0, 360)) and Elevation ([-90, 90]).
//
// azimuthset2: in the coast, the flight azimuth from the inclination and the
// latitudes of the point ahead and of the present point.
#include "sim/state/sim_state.h"

namespace ruvo::geo {

void ELAZ_set(const sim::FlightState& flight, sim::CoastValues& point, sim::LaunchParams& direction);

// The azimuth in [0, 360] from latitudes and inclination, all in degrees. Equal
// latitudes count as northbound.
double azimuthset2(double lat_ahead, double lat_now, double inclination);

} // namespace ruvo::geo
