/*
 * Starts and restores runs on the shared SimState, and advances the powered flight one step at a
 * time. powered_advance runs the cap check, the step, the finiteness check and the ground check,
 * in that order. It accepts position, velocity and time only when all of them pass. spend_step
 * then spends the burn, and burn_over decides when the powered phase ends.
 */
#include "run.h"

#include "flight_start.h"
#include "powered_advance.h"

#include <algorithm>
#include <cmath>

namespace ruvo::flight {

void commit_run(sim::SimState& s) {
    // The committed copy is taken from the entered launch values before the flight is set up from
    // them.
    s.committed = s.launch();
    start_flight(s, s, s);
    s.BurnOver = 0;
    s.ZoomOn = 0;
    s.SatViewOn = 0;
}

void restore_committed(sim::SimState& s) {
    s.launch() = s.committed;
}

// FlightElevation, OrbitRadius and Speed are written even for a step that is later rejected.
// Position and velocity stay unchanged until accept_step.
StepOut powered_step_of(sim::SimState& s, double h) {
    StepIn in;
    in.P = {s.PosX, s.PosY, s.PosZ};
    in.V = {s.VelX, s.VelY, s.VelZ};
    in.r = s.OrbitRadius;
    in.m = s.Mass;
    in.mdot = s.MassFlow;
    in.ve = s.ExhaustVelocity;
    in.FE = s.FlightElevation;
    in.FA = s.FlightAzimuth;
    in.mu = sim::kEarthMu;
    in.h = h;
    const StepOut o = powered_step(in);
    s.FlightElevation = o.FE;
    s.OrbitRadius = o.r;
    s.Speed = o.speed;
    return o;
}

void accept_step(sim::SimState& s, const StepOut& o) {
    s.PosX = o.P.x, s.PosY = o.P.y, s.PosZ = o.P.z;
    s.VelX = o.V.x, s.VelY = o.V.y, s.VelZ = o.V.z;
}

bool is_finite(const StepOut& o) {
    return all_finite({o.P.x, o.P.y, o.P.z, o.V.x, o.V.y, o.V.z, o.FE, o.r, o.speed});
}

bool is_finite(const CoastOut& o) {
    return all_finite({o.x, o.y, o.vx, o.vy, o.r, o.speed});
}

AdvanceEnd powered_advance(sim::SimState& s, double h) {
    if (s.BurnSteps >= s.MaxBurnSteps) return AdvanceEnd::StepLimit;
    const StepOut o = powered_step_of(s, h);
    // The finiteness check comes before the ground check because a NaN radius fails the <=
    // comparison and would otherwise be accepted.
    if (!is_finite(o)) return AdvanceEnd::Diverged;
    if (s.OrbitRadius <= sim::kEarthRadius) return AdvanceEnd::Collision;
    accept_step(s, o);
    s.FlightTime += h;
    return AdvanceEnd::Accepted;
}

void spend_step(sim::SimState& s, double h) {
    s.BurnTime -= h;
    s.Mass -= s.MassFlow * h;
    ++s.BurnSteps;
}

bool burn_over(const sim::SimState& s) {
    // max treats a PresetDryMass of 0 or below as 0. The committed rocket, with 0, therefore ends
    // by burn time or by a mass of 0 or less.
    return s.BurnTime <= 0 || s.Mass <= std::max(s.PresetDryMass, 0.0);
}

} // namespace ruvo::flight
