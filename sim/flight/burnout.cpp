/*
 * Turns the state at the last powered step into burnout figures. reached copies speed, altitude
 * and burn time and derives the specific impulse. conic_at solves the orbit's conic from distance,
 * speed and elevation. burnout_conic writes those inputs and the conic into the state.
 */
#include "burnout.h"

#include "sim/geometry/angles.h"

#include <cmath>

namespace ruvo::flight {

BurnoutState reached(const sim::LaunchParams& launch, const sim::FlightState& flight) {
    BurnoutState b;
    b.speed = flight.Speed;
    b.altitude = flight.OrbitRadius - sim::kEarthRadius;
    b.burn_time = flight.FlightTime;
    const double k = sim::kEarthRadius / flight.OrbitRadius;
    // Gravity falls with the inverse square of distance: at OrbitRadius twice kEarthRadius, k is
    // 0.5 and g is a quarter of surface gravity, so isp is four times what it would be at the
    // surface.
    const double g = sim::kSurfaceGravity * (k * k);
    b.isp = launch.ExhaustVelocity / g;
    return b;
}

Conic conic_at(double r, double v, double el) {
    const double a = geo::rad(el);
    const double pv = r * v * std::cos(a);
    Conic c;
    c.semi_latus_rectum = pv * pv / sim::kEarthMu;
    const double p_tan = c.semi_latus_rectum * std::tan(a), p_r = c.semi_latus_rectum - r;
    const double q = p_tan * p_tan + p_r * p_r;
    // q is zero only when p tan el and p - r both vanish. The anomaly is then set to 0 rather than
    // dividing by zero.
    c.true_anomaly = q != 0 ? geo::deg(geo::Acos(p_r / std::sqrt(q))) : 0;
    c.eccentricity = std::sqrt(q) / r;
    return c;
}

Conic burnout_conic(sim::SimState& s, double el) {
    // The inputs are stored first because conic_at reads them back from the state.
    s.RadiusVector = s.OrbitRadius;
    s.Velocity = s.Speed;
    s.Altitude = s.OrbitRadius - sim::kEarthRadius;
    s.Elevation = el;
    const Conic c = conic_at(s.RadiusVector, s.Velocity, s.Elevation);
    s.SemiLatusRectum = c.semi_latus_rectum;
    s.Eccentricity = c.eccentricity;
    return c;
}

} // namespace ruvo::flight
