#pragma once
// ruvo_sat's side of the thrust chart and steppers: the five rocket values of
// the shared state as a Rocket, and the redraw that also runs the
// acceleration model of the parameter window.
#include "sim/state/sim_state.h"
#include "thrust_chart.h"

#include <functional>
#include <string>

namespace ruvo::thrust {

Rocket rocket_of(const sim::LaunchParams& launch);
void store_rocket(sim::LaunchParams& launch, const Rocket& r);

// Copies of the five values for the thrust window's cancel.
void save_rocket(sim::SimState& s);
void restore_rocket(sim::SimState& s);

// The five values as the parameter window's fields show them, for the thrust
// window's OK: txtMass, txtMassRatio, txtMassFlow, txtExhaustVelocity and
// txtElevation, UTF-8. The values themselves stay unrounded.
struct RocketFieldTexts {
    std::string mass, mass_ratio, mass_flow, exhaust_velocity, elevation;
};
RocketFieldTexts field_texts(const Rocket& r);

// The tooltip of the thrust window's jet exp button (UTF-8).
std::string jet_button_tip();

// The redraw: runs `accelerationset` (the parameter window's acceleration
// model, which sets ThrustAccel and GravityAccel and its own labels), then
// draws the chart of the rocket in `launch` with those values. Without a model
// the two values are computed here into `derived` the same way, so the chart
// never shows stale accelerations.
ChartReadout thrustset(const sim::LaunchParams& launch, sim::LaunchDerived& derived, const ChartControls& c,
                       const std::function<void()>& accelerationset,
                       const ChartGeometry& g = standard_geometry());

} // namespace ruvo::thrust
