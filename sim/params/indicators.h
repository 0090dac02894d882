#pragma once
// The azimuth and elevation indicators: the checks behind AZ and EL and the
// needles they draw; and the check behind the thrust button.
#include "base/palette.h"
#include "base/ports.h"
#include "base/twips_px.h"
#include "sim/state/sim_state.h"

#include <string>

namespace ruvo::params {

// The indicators' pictures, px square, and their colours: the needle light
// red, the fixed figure light blue.
inline constexpr int kIndicatorPicture = twips_px(3015);
inline constexpr Rgb kIndicatorNeedle = qbcolor(12);
inline constexpr Rgb kIndicatorFigure = qbcolor(9);
// The azimuth indicator's compass ring, px across, in the middle of its picture.
inline constexpr int kCompassRing = 137;
// The elevation indicator's figure, px of its picture: the Earth (a disc
// `earth_size` across at `earth_left`, `earth_top`) touching the up line
// (x `site_x`, from `up_top` to `up_bottom`) at the launch site
// (`site_x`, `site_y`), and the horizon line from there to `horizon_end`.
struct ElevationFigure {
    int earth_left, earth_top, earth_size;
    int site_x, site_y, up_top, up_bottom, horizon_end;
};
inline constexpr ElevationFigure kElevationFigure{16, 56, 97, 112, 104, 56, 152, 160};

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
