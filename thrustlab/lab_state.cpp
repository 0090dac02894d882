/*
 * Fills the program-wide LabState with Earth constants derived from a fixed mass and volume and
 * with the window's default rocket. It also moves the rocket between that state and the thrust
 * module's Rocket, and builds the chart's inputs from both. set_constants must run before
 * chart_inputs, because the chart's gravity is taken from SurfaceGravity and EarthRadius.
 */
#include "lab_state.h"

#include "base/pi.h"

#include <cmath>
#include <cstdio>

namespace ruvo::lab {

void set_constants(LabState& s) {
    s.GravConst = 6.67408e-11;
    s.EarthMass = 5.9726e24;
    s.EarthVolume = 1.083207e12;
    // Radius of a sphere holding EarthVolume, r = (3V / 4π)^(1/3); 1.083207e12 km^3 gives about
    // 6371 km.
    s.EarthRadius = std::pow(s.EarthVolume / (4.0 / 3.0 * kPi), 1.0 / 3.0);
    // The radius goes from km to m so that G M / r^2 comes out in m/s^2.
    s.SurfaceGravity = s.GravConst * s.EarthMass / std::pow(s.EarthRadius * 1000, 2);
    // Dividing by 1e9 turns m^3/s^2 into km^3/s^2.
    s.EarthMu = s.GravConst * s.EarthMass / 1e9;
    s.EquatorSpeed = 2 * kPi * s.EarthRadius / 86160; // 86160 s: the sidereal day
}

void load_defaults(LabState& s) {
    s.Altitude = 0;
    s.MassRatio = 0.1;
    s.MassFlow = 50;
    s.ExhaustVelocity = 5550;
    s.Elevation = 85;
}

std::string plain_number(double value) {
    // 15 significant digits, what the value carries; 'g' switches to an
    // exponent only far outside the masses and angles written here.
    const auto printed = [value](const char* format) {
        // A null buffer only measures the length; the second call writes into the string's own
        // storage, with the extra byte taking the terminator.
        const int n = std::snprintf(nullptr, 0, format, value);
        std::string text(static_cast<std::size_t>(n), '\0');
        std::snprintf(text.data(), text.size() + 1, format, value);
        return text;
    };
    std::string text = printed("%.15g");
    // With an exponent, fixed notation is used and trailing zeros and point are trimmed, e.g. 1e20
    // prints as 100000000000000000000; the '.' test keeps integer zeros.
    if (text.find('e') != std::string::npos) {
        text = printed("%.15f");
        while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
            text.pop_back();
    }
    return text;
}

thrust::Rocket rocket_of(const LabState& s) {
    return {s.Mass, s.MassRatio, s.MassFlow, s.ExhaustVelocity, s.Elevation};
}

void store_rocket(LabState& s, const thrust::Rocket& r) {
    s.Mass = r.Mass;
    s.MassRatio = r.MassRatio;
    s.MassFlow = r.MassFlow;
    s.ExhaustVelocity = r.ExhaustVelocity;
    s.Elevation = r.Elevation;
}

thrust::ChartInputs chart_inputs(const LabState& s) {
    thrust::ChartInputs in;
    in.rocket = rocket_of(s);
    in.SurfaceGravity = s.SurfaceGravity;
    // Thrust acceleration comes from the rocket alone, and gravity comes from this program's
    // constants at the launch altitude.
    in.ThrustAccel = thrust::thrust_acceleration(in.rocket);
    in.GravityAccel = thrust::gravity_acceleration(s.SurfaceGravity, s.EarthRadius, s.Altitude);
    return in;
}

} // namespace ruvo::lab
