#include "jet.h"

#include "base/numfmt.h"
#include "run.h"
#include "sim/flight/powered_step.h"
#include "sim/geometry/angles.h"
#include "sim/geometry/elements.h"

#include <cmath>

namespace ruvo::flight {

QString jet_report(const sim::SimState& s) {
    const double k = sim::kEarthRadius / s.OrbitRadius;
    const QStringList lines{
        QStringLiteral("# 噴射結果 #"),
        QStringLiteral("   到達速度(km/s)=") + format_number(s.Speed, "##0.000"),
        QStringLiteral("   到達高度(km)=") + format_number(s.OrbitRadius - sim::kEarthRadius, "######0.0"),
        QStringLiteral("   噴射時間(s)=") + format_number(s.FlightTime, "##0.0"),
        QStringLiteral("   比推力(s)=") +
            format_number(s.ExhaustVelocity / (sim::kSurfaceGravity * (k * k)), "##0.0"),
        QString(),
        QStringLiteral("# 軌道要素 by 仰角=") + format_number(s.FlightElevation, "0.0") +
            QStringLiteral(" #"),
        QStringLiteral("   離心率=") + format_number(s.Eccentricity, "0.00000"),
        QStringLiteral("   長半径(km)=") + format_number(s.SemiMajorAxis, "#####0.0"),
        QStringLiteral("   短半径(km)=") + format_number(s.SemiMinorAxis, "#####0.0"),
        QStringLiteral("   半直弦(km)=") + format_number(s.SemiLatusRectum, "#####0.0"),
        QStringLiteral("   遠点距離(km)=") + format_number(s.ApogeeDistance, "#####0.0"),
        QStringLiteral("   軌道周期(s)=") + format_number(s.OrbitPeriod, "######0.0"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

JetFlight::JetFlight(sim::SimState& s)
    : s_(s), altitude_(s.Altitude), velocity_(s.Velocity), mass_(s.Mass), ratio_(s.MassRatio),
      flow_(s.MassFlow), exhaust_(s.ExhaustVelocity), elevation_(s.Elevation) {
    s.FlightAzimuth = s.Azimuth;
    s.FlightElevation = s.Elevation;
    s.EarthSpin = sim::earth_spin(s);
    const double fe = geo::rad(s.FlightElevation), fa = geo::rad(s.FlightAzimuth);
    s.VelX = s.Velocity * std::cos(fe) * std::cos(fa) + s.EarthSpin;
    s.VelY = s.Velocity * std::cos(fe) * std::sin(fa);
    s.VelZ = s.Velocity * std::sin(fe);
    s.Velocity = s.Velocity + s.EarthSpin;
    s.Speed = s.Velocity;
    s.RadiusVector = sim::kEarthRadius + s.Altitude;
    s.StepMs = 10;
    s.FlightTime = 0;
    s.OriginX = 0, s.OriginY = 0, s.OriginZ = s.RadiusVector;
    s.PosX = 0, s.PosY = 0, s.PosZ = s.RadiusVector;
    s.OrbitRadius = s.RadiusVector;
    s.BurnTime = s.Mass * (1 - s.MassRatio) / s.MassFlow;
    s.BurnSteps = 0;
    s.PresetDryMass = 0; // the rocket of the thrust window: its burn time ends the burn
}

bool JetFlight::run(std::int64_t max_steps, Messages& messages) {
    if (ended()) return true;
    sim::SimState& s = s_;
    const double h = s.StepMs / 1000;
    if (s.BurnSteps == 0 && burn_over(s)) {
        // No propellant to burn (values a preset left): no step, no message.
        finish(JetEnd::NoBurn);
        return true;
    }
    for (std::int64_t n = 0; n < max_steps; ++n) {
        if (s.BurnSteps >= s.MaxBurnSteps) {
            messages.show(step_limit_message(s.MaxBurnSteps), MsgIcon::Critical, QStringLiteral("error"));
            finish(JetEnd::StepLimit);
            return true;
        }
        const StepOut o = powered_step_of(s, h);
        if (!is_finite(o)) {
            messages.show(diverged_message(), MsgIcon::Critical, QStringLiteral("error"));
            finish(JetEnd::Diverged);
            return true;
        }
        if (s.OrbitRadius <= sim::kEarthRadius) {
            messages.show(QStringLiteral("地球に衝突しました。"), MsgIcon::Information,
                          QStringLiteral("information"));
            finish(JetEnd::Collision);
            return true;
        }
        accept_step(s, o);
        ++s.BurnSteps;
        s.FlightTime += h;
        s.BurnTime -= h;
        s.Mass -= s.MassFlow * h;
        if (burn_over(s)) {
            finish(burnout(messages) ? JetEnd::BurnedOut : JetEnd::Diverged);
            return true;
        }
    }
    return false;
}

bool JetFlight::burnout(Messages& messages) {
    sim::SimState& s = s_;
    s.RadiusVector = s.OrbitRadius;
    s.Velocity = s.Speed;
    s.Altitude = s.OrbitRadius - sim::kEarthRadius;
    s.Elevation = s.FlightElevation;
    const double el = geo::rad(s.Elevation);
    const double pv = s.RadiusVector * s.Velocity * std::cos(el);
    s.SemiLatusRectum = pv * pv / sim::kEarthMu;
    const double a = s.SemiLatusRectum * std::tan(el), b = s.SemiLatusRectum - s.RadiusVector;
    s.Eccentricity = std::sqrt(a * a + b * b) / s.RadiusVector;
    // A burnout far enough out overflows the report's figures even when every
    // step was finite: no report then, only the notice.
    const double k = sim::kEarthRadius / s.OrbitRadius;
    if (all_finite(
            {s.SemiLatusRectum, s.Eccentricity, s.ExhaustVelocity / (sim::kSurfaceGravity * (k * k))})) {
        geo::ABQPSset(s, messages);
        if (all_finite({s.SemiMajorAxis, s.SemiMinorAxis, s.ApogeeDistance, s.OrbitPeriod})) {
            result_.report = jet_report(s);
            messages.show(result_.report, MsgIcon::Information, QStringLiteral("information"));
            return true;
        }
    }
    messages.show(diverged_message(), MsgIcon::Critical, QStringLiteral("error"));
    return false;
}

void JetFlight::cancel() {
    if (!ended()) finish(JetEnd::Cancelled);
}

void JetFlight::finish(JetEnd end) {
    result_.end = end;
    result_.steps = s_.BurnSteps;
    s_.Altitude = altitude_;
    s_.Velocity = velocity_;
    s_.Mass = mass_;
    s_.MassRatio = ratio_;
    s_.MassFlow = flow_;
    s_.ExhaustVelocity = exhaust_;
    s_.Elevation = elevation_;
}

JetResult jet_experiment(sim::SimState& s, Messages& messages) {
    JetFlight flight(s);
    while (!flight.run(s.MaxBurnSteps, messages)) {
    }
    return flight.result();
}

void take_jet_flight_state(sim::SimState& to, const sim::SimState& f) {
    to.PosX = f.PosX, to.PosY = f.PosY, to.PosZ = f.PosZ;
    to.VelX = f.VelX, to.VelY = f.VelY, to.VelZ = f.VelZ;
    to.Speed = f.Speed;
    to.OrbitRadius = f.OrbitRadius;
    to.RadiusVector = f.RadiusVector;
    to.FlightElevation = f.FlightElevation;
    to.FlightAzimuth = f.FlightAzimuth;
    to.EarthSpin = f.EarthSpin;
    to.StepMs = f.StepMs;
    to.FlightTime = f.FlightTime;
    to.BurnTime = f.BurnTime;
    to.BurnSteps = f.BurnSteps;
    to.OriginX = f.OriginX, to.OriginY = f.OriginY, to.OriginZ = f.OriginZ;
    to.SemiLatusRectum = f.SemiLatusRectum;
    to.Eccentricity = f.Eccentricity;
    to.SemiMajorAxis = f.SemiMajorAxis;
    to.SemiMinorAxis = f.SemiMinorAxis;
    to.ApogeeDistance = f.ApogeeDistance;
    to.OrbitPeriod = f.OrbitPeriod;
}

} // namespace ruvo::flight
