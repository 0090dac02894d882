#pragma once
// The jet experiment of the thrust window: one powered flight from the launch
// site with the current rocket values until the propellant is spent, without
// the trace window, ending in the burnout's values (BurnoutState, burnout.h).
// The experiment shows nothing: show_jet_end (presenter.h) tells the user how
// it ended: the notice of an open orbit's shape and then the report, or only
// "地球に衝突しました。" on a collision, or only the diverged or step-limit
// notice when the state stops being finite or the burn reaches MaxBurnSteps
// steps. Altitude, Velocity, Mass, MassRatio, MassFlow, ExhaustVelocity and
// Elevation are as before it; the flight state and the elements keep what
// the flight left.
//
// Usage, all at once (the command line, tests):
//   show_jet_end(jet_experiment(state), messages);
//
// Usage, in slices (the thrust window, which stays usable and can stop it):
//   JetFlight f(work);                  // work: the state the flight runs on
//   while (!f.run(slice)) { let the event loop run }
//   show_jet_end(f.result(), messages);
//   or f.cancel() to stop it: the seven values put back, nothing to tell.
// The slices run exactly the steps of jet_experiment in the same order, so
// the result is the same to the bit.
#include "sim/flight/burnout.h"
#include "sim/flight/flight_end.h"
#include "sim/state/sim_state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace ruvo::flight {

struct JetResult {
    // Flying until it ended (a flight run in slices); then BurnedOut (the
    // report is due), Collision, Diverged, StepLimit, Closed (stopped by
    // cancel) or NoBurn.
    FlightEnd end = FlightEnd::Flying;
    bool collided() const { return end == FlightEnd::Collision; }
    std::int64_t steps = 0;      // accepted powered steps
    std::int64_t step_limit = 0; // the cap reached (MaxBurnSteps), on StepLimit
    // What the burnout reached and left: set on BurnedOut, and on Diverged
    // when the burnout's figures overflowed (BurnoutState::overflow).
    std::optional<BurnoutState> burnout;
};

class JetFlight {
  public:
    // Steps 1 to 6 of the experiment on `s`: the seven values remembered, the
    // flight set up from the launch site (start_flight). `s` must outlive the
    // flight.
    explicit JetFlight(sim::SimState& s);
    // Runs at most `max_steps` more steps. True once the flight has ended
    // (the seven values put back); then result() holds how it ended.
    bool run(std::int64_t max_steps);
    // Stops a flight that has not ended (its end Closed): the seven values
    // put back.
    void cancel();
    bool ended() const { return result_.end != FlightEnd::Flying; }
    // Called with the state after every kStepsPerTick accepted steps, as the
    // trace window ticks: the experiment log's samples. It must not change
    // the flight.
    void set_tick_observer(std::function<void(const sim::SimState&)> observer) {
        observer_ = std::move(observer);
    }
    const JetResult& result() const { return result_; }

  private:
    void finish(FlightEnd end);
    FlightEnd burnout();

    sim::SimState& s_;
    // The launch values before the flight. The flight changes seven of them
    // (Altitude, Velocity, Mass, MassRatio, MassFlow, ExhaustVelocity,
    // Elevation) and none of the others, so putting the group back puts back
    // exactly those seven.
    sim::LaunchParams launch_;
    JetResult result_;
    std::function<void(const sim::SimState&)> observer_;
};

JetResult jet_experiment(sim::SimState& s);

// Copies what a jet experiment leaves (the flight state, the orbital elements
// and EarthSpin) from the state it flew on into `to`, leaving the launch and
// rocket values of `to` alone. The flight state's values the experiment does
// not write (BurnOver, EarthAngle, BurnEarthAngle, MaxBurnSteps) come back as
// `to` had them when the flight was copied from it; PresetDryMass comes back
// 0, which commit_run sets again before any run reads it.
void take_jet_flight_state(sim::SimState& to, const sim::SimState& from);

} // namespace ruvo::flight
