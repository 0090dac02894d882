#include "run.h"

#include "sim/geometry/angles.h"

#include <algorithm>
#include <cmath>

namespace ruvo::flight {

void commit_run(sim::SimState& s) {
    s.committed = s.launch();
    s.FlightAzimuth = s.Azimuth;
    s.FlightElevation = s.Elevation;

    s.EarthSpin = sim::earth_spin(s);
    const double v = s.Velocity, e = geo::rad(s.FlightElevation), a = geo::rad(s.FlightAzimuth);
    s.VelX = v * std::cos(e) * std::cos(a) + s.EarthSpin;
    s.VelY = v * std::cos(e) * std::sin(a);
    s.VelZ = v * std::sin(e);
    s.Velocity = v + s.EarthSpin;
    s.Speed = s.Velocity;
    s.RadiusVector = sim::kEarthRadius + s.Altitude;
    s.StepMs = 10;
    s.ZoomOn = 0;
    s.SatViewOn = 0;
    s.BurnOver = 0;
    s.FlightTime = 0;
    s.OriginX = 0, s.OriginY = 0, s.OriginZ = s.RadiusVector;
    s.PosX = 0, s.PosY = 0, s.PosZ = s.RadiusVector;
    s.OrbitRadius = s.RadiusVector;
    s.BurnTime = s.Mass * (1 - s.MassRatio) / s.MassFlow;
    s.BurnSteps = 0;
    s.PresetDryMass = 0;
}

void restore_committed(sim::SimState& s) {
    s.launch() = s.committed;
}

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

bool burn_over(const sim::SimState& s) {
    return s.BurnTime <= 0 || s.Mass <= std::max(s.PresetDryMass, 0.0);
}

QString diverged_message() {
    return QStringLiteral("計算値が発散しました。飛行を終了します。");
}

QString step_limit_message(std::int64_t max_steps) {
    return QStringLiteral("噴射のステップ数が上限(%1)に達しました。飛行を終了します。").arg(max_steps);
}

} // namespace ruvo::flight
