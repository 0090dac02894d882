#pragma once
// The jet experiment of the thrust window: one powered flight from the launch
// site with the current rocket values until the propellant is spent, without
// the trace window, reported with the orbital elements at burnout.
//
// Usage, all at once (the command line, tests): jet_experiment(state,
// messages). The experiment shows its messages itself: ABQPSset's notice for
// an open orbit and then the report, or only "地球に衝突しました。" on a
// collision (information icon, title "information"), or only
// diverged_message() / step_limit_message() (run.h; critical icon, title
// "error") when the state stops being finite or the burn reaches
// MaxBurnSteps steps. Altitude, Velocity, Mass, MassRatio, MassFlow,
// ExhaustVelocity and Elevation are as before it; the flight state and the
// elements keep what the flight left.
//
// Usage, in slices (the thrust window, which stays usable and can stop it):
//   JetFlight f(work);                  // work: the state the flight runs on
//   while (!f.run(slice, messages)) { let the event loop run }
//   or f.cancel() to stop it: no message, the seven values put back.
// The slices run exactly the steps of jet_experiment in the same order, so
// the report is the same to the byte.
#include "base/ports.h"
#include "sim/state/sim_state.h"

#include <QString>

#include <cstdint>

namespace ruvo::flight {

enum class JetEnd {
    Running,   // not ended yet (a flight run in slices)
    BurnedOut, // the report was shown
    Collision,
    Diverged,
    StepLimit,
    Cancelled,
    NoBurn, // no propellant to burn (Mass x (1 - MassRatio) / MassFlow not above 0): no step, no message
};

struct JetResult {
    JetEnd end = JetEnd::Running;
    bool collided() const { return end == JetEnd::Collision; }
    std::int64_t steps = 0; // accepted powered steps
    QString report;         // the 13 lines joined by CR LF; empty unless BurnedOut
};

class JetFlight {
  public:
    // Steps 1 to 6 of the experiment on `s`: the seven values remembered, the
    // flight set up from the launch site. `s` must outlive the flight.
    explicit JetFlight(sim::SimState& s);
    // Runs at most `max_steps` more steps. True once the flight has ended
    // (its messages shown, the seven values put back); then result() holds
    // how it ended.
    bool run(std::int64_t max_steps, Messages& messages);
    // Stops a flight that has not ended: the seven values put back, no message.
    void cancel();
    bool ended() const { return result_.end != JetEnd::Running; }
    const JetResult& result() const { return result_; }

  private:
    void finish(JetEnd end);
    bool burnout(Messages& messages);

    sim::SimState& s_;
    double altitude_, velocity_, mass_, ratio_, flow_, exhaust_, elevation_;
    JetResult result_;
};

JetResult jet_experiment(sim::SimState& s, Messages& messages);

// The report's text from the state the burnout evaluation left.
QString jet_report(const sim::SimState& s);

// Copies what a jet experiment leaves in the flight state and the elements
// (position, velocity, Speed, OrbitRadius, RadiusVector, FlightElevation,
// FlightAzimuth, EarthSpin, StepMs, FlightTime, BurnTime, BurnSteps, the
// origin and the orbital elements) from the state it flew on into `to`,
// leaving the launch and rocket values of `to` alone.
void take_jet_flight_state(sim::SimState& to, const sim::SimState& from);

} // namespace ruvo::flight
