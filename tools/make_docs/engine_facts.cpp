/*
 * Computes the figures and tables the documents quote by running the simulator's own code, so that
 * the text follows the engine. The figures cover the constants and the default rocket's derived
 * numbers, the default jet experiment checked against the same flight through the trace tick, the
 * default trace run, every shipped preset, radio coverage at four altitudes, a three-orbit ground
 * track, one lab search, recorded runs for the energy figures, and a few command lines. Each step
 * starts from fresh() and writes named texts into out.values, HTML into out.tables, and curves and
 * plain numbers into other fields of out.
 */
#include "engine_facts.h"

#include "doc_table.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "cli/cli_io.h"
#include "cli/commands.h"
#include "cli/fly_flight.h"
#include "sim/display/trace_drawing.h"
#include "sim/flight/flight_loop.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"
#include "sim/flight/run.h"
#include "sim/flight/trace_tick.h"
#include "sim/flight/trajectory_file.h"
#include "sim/geometry/angles.h"
#include "sim/params/defaults.h"
#include "sim/params/para_chk.h"
#include "sim/params/preset_file.h"
#include "sim/record/recorder.h"
#include "sim/state/sim_state.h"
#include "sim/thrust/rocket_sliders.h"
#include "thrustlab/lab_state.h"
#include "thrustlab/report.h"
#include "thrustlab/search.h"

#include <QDir>

#include <cmath>
#include <sstream>

namespace ruvo::docs {

namespace {

using flight::BurnoutState;
using flight::FlightEnd;

// Shorthand used throughout: a number in a picture pattern such as "0.000" or "##0.0".
QString f(double v, const char* pattern) {
    return qformat_number(v, pattern);
}

// The state as the start routine and init leave it, with the trace window's
// picture sizes.
sim::SimState fresh(params::ParameterFields* fields = nullptr) {
    sim::SimState s;
    sim::set_screen_geometry(s, sim::kDesignPictureSizes);
    // init fills the state with the default launch and returns the texts its fields would show; a
    // caller that passes `fields` receives them too.
    const params::ParameterFields defaults = params::init(s, nullptr);
    if (fields) *fields = defaults;
    return s;
}

// One run as the trace window flies it, without its views: to burnout (or the run's end: a collision, a
// diverged state, the step cap), then `coast_ticks` coast ticks.
struct Flight {
    bool burned_out = false;
    // Meaningful only when burned_out is true, since only the burned_out callback sets it.
    BurnoutState burnout;
    flight::ReachedTexts reached; // the burnout's boxes, as the trace window shows them
    flight::ElementTexts texts;
    // The full state at the tick whose result is BurnedOut.
    sim::SimState at_burnout;
    // One entry per later tick that carried coast values.
    std::vector<flight::CoastReport> coast;
    // Each point's x is the time since launch and y is the altitude or the speed; both curves get
    // their points together, so one index names the same moment in both.
    std::vector<QPointF> altitude, speed; // per powered tick
};

Flight fly(sim::SimState s, int coast_ticks, flight::RunSettings settings = {}) {
    flight::TrajectoryFile file(QString{});
    // The curves start at the launch: the launch altitude, and the speed the
    // Earth's spin already gives on the ground; then a point per powered tick.
    struct Watch : flight::FlightObserver {
        Flight out;
        // The burn time at launch; a powered point's time is this less the state's BurnTime at
        // that tick.
        double burn = 0;
        void started(const sim::SimState& s) override {
            burn = s.BurnTime;
            // The first point uses s.Altitude, while the powered points use OrbitRadius less the
            // Earth's radius.
            out.altitude.push_back({0, s.Altitude});
            out.speed.push_back({0, s.Speed});
        }
        void ticked(const sim::SimState& s, const flight::TickOutcome& o) override {
            // BurnedOut is tested first, so the burnout tick stores its state but adds no point to
            // the curves.
            if (o.result == FlightEnd::BurnedOut) {
                out.at_burnout = s;
            } else if (o.result == FlightEnd::Flying && !o.coast) {
                out.altitude.push_back({burn - s.BurnTime, s.OrbitRadius - sim::kEarthRadius});
                out.speed.push_back({burn - s.BurnTime, s.Speed});
            } else if (o.coast_values) {
                out.coast.push_back(*o.coast_values);
            }
        }
        void burned_out(const BurnoutState& b) override {
            out.burned_out = true;
            out.burnout = b;
            out.reached = flight::reached_texts(b);
            out.texts = flight::element_texts(b);
        }
    } watch;
    // fly_run reports to `watch` through its callbacks; the Flight gathered there is what the run
    // returns.
    flight::fly_run(s, settings, file, coast_ticks, watch);
    return watch.out;
}

// The elements of a burnout under `prefix`.
void put_elements(EngineFacts& out, const QString& prefix, const sim::SimState& s, const Flight& fl) {
    const BurnoutState& b = fl.burnout;
    const flight::ReachedTexts& reached = fl.reached;
    const flight::ElementTexts& texts = fl.texts;
    auto& v = out.values;
    const double R = sim::kEarthRadius;
    v[prefix + "speed"] = to_qstring(reached.txtAttainV);
    v[prefix + "altitude"] = to_qstring(reached.txtAttainA);
    v[prefix + "burn_time"] = to_qstring(reached.txtShootT);
    v[prefix + "isp"] = to_qstring(reached.txtIsp);
    v[prefix + "fpa"] = to_qstring(texts.txtFPA);
    v[prefix + "azm"] = to_qstring(texts.txtAZM);
    v[prefix + "lat"] = f(b.latitude, "##0.0");
    v[prefix + "lon"] = f(b.longitude, "##0.0");
    v[prefix + "e"] = to_qstring(texts.txtE);
    v[prefix + "a"] = to_qstring(texts.txtA);
    v[prefix + "b"] = to_qstring(texts.txtB);
    v[prefix + "p"] = to_qstring(texts.txtL);
    v[prefix + "inc"] = to_qstring(texts.txtINC);
    v[prefix + "lan"] = to_qstring(texts.txtLAN);
    v[prefix + "per"] = to_qstring(texts.txtPER);
    v[prefix + "period"] = to_qstring(texts.txtPeriod);
    v[prefix + "period_h"] = to_qstring(texts.txtP[0]);
    v[prefix + "period_m"] = to_qstring(texts.txtP[1]);
    v[prefix + "period_s"] = to_qstring(texts.txtP[2]);
    const double e = s.Eccentricity, p = s.SemiLatusRectum;
    // The perigee distance from the semi-latus rectum: with p = 7000 and e = 0.1, rp = 7000 / 1.1
    // = 6363.6.
    const double rp = p / (1 + e);
    v[prefix + "perigee"] = f(rp, "#####0.0");
    v[prefix + "perigee_alt"] = f(rp - R, "#####0.0");
    v[prefix + "apogee"] = f(s.ApogeeDistance, "#####0.0");
    v[prefix + "apogee_alt"] = f(s.ApogeeDistance - R, "#####0.0");
    // Energy per kg and vis-viva from the burnout speed and distance.
    const double r = R + b.altitude;
    // Specific orbital energy, v²/2 − μ/r: negative for a bound orbit and positive for one that
    // escapes.
    const double energy = b.speed * b.speed / 2 - sim::kEarthMu / r;
    v[prefix + "r"] = f(r, "#####0.0");
    v[prefix + "energy"] = f(energy, "##0.000");
    // These three need a finite, positive semi-major axis, so they are written only for ellipses;
    // for e ≥ 1 the keys are absent and a document must take them from an elliptic case.
    if (e < 1) {
        v[prefix + "energy_a"] = f(-sim::kEarthMu / (2 * s.SemiMajorAxis), "##0.000");
        v[prefix + "visviva"] = f(std::sqrt(sim::kEarthMu * (2 / r - 1 / s.SemiMajorAxis)), "##0.000");
        // Kepler's third law: T = 2π·√(a³/μ).
        v[prefix + "kepler_period"] =
            f(2 * kPi * std::sqrt(std::pow(s.SemiMajorAxis, 3) / sim::kEarthMu), "#######0.0");
    }
    // The escape speed is √2 times the circular speed at the same r; these two are written for any
    // eccentricity.
    v[prefix + "escape"] = f(std::sqrt(2 * sim::kEarthMu / r), "##0.000");
    v[prefix + "circular"] = f(std::sqrt(sim::kEarthMu / r), "##0.000");
}

void constants(EngineFacts& out) {
    params::ParameterFields fields;
    const sim::SimState s = fresh(&fields);
    auto& v = out.values;
    out.earth_radius = sim::kEarthRadius;
    v["earth.radius"] = f(sim::kEarthRadius, "0");
    v["earth.mu"] = f(sim::kEarthMu, "0.0");
    v["earth.g"] = f(sim::kSurfaceGravity, "0.0##");
    v["earth.day"] = f(sim::kSiderealDay, "0");
    v["earth.equator_speed"] = f(sim::kEquatorSpeed, "0.000");
    v["earth.geo"] = f(sim::kGeoRadius, "0");
    v["earth.geo_alt"] = f(sim::kGeoRadius - sim::kEarthRadius, "0");
    // 4πR², divided by a million to match the range table's area column.
    v["earth.area"] = f(4 * kPi * sim::kEarthRadius * sim::kEarthRadius / 1e6, "0.0");
    v["trace.steps_per_tick"] = QString::number(sim::kStepsPerTick);
    // The tick length, taking one step as 0.01 s.
    v["trace.tick_seconds"] = f(sim::kStepsPerTick * 0.01, "0.00");

    // The launch as the fields show it (field.*) and as plain numbers for the text (default.*).
    v["field.lat"] = to_qstring(fields.Latitude[0]);
    v["field.lon"] = to_qstring(fields.Longitude[0]);
    v["field.altitude"] = to_qstring(fields.Altitude);
    v["field.velocity"] = to_qstring(fields.Velocity);
    v["field.mass"] = to_qstring(fields.Mass);
    v["field.ratio"] = to_qstring(fields.MassRatio);
    v["field.flow"] = to_qstring(fields.MassFlow);
    v["field.ve"] = to_qstring(fields.ExhaustVelocity);
    v["field.az"] = to_qstring(fields.Azimuth);
    v["field.el"] = to_qstring(fields.Elevation);
    v["field.vlat"] = to_qstring(fields.VLatitude[0]);
    v["field.vlon"] = to_qstring(fields.VLongitude[0]);
    // QString::number writes up to six significant digits, with no padding.
    v["default.lat"] = QString::number(s.LaunchLat);
    v["default.lon"] = QString::number(s.LaunchLon);
    v["default.mass"] = QString::number(s.Mass);
    v["default.ratio"] = QString::number(s.MassRatio);
    v["default.flow"] = QString::number(s.MassFlow);
    v["default.ve"] = QString::number(s.ExhaustVelocity);
    v["default.az"] = QString::number(s.Azimuth);
    v["default.el"] = QString::number(s.Elevation);
    v["default.spin"] = to_qstring(params::earth_spin_text(s));
    // lblAT and lblAG as the parameter window shows them.
    v["default.thrust_accel"] = f(s.ThrustAccel, "0.0");
    v["default.gravity_accel"] = f(s.GravityAccel, "0.0");
    // Speed gained in the first second by the rocket equation, gravity aside: ve = 5000, m = 20000
    // and flow = 80 give 5000·ln(20000/19920) ≈ 20.04.
    v["default.first_second"] = f(s.ExhaustVelocity * std::log(s.Mass / (s.Mass - s.MassFlow)), "0.00");
    // The rocket's own figures from its five values.
    const double thrust = s.MassFlow * s.ExhaustVelocity; // N
    // For example, 80 kg/s at 5450 m/s gives 436000 N, shown as 436.0 kN on the next line.
    v["default.thrust"] = f(thrust, "0");
    v["default.thrust_kn"] = f(thrust / 1000, "0.0");
    v["default.weight_n"] = f(s.Mass * sim::kSurfaceGravity, "0");
    v["default.accel_start"] = f(thrust / s.Mass, "0.000");
    // The end acceleration divides by the dry mass m·ratio: 436000 / (20000·0.2) = 109.000,
    // against 21.800 at launch.
    v["default.accel_end"] = f(thrust / (s.Mass * s.MassRatio), "0.000");
    v["default.propellant"] = f(s.Mass * (1 - s.MassRatio), "0");
    v["default.mass_end"] = f(s.Mass * s.MassRatio, "0");
    // The propellant over the flow: 20000·0.8 / 80 = 200.0 s.
    v["default.burn"] = f(s.Mass * (1 - s.MassRatio) / s.MassFlow, "0.0");
    v["default.mass_ratio_inv"] = f(1 / s.MassRatio, "0.0#");
    v["default.ln"] = f(std::log(1 / s.MassRatio), "0.0000");
    // Tsiolkovsky's Δv = ve·ln(1/ratio), in thousands of the exhaust velocity's unit: 5450·ln 5 /
    // 1000 ≈ 8.771.
    const double dv = s.ExhaustVelocity * std::log(1 / s.MassRatio) / 1000;
    v["default.dv"] = f(dv, "0.000");
    v["default.isp_surface"] = f(s.ExhaustVelocity / sim::kSurfaceGravity, "0.0");
    // Kept as plain numbers next to the texts; the second one is Δv over ve.
    out.default_ratio = s.MassRatio;
    out.default_dv_over_ve = std::log(1 / s.MassRatio);
}

bool jet(EngineFacts& out, QString& error) {
    sim::SimState s = fresh();
    // The speed at launch comes from the Earth's spin alone; the gain below is measured from it.
    const double start_speed = s.EarthSpin;
    // `s` is changed by the experiment: its eccentricity afterwards is what the trace flight must
    // match.
    const flight::JetResult r = flight::jet_experiment(s);
    if (r.end != FlightEnd::BurnedOut) {
        error = QStringLiteral("the default jet experiment did not reach burnout");
        return false;
    }
    auto& v = out.values;
    v["jet.steps"] = QString::number(r.steps);
    out.tables["jet_report"] = pre(to_qstring(flight::jet_report(*r.burnout)).split(QStringLiteral("\r\n")));
    // The same flight through the trace tick gives the burnout values and
    // the powered curves; with the elevation reached kept, its orbit is
    // the jet experiment's.
    flight::RunSettings keep;
    // With the orbit continuation off, the coast keeps the elevation reached, which is what makes
    // the orbit comparable to the jet experiment's.
    keep.chkOrbitCont = false;
    Flight fl = fly(fresh(), 0, keep);
    if (!fl.burned_out) {
        error = QStringLiteral("the default run did not reach burnout");
        return false;
    }
    // An exact comparison: both paths must produce the same number, not merely a close one.
    if (fl.at_burnout.Eccentricity != s.Eccentricity) {
        error = QStringLiteral("the trace burnout and the jet experiment disagree");
        return false;
    }
    put_elements(out, QStringLiteral("jet."), fl.at_burnout, fl);
    out.powered_altitude = fl.altitude;
    out.powered_speed = fl.speed;
    const double dv = s.ExhaustVelocity * std::log(1 / s.MassRatio) / 1000;
    v["jet.start_speed"] = f(start_speed, "0.000");
    v["jet.gain"] = f(fl.burnout.speed - start_speed, "0.000");
    // The shortfall of the gain against the ideal Δv: with Δv 8.771 and a gain of 7.500, the loss
    // is 1.271, about 14%.
    v["jet.loss"] = f(dv - (fl.burnout.speed - start_speed), "0.000");
    v["jet.loss_percent"] = f((dv - (fl.burnout.speed - start_speed)) / dv, "0%");
    v["jet.g_times_t"] = f(sim::kSurfaceGravity * fl.burnout.burn_time / 1000, "0.000");
    // isp is the exhaust velocity over the gravity at burnout, so dividing ve by it gives that
    // gravity back.
    v["jet.gravity_at_burnout"] = f(s.ExhaustVelocity / fl.burnout.isp, "0.000");
    // Halfway and at the end of the burn, from the curves.
    if (!fl.altitude.empty()) {
        // The sample nearest to half the burn time (the samples are not
        // evenly spaced in time, so the middle one is not halfway).
        const double half_time = fl.burnout.burn_time / 2;
        size_t half = 0;
        // Starts at index 0 and keeps the closest time: with a burn of 200 s and samples at 0, 90,
        // 99 and 104, sample 99 is chosen.
        for (size_t i = 1; i < fl.altitude.size(); ++i)
            if (std::abs(fl.altitude[i].x() - half_time) < std::abs(fl.altitude[half].x() - half_time))
                half = i;
        v["jet.half_t"] = f(fl.altitude[half].x(), "0.0");
        v["jet.half_alt"] = f(fl.altitude[half].y(), "0.0");
        v["jet.half_speed"] = f(fl.speed[half].y(), "0.000");
    }
    return true;
}

bool default_run(EngineFacts& out, QString& error) {
    // The run OK starts with the window's options as they open: the coast
    // starts horizontally (optEL(0) with chkOrbitCont ticked).
    Flight fl = fly(fresh(), 0);
    if (!fl.burned_out) {
        error = QStringLiteral("the default trace run did not reach burnout");
        return false;
    }
    put_elements(out, QStringLiteral("run."), fl.at_burnout, fl);
    out.values["run.ticks"] = QString::number(fl.altitude.size() + 1);
    return true;
}

struct PresetRun {
    QString name;
    Flight flight;
    bool refused = false;
    QString refusal;
};

bool presets(const params::PresetTable& shipped, EngineFacts& out, QString& error) {
    QStringList names;
    for (const std::string& name : params::preset_names(shipped))
        names << to_qstring(name);
    auto& v = out.values;
    v["preset.count"] = QString::number(names.size());
    Table rows;
    rows.head = QStringList({QStringLiteral("番号"), QStringLiteral("プリセット名"),
                             QStringLiteral("到達速度\n(km/s)"), QStringLiteral("離心率"),
                             QStringLiteral("近地点高度\n(km)"), QStringLiteral("遠地点高度\n(km)"),
                             QStringLiteral("傾斜角\n(度)"), QStringLiteral("結果")});
    for (int i = 0; i < names.size(); ++i) {
        params::ParameterFields fields;
        sim::SimState s = fresh(&fields);
        // Presets are numbered from 1, so the i-th name is preset i + 1.
        params::apply_preset(shipped, i + 1, s, s, fields);
        const QString n = QString::number(i + 1);
        v["preset." + n + ".name"] = names[i];
        // A shipped preset that the entry check refuses, or one that cannot lift off, stops the
        // build instead of being listed.
        if (const auto refused = params::check_launch_entries(s, fields)) {
            error = QStringLiteral("preset %1 is refused: %2").arg(n, to_qstring(*refused));
            return false;
        }
        if (params::thrust_test(s, s, nullptr)) {
            error = QStringLiteral("preset %1 cannot lift off").arg(n);
            return false;
        }
        Flight fl = fly(s, 0);
        const QString prefix = "preset." + n + ".";
        // A run without burnout gets dashes for every figure and only the result key; put_elements
        // is skipped for it.
        if (!fl.burned_out) {
            v[prefix + "result"] = QStringLiteral("噴射中に地球に衝突");
            rows.rows.append({n, names[i], QStringLiteral("―"), QStringLiteral("―"), QStringLiteral("―"),
                              QStringLiteral("―"), QStringLiteral("―"), v[prefix + "result"]});
            continue;
        }
        put_elements(out, prefix, fl.at_burnout, fl);
        const sim::SimState& b = fl.at_burnout;
        const double rp = b.SemiLatusRectum / (1 + b.Eccentricity);
        QString result;
        // The order matters: the perigee test is reached only for e < 1, where rp is a real
        // closest approach.
        if (b.Eccentricity > 1)
            result = QStringLiteral("双曲線：地球から離れていく");
        else if (b.Eccentricity == 1)
            result = QStringLiteral("放物線：地球から離れていく");
        else if (rp < sim::kEarthRadius)
            result = QStringLiteral("楕円が地球と交わる：落下");
        else
            result = QStringLiteral("周回軌道");
        v[prefix + "result"] = result;
        const bool closed = b.Eccentricity < 1;
        // The perigee shows as below the surface when rp < R, and the apogee only for a closed
        // orbit.
        rows.rows.append({n, names[i], to_qstring(fl.reached.txtAttainV), to_qstring(fl.texts.txtE),
                          rp < sim::kEarthRadius ? QStringLiteral("（地表下）") : v[prefix + "perigee_alt"],
                          closed ? v[prefix + "apogee_alt"] : QStringLiteral("―"),
                          to_qstring(fl.texts.txtINC), result});
    }
    out.tables["presets"] = rows.html();
    return true;
}

void radio_range(EngineFacts& out) {
    sim::SimState s = fresh();
    auto& v = out.values;
    Table rows;
    rows.head = QStringList({QStringLiteral("高度 h (km)"), QStringLiteral("中心からの距離 r (km)"),
                             QStringLiteral("R ÷ r"), QStringLiteral("見通し角 α (度)"),
                             QStringLiteral("範囲の半径（地表に沿って, km）"),
                             QStringLiteral("面積 (百万 km²)"), QStringLiteral("地表に占める割合")});
    for (double h : {400.0, 1000.0, 20200.0, 35786.0}) {
        s.OrbitRadius = sim::kEarthRadius + h;
        const display::Coverage c = display::coverage(s);
        // The horizon angle from the centre: for R/r = 0.8645, α ≈ 30.2°, and the arc along the
        // ground is R·α in radians.
        const double alpha = geo::deg(geo::Acos(sim::kEarthRadius / s.OrbitRadius));
        const QString k = "range." + f(h, "0") + ".";
        v[k + "r"] = f(s.OrbitRadius, "0");
        v[k + "ratio_rr"] = f(sim::kEarthRadius / s.OrbitRadius, "0.0000");
        v[k + "alpha"] = f(alpha, "0.0");
        v[k + "arc"] = f(sim::kEarthRadius * geo::rad(alpha), "0");
        v[k + "area"] = f(c.area, "##0.0");
        // coverage reports a percentage; dividing by 100 suits the "%" pattern.
        v[k + "share"] = f(c.ratio / 100, "0.0%");
        // 1 − R/r is 1 − cos α; half of it is the covered cap's share of the sphere.
        v[k + "cos"] = f(1 - sim::kEarthRadius / s.OrbitRadius, "0.0000");
        rows.rows.append({f(h, "0"), v[k + "r"], v[k + "ratio_rr"], v[k + "alpha"], v[k + "arc"],
                          v[k + "area"], v[k + "share"]});
        // Exact, because h takes the literal values of the list.
        if (h == 1000.0) {
            out.range_altitude = h;
            out.range_alpha = alpha;
            v["range.1000.area_text"] = to_qstring(flight::area_text(c.area));
            v["range.1000.ratio_text"] = to_qstring(flight::ratio_text(c.ratio));
        }
    }
    // The limit far away: half the surface.
    s.OrbitRadius = 1e12;
    // At this distance R/r is negligible and the cap's share tends to one half.
    v["range.limit"] = f(display::coverage(s).ratio / 100, "0%");
    out.tables["range"] = rows.html();
}

// The ground track of the low-orbit preset over about three orbits.
bool ground_track(EngineFacts& out, QString& error) {
    sim::SimState s = fresh();
    // Degrees and minutes written as decimal degrees: 30°24′ becomes 30.4.
    s.LaunchLat = 30 + 24.0 / 60;
    s.LaunchLon = 130 + 58.0 / 60;
    s.Mass = 20000, s.MassRatio = 0.2, s.MassFlow = 80, s.ExhaustVelocity = 5450, s.Elevation = 47,
    s.Azimuth = 0;
    params::accelerationset(s, s, nullptr);
    // A first flight only to learn the orbital period, which sets how long the second one coasts.
    Flight first = fly(s, 0);
    if (!first.burned_out || first.at_burnout.OrbitPeriod <= 0) {
        error = QStringLiteral("the ground-track flight is not in orbit");
        return false;
    }
    const double period = first.at_burnout.OrbitPeriod;
    // Three periods in ticks, rounded up: a 5400 s period with 0.5 s ticks gives 32401.
    const int ticks = int(3 * period / (sim::kStepsPerTick * 0.01)) + 1;
    Flight fl = fly(s, ticks);
    // Fewer than ten coast samples means the coast ended early, which this step reports as falling
    // back.
    if (fl.coast.size() < 10) {
        error = QStringLiteral("the ground-track flight fell back");
        return false;
    }
    for (const auto& c : fl.coast)
        out.ground_track.push_back({c.sat_lon, c.sat_lat});
    auto& v = out.values;
    // How far the Earth turns under one orbit: 360·5400/86164 ≈ 22.6°, the westward shift of each
    // pass.
    const double shift = 360 * period / sim::kSiderealDay;
    v["track.period"] = f(period, "0.0");
    v["track.period_min"] = f(period / 60, "0.0");
    v["track.shift"] = f(shift, "0.0");
    v["track.shift_km"] = f(2 * kPi * sim::kEarthRadius * shift / 360, "0");
    v["track.orbits_per_day"] = f(sim::kSiderealDay / period, "0.0");
    v["track.inc"] = to_qstring(first.texts.txtINC);
    v["track.minutes"] = f(fl.coast.back().time / 60, "0");
    return true;
}

bool search(EngineFacts& out, QString& error) {
    lab::LabState st;
    lab::set_constants(st);
    st.Mass = 20000;
    // One elevation only, so the search flies a single slice of the grid.
    st.ElevationFrom = st.ElevationTo = 85;
    const lab::SearchSetup setup = lab::setup_of(st);
    lab::SearchRun run(setup, 0);
    // Blocks until the workers have finished, so the best record is final.
    const lab::SearchResult r = run.wait();
    if (!r.has_record) {
        error = QStringLiteral("the search found nothing");
        return false;
    }
    // The explanation of the result says why the exhaust velocity ends at the
    // top of its range and the mass ratio at the bottom of its own; a search
    // that no longer finds that needs the text revised.
    if (r.best[lab::slot::ExhaustVelocity] != 8000 || std::abs(r.best[lab::slot::MassRatio] - 0.05) > 1e-9) {
        error =
            QStringLiteral("vexaro's best setting is no longer at the top exhaust velocity and lowest mass "
                           "ratio: revise the explanation of it in rocket.md");
        return false;
    }
    const QStringList lines = to_qstring_list(lab::report_lines(setup, r.best));
    out.tables["search_report"] = pre(lines);
    auto& v = out.values;
    v["search.flights"] = QString::number(setup.grid.size());
    v["search.ratio"] = f(r.best[lab::slot::MassRatio], "0.00");
    v["search.flow"] = f(r.best[lab::slot::MassFlow], "0.0");
    v["search.ve"] = f(r.best[lab::slot::ExhaustVelocity], "0.0");
    v["search.el"] = f(r.best[lab::slot::Elevation], "0.0");
    v["search.altitude"] = f(r.best[lab::slot::Altitude], "0.0");
    v["search.speed"] = f(r.best[lab::slot::Speed], "0.000");
    v["search.burn"] = f(r.best[lab::slot::BurnTime], "0.0");
    v["search.thrust_accel"] = f(r.best[lab::slot::LaunchThrustAccel], "0.0");
    // The specific impulse of the report, at launch and at the best moment:
    // the exhaust velocity over vexaro's gravity there.
    v["search.gravity_launch"] = f(r.best[lab::slot::LaunchGravity], "0.0###");
    v["search.isp_launch"] = f(r.best[lab::slot::LaunchIsp], "0.0");
    v["search.gravity_best"] = f(r.best[lab::slot::Gravity], "0.00");
    v["search.isp_best"] = f(r.best[lab::slot::Isp], "0.0");
    return true;
}

// The thrust window's five steppers: caption, range and keys, as the window
// shows them in its labels and tooltips.
void sliders(EngineFacts& out) {
    Table rows;
    rows.head = QStringList({QStringLiteral("行"), QStringLiteral("範囲"), QStringLiteral("キー操作")});
    for (thrust::Slider sl : thrust::kSliders) {
        QString keys = to_qstring(thrust::slider_tooltip(sl));
        // Only the key part after the arrow is kept; a tooltip without an arrow stays whole.
        const qsizetype arrow = keys.indexOf(QStringLiteral("⇒"));
        if (arrow >= 0) keys = keys.mid(arrow + 1).trimmed();
        rows.rows.append(
            {to_qstring(thrust::slider_caption(sl)), to_qstring(thrust::value_tooltip(sl)), keys});
    }
    out.tables["sliders"] = rows.html();
}

// A run recorded as the trace window records it for the experiment log: to
// burnout, then `coast_ticks` coast ticks, then closed.
record::RunRecord recorded(sim::SimState s, int coast_ticks, std::int64_t id) {
    flight::TrajectoryFile file(QString{});
    record::RunRecording rec;
    flight::fly_run(s, {}, file, coast_ticks, rec);
    // The recording is closed by finished() and turned into a record; the id is set before the
    // name is made from it.
    record::RunRecord run = record::record_of(rec.finished());
    run.id = id;
    run.name = to_qstring(record::default_name(run.kind, id, run.launch));
    return run;
}

// The experiment log's figures: the specific energy of the default launch
// at launch, at burnout and over 1000 coast ticks, and the three elevations
// of the manual's example.
bool energy(EngineFacts& out, QString& error) {
    constexpr int kCoastTicks = 1000;
    const record::RunRecord run = recorded(fresh(), kCoastTicks, 1);
    const record::Series& ser = run.series;
    // Every coast tick must have left a sample, and a burnout must exist, or the figures below
    // would mix different runs.
    if (!run.burnout || ser.size() != ser.powered + kCoastTicks) {
        error = QStringLiteral("the default run did not coast 1000 ticks");
        return false;
    }
    // The range starts at the last powered sample and spans every coast sample; over a free coast
    // the energy should stay put, so hi − lo measures the integrator's drift.
    double lo = ser.energy[ser.powered - 1], hi = lo;
    for (std::size_t i = ser.powered; i < ser.size(); ++i)
        lo = std::min(lo, ser.energy[i]), hi = std::max(hi, ser.energy[i]);
    auto& v = out.values;
    v["energy.launch"] = f(ser.energy[0], "0.00");
    v["energy.burnout"] = f(run.burnout->energy, "0.000");
    v["energy.gain"] = f(run.burnout->energy - ser.energy[0], "0.00");
    v["energy.coast_ticks"] = QString::number(kCoastTicks);
    v["energy.coast_time"] = f(ser.time.back() - ser.time[ser.powered - 1], "0");
    // Scaled by a million for the J/kg figure the key names.
    v["energy.drift_jkg"] = f((hi - lo) * 1e6, "0");
    // The drift relative to the size of the burnout energy: 0.00002 against 30 reads 0.0001%.
    v["energy.drift_share"] = f((hi - lo) / std::abs(run.burnout->energy), "0.0000%");
    v["record.max_samples"] = QString::number(record::kMaxSamples);
    // The 実験記録 window's limits: the runs a chart draws, a name's length.
    v["record.max_chart_runs"] = QString::number(record::kMaxChartRuns);
    v["record.max_name_length"] = QString::number(record::kMaxNameLength);
    // The energy of a circular orbit with a = 7000, −μ/(2a), for comparison with the burnout
    // energy.
    v["energy.circular_7000"] = f(-sim::kEarthMu / (2 * 7000), "0.000");

    int id = 1;
    // The manual's three elevations, recorded with ids 1 to 3 and 300 coast ticks each.
    for (double el : {80.0, 85.0, 90.0}) {
        sim::SimState s = fresh();
        s.Elevation = el;
        out.elevation_runs.push_back(recorded(s, 300, id++));
    }
    return true;
}

// What `ruvo` prints for a few command lines, for the manual's examples.
void command_lines(EngineFacts& out) {
    const struct {
        const char* table;
        QStringList args;
    } cases[] = {
        {"cli_jet", {"jet"}},
        {"cli_jet_north",
         {"jet", "--latitude", "30.4", "--azimuth", "90", "--elevation", "40", "--ratio", "0.2", "--flow",
          "80", "--exhaust", "5550"}},
        {"cli_fly", {"fly", "--coast-ticks", "2"}},
        {"cli_bad", {"jet", "--mass", "5000"}},
    };
    for (const auto& c : cases) {
        // Standard output and errors are captured apart and joined in that order, so their
        // interleaving is not kept.
        std::ostringstream o, e;
        cli::CliIo io{o, e};
        const int rc = cli::run_cli(c.args, io);
        QStringList lines{QStringLiteral("$ ruvo ") + c.args.join(u' ')};
        const QString text = QString::fromStdString(o.str() + e.str()).trimmed();
        lines << text.split(u'\n');
        // The exit code closes each example, as the manual shows a refused command too.
        lines << QStringLiteral("（終了コード %1）").arg(rc);
        out.tables[QString::fromUtf8(c.table)] = pre(lines);
    }
}

} // namespace

bool compute_facts(const QString& assets, EngineFacts& out, QString& error) {
    params::PresetTable shipped;
    // A read error or an empty table both stop the build before anything is computed.
    if (params::load_presets(shipped, QDir(assets).filePath(params::kPresetFile)) != 0 ||
        shipped.PresetCount == 0) {
        error = QStringLiteral("cannot read the presets in ") + assets;
        return false;
    }
    // These four steps cannot fail; the chain that follows stops at its first failure, leaving
    // that step's message in `error` and `out` only partly filled.
    constants(out);
    radio_range(out);
    command_lines(out);
    sliders(out);
    return jet(out, error) && default_run(out, error) && presets(shipped, out, error) &&
           ground_track(out, error) && search(out, error) && energy(out, error);
}

} // namespace ruvo::docs
