#pragma once
// One powered-flight step: a fourth-order Runge-Kutta step of a rocket under
// thrust and central gravity in the launch frame, followed by the growth of the
// thrust elevation. Shared by the trace tick, the jet experiment and the
// thrust-parameter search; each caller passes its own constants (mu) and step.
//
// Usage:
//   StepOut o = powered_step(in);          // in: the state at the start of the step
//   if (o.r <= earth_radius) collision;    // the caller decides whether to accept
//   else { P = o.P; V = o.V; FE = o.FE; r = o.r; speed = o.speed; }
//
// Pure function of its inputs: no allocation, no shared state, the sines and
// cosines of the step's constant angles taken once.
#include "sim/geometry/angles.h"

namespace ruvo::flight {

struct StepIn {
    geo::Vec3 P;     // position, km
    geo::Vec3 V;     // velocity, km/s
    double r = 0;    // |P| at the start of the step, km; held for all four stages
    double m = 0;    // mass, kg
    double mdot = 0; // mass flow, kg/s
    double ve = 0;   // exhaust velocity, m/s
    double FE = 0;   // thrust elevation, deg
    double FA = 0;   // thrust azimuth, deg (from east toward north)
    double mu = 0;   // gravitational parameter, km^3/s^2
    double h = 0;    // step, s
};

struct StepOut {
    geo::Vec3 P;      // new position, km
    geo::Vec3 V;      // new velocity, km/s
    double FE = 0;    // thrust elevation grown by the angle the step subtends, deg
    double r = 0;     // |P'|, km
    double speed = 0; // |V'|, km/s
};

StepOut powered_step(const StepIn& in);

// The coast step: the same four stages in the orbit plane under gravity alone,
// r held at its value at the start of the step.
struct CoastOut {
    double x = 0, y = 0;   // km
    double vx = 0, vy = 0; // km/s
    double r = 0;          // |P'|, km
    double speed = 0;      // |V'|, km/s
};
CoastOut coast_step(double x, double y, double vx, double vy, double r, double mu, double h);

} // namespace ruvo::flight
