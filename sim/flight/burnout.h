#pragma once
// The burnout as a value: what the burn reached and the orbit it left, in
// numbers only. The trace tick (burnout(), trace_tick.h) and the jet
// experiment (jet.h) compute it, both from burnout_conic below; the presenter (presenter.h) turns it into the
// boxes, labels, notices and the jet report. Nothing here formats a text,
// draws or shows a message.
#include "sim/geometry/elements.h"
#include "sim/state/sim_state.h"

namespace ruvo::flight {

// Where a burnout's figures stopped being finite (a burnout at a distance or
// speed whose orbit cannot be computed, though every step was finite). The
// flight then ends with the diverged notice, after showing what was known
// before: nothing for Reached, what was reached for Orbit, what was reached
// and the orbit's shape for Elements.
enum class BurnoutOverflow {
    None,
    Reached,  // speed, altitude, burn time or specific impulse
    Orbit,    // the semi-latus rectum, eccentricity, true anomaly or burnout point
    Elements, // the sizes, period, inclination, node or perigee angle from them
};

struct BurnoutState {
    // What was reached.
    double speed = 0;     // km/s, inertial
    double altitude = 0;  // km
    double burn_time = 0; // s
    double isp = 0;       // s, exhaust velocity / gravity at the burnout distance

    // The orbit it left: its shape, and its elements once all of them are
    // finite (the jet experiment sets e, p, the sizes and the period only).
    geo::OrbitShape shape = geo::OrbitShape::Ellipse;
    sim::OrbitElements elements;

    // The burnout point in the Earth frame at launch and the direction the
    // coast starts in (trace burnout only; the jet experiment sets
    // flight_path_angle to the elevation reached).
    double latitude = 0;          // deg
    double longitude = 0;         // deg
    double flight_path_angle = 0; // deg, the coast elevation
    double flight_azimuth = 0;    // deg

    BurnoutOverflow overflow = BurnoutOverflow::None;
    bool diverged() const { return overflow != BurnoutOverflow::None; }
    // The shape was computed (and is to be told if the orbit is open).
    bool shape_known() const {
        return overflow == BurnoutOverflow::None || overflow == BurnoutOverflow::Elements;
    }
};

// A burnout with what the burn reached, from the flight's state at its last
// step: speed, altitude, burn time (FlightTime) and specific impulse.
BurnoutState reached(const sim::LaunchParams& launch, const sim::FlightState& flight);

// The conic of a burnout at distance r (km) with speed v (km/s) at elevation
// el (deg) above the local horizontal, from p = (r v cos el)^2 / mu and
// e = sqrt((p tan el)^2 + (p - r)^2) / r.
struct Conic {
    double semi_latus_rectum = 0; // km
    double eccentricity = 0;
    double true_anomaly = 0; // deg, 0..180: the burnout point's angle from perigee
};
Conic conic_at(double r, double v, double el);

// The start of every burnout, the trace tick's and the jet experiment's, on
// the state at the last powered step: its distance, speed and altitude into
// RadiusVector, Velocity and Altitude, the elevation the coast starts at
// (`el`, deg) into Elevation, and their conic's SemiLatusRectum and
// Eccentricity. The conic comes back whole for the true anomaly, which only
// the trace tick keeps. Nothing is checked here: each caller checks the
// figures it goes on with.
Conic burnout_conic(sim::SimState& s, double el);

} // namespace ruvo::flight
