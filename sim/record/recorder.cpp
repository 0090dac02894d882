/*
 * Turns a flight's ticks into the samples, burnout values and end of a RunFlight. tick(),
 * jet_tick() and jet_end() each turn their state or report into a point, speed and angle and pass
 * it to add_sample. add_sample adds to the running ground distance, picks ticks by a per-phase
 * stride and halves a phase that grows past kMaxSamples. Once a run's end is set, ended_ makes the
 * entry points return early. RunRecording builds one Recorder at started() and gives it each
 * observer call before `also` gets it.
 */
#include "recorder.h"

#include "sim/geometry/angles.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ruvo::record {

namespace {

// The great-circle distance between two points of the surface, km.
double ground_arc(double lat1, double lon1, double lat2, double lon2) {
    // Haversine: h = sin²(Δlat/2) + cos lat1 · cos lat2 · sin²(Δlon/2), and the arc is
    // 2R·asin(√h). Two points 1° apart on one meridian give h = sin²(0.5°) and an arc of R·π/180.
    const double p1 = geo::rad(lat1), p2 = geo::rad(lat2);
    const double dp = p2 - p1, dl = geo::rad(lon2 - lon1);
    const double h = std::sin(dp / 2) * std::sin(dp / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // The clamp keeps rounding from lifting h above 1, where asin of its root would give NaN.
    return 2 * sim::kEarthRadius * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

struct LatLon {
    double lat = 0, lon = 0;
};

// The point under a rocket in the powered flight's launch frame, on the
// Earth as it stood at launch (as the burnout point is placed).
LatLon powered_point(const sim::FlightState& f, double site_lat, double site_lon) {
    const geo::Vec3 p = geo::launch_to_earth({f.PosX, f.PosY, f.PosZ}, site_lat, site_lon);
    LatLon out;
    geo::XYZ2LATLON(p.x, p.y, p.z, out.lat, out.lon);
    return out;
}

// The velocity's angle above the local horizontal in the launch frame, deg.
double powered_fpa(const sim::FlightState& f) {
    // s is the cosine between the position and the velocity, so asin(s) is the angle above the
    // plane normal to the radius; a velocity straight along the radius gives s = 1 and 90°.
    const double r = std::sqrt(f.PosX * f.PosX + f.PosY * f.PosY + f.PosZ * f.PosZ);
    const double v = std::sqrt(f.VelX * f.VelX + f.VelY * f.VelY + f.VelZ * f.VelZ);
    // With a zero position or velocity the angle is undefined, and the state's FlightElevation is
    // used instead.
    if (r == 0 || v == 0) return f.FlightElevation;
    const double s = (f.PosX * f.VelX + f.PosY * f.VelY + f.PosZ * f.VelZ) / (r * v);
    return geo::deg(std::asin(std::clamp(s, -1.0, 1.0)));
}

BurnoutValues burnout_values(const flight::BurnoutState& b) {
    BurnoutValues v;
    v.speed = b.speed;
    v.altitude = b.altitude;
    v.burn_time = b.burn_time;
    v.isp = b.isp;
    v.latitude = b.latitude;
    v.longitude = b.longitude;
    v.flight_path_angle = b.flight_path_angle;
    v.flight_azimuth = b.flight_azimuth;
    // Energy from speed and radius, computed the same way as each sample's energy.
    v.energy = specific_energy(b.speed, b.altitude + sim::kEarthRadius);
    return v;
}

ElementValues element_values(const sim::OrbitElements& e) {
    ElementValues v;
    v.eccentricity = e.Eccentricity;
    v.semi_major_axis = e.SemiMajorAxis;
    v.semi_minor_axis = e.SemiMinorAxis;
    v.semi_latus_rectum = e.SemiLatusRectum;
    v.inclination = e.Inclination;
    v.ascending_node = e.AscendingNode;
    v.perigee_angle = e.PerigeeArg;
    v.period = e.OrbitPeriod;
    v.true_anomaly = e.TrueAnomaly;
    return v;
}

} // namespace

// The last point starts at the site, so the launch sample adds no arc and distance_ starts at 0.
Recorder::Recorder(RunKind kind, const sim::LaunchParams& entered, const sim::SimState& s)
    : site_lat_(s.LaunchLat), site_lon_(s.LaunchLon), last_lat_(s.LaunchLat), last_lon_(s.LaunchLon) {
    run_.kind = kind;
    run_.launch = entered;
    started_ms_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    // The launch sample, taken at time 0: powered and kept, so it bypasses the stride and never
    // starts a thinning.
    add_sample(0, s.OrbitRadius - sim::kEarthRadius, s.Speed, s.FlightElevation, site_lat_, site_lon_,
               s.OrbitRadius, true, true);
}

void Recorder::add_powered(const sim::SimState& s) {
    const LatLon p = powered_point(s, site_lat_, site_lon_);
    add_sample(s.FlightTime, s.OrbitRadius - sim::kEarthRadius, s.Speed, powered_fpa(s), p.lat, p.lon,
               s.OrbitRadius, true, false);
}

void Recorder::add_sample(double time, double altitude, double speed, double fpa, double lat, double lon,
                          double radius, bool powered, bool keep) {
    // The ground distance adds every tick's arc, kept or not.
    distance_ += ground_arc(last_lat_, last_lon_, lat, lon);
    last_lat_ = lat, last_lon_ = lon;

    Series& ser = run_.series;
    const int phase = powered ? 0 : 1;
    // A kept sample ignores the stride but is still counted; with stride 2, ticks counted 0, 2, 4
    // and so on of that phase are taken.
    const bool take = keep || count_[phase] % stride_[phase] == 0;
    ++count_[phase];
    if (!take) return;
    // The burnout sample replaces a tick's sample taken at the same moment.
    if (keep && ser.size() > 0 && ser.time.back() == time && (ser.size() == ser.powered) == powered) {
        for (std::vector<double>* v : {&ser.time, &ser.altitude, &ser.speed, &ser.flight_path_angle,
                                       &ser.ground_distance, &ser.latitude, &ser.longitude, &ser.energy})
            v->pop_back();
        if (powered) --ser.powered;
    }
    ser.time.push_back(time);
    ser.altitude.push_back(altitude);
    ser.speed.push_back(speed);
    ser.flight_path_angle.push_back(fpa);
    ser.ground_distance.push_back(distance_);
    ser.latitude.push_back(lat);
    ser.longitude.push_back(lon);
    ser.energy.push_back(specific_energy(speed, radius));
    if (powered) ++ser.powered;

    // Too many samples of this phase: every other one dropped (the phase's
    // first stays), and the phase sampled half as often from now on.
    const std::size_t begin = powered ? 0 : ser.powered;
    const std::size_t end = powered ? ser.powered : ser.size();
    // A kept sample never starts a thinning.
    if (keep || end - begin <= kMaxSamples) return;
    for (std::vector<double>* v : {&ser.time, &ser.altitude, &ser.speed, &ser.flight_path_angle,
                                   &ser.ground_distance, &ser.latitude, &ser.longitude, &ser.energy}) {
        std::size_t to = begin;
        // Even offsets from begin are kept: 2001 samples at offsets 0 to 2000 keep 0, 2 and so on
        // up to 2000, 1001 in all, matching (2001 + 1) / 2 below.
        for (std::size_t i = begin; i < end; i += 2)
            (*v)[to++] = (*v)[i];
        v->erase(v->begin() + static_cast<std::ptrdiff_t>(to), v->begin() + static_cast<std::ptrdiff_t>(end));
    }
    if (powered) ser.powered = (end - begin + 1) / 2;
    stride_[phase] *= 2;
}

void Recorder::tick(const sim::SimState& s, const flight::TickOutcome& o) {
    if (ended_) return;
    flown_ = true;
    // The end is recorded with no sample, and ended_ turns later ticks and close() into no-ops.
    if (flight::run_ended(o.result)) {
        run_.end = o.result;
        ended_ = true;
        return;
    }
    // A BurnedOut outcome without burnout data falls through to the coast and powered branches.
    if (o.result == flight::FlightEnd::BurnedOut && o.burnout) {
        const flight::BurnoutState& b = *o.burnout;
        run_.burnout = burnout_values(b);
        run_.elements = element_values(b.elements);
        // Coast times continue the flight's clock: a coast report at c.time 30 after a 120 s burn
        // is stored at 150 s.
        burn_end_time_ = b.burn_time;
        add_sample(b.burn_time, b.altitude, b.speed, b.flight_path_angle, b.latitude, b.longitude,
                   b.altitude + sim::kEarthRadius, true, true);
        return;
    }
    if (o.coast) {
        // A coast tick without values adds nothing and is not counted toward the coast stride.
        if (!o.coast_values) return;
        const flight::CoastReport& c = *o.coast_values;
        add_sample(burn_end_time_ + c.time, c.altitude, c.speed, c.flight_path_angle, c.sat_lat, c.sat_lon,
                   c.radius, false, false);
        return;
    }
    add_powered(s);
}

void Recorder::close() {
    if (ended_) return;
    run_.end = flight::FlightEnd::Closed;
    ended_ = true;
}

void Recorder::jet_tick(const sim::SimState& s) {
    if (ended_) return;
    add_powered(s);
}

void Recorder::jet_end(const sim::SimState& s, const flight::JetResult& r) {
    if (ended_) return;
    // Nothing flown worth keeping: not ended, stopped, or nothing to burn.
    if (r.end == flight::FlightEnd::Flying || r.end == flight::FlightEnd::Closed ||
        r.end == flight::FlightEnd::NoBurn)
        return;
    run_.end = r.end;
    flown_ = true;
    ended_ = true;
    // Any other end is recorded, but adds no burnout values or sample.
    if (r.end != flight::FlightEnd::BurnedOut || !r.burnout) return;
    // The jet's burnout stays in the launch frame: its point is the rocket's.
    flight::BurnoutState b = *r.burnout;
    const LatLon p = powered_point(s, site_lat_, site_lon_);
    b.latitude = p.lat, b.longitude = p.lon;
    run_.burnout = burnout_values(b);
    run_.elements = element_values(b.elements);
    add_sample(b.burn_time, b.altitude, b.speed, b.flight_path_angle, p.lat, p.lon,
               b.altitude + sim::kEarthRadius, true, true);
}

void RunRecording::started(const sim::SimState& s) {
    // A new Recorder at each start; ticked(), closed() and finished() dereference recorder_, so
    // they need started() to have run first.
    recorder_ = std::make_unique<Recorder>(RunKind::Trace, s.committed, s);
    if (also_) also_->started(s);
}

void RunRecording::ticked(const sim::SimState& s, const flight::TickOutcome& o) {
    recorder_->tick(s, o);
    if (also_) also_->ticked(s, o);
}

// Nothing recorded here: the burnout reaches the recorder through the tick outcome.
void RunRecording::burned_out(const flight::BurnoutState& b) {
    if (also_) also_->burned_out(b);
}

void RunRecording::closed(const sim::SimState& s) {
    recorder_->close();
    if (also_) also_->closed(s);
}

const Recorder& RunRecording::finished() {
    // A run that ended itself keeps its own end; any other is marked Closed.
    if (!recorder_->ended()) recorder_->close();
    return *recorder_;
}

} // namespace ruvo::record
