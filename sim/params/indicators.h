#pragma once
// The azimuth and elevation indicators: the checks behind AZ and EL and the
// needles they draw; and the check behind the thrust button.
#include "base/ports.h"
#include "sim/state/sim_state.h"

#include <string>

namespace ruvo::params {

struct Needle {
    double x0 = 0, y0 = 0; // px, the centre dot
    double x1 = 0, y1 = 0; // px, the needle's tip
};

// AZ: the text must be a number (else "方位角が不正です。"); it is stored into
// Azimuth and must then lie within -360..360. True when accepted.
bool check_azimuth(sim::LaunchParams& launch, const std::string& text, Messages& msg);
// EL: the same for Elevation, 1..90, "仰角が不正です。".
bool check_elevation(sim::LaunchParams& launch, const std::string& text, Messages& msg);

// thrust: the altitude entry must be a number (else "高度(位置)が不正です。",
// an error); it is stored into Altitude and must then be 0 km, the thrust
// window serving ground launches only (else "[高度≠0km]です。", an
// information titled "informationr" as the desktop's has always been). True
// when the window may open.
bool check_thrust_altitude(sim::LaunchParams& launch, const std::string& text, Messages& msg);

// The compass needle from the centre (m, m), length r, at `azimuth` degrees
// counted from east toward north (picture y grows downward).
Needle azimuth_needle(double m, double r, double azimuth);
// The elevation needle from the launch site (x0, y0), length len, at
// `elevation` degrees above the horizon; 90 lies along the up line (+x).
Needle elevation_needle(double x0, double y0, double len, double elevation);

} // namespace ruvo::params
