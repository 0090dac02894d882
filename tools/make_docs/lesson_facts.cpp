#include "lesson_facts.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "base/testing/recorders.h"
#include "base/textcode.h"
#include "cli/fly_flight.h"
#include "cli/launch_options.h"
#include "doc_table.h"
#include "sim/display/trace_drawing.h"
#include "sim/flight/burnout.h"
#include "sim/flight/powered_step.h"
#include "sim/flight/trace_tick.h"
#include "sim/state/sim_state.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace ruvo::docs {

namespace {

QString f(double v, const char* pattern) {
    return qformat_number(v, pattern);
}

constexpr double kR = sim::kEarthRadius, kMu = sim::kEarthMu;

double energy(double speed, double r) {
    return speed * speed / 2 - kMu / r;
}

// One ascent of the trace window, step by step where the trajectory file
// has it: the state after each powered tick (with the thrust's elevation,
// which the file does not hold) and the rows of the trajectory file.
struct Ascent {
    struct Tick {
        double t, thrust_el, velocity_el, speed, r;
    };
    std::vector<Tick> ticks; // launch first, then each powered tick before the burnout's
    struct Row {
        double t;
        geo::Vec3 P, V;
        double r, speed, velocity_el;
    };
    std::vector<Row> rows; // the trajectory file: per step for 5 s, then per tick, the burnout last
    double earth_spin = 0; // km/s
    double burnout_thrust_el = 0;
};

bool ascend(const QStringList& options, Ascent& out, QString& error) {
    cli::LaunchTexts texts;
    std::map<QString, QString> values;
    if (!cli::parse_options(options, cli::kLaunchOptions, values, error)) return false;
    cli::take_launch_options(values, texts);
    sim::SimState s = cli::fresh_state();
    if (auto refused = cli::refuse_launch(s, texts, true)) {
        error = *refused;
        return false;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orb_data.csv"));
    flight::RunSettings settings;
    settings.chkOrbitCont = false; // the coast at the thrust's elevation: burnout shows it
    settings.chkOrbitData = true;
    struct Watch : flight::FlightObserver {
        Ascent* a = nullptr;
        void started(const sim::SimState& s) override {
            a->earth_spin = s.EarthSpin;
            a->ticks.push_back({0, s.FlightElevation, 0, s.Speed, s.OrbitRadius});
        }
        void ticked(const sim::SimState& s, const flight::TickOutcome& o) override {
            if (o.result == flight::FlightEnd::Flying && !o.coast)
                a->ticks.push_back({s.FlightTime, s.FlightElevation, s.Elevation, s.Speed, s.OrbitRadius});
        }
        void burned_out(const flight::BurnoutState& b) override {
            a->burnout_thrust_el = b.flight_path_angle;
        }
    } watch;
    watch.a = &out;
    testing::RecordingMessages messages;
    const cli::FlyRun run = cli::fly_launch(s, settings, 0, path, messages, &watch);
    if (!run.burnout || run.data_failed) {
        error = QStringLiteral("the ascent %1 did not reach its burnout with its trajectory file")
                    .arg(options.join(u' '));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the ascent's trajectory file cannot be read");
        return false;
    }
    const QStringList lines = decode_text(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList v = lines[i].split(u',');
        if (v.size() != 14) continue;
        for (QString& x : v)
            x.remove(u'"');
        out.rows.push_back({v[0].toDouble(),
                            {v[1].toDouble(), v[2].toDouble(), v[3].toDouble()},
                            {v[8].toDouble(), v[9].toDouble(), v[10].toDouble()},
                            v[4].toDouble(),
                            v[11].toDouble(),
                            v[13].toDouble()});
    }
    if (out.rows.size() < 2 || out.ticks.size() < 2) {
        error = QStringLiteral("the ascent's trajectory file has too few rows");
        return false;
    }
    return true;
}

double length(const geo::Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The velocity gained as a vector, the rocket equation's promise and the
// gravity's pull over the burn (the integral of mu / r^2 over time, by
// trapezoids over the trajectory file's rows), km/s.
struct Gain {
    double vector = 0, promised = 0, gravity = 0;
};
Gain gain_of(const Ascent& a, double ve, double ratio) {
    Gain g;
    const Ascent::Row& last = a.rows.back();
    g.vector = length({last.V.x - a.earth_spin, last.V.y, last.V.z});
    g.promised = ve / 1000 * std::log(1 / ratio);
    double t = 0, r = kR;
    for (const Ascent::Row& row : a.rows) {
        g.gravity += (row.t - t) * (kMu / (r * r) + kMu / (row.r * row.r)) / 2;
        t = row.t, r = row.r;
    }
    return g;
}

void ascent_facts(const Ascent& a, EngineFacts& out, const QString& k) {
    auto& v = out.values;
    const Ascent::Row& last = a.rows.back();
    // The elevations: the thrust's grows, the velocity's follows its own way.
    const double burn = last.t;
    const Ascent::Tick* half = &a.ticks.front();
    for (const Ascent::Tick& t : a.ticks)
        if (std::abs(t.t - burn / 2) < std::abs(half->t - burn / 2)) half = &t;
    v[k + "half_t"] = f(half->t, "0.0");
    v[k + "half_thrust_el"] = f(half->thrust_el, "0.0");
    v[k + "half_velocity_el"] = f(half->velocity_el, "0.0");
    v[k + "thrust_el"] = f(a.burnout_thrust_el, "0.0");
    v[k + "velocity_el"] = f(last.velocity_el, "0.0");
    v[k + "speed"] = f(last.speed, "0.000");
    v[k + "burn"] = f(burn, "0.0");
    // The orbit the velocity itself gives at the burnout.
    const flight::Conic c = flight::conic_at(last.r, last.speed, last.velocity_el);
    const double e = c.eccentricity, p = c.semi_latus_rectum;
    v[k + "true_e"] = f(e, "0.00000");
    v[k + "true_p"] = f(p, "#####0.0");
    v[k + "true_perigee"] = f(p / (1 + e), "#####0.0");
    if (e < 1) v[k + "true_apogee_alt"] = f(p / (1 - e) - kR, "#####0.0");
    v[k + "energy"] = f(energy(last.speed, last.r), "0.000");
    // What turning the velocity horizontal at the burnout would cost: the
    // change of a velocity of the same length turned by its elevation.
    v[k + "turn_dv"] = f(2 * last.speed * std::sin(geo::rad(last.velocity_el) / 2), "0.0");
}

// The energy of a coast of `ticks` ticks of the trace window from a
// horizontal start at distance r with speed v: the largest minus the
// smallest energy seen at the ticks, J/kg. `classical`: the distance worked
// out afresh for every stage (the textbook fourth-order Runge-Kutta); else
// the program's coast step, which holds it over the step.
double coast_drift(double r, double v, int ticks, double h, bool classical) {
    double x = r, y = 0, vx = 0, vy = v, d = r;
    double lo = energy(v, r), hi = lo;
    const int steps = int(std::lround(sim::kStepsPerTick * 0.01 / h));
    const auto acc = [](double px, double py, double& ax, double& ay) {
        const double rr = std::hypot(px, py), k = -kMu / (rr * rr * rr);
        ax = k * px, ay = k * py;
    };
    for (int t = 0; t < ticks; ++t) {
        for (int i = 0; i < steps; ++i) {
            if (!classical) {
                const flight::CoastOut o = flight::coast_step(x, y, vx, vy, d, kMu, h);
                x = o.x, y = o.y, vx = o.vx, vy = o.vy, d = o.r;
                continue;
            }
            // k1..k4: the slopes of the position (the velocity) and of the
            // velocity (the acceleration at the stage's own position).
            double a1x, a1y, a2x, a2y, a3x, a3y, a4x, a4y;
            acc(x, y, a1x, a1y);
            const double v2x = vx + a1x * h / 2, v2y = vy + a1y * h / 2;
            acc(x + vx * h / 2, y + vy * h / 2, a2x, a2y);
            const double v3x = vx + a2x * h / 2, v3y = vy + a2y * h / 2;
            acc(x + v2x * h / 2, y + v2y * h / 2, a3x, a3y);
            const double v4x = vx + a3x * h, v4y = vy + a3y * h;
            acc(x + v3x * h, y + v3y * h, a4x, a4y);
            x += h * (vx + 2 * v2x + 2 * v3x + v4x) / 6;
            y += h * (vy + 2 * v2y + 2 * v3y + v4y) / 6;
            vx += h * (a1x + 2 * a2x + 2 * a3x + a4x) / 6;
            vy += h * (a1y + 2 * a2y + 2 * a3y + a4y) / 6;
        }
        const double e = energy(std::hypot(vx, vy), std::hypot(x, y));
        lo = std::min(lo, e), hi = std::max(hi, e);
    }
    return (hi - lo) * 1e6;
}

const Flown& flown_of(const FlownExamples& all, const char* id) {
    static const Flown none;
    const auto it = all.flown.constFind(QString::fromUtf8(id));
    return it == all.flown.cend() ? none : *it;
}

// The presets with the orbit control as the window opens and without it.
void preset_control(const FlownExamples& all, EngineFacts& out, QHash<QString, QStringList>& uses) {
    Table t;
    t.head = QStringList({QStringLiteral("番号"), QStringLiteral("プリセット名"),
                          QStringLiteral("軌道制御あり\n（仰角 0 度）"),
                          QStringLiteral("軌道制御なし\n（燃焼終了時の推力の仰角）")});
    QStringList ids;
    for (int n = 1;; ++n) {
        const QString on = QStringLiteral("p%1").arg(n), off = on + QStringLiteral("off");
        if (!all.flown.contains(on) || !all.flown.contains(off)) break;
        const Flown &a = all.flown[on], &b = all.flown[off];
        t.rows.append(
            {QString::number(n), a.values.value("preset"), outcome_noun(a.outcome), outcome_noun(b.outcome)});
        ids << on << off;
    }
    out.tables["preset_control"] = t.html();
    uses["preset_control"] = ids;
}

// The inclinations from Tanegashima: the formula with the launch latitude
// and azimuth against the simulator's.
void inclinations(const FlownExamples& all, EngineFacts& out, QHash<QString, QStringList>& uses) {
    Table t;
    t.head = QStringList({QStringLiteral("方位角 A (度)"), QStringLiteral("進む向き"),
                          QStringLiteral("cos i = cos φ × cos A\nによる i (度)"),
                          QStringLiteral("シミュレーターの\n傾斜角 i (度)"), QStringLiteral("昇交点 (度)"),
                          QStringLiteral("結果")});
    const struct {
        const char* id;
        double az;
        const char* dir;
    } rows[] = {{"az0", 0, "真東"},    {"az30", 30, "東北東"},   {"az60", 60, "北東より北"},
                {"az90", 90, "真北"},  {"az103", 103, "北北西"}, {"az135", 135, "北西"},
                {"az180", 180, "真西"}};
    // The site's latitude as the examples enter it.
    const double lat = flown_of(all, rows[0].id).values.value("opt_latitude").toDouble();
    QStringList ids;
    for (const auto& r : rows) {
        const Flown& fl = flown_of(all, r.id);
        const double i = geo::deg(geo::Acos(std::cos(geo::rad(lat)) * std::cos(geo::rad(r.az))));
        out.values[QStringLiteral("inc.%1.formula").arg(r.az)] = f(i, "0.0");
        t.rows.append({f(r.az, "0"), QString::fromUtf8(r.dir), f(i, "0.0"), fl.values.value("inc"),
                       fl.values.value("lan"), outcome_noun(fl.outcome)});
        ids << QString::fromUtf8(r.id);
    }
    out.values["inc.m30.formula"] =
        f(geo::deg(geo::Acos(std::cos(geo::rad(lat)) * std::cos(geo::rad(-30)))), "0.0");
    out.values["inc.site_lat"] = f(lat, "0.0");
    out.tables["inclinations"] = t.html();
    uses["inclinations"] = ids;
}

// The four conics, from the examples that fly them: the table and the
// orbit figure's curves.
void conics(const FlownExamples& all, EngineFacts& out, QHash<QString, QStringList>& uses) {
    Table t;
    t.head = QStringList({QStringLiteral("軌道"), QStringLiteral("飛ばし方"), QStringLiteral("離心率 e"),
                          QStringLiteral("半直弦 p (km)"), QStringLiteral("長半径 a (km)"),
                          QStringLiteral("遠点距離 (km)"), QStringLiteral("周期 (s)"),
                          QStringLiteral("比力学的\nエネルギー\n(MJ/kg)")});
    const struct {
        const char* id;
        const char* label;
    } rows[] = {
        {"p6", "円に近い楕円"}, {"p1", "楕円"}, {"near_parabola", "放物線に近い双曲線"}, {"p11", "双曲線"}};
    out.conics.clear();
    QStringList ids;
    for (const auto& r : rows) {
        const Flown& fl = flown_of(all, r.id);
        const bool closed = fl.e < 1;
        // How it is flown: the preset, and the entry changed, if any.
        QString how = QStringLiteral("プリセット「%1」").arg(fl.values.value("preset"));
        if (fl.values.contains("opt_exhaust"))
            how += QStringLiteral("、排気速度 %1 m/s").arg(fl.values.value("opt_exhaust"));
        t.rows.append({QString::fromUtf8(r.label), how, fl.values.value("e"), fl.values.value("p"),
                       closed ? fl.values.value("a") : QStringLiteral("―"),
                       closed ? fl.values.value("apogee") : QStringLiteral("―"),
                       closed ? fl.values.value("period") : QStringLiteral("―"), fl.values.value("energy")});
        out.conics.push_back(
            {QString::fromUtf8(r.label), fl.e, fl.values.value("p").toDouble(), fl.values.value("e")});
        ids << QString::fromUtf8(r.id);
    }
    out.tables["conics"] = t.html();
    uses["conics"] = ids;
}

} // namespace

bool compute_lesson_facts(const FlownExamples& flown, EngineFacts& out,
                          QHash<QString, QStringList>& table_examples, QString& error) {
    auto& v = out.values;
    const cli::LaunchTexts d;
    const double ve = d.exhaust.toDouble(), ratio = d.ratio.toDouble();

    // Specific impulse by the standard gravity.
    v["g0"] = f(kStandardGravity, "0.00000");
    v["default.isp_g0"] = f(ve / kStandardGravity, "0");
    v["default.isp_local_surface"] = f(ve / sim::kSurfaceGravity, "0.0");

    // The default ascent, its elevation 90 and its twice the flow.
    Ascent a85, a90, a100;
    if (!ascend({}, a85, error) || !ascend({"--elevation", "90"}, a90, error) ||
        !ascend({"--flow", "100"}, a100, error))
        return false;
    ascent_facts(a85, out, QStringLiteral("ascent."));
    ascent_facts(a90, out, QStringLiteral("up90."));
    ascent_facts(a100, out, QStringLiteral("flow100."));
    {
        Table t;
        t.head = QStringList({QStringLiteral("打ち上げからの\n時間 (s)"),
                              QStringLiteral("推力の仰角 (度)\n発射地点の水平面から"),
                              QStringLiteral("速度の仰角 (度)\nその場所の水平面から"),
                              QStringLiteral("速さ (km/s)"), QStringLiteral("高度 (km)")});
        const double burn = a85.rows.back().t;
        for (double at : {0.0, 0.25, 0.5, 0.75}) {
            const Ascent::Tick* best = &a85.ticks.front();
            for (const Ascent::Tick& tk : a85.ticks)
                if (std::abs(tk.t - at * burn) < std::abs(best->t - at * burn)) best = &tk;
            t.rows.append({f(best->t, "0.0"), f(best->thrust_el, "0.0"), f(best->velocity_el, "0.0"),
                           f(best->speed, "0.000"), f(best->r - kR, "0.0")});
        }
        const Ascent::Row& last = a85.rows.back();
        t.rows.append({f(last.t, "0.0") + QStringLiteral("（燃焼終了）"), f(a85.burnout_thrust_el, "0.0"),
                       f(last.velocity_el, "0.0"), f(last.speed, "0.000"), f(last.r - kR, "0.0")});
        out.tables["elevation_rule"] = t.html();
    }
    const Gain g85 = gain_of(a85, ve, ratio), g100 = gain_of(a100, ve, ratio);
    v["gain.start_speed"] = f(a85.earth_spin, "0.000");
    v["gain.vector"] = f(g85.vector, "0.000");
    v["gain.promised"] = f(g85.promised, "0.000");
    // The loss as the difference of the two figures shown, so that the
    // reader's subtraction gives it to the last digit.
    v["gain.loss"] = f(v["gain.promised"].toDouble() - v["gain.vector"].toDouble(), "0.000");
    v["gain.gravity"] = f(g85.gravity, "0.000");
    v["gain.speeds"] = f(a85.rows.back().speed - a85.earth_spin, "0.000");
    v["flow100.gain"] = f(g100.vector, "0.000");
    v["flow100.loss"] = f(v["gain.promised"].toDouble() - v["flow100.gain"].toDouble(), "0.000");
    v["flow100.gravity"] = f(g100.gravity, "0.000");
    v["flow100.accel_start"] = f(ve * 100 / d.mass.toDouble(), "0.000");
    v["flow100.burn_time"] = f(d.mass.toDouble() * (1 - ratio) / 100, "0.0");

    // The energy over 1000 coast ticks after the default burnout, started
    // horizontally as the window does.
    const Flown& p1 = flown_of(flown, "p1");
    if (!p1.burned_out) {
        error = QStringLiteral("the default launch did not burn out");
        return false;
    }
    const double r1 = kR + p1.altitude;
    v["drift.ticks"] = QStringLiteral("1000");
    v["drift.engine"] = f(coast_drift(r1, p1.speed, 1000, 0.01, false), "0");
    v["drift.half_h"] = f(0.005, "0.000");
    v["drift.half_step"] = f(coast_drift(r1, p1.speed, 1000, 0.005, false), "0");
    v["drift.classical"] = f(coast_drift(r1, p1.speed, 1000, 0.01, true), "0.000");

    // The cosmic velocities at the program's Earth.
    v["cosmic.v1"] = f(std::sqrt(kMu / kR), "0.000");
    v["cosmic.v2"] = f(std::sqrt(2 * kMu / kR), "0.000");
    v["cosmic.v1_round"] = f(std::sqrt(kMu / kR), "0.0");
    v["cosmic.v2_round"] = f(std::sqrt(2 * kMu / kR), "0.0");
    v["cosmic.g_surface"] = f(kMu / (kR * kR) * 1000, "0.000");
    v["cosmic.v1_gR"] = f(std::sqrt(sim::kSurfaceGravity / 1000 * kR), "0.000");

    // A satellite 400 km up: gravity there, its speed and period on a circle.
    const double r400 = kR + 400;
    v["iss.r"] = f(r400, "0");
    v["iss.g"] = f(sim::kSurfaceGravity * (kR / r400) * (kR / r400), "0.00");
    v["iss.g_share"] = f((kR / r400) * (kR / r400), "0%");
    v["iss.v"] = f(std::sqrt(kMu / r400), "0.00");
    v["iss.period_min"] = f(2 * kPi * std::sqrt(r400 * r400 * r400 / kMu) / 60, "0");

    // Answers of the explanations' questions.
    {
        sim::FlightState s;
        s.OrbitRadius = 2 * kR;
        const display::Coverage c = display::coverage(s);
        v["ans.range_r2.alpha"] = f(geo::deg(geo::Acos(0.5)), "0.0");
        v["ans.range_r2.share"] = f(c.ratio / 100, "0.0%");
        // With the satellite to be seen at least 10 degrees over the horizon,
        // from the geostationary height: the cap's angle at the Earth's
        // centre is 90 - 10 - the angle at the satellite.
        const double rg = sim::kGeoRadius, el = geo::rad(10);
        const double nadir = std::asin(kR * std::cos(el) / rg);
        const double cap = kPi / 2 - el - nadir;
        v["ans.geo10.cap"] = f(geo::deg(cap), "0.0");
        v["ans.geo10.share"] = f((1 - std::cos(cap)) / 2, "0.0%");
        const double alpha = std::acos(kR / rg);
        v["ans.geo0.share"] = f((1 - std::cos(alpha)) / 2, "0.0%");
    }
    {
        const Flown& p2 = flown_of(flown, "p2");
        const double shift = 360 * p2.period / sim::kSiderealDay;
        v["ans.shift"] = f(shift, "0.0");
        v["ans.shift2"] = f(2 * shift, "0.0");
        const double i = p2.inclination > 90 ? 180 - p2.inclination : p2.inclination;
        v["track.band_share"] = f(std::sin(geo::rad(i)), "0.0%");
        v["track.band_inc"] = p2.values.value("inc");
    }
    {
        const double T = 90 * 60, a = std::cbrt(kMu * std::pow(T / (2 * kPi), 2)); // 90 minutes
        v["ans.t90.seconds"] = f(T, "0");
        v["ans.t90.a"] = f(a, "0");
        v["ans.t90.alt"] = f(a - kR, "0");
    }
    v["ans.dv_ve2"] = f(2 * ve / 1000 * std::log(1 / ratio), "0.000");
    v["ans.dv_ratio_half"] = f(ve / 1000 * std::log(2 / ratio), "0.000");
    v["ans.dv_ratio_factor"] = f(std::log(2 / ratio) / std::log(1 / ratio), "0.00");
    v["ans.ratio_half"] = f(ratio / 2, "0.00");
    v["ans.ve2"] = f(2 * ve, "0");
    v["worked.r300"] = f(kR + 300, "0");
    v["worked.v300"] = f(std::sqrt(kMu / (kR + 300)), "0.00");
    v["earth.g_km"] = f(sim::kSurfaceGravity / 1000, "0.0000");
    // The default launch's inclination by the formula, with the site's
    // latitude and the entered azimuth.
    v["worked.inc_formula"] = f(geo::deg(geo::Acos(std::cos(geo::rad(d.latitude.toDouble())) *
                                                   std::cos(geo::rad(d.azimuth.toDouble())))),
                                "0.0");
    v["worked.cos_lat"] = f(std::cos(geo::rad(d.latitude.toDouble())), "0.0000");
    v["worked.cos_az"] = f(std::cos(geo::rad(d.azimuth.toDouble())), "0.0000");
    v["worked.cos_i"] =
        f(std::cos(geo::rad(d.latitude.toDouble())) * std::cos(geo::rad(d.azimuth.toDouble())), "0.0000");

    preset_control(flown, out, table_examples);
    inclinations(flown, out, table_examples);
    conics(flown, out, table_examples);
    return true;
}

} // namespace ruvo::docs
