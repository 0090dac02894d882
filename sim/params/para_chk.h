#pragma once
// Validation of the parameter window's entries: each field read in a fixed
// order, tested, and stored into the shared state.
#include "base/ports.h"
#include "parameter_fields.h"
#include "sim/state/sim_state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ruvo::params {

// Reads every field in order, stops at the first refused one with its message
// ("error", stop icon) and status 1; with all accepted, runs the thrust test
// of a ground launch and places the launch site into SiteMarkerVec, status 0.
// Values stored before a refusal stay stored (see para_chk.cpp).
void para_chk(sim::SimState& s, const ParameterFields& f, Messages& msg, std::int16_t& status,
              AccelerationLabels* labels = nullptr);

// The launch entries alone (latitude to elevation), in para_chk's order and
// with its storing rules; no view point and no thrust test. The refused
// field's message, or nothing when all pass. Shared with the command line.
std::optional<std::string> check_launch_entries(sim::LaunchParams& launch, const ParameterFields& f);

// The thrust test of a ground launch: runs accelerationset, then its two-line
// message when the rocket cannot out-pull gravity at altitude 0.
std::optional<std::string> thrust_test(const sim::LaunchParams& launch, sim::LaunchDerived& derived,
                                       AccelerationLabels* labels);

// An angle in degrees, minutes and seconds with limit `limit` (90 or 180):
// true and the combined degrees in `value` when accepted; `value` is left
// alone when refused.
bool read_angle(const std::array<std::string, 3>& dms, double limit, double& value);

// Column 0 of SiteMarkerVec from LaunchLat and LaunchLon: the site's Earth
// frame vector less column 0 of OriginMarkerVec; columns 1 and 2 hold the
// intermediate turns.
void place_site_marker(const sim::LaunchParams& launch, sim::TrackVectors& t);

} // namespace ruvo::params
