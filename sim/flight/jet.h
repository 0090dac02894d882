#pragma once
// The jet experiment of the thrust window: one powered flight from the launch
// site with the current rocket values until the propellant is spent, without
// the trace window, reported with the orbital elements at burnout.
//
// Usage: the thrust window disables its cancel, OK and jet buttons, calls
// jet_experiment(state, messages) and enables them again. The experiment
// shows its messages itself: ABQPSset's notice for an open orbit and then the
// report, or only "地球に衝突しました。" on a collision (information icon, title
// "information"). Altitude, Velocity, Mass, MassRatio, MassFlow,
// ExhaustVelocity and Elevation are as before it; the flight state and the
// elements keep what the flight left.
#include "base/ports.h"
#include "sim/state/sim_state.h"

#include <QString>

namespace ruvo::flight {

struct JetResult {
    bool collided = false;
    int steps = 0;  // accepted powered steps
    QString report; // the 13 lines joined by CR LF; empty after a collision
};

JetResult jet_experiment(sim::SimState& s, Messages& messages);

// The report's text from the state the burnout evaluation left.
QString jet_report(const sim::SimState& s);

} // namespace ruvo::flight
