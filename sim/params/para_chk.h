#pragma once
// Validation of the parameter window's entries: each field read in a fixed
// order, tested, and stored into the shared state.
#include "parameter_fields.h"
#include "base/ports.h"
#include "sim/state/sim_state.h"

#include <cstdint>

namespace ruvo::sim {

// Reads every field in order, stops at the first refused one with its message
// ("error", stop icon) and status 1; with all accepted, runs the thrust test
// of a ground launch and places the launch site into SiteMarkerVec, status 0.
// Values stored before a refusal stay stored (see para_chk.cpp).
void para_chk(SimState& s, const ParameterFields& f, Messages& msg, std::int16_t& status,
              AccelerationLabels* labels = nullptr);

// An angle in degrees, minutes and seconds with limit `limit` (90 or 180):
// true and the combined degrees in `value` when accepted; `value` is left
// alone when refused.
bool read_angle(const std::array<QString, 3>& dms, double limit, double& value);

// Column 0 of SiteMarkerVec from LaunchLat and LaunchLon: the site's Earth
// frame vector less column 0 of OriginMarkerVec; columns 1 and 2 hold the
// intermediate turns.
void place_site_marker(SimState& s);

} // namespace ruvo::sim
