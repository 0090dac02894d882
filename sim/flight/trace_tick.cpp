#include "trace_tick.h"

#include "powered_advance.h"
#include "run.h"
#include "sim/display/track_plot.h"
#include "sim/flight/powered_step.h"
#include "sim/geometry/angles.h"
#include "sim/geometry/elements.h"
#include "sim/geometry/flight_angles.h"
#include "sim/geometry/orbit_track.h"
#include "sim/state/coast_elevations.h"

#include <cmath>

namespace ruvo::flight {

namespace {

// An angle in degrees brought into [0, 360).
double reduce360(double a) {
    return a - 360 * std::floor(a / 360);
}

} // namespace

double coast_elevation(const sim::FlightState& flight, const sim::TraceOptions& options) {
    if (!options.chkOrbitCont) return flight.FlightElevation;
    const auto& degrees = sim::kCoastElevations;
    const bool listed = options.optEL >= 0 && options.optEL < static_cast<int>(degrees.size());
    return degrees[listed ? static_cast<std::size_t>(options.optEL) : 0];
}

BurnoutState burnout(sim::SimState& s, const sim::TraceOptions& options) {
    BurnoutState b = reached(s, s);
    if (!all_finite({b.speed, b.altitude, b.burn_time, b.isp})) {
        b.overflow = BurnoutOverflow::Reached;
        return b;
    }

    const Conic c = burnout_conic(s, coast_elevation(s, options));
    s.TrueAnomaly = c.true_anomaly;
    s.BurnOver = 1;

    // The burnout point in the Earth frame becomes the site of the orbit routines.
    const geo::Vec3 p = geo::launch_to_earth({s.PosX, s.PosY, s.PosZ}, s.LaunchLat, s.LaunchLon);
    s.BurnoutX = p.x, s.BurnoutY = p.y, s.BurnoutZ = p.z;
    geo::XYZ2LATLON(p.x, p.y, p.z, s.LaunchLat, s.LaunchLon);

    // The coast restarts in the orbit plane: X along the radius, Y along the flight.
    s.PosX = s.OrbitRadius, s.PosY = 0, s.PosZ = 0;
    const double el = geo::rad(s.Elevation);
    s.VelX = s.Speed * std::sin(el);
    s.VelY = s.Speed * std::cos(el);
    s.VelZ = 0;

    // A burnout far enough out overflows the orbit's figures even when every
    // step was finite: the flight then ends before anything shows them.
    if (!all_finite({s.LaunchLat, s.LaunchLon, s.SemiLatusRectum, s.TrueAnomaly, s.Eccentricity})) {
        b.overflow = BurnoutOverflow::Orbit;
        return b;
    }
    b.shape = geo::ABQPSset(s);
    s.Inclination = geo::deg(geo::Acos(std::cos(geo::rad(s.Azimuth)) * std::cos(geo::rad(s.LaunchLat))));
    geo::LANset(s, s);
    geo::PERset(s, s);
    if (!all_finite({s.SemiMajorAxis, s.SemiMinorAxis, s.ApogeeDistance, s.OrbitPeriod, s.Inclination,
                     s.AscendingNode, s.PerigeeArg})) {
        b.overflow = BurnoutOverflow::Elements;
        return b;
    }

    b.elements = s;
    b.latitude = s.LaunchLat;
    b.longitude = s.LaunchLon;
    b.flight_path_angle = s.Elevation;
    b.flight_azimuth = s.Azimuth;

    s.BurnEarthAngle = reduce360(s.FlightTime / sim::kSiderealDay * 360);
    s.FlightTime = 0;
    return b;
}

void draw_predicted_orbit(sim::SimState& s, sim::Screen& screen) {
    // The orbit the elements describe, point k degrees ahead of the burnout point.
    if (s.Eccentricity < 1) {
        for (int k = 0; k <= 360; ++k) {
            const double rho =
                s.SemiLatusRectum / (1 + s.Eccentricity * std::cos(geo::rad(k + s.TrueAnomaly)));
            const geo::TrackPoint pt =
                geo::track_point(rho * std::sin(geo::rad(k)), rho * std::cos(geo::rad(k)), s, s, 0);
            display::plot_track_point(screen, s, {s.Eccentricity, s.OrbitRadius, s.ZoomOn == 1}, pt, 9);
            geo::keep_track_point(pt, s.Eccentricity, s, s);
        }
    }
    for (Shape* sh : {screen.shaMap, screen.shaMap2, screen.shaMapR, screen.sha2D}) {
        if (sh) sh->set_visible(true);
    }
}

void coast_values(sim::SimState& s) {
    s.SweptAngle = geo::deg(geo::Acos(s.PosX / s.OrbitRadius));
    if (s.PosY < 0) s.SweptAngle = 360 - s.SweptAngle;
    s.FlightPathAngle =
        geo::deg(geo::Acos(std::sqrt(sim::kEarthMu * s.SemiLatusRectum) / (s.OrbitRadius * s.Speed)));
    geo::XYZ2LATLON(s.EarthPos[0], s.EarthPos[1], s.EarthPos[2], s.InertialLat, s.InertialLon);

    // The point 0.01 degree ahead on the conic tells north from south.
    const double theta = s.SweptAngle + 0.01;
    const double rho = s.SemiLatusRectum / (1 + s.Eccentricity * std::cos(geo::rad(theta + s.TrueAnomaly)));
    const geo::Vec3 ahead =
        geo::orbit2(rho * std::sin(geo::rad(theta)), rho * std::cos(geo::rad(theta)), s).pos;
    s.AheadPos = {ahead.x, ahead.y, ahead.z};
    geo::XYZ2LATLON(s.AheadPos[0], s.AheadPos[1], s.AheadPos[2], s.PointLat, s.PointLon);
    s.CoastAzimuth = geo::azimuthset2(s.PointLat, s.InertialLat, s.Inclination);
}

TickOutcome trace_tick(sim::SimState& s, sim::Screen& screen, RowWriter& trajectory, TraceDrawing* drawing) {
    TraceDrawing none;
    TraceDrawing& draw = drawing ? *drawing : none;
    const sim::TraceOptions& options = screen.options;
    TickOutcome out;
    if (screen.picMapR) screen.picMapR->clear();
    const double dt = s.StepMs / 1000;
    // The end of the run other than by the close button, in either phase:
    // the trajectory file closed in the powered phase, the committed values
    // back, the notice to show.
    const auto ended = [&](FlightEnd why) {
        if (!out.coast && options.chkOrbitData) trajectory.close();
        restore_committed(s);
        out.result = why;
        if (why == FlightEnd::StepLimit) out.step_limit = s.MaxBurnSteps;
        out.events.push_back(TickEvent::EndNotice);
        return out;
    };

    if (s.BurnOver == 1) {
        out.coast = true;
        for (int i = 0; i < sim::kStepsPerTick; ++i) {
            const CoastOut o = coast_step(s.PosX, s.PosY, s.VelX, s.VelY, s.OrbitRadius, sim::kEarthMu, dt);
            if (!is_finite(o)) return ended(FlightEnd::Diverged);
            s.OrbitRadius = o.r;
            s.Speed = o.speed;
            if (s.OrbitRadius <= sim::kEarthRadius) return ended(FlightEnd::Collision);
            s.PosX = o.x, s.PosY = o.y, s.VelX = o.vx, s.VelY = o.vy;
            ++out.steps;
        }
        s.FlightTime += dt * sim::kStepsPerTick;
        s.EarthAngle = reduce360(s.FlightTime / sim::kSiderealDay * 360);

        // The view longitude turned back by the Earth's whole turn since launch.
        const double l = s.ViewLon - (s.EarthAngle + s.BurnEarthAngle);
        draw.globe(sim::kPic3D, s.ViewLat, l, false);
        if (s.ZoomOn == 1) draw.globe(sim::kPic3DZoom, s.ViewLat, l, true);
        const geo::TrackPoint sat = geo::track_point(s.PosY, s.PosX, s, s, s.EarthAngle);
        display::plot_track_point(screen, s, {s.Eccentricity, s.OrbitRadius, s.ZoomOn == 1}, sat, 12);
        geo::keep_track_point(sat, s.Eccentricity, s, s);
        const double sat_lat = sat.lat, sat_lon = sat.lon;
        if (s.SatViewOn == 1) draw.globe(sim::kPicSatView, sat_lat, sat_lon, true);
        draw.range(s, sat_lat, sat_lon);
        coast_values(s);
        if (!all_finite({s.EarthAngle, sat_lat, sat_lon, s.SweptAngle, s.FlightPathAngle, s.CoastAzimuth}))
            return ended(FlightEnd::Diverged);

        CoastReport c;
        c.time = s.FlightTime;
        c.speed = s.Speed;
        c.altitude = s.OrbitRadius - sim::kEarthRadius;
        c.radius = s.OrbitRadius;
        c.true_angle = s.SweptAngle + s.TrueAnomaly;
        c.sat_lat = sat_lat;
        c.sat_lon = sat_lon;
        c.flight_path_angle = s.FlightPathAngle;
        c.flight_azimuth = s.CoastAzimuth;
        out.coast_values = c;
        return out;
    }

    // A preset chosen during the run may have left no propellant at all.
    for (int i = 0; i < sim::kStepsPerTick && !burn_over(s); ++i) {
        switch (powered_advance(s, dt)) {
        case AdvanceEnd::StepLimit:
            return ended(FlightEnd::StepLimit);
        case AdvanceEnd::Diverged:
            return ended(FlightEnd::Diverged);
        case AdvanceEnd::Collision:
            return ended(FlightEnd::Collision);
        case AdvanceEnd::Accepted:
            break;
        }
        geo::ELAZ_set(s, s, s);
        // The flight angles go into the trajectory row: checked as well.
        if (!all_finite({s.PointLat, s.PointLon, s.Azimuth, s.Elevation})) return ended(FlightEnd::Diverged);
        if (options.chkOrbitData) trajectory.write_step_row(s);
        spend_step(s, dt);
        ++out.steps;
    }
    if (options.chkOrbitData) trajectory.write_tick_row(s);
    draw.powered_plots(s);
    if (!burn_over(s)) return out;

    // The burnout. What is known before its figures overflow is still shown:
    // what was reached, and the orbit's shape once it is known.
    out.burnout = burnout(s, options);
    const BurnoutState& b = *out.burnout;
    if (b.overflow != BurnoutOverflow::Reached) out.events.push_back(TickEvent::Reached);
    if (b.shape_known() && b.shape != geo::OrbitShape::Ellipse) out.events.push_back(TickEvent::ShapeNotice);
    if (b.diverged()) return ended(FlightEnd::Diverged);
    if (options.chkOrbitData) trajectory.close();
    out.events.insert(out.events.end(),
                      {TickEvent::Elements, TickEvent::PredictedOrbit, TickEvent::BurnoutNotice});
    out.result = FlightEnd::BurnedOut;
    return out;
}

} // namespace ruvo::flight
