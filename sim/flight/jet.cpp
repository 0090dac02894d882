#include "jet.h"

#include "base/numfmt.h"
#include "run.h"
#include "sim/flight/powered_step.h"
#include "sim/geometry/angles.h"
#include "sim/geometry/elements.h"

#include <cmath>

namespace ruvo::flight {

QString jet_report(const sim::SimState& s) {
    const double k = s.EarthRadius / s.OrbitRadius;
    const QStringList lines{
        QStringLiteral("# 噴射結果 #"),
        QStringLiteral("   到達速度(km/s)=") + format_number(s.Speed, "##0.000"),
        QStringLiteral("   到達高度(km)=") + format_number(s.OrbitRadius - s.EarthRadius, "######0.0"),
        QStringLiteral("   噴射時間(s)=") + format_number(s.FlightTime, "##0.0"),
        QStringLiteral("   比推力(s)=") +
            format_number(s.ExhaustVelocity / (s.SurfaceGravity * (k * k)), "##0.0"),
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

JetResult jet_experiment(sim::SimState& s, Messages& messages) {
    JetResult result;
    const double altitude = s.Altitude, velocity = s.Velocity, mass = s.Mass, ratio = s.MassRatio,
                 flow = s.MassFlow, exhaust = s.ExhaustVelocity, elevation = s.Elevation;

    s.FlightAzimuth = s.Azimuth;
    s.FlightElevation = s.Elevation;
    s.EarthSpin = sim::earth_spin(s);
    const double fe = geo::rad(s.FlightElevation), fa = geo::rad(s.FlightAzimuth);
    s.VelX = s.Velocity * std::cos(fe) * std::cos(fa) + s.EarthSpin;
    s.VelY = s.Velocity * std::cos(fe) * std::sin(fa);
    s.VelZ = s.Velocity * std::sin(fe);
    s.Velocity = s.Velocity + s.EarthSpin;
    s.Speed = s.Velocity;
    s.RadiusVector = s.EarthRadius + s.Altitude;
    s.StepMs = 10;
    s.FlightTime = 0;
    s.OriginX = 0, s.OriginY = 0, s.OriginZ = s.RadiusVector;
    s.PosX = 0, s.PosY = 0, s.PosZ = s.RadiusVector;
    s.OrbitRadius = s.RadiusVector;
    s.BurnTime = s.Mass * (1 - s.MassRatio) / s.MassFlow;

    const double h = s.StepMs / 1000;
    while (s.BurnTime > 0) {
        const StepOut o = powered_step_of(s, h);
        if (s.OrbitRadius <= s.EarthRadius) {
            messages.show(QStringLiteral("地球に衝突しました。"), MsgIcon::Information,
                          QStringLiteral("information"));
            result.collided = true;
            break;
        }
        accept_step(s, o);
        ++result.steps;
        s.FlightTime += h;
        s.BurnTime -= h;
        s.Mass -= s.MassFlow * h;
        if (s.BurnTime <= 0) {
            // Burnout evaluation.
            s.RadiusVector = s.OrbitRadius;
            s.Velocity = s.Speed;
            s.Altitude = s.OrbitRadius - s.EarthRadius;
            s.Elevation = s.FlightElevation;
            const double el = geo::rad(s.Elevation);
            const double pv = s.RadiusVector * s.Velocity * std::cos(el);
            s.SemiLatusRectum = pv * pv / s.EarthMu;
            const double a = s.SemiLatusRectum * std::tan(el), b = s.SemiLatusRectum - s.RadiusVector;
            s.Eccentricity = std::sqrt(a * a + b * b) / s.RadiusVector;
            geo::ABQPSset(s, messages);
            result.report = jet_report(s);
            messages.show(result.report, MsgIcon::Information, QStringLiteral("information"));
        }
    }

    s.Altitude = altitude;
    s.Velocity = velocity;
    s.Mass = mass;
    s.MassRatio = ratio;
    s.MassFlow = flow;
    s.ExhaustVelocity = exhaust;
    s.Elevation = elevation;
    return result;
}

} // namespace ruvo::flight
