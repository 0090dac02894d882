#include "thrustset.h"

#include "base/numfmt.h"

namespace ruvo::thrust {

Rocket rocket_of(const sim::SimState& s) {
    return Rocket{s.Mass, s.MassRatio, s.MassFlow, s.ExhaustVelocity, s.Elevation};
}

void store_rocket(sim::SimState& s, const Rocket& r) {
    s.Mass = r.Mass;
    s.MassRatio = r.MassRatio;
    s.MassFlow = r.MassFlow;
    s.ExhaustVelocity = r.ExhaustVelocity;
    s.Elevation = r.Elevation;
}

void save_rocket(sim::SimState& s) {
    s.committed.Mass = s.Mass;
    s.committed.MassRatio = s.MassRatio;
    s.committed.MassFlow = s.MassFlow;
    s.committed.ExhaustVelocity = s.ExhaustVelocity;
    s.committed.Elevation = s.Elevation;
}

void restore_rocket(sim::SimState& s) {
    s.Mass = s.committed.Mass;
    s.MassRatio = s.committed.MassRatio;
    s.MassFlow = s.committed.MassFlow;
    s.ExhaustVelocity = s.committed.ExhaustVelocity;
    s.Elevation = s.committed.Elevation;
}

RocketFieldTexts field_texts(const Rocket& r) {
    return RocketFieldTexts{format_number(r.Mass, "#####0.0"), format_number(r.MassRatio, "0.00"),
                            format_number(r.MassFlow, "####0.0"), format_number(r.ExhaustVelocity, "###0.0"),
                            format_number(r.Elevation, "##0.0")};
}

ChartReadout thrustset(sim::SimState& s, const ChartControls& c, const std::function<void()>& accelerationset,
                       const ChartGeometry& g) {
    if (accelerationset) {
        accelerationset();
    } else {
        s.ThrustAccel = thrust_acceleration(rocket_of(s), kPi);
        s.GravityAccel = gravity_acceleration(sim::kSurfaceGravity, sim::kEarthRadius, s.Altitude);
    }
    ChartInputs in;
    in.rocket = rocket_of(s);
    in.SurfaceGravity = sim::kSurfaceGravity;
    in.Pi = kPi;
    in.ThrustAccel = s.ThrustAccel;
    in.GravityAccel = s.GravityAccel;
    return draw_thrust_chart(in, g, c);
}

} // namespace ruvo::thrust
