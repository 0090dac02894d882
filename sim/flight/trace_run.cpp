/*
 * Runs one launch from start to end. start() tells the observer once. tick() runs advance(), then
 * either ends the run or, at the burnout, closes the rows, before the observer hears of the tick;
 * end() does the same ending from outside. The flags started_, ended_ and rows_closed_ make each
 * step happen once. advance() picks its phase by BurnOver: orbit-plane coast steps that yield a
 * CoastReport, or powered steps that write rows and, once the burn runs out, compute the burnout
 * and its events.
 */
#include "trace_run.h"

#include "powered_advance.h"
#include "run.h"
#include "sim/flight/powered_step.h"
#include "sim/geometry/angles.h"
#include "sim/geometry/flight_angles.h"
#include "sim/geometry/orbit_track.h"

namespace ruvo::flight {

void TraceRun::start() {
    // A run that ends before it starts is never started, so end() will not call closed() either.
    if (started_ || ended_) return;
    started_ = true;
    if (observer_) observer_->started(s_);
}

TickOutcome TraceRun::tick() {
    if (ended_) return {};
    TickOutcome out = advance();
    // Only a result that ends the run puts the committed values back. A burnout keeps the state,
    // since the coast goes on from it, and only closes the rows.
    if (run_ended(out.result))
        finish();
    else if (out.result == FlightEnd::BurnedOut)
        close_rows();
    if (observer_) {
        observer_->ticked(s_, out);
        // burnout is always set here: the BurnedOut result is only returned after advance() has
        // filled it.
        if (out.result == FlightEnd::BurnedOut) observer_->burned_out(*out.burnout);
    }
    return out;
}

void TraceRun::end() {
    if (ended_) return;
    finish();
    if (started_ && observer_) observer_->closed(s_);
}

void TraceRun::close_rows() {
    // The file holds the powered flight: closed at the burnout or at an end
    // before it, once.
    if (rows_closed_) return;
    rows_closed_ = true;
    // The flag is set whether or not rows were written, so a later change to chkOrbitData cannot
    // close rows_ twice.
    if (settings_.chkOrbitData) rows_.close();
}

void TraceRun::finish() {
    ended_ = true;
    close_rows();
    restore_committed(s_);
}

TickOutcome TraceRun::advance() {
    sim::SimState& s = s_;
    const RunSettings& options = settings_;
    TickOutcome out;
    const double dt = s.StepMs / 1000;
    // An end of the run, in either phase: the notice to show.
    const auto ended = [&](FlightEnd why) {
        out.result = why;
        // step_limit is filled only for StepLimit; other ends leave it at 0.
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
            // When a collision ends the tick, radius and speed already hold the colliding step,
            // but the position keeps the last step that stayed above the surface.
            if (s.OrbitRadius <= sim::kEarthRadius) return ended(FlightEnd::Collision);
            s.PosX = o.x, s.PosY = o.y, s.VelX = o.vx, s.VelY = o.vy;
            ++out.steps;
        }
        // FlightTime advances by a whole tick only after every step succeeds, so a tick that ends
        // early leaves it unchanged.
        s.FlightTime += dt * sim::kStepsPerTick;
        // For example, a FlightTime of one and a quarter sidereal days gives 450, which reduces to
        // 90.
        s.EarthAngle = reduce360(s.FlightTime / sim::kSiderealDay * 360);

        display::SatellitePlot& plot = out.plot.satellite.emplace();
        // The view longitude turned back by the Earth's whole turn since launch.
        plot.view_lat = s.ViewLat;
        plot.view_lon = s.ViewLon - (s.EarthAngle + s.BurnEarthAngle);
        plot.scene = {s.Eccentricity, s.OrbitRadius, s.ZoomOn == 1};
        plot.sat_view = s.SatViewOn == 1;
        plot.point = geo::track_point(s.PosY, s.PosX, s, s, s.EarthAngle);
        geo::keep_track_point(plot.point, s.Eccentricity, s, s);
        const double sat_lat = plot.point.lat, sat_lon = plot.point.lon;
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
        if (options.chkOrbitData) rows_.write_step_row(s);
        spend_step(s, dt);
        ++out.steps;
    }
    // The tick row is written even when the loop ran no step because the burn was already over.
    if (options.chkOrbitData) rows_.write_tick_row(s);
    out.plot.dots = display::powered_dots(s, s);
    // A tick that only flew on returns its rows and dots with no events.
    if (!burn_over(s)) return out;

    // The burnout. What is known before its figures overflow is still shown:
    // what was reached, and the orbit's shape once it is known.
    out.burnout = burnout(s, options);
    const BurnoutState& b = *out.burnout;
    // Reached is skipped only when the reached figures themselves overflowed.
    if (b.overflow != BurnoutOverflow::Reached) out.events.push_back(TickEvent::Reached);
    if (b.shape_known() && b.shape != geo::OrbitShape::Ellipse) out.events.push_back(TickEvent::ShapeNotice);
    // An overflow of the orbit or the elements ends the run after Reached and any ShapeNotice, so
    // EndNotice follows them.
    if (b.diverged()) return ended(FlightEnd::Diverged);
    out.plot.predicted_scene = {s.Eccentricity, s.OrbitRadius, s.ZoomOn == 1};
    out.plot.predicted = predicted_orbit(s);
    out.events.insert(out.events.end(),
                      {TickEvent::Elements, TickEvent::PredictedOrbit, TickEvent::BurnoutNotice});
    out.result = FlightEnd::BurnedOut;
    return out;
}

} // namespace ruvo::flight
