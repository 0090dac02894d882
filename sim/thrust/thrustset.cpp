/*
 * Converts between the shared launch parameters and the five-value Rocket, keeps a committed copy
 * of those five values for cancel, formats them for the parameter window's fields, and runs the
 * chart redraw. thrustset first settles ThrustAccel and GravityAccel, through the hook or computed
 * here, then builds ChartInputs from `launch` and returns draw_thrust_chart's readout.
 * restore_rocket only brings back what the last save_rocket stored.
 */
#include "thrustset.h"

#include "base/numfmt.h"

namespace ruvo::thrust {

Rocket rocket_of(const sim::LaunchParams& launch) {
    return Rocket{launch.Mass, launch.MassRatio, launch.MassFlow, launch.ExhaustVelocity, launch.Elevation};
}

void store_rocket(sim::LaunchParams& launch, const Rocket& r) {
    launch.Mass = r.Mass;
    launch.MassRatio = r.MassRatio;
    launch.MassFlow = r.MassFlow;
    launch.ExhaustVelocity = r.ExhaustVelocity;
    launch.Elevation = r.Elevation;
}

// Only these five fields of `committed` are written; restore_rocket below copies the same five
// back.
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
    // Each field has its own pattern, so the texts can differ in width and decimals while the
    // Rocket values stay unrounded.
    return RocketFieldTexts{format_number(r.Mass, "#####0.0"), format_number(r.MassRatio, "0.00"),
                            format_number(r.MassFlow, "####0.0"), format_number(r.ExhaustVelocity, "###0.0"),
                            format_number(r.Elevation, "##0.0")};
}

std::string jet_button_tip() {
    return "噴射実験";
}

ChartReadout thrustset(const sim::LaunchParams& launch, sim::LaunchDerived& derived, const ChartControls& c,
                       const std::function<void()>& accelerationset, const ChartGeometry& g) {
    // The hook's result is read back from `derived` below, so the chart only shows fresh values if
    // the hook writes there.
    if (accelerationset) {
        accelerationset();
    } else {
        // The fallback uses the constant surface gravity and Earth radius with the launch
        // altitude.
        derived.ThrustAccel = thrust_acceleration(rocket_of(launch));
        derived.GravityAccel = gravity_acceleration(sim::kSurfaceGravity, sim::kEarthRadius, launch.Altitude);
    }
    ChartInputs in;
    in.rocket = rocket_of(launch);
    in.SurfaceGravity = sim::kSurfaceGravity;
    in.ThrustAccel = derived.ThrustAccel;
    in.GravityAccel = derived.GravityAccel;
    return draw_thrust_chart(in, g, c);
}

} // namespace ruvo::thrust
