#include "para_chk.h"

#include "base/numfmt.h"
#include "defaults.h"
#include "sim/geometry/angles.h"

#include <cmath>
#include <optional>

namespace ruvo::params {

namespace {

const std::string kTitle = "error";

std::optional<double> number(const std::string& text) {
    return parse_number(text);
}

} // namespace

bool read_angle(const std::array<std::string, 3>& dms, double limit, double& value) {
    const auto d = number(dms[0]);
    if (!d || *d < -limit || *d > limit) return false;
    const auto m = number(dms[1]);
    if (!m || *m < 0 || *m >= 60) return false;
    const auto sec = number(dms[2]);
    if (!sec || *sec < 0 || *sec >= 60) return false;
    // A typed -0 compares equal to 0 and so counts as non-negative: -0, 30, 0
    // is +0.5 degrees, not -0.5.
    const double combined = *d >= 0 ? *d + *m / 60 + *sec / 3600 : *d - *m / 60 - *sec / 3600;
    if (combined < -limit || combined > limit) return false;
    value = combined;
    return true;
}

void place_site_marker(const sim::LaunchParams& launch, sim::TrackVectors& t) {
    auto& site = t.SiteMarkerVec;
    const auto& origin = t.OriginMarkerVec[0];
    const double x0 = origin[0], y0 = origin[1], z0 = origin[2];
    const double neg_lat = geo::rad(-launch.LaunchLat);
    const double lon = geo::rad(launch.LaunchLon);
    // About the x axis by minus the latitude.
    const double x1 = x0;
    const double y1 = y0 * std::cos(neg_lat) - z0 * std::sin(neg_lat);
    const double z1 = y0 * std::sin(neg_lat) + z0 * std::cos(neg_lat);
    site[1] = {x1, y1, z1};
    // About the polar axis by the longitude.
    const double x2 = z1 * std::sin(lon) + x1 * std::cos(lon);
    const double y2 = y1;
    const double z2 = z1 * std::cos(lon) - x1 * std::sin(lon);
    site[2] = {x2, y2, z2};
    site[0] = {x2 - origin[0], y2 - origin[1], z2 - origin[2]};
}

std::optional<std::string> check_launch_entries(sim::LaunchParams& launch, const ParameterFields& f) {
    auto refused = [](const char* text) { return std::optional<std::string>(text); };

    // Angles are stored only once the combined value has passed.
    if (!read_angle(f.Latitude, 90, launch.LaunchLat)) return refused("緯度(位置)が不正です。");
    if (!read_angle(f.Longitude, 180, launch.LaunchLon)) return refused("経度(位置)が不正です。");

    // The plain values are stored before their range test, so a refused
    // number stays in the state (an altitude of 60000 is refused but kept).
    auto value = [&](const std::string& text, double& into) {
        const auto v = number(text);
        if (!v) return false;
        into = *v;
        return true;
    };
    if (!value(f.Altitude, launch.Altitude) || launch.Altitude < 0 || launch.Altitude > 50000)
        return refused("高度(位置)が不正です。");
    // A ground launch starts from rest on the turning Earth; only a launch
    // from altitude may have a speed of its own.
    if (!value(f.Velocity, launch.Velocity) || launch.Velocity < 0 ||
        (launch.Altitude == 0 && launch.Velocity != 0))
        return refused("速度が不正です。");
    if (!value(f.Mass, launch.Mass) || launch.Mass < 10000 || launch.Mass > 100000)
        return refused("質量が不正です。");
    if (!value(f.MassRatio, launch.MassRatio) || launch.MassRatio < 0.05 || launch.MassRatio > 0.5)
        return refused("質量比が不正です。");
    // The flow must leave a burn: strictly below the propellant mass.
    if (!value(f.MassFlow, launch.MassFlow) || !(launch.MassFlow > 0) ||
        !(launch.MassFlow < launch.Mass * (1 - launch.MassRatio)))
        return refused("流量が不正です。");
    if (!value(f.ExhaustVelocity, launch.ExhaustVelocity) || launch.ExhaustVelocity < 1000 ||
        launch.ExhaustVelocity > 8000)
        return refused("排気速度が不正です。");
    if (!value(f.Azimuth, launch.Azimuth) || launch.Azimuth < -360 || launch.Azimuth > 360)
        return refused("方位角が不正です。");
    if (!value(f.Elevation, launch.Elevation) || launch.Elevation < 1 || launch.Elevation > 90)
        return refused("仰角が不正です。");
    return std::nullopt;
}

std::optional<std::string> thrust_test(const sim::LaunchParams& launch, sim::LaunchDerived& derived,
                                       AccelerationLabels* labels) {
    accelerationset(launch, derived, labels);
    if (launch.Altitude == 0 && derived.ThrustAccel <= derived.GravityAccel)
        return "ロケットの推力不足です。上昇できません。\r\n変数欄の推力加速度を確認ください。";
    return std::nullopt;
}

void para_chk(sim::SimState& s, const ParameterFields& f, Messages& msg, std::int16_t& status,
              AccelerationLabels* labels) {
    status = 0;
    auto refuse = [&](const std::string& text) {
        msg.show(text, MsgIcon::Critical, kTitle);
        status = 1;
    };
    if (const auto refused = check_launch_entries(s, f)) return refuse(*refused);
    if (!read_angle(f.VLatitude, 90, s.ViewLat)) return refuse("緯度(視点)が不正です。");
    if (!read_angle(f.VLongitude, 180, s.ViewLon)) return refuse("経度(視点)が不正です。");

    // The thrust test of a ground launch: the rocket must out-pull gravity.
    if (const auto weak = thrust_test(s, s, labels)) {
        msg.show(*weak, MsgIcon::Information, "information");
        status = 1;
        return;
    }
    place_site_marker(s, s);
}

} // namespace ruvo::params
