/*
 * Fills a SimState with the default launch and view point, derives the Earth's spin and the two
 * launch accelerations, and turns the defaults into the entry fields' texts. init copies the
 * defaults into the state before anything reads them, so earth_spin and accelerationset see the
 * new values. accelerationset also serves on its own, with or without labels.
 */
#include "defaults.h"

#include "default_launch.h"

#include "base/numfmt.h"
#include "sim/geometry/angles.h"

#include <cmath>

namespace ruvo::params {

namespace {

// Degrees, minutes and seconds fields of a whole-degree default.
std::array<std::string, 3> whole_degrees(double deg) {
    // The defaults are whole degrees, so the minute and second fields are "0".
    return {format_number(deg, "##0"), format_number(0, "##0"), format_number(0, "##0")};
}

} // namespace

std::string earth_spin_text(const sim::LaunchDerived& derived) {
    return format_number(derived.EarthSpin, "0.000");
}

void accelerationset(const sim::LaunchParams& launch, sim::LaunchDerived& derived,
                     AccelerationLabels* labels) {
    // With the defaults: 5550 * ln(20000 / 19950) is about 13.89, times sin 85 degrees about 13.84
    // m/s^2. Mass must exceed MassFlow for the logarithm to be defined.
    derived.ThrustAccel = launch.ExhaustVelocity * std::log(launch.Mass / (launch.Mass - launch.MassFlow)) *
                          std::sin(geo::rad(launch.Elevation));
    const double ratio = sim::kEarthRadius / (sim::kEarthRadius + launch.Altitude);
    // At Altitude 0 the ratio is 1, so GravityAccel equals SurfaceGravity.
    derived.GravityAccel = sim::kSurfaceGravity * (ratio * ratio);
    if (labels)
        labels->show_accelerations(format_number(derived.ThrustAccel, "0.0"),
                                   format_number(derived.GravityAccel, "0.0"));
}

ParameterFields init(sim::SimState& s, AccelerationLabels* labels) {
    // Assigning through the base-class references replaces only the launch and view fields; the
    // rest of the state keeps its values.
    static_cast<sim::LaunchParams&>(s) = kDefaultLaunch;
    static_cast<sim::ViewPoint&>(s) = kDefaultView;

    ParameterFields f;
    f.Latitude = whole_degrees(s.LaunchLat);
    f.Longitude = whole_degrees(s.LaunchLon);
    f.Altitude = format_number(s.Altitude, "#####0.0");
    f.Velocity = format_number(s.Velocity, "##0.000");
    f.Mass = format_number(s.Mass, "#####0.0");
    f.MassRatio = format_number(s.MassRatio, "0.00");
    f.MassFlow = format_number(s.MassFlow, "####0.0");
    f.ExhaustVelocity = format_number(s.ExhaustVelocity, "###0.0");
    f.Azimuth = format_number(s.Azimuth, "##0.0");
    f.Elevation = format_number(s.Elevation, "##0.0");
    f.VLatitude = whole_degrees(s.ViewLat);
    f.VLongitude = whole_degrees(s.ViewLon);

    s.EarthSpin = sim::earth_spin(s);
    accelerationset(s, s, labels);
    // The surface point at latitude 0, longitude 0 in the Earth frame.
    s.OriginMarkerVec[0] = {0, 0, sim::kEarthRadius};
    return f;
}

} // namespace ruvo::params
