#include "jet.h"

#include "flight_start.h"
#include "powered_advance.h"
#include "run.h"
#include "sim/flight/powered_step.h"
#include "sim/geometry/elements.h"

namespace ruvo::flight {

JetFlight::JetFlight(sim::SimState& s) : s_(s), launch_(s.launch()) {
    start_flight(s, s, s); // the rocket of the thrust window: its burn time ends the burn
}

bool JetFlight::run(std::int64_t max_steps) {
    if (ended()) return true;
    sim::SimState& s = s_;
    const double h = s.StepMs / 1000;
    if (s.BurnSteps == 0 && burn_over(s)) {
        // No propellant to burn (values a preset left): no step, nothing to tell.
        finish(FlightEnd::NoBurn);
        return true;
    }
    for (std::int64_t n = 0; n < max_steps; ++n) {
        switch (powered_advance(s, h)) {
        case AdvanceEnd::StepLimit:
            result_.step_limit = s.MaxBurnSteps;
            finish(FlightEnd::StepLimit);
            return true;
        case AdvanceEnd::Diverged:
            finish(FlightEnd::Diverged);
            return true;
        case AdvanceEnd::Collision:
            finish(FlightEnd::Collision);
            return true;
        case AdvanceEnd::Accepted:
            break;
        }
        spend_step(s, h);
        if (observer_ && s.BurnSteps % sim::kStepsPerTick == 0) observer_(s);
        if (burn_over(s)) {
            finish(burnout());
            return true;
        }
    }
    return false;
}

FlightEnd JetFlight::burnout() {
    sim::SimState& s = s_;
    BurnoutState& b = result_.burnout.emplace(reached(s, s));
    // The coast of the report keeps the elevation the thrust reached.
    burnout_conic(s, s.FlightElevation);
    b.flight_path_angle = s.Elevation;
    // A burnout far enough out overflows the report's figures even when every
    // step was finite: no report then, only the notice.
    if (!all_finite({s.SemiLatusRectum, s.Eccentricity, b.isp})) {
        b.overflow = BurnoutOverflow::Orbit;
        return FlightEnd::Diverged;
    }
    b.shape = geo::ABQPSset(s);
    if (!all_finite({s.SemiMajorAxis, s.SemiMinorAxis, s.ApogeeDistance, s.OrbitPeriod})) {
        b.overflow = BurnoutOverflow::Elements;
        return FlightEnd::Diverged;
    }
    b.elements = s;
    return FlightEnd::BurnedOut;
}

void JetFlight::cancel() {
    if (!ended()) finish(FlightEnd::Closed);
}

void JetFlight::finish(FlightEnd end) {
    result_.end = end;
    result_.steps = s_.BurnSteps;
    s_.launch() = launch_;
}

JetResult jet_experiment(sim::SimState& s) {
    JetFlight flight(s);
    while (!flight.run(s.MaxBurnSteps)) {
    }
    return flight.result();
}

void take_jet_flight_state(sim::SimState& to, const sim::SimState& from) {
    // The groups the flight wrote; of the derived values only its EarthSpin.
    static_cast<sim::FlightState&>(to) = from;
    static_cast<sim::OrbitElements&>(to) = from;
    to.EarthSpin = from.EarthSpin;
}

} // namespace ruvo::flight
