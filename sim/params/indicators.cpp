/*
 * Checks the azimuth, elevation and thrust altitude entries and works out the two indicator
 * needles. The two range checks share check, which shows its own refusal; the thrust check stores
 * Altitude before testing it. The needles are plain trigonometry in picture px, y growing
 * downward.
 */
#include "indicators.h"

#include "base/numfmt.h"
#include "sim/geometry/angles.h"

#include <cmath>

namespace ruvo::params {

namespace {

// Number test, store, range test: a refused number stays in the state.
bool check(double& into, const std::string& text, double lo, double hi, const char* refusal, Messages& msg) {
    const auto v = parse_number(text);
    if (v) into = *v;
    // Example: "400" for azimuth is stored as 400 and then refused; text that is not a number
    // leaves the old value.
    if (!v || into < lo || into > hi) {
        msg.show(refusal, MsgIcon::Critical, "error");
        return false;
    }
    return true;
}

} // namespace

bool check_azimuth(sim::LaunchParams& launch, const std::string& text, Messages& msg) {
    return check(launch.Azimuth, text, -360, 360, "方位角が不正です。", msg);
}

bool check_elevation(sim::LaunchParams& launch, const std::string& text, Messages& msg) {
    return check(launch.Elevation, text, 1, 90, "仰角が不正です。", msg);
}

bool check_thrust_altitude(sim::LaunchParams& launch, const std::string& text, Messages& msg) {
    const auto v = parse_number(text);
    if (!v) {
        msg.show("高度(位置)が不正です。", MsgIcon::Critical, "error");
        return false;
    }
    launch.Altitude = *v;
    if (launch.Altitude != 0) {
        msg.show("[高度≠0km]です。", MsgIcon::Information, "informationr");
        return false;
    }
    return true;
}

Needle azimuth_needle(double m, double r, double azimuth) {
    const double a = geo::rad(azimuth);
    // Azimuth 90 puts the tip straight above the centre, at (m, m - r).
    return {m, m, m + r * std::cos(a), m - r * std::sin(a)};
}

Needle elevation_needle(double x0, double y0, double len, double elevation) {
    // Elevation 90 makes the angle 0, so the tip is (x0 + len, y0).
    const double a = geo::rad(90 - elevation);
    return {x0, y0, x0 + len * std::cos(a), y0 - len * std::sin(a)};
}

} // namespace ruvo::params
