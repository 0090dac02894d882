/*
 * Flies each documentation example the way `ruvo fly` would, checks the result against what the
 * example's text says, and serves the figures to the documents as {{ex.ID.KEY}} values.
 * fly_examples loads the shipped presets and turns each example into launch texts. It flies the
 * example once to learn the burnout state, then flies it again with a coast long enough to cover a
 * whole orbital period. It records the outcome and the figures, formatted as the windows show
 * them, in a Flown entry. Only after every example has flown does it test the outcomes and claims,
 * because a claim may compare against other flights. example_value reads the FlownExamples that
 * fly_examples filled, so it must come after it.
 */
#include "examples.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "base/testing/recorders.h"
#include "cli/fly_flight.h"
#include "cli/launch_options.h"
#include "sim/flight/presenter.h"
#include "sim/flight/trace_tick.h"
#include "sim/params/para_chk.h"
#include "sim/params/preset_file.h"

#include <QDir>

#include <cmath>

namespace ruvo::docs {

namespace {

// A coast long enough to tell an orbit from a fall: a whole period of the
// orbit the burnout speed and distance give (from the energy, so also when
// the window's elements call the orbit open), and two ticks more. A flight
// with the energy to escape is followed for an hour and a half.
constexpr double kTickSeconds = sim::kStepsPerTick * 0.01;
constexpr long long kOpenTicks = 750;
// The longest coast followed, some 16 days: the preset that reaches the
// Moon's distance takes some 130,000 ticks. An example that needs more is
// refused rather than judged on part of its orbit.
constexpr long long kMaxTicks = 200000;

// Gets the period from the specific orbital energy E = v²/2 − μ/r, then the semi-major axis a =
// −μ/(2E), then T = 2π√(a³/μ). It rounds T up to whole ticks and adds two. For example, a period
// of 5400 s with 10 s ticks gives 540 + 2 = 542.
long long coast_ticks_for(const flight::BurnoutState& b) {
    const double r = sim::kEarthRadius + b.altitude;
    const double energy = b.speed * b.speed / 2 - sim::kEarthMu / r;
    // An energy of exactly zero also lands here, because a = −μ/(2E) would divide by zero.
    if (energy >= 0) return kOpenTicks;
    const double a = -sim::kEarthMu / (2 * energy);
    const double period = 2 * kPi * std::sqrt(a * a * a / sim::kEarthMu);
    return static_cast<long long>(std::ceil(period / kTickSeconds)) + 2;
}

// Seventeen significant digits let a double read back from its text to the same value, so a preset
// flies exactly as the preset itself would.
QString number17(double v) {
    return QString::number(v, 'g', 17);
}

// The entries of an example as `ruvo fly` takes them: the defaults or the
// preset's entries, then the example's options.
bool example_texts(const Example& ex, const params::PresetTable& shipped, cli::LaunchTexts& texts,
                   std::map<QString, QString>& options, QString& preset_name, QString& error) {
    // A preset of 0 or below leaves the texts as constructed, which are the defaults. Preset
    // numbers count from 1.
    if (ex.preset > 0) {
        if (ex.preset > shipped.PresetCount) {
            error = QStringLiteral("example %1 names preset %2, which the shipped list lacks")
                        .arg(QString::fromUtf8(ex.id))
                        .arg(ex.preset);
            return false;
        }
        sim::SimState s;
        params::ParameterFields fields;
        params::apply_preset(shipped, ex.preset, s, s, fields);
        // A preset that its own check refuses is an error in the table, not an example of the
        // Refused outcome. So the build stops here.
        if (const auto refused = params::check_launch_entries(s, fields)) {
            error = QStringLiteral("the preset of example %1 is refused: %2")
                        .arg(QString::fromUtf8(ex.id), to_qstring(*refused));
            return false;
        }
        // Takes index ex.preset − 1 because preset numbers are 1-based and the name list is
        // 0-based.
        preset_name = to_qstring(params::preset_names(shipped)[static_cast<std::size_t>(ex.preset - 1)]);
        texts.latitude = number17(s.LaunchLat);
        texts.longitude = number17(s.LaunchLon);
        texts.altitude = number17(s.Altitude);
        texts.velocity = number17(s.Velocity);
        texts.azimuth = number17(s.Azimuth);
        texts.elevation = number17(s.Elevation);
        texts.mass = number17(s.Mass);
        texts.ratio = number17(s.MassRatio);
        texts.flow = number17(s.MassFlow);
        texts.exhaust = number17(s.ExhaustVelocity);
    }
    // Accepts the normal launch options plus longitude and coast-elevation, which this tool adds
    // on top of them.
    std::vector<cli::OptionSpec> specs(std::begin(cli::kLaunchOptions), std::end(cli::kLaunchOptions));
    specs.push_back({"longitude", true});
    specs.push_back({"coast-elevation", true});
    if (!cli::parse_options(ex.options, specs, options, error)) {
        error = QStringLiteral("example %1: %2").arg(QString::fromUtf8(ex.id), error);
        return false;
    }
    // Options given by the example override whatever the preset set. Longitude is copied
    // separately on the next line.
    cli::take_launch_options(options, texts);
    if (options.count(QStringLiteral("longitude"))) texts.longitude = options[QStringLiteral("longitude")];
    return true;
}

// The flight's result, together with the text of every message shown during it, in the order
// shown.
struct Run {
    cli::FlyRun run;
    QStringList notices;
};

// Starts from a fresh state. If the entries are refused, it sets `refusal` and returns an empty
// Run without flying. Otherwise messages go to a recorder instead of the screen.
Run fly(const cli::LaunchTexts& texts, const flight::RunSettings& trace, long long coast_ticks,
        QString& refusal) {
    sim::SimState s = cli::fresh_state();
    Run out;
    if (auto refused = cli::refuse_launch(s, texts, true)) {
        refusal = *refused;
        return out;
    }
    testing::RecordingMessages messages;
    out.run = cli::fly_launch(s, trace, coast_ticks, std::nullopt, messages);
    for (const auto& m : messages.shown)
        out.notices << m.text;
    return out;
}

QString f(double v, const char* pattern) {
    return qformat_number(v, pattern);
}

// Fills `v` with the burnout and element texts exactly as the windows format them. The key "p"
// holds txtL, and latitude gets one decimal.
void put_values(const flight::BurnoutState& b, QHash<QString, QString>& v) {
    const flight::ReachedTexts r = flight::reached_texts(b);
    const flight::ElementTexts e = flight::element_texts(b);
    v["speed"] = to_qstring(r.txtAttainV);
    v["altitude"] = to_qstring(r.txtAttainA);
    v["burn_time"] = to_qstring(r.txtShootT);
    v["e"] = to_qstring(e.txtE);
    v["a"] = to_qstring(e.txtA);
    v["p"] = to_qstring(e.txtL);
    v["inc"] = to_qstring(e.txtINC);
    v["lan"] = to_qstring(e.txtLAN);
    v["per"] = to_qstring(e.txtPER);
    v["period"] = to_qstring(e.txtPeriod);
    v["fpa"] = to_qstring(e.txtFPA);
    v["azm"] = to_qstring(e.txtAZM);
    v["lat"] = f(b.latitude, "0.0");
}

} // namespace

QString outcome_sentence(Outcome o) {
    switch (o) {
    case Outcome::Orbit:
        return QStringLiteral("周回軌道に入ります");
    case Outcome::FallsBack:
        return QStringLiteral("燃焼終了のあと地球に落ちてきます（「地球に衝突しました。」）");
    case Outcome::CrashInBurn:
        return QStringLiteral("燃焼中に地球に衝突します");
    case Outcome::Escapes:
        return QStringLiteral("双曲線軌道で地球から離れていきます");
    case Outcome::Refused:
        return QStringLiteral("OK を押すとメッセージが出て、打ち上げられません");
    }
    // Reached only for a value outside the enum's cases. It yields an empty string.
    return {};
}

QString outcome_noun(Outcome o) {
    switch (o) {
    case Outcome::Orbit:
        return QStringLiteral("周回軌道");
    case Outcome::FallsBack:
        return QStringLiteral("燃焼終了後に落下");
    case Outcome::CrashInBurn:
        return QStringLiteral("燃焼中に衝突");
    case Outcome::Escapes:
        return QStringLiteral("双曲線軌道で脱出");
    case Outcome::Refused:
        return QStringLiteral("打ち上げられない");
    }
    return {};
}

bool fly_examples(const QString& assets, const std::vector<Example>& table, FlownExamples& out,
                  QString& error) {
    out.table = table;
    params::PresetTable shipped;
    // A nonzero return from load_presets means the preset file could not be read.
    if (params::load_presets(shipped, QDir(assets).filePath(params::kPresetFile)) != 0) {
        error = QStringLiteral("cannot read the presets in ") + assets;
        return false;
    }
    for (const Example& ex : table) {
        const QString id = QString::fromUtf8(ex.id);
        cli::LaunchTexts texts;
        std::map<QString, QString> options;
        QString preset_name;
        // One example that cannot be turned into launch texts stops the whole build, and `error`
        // says which example.
        if (!example_texts(ex, shipped, texts, options, preset_name, error)) return false;
        flight::RunSettings trace;
        // With no --coast-elevation option, the coast elevation is the text "0".
        const QString coast = options.count(QStringLiteral("coast-elevation"))
                                  ? options[QStringLiteral("coast-elevation")]
                                  : QStringLiteral("0");
        if (!cli::take_coast_elevation(coast, trace)) {
            error = QStringLiteral("example %1: --coast-elevation %2").arg(id, coast);
            return false;
        }
        Flown fl;
        // The example's own entries, for the text that tells them: "--flow
        // 100" is {{ex.ID.opt_flow}}.
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            fl.values[QStringLiteral("opt_") + QString(it->first).replace(u'-', u'_')] = it->second;
        // Only an example without a preset gets "cmd". example_value falls back to the preset's
        // name when "cmd" is missing.
        if (ex.preset > 0)
            fl.values["preset"] = preset_name;
        else
            fl.values["cmd"] = QStringLiteral("ruvo fly ") + ex.options.join(u' ');
        // First to the burnout, to learn how long a coast tells the orbit
        // from a fall; then again with that coast.
        Run first = fly(texts, trace, 0, fl.refusal);
        // A refused example records its message with CRLF turned into spaces, so it fits into a
        // single line of running text. It then goes on to the next example.
        if (!fl.refusal.isEmpty()) {
            fl.outcome = Outcome::Refused;
            fl.values["refusal"] = QString(fl.refusal).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            out.flown[id] = fl;
            continue;
        }
        // No burnout means the crash came during the burn, so there is no orbit to follow. A tick
        // count of 0 then reuses the first run instead of flying again.
        const long long ticks = first.run.burnout ? coast_ticks_for(*first.run.burnout) : 0;
        if (ticks > kMaxTicks) {
            error = QStringLiteral("example %1 would need a coast of %2 ticks to follow its orbit once round")
                        .arg(id)
                        .arg(ticks);
            return false;
        }
        Run full = ticks ? fly(texts, trace, ticks, fl.refusal) : first;
        const cli::FlyRun& run = full.run;
        fl.notices = full.notices;
        // A run that fails to reach any end stops the build. end_tag names how it stopped.
        if (run.failed()) {
            error = QStringLiteral("example %1 did not end: %2")
                        .arg(id, QString::fromLatin1(flight::end_tag(run.end)));
            return false;
        }
        fl.burned_out = run.burnout.has_value();
        if (run.burnout) {
            const flight::BurnoutState& b = *run.burnout;
            const sim::OrbitElements& el = b.elements;
            fl.e = el.Eccentricity;
            fl.a = el.SemiMajorAxis;
            fl.inclination = el.Inclination;
            fl.period = el.OrbitPeriod;
            fl.speed = b.speed;
            fl.altitude = b.altitude;
            // Perigee is taken from p/(1+e) rather than from the apogee, so it holds for open
            // orbits too.
            fl.perigee_alt = el.SemiLatusRectum / (1 + el.Eccentricity) - sim::kEarthRadius;
            fl.apogee_alt = el.Eccentricity < 1 ? el.ApogeeDistance - sim::kEarthRadius : 0;
            // Taken from the last coast sample's time. When the flight collided, this is the time
            // of the fall.
            fl.coast_seconds = run.coast.empty() ? 0 : run.coast.back().time;
            put_values(b, fl.values);
            fl.values["perigee_alt"] = f(fl.perigee_alt, "#####0.0");
            fl.values["apogee_alt"] = f(fl.apogee_alt, "#####0.0");
            fl.values["period_min"] = f(fl.period / 60, "0");
            fl.values["period_h"] = f(fl.period / 3600, "0.0");
            fl.values["apogee"] = f(el.Eccentricity < 1 ? el.ApogeeDistance : 0, "#####0.0");
            fl.values["energy"] =
                f(b.speed * b.speed / 2 - sim::kEarthMu / (sim::kEarthRadius + b.altitude), "0.000");
        }
        // Without a collision, e ≥ 1 means the flight escapes. With a collision, the coast flag
        // tells a crash during the burn from a fall after it.
        if (!run.collided())
            fl.outcome = fl.e >= 1 ? Outcome::Escapes : Outcome::Orbit;
        else
            fl.outcome = !run.in_coast ? Outcome::CrashInBurn : Outcome::FallsBack;
        out.flown[id] = fl;
    }
    // The claims last: a comparison reads the other flights.
    for (const Example& ex : table) {
        const QString id = QString::fromUtf8(ex.id);
        const Flown& fl = out.flown[id];
        QStringList faults;
        // Appends the flight's messages in parentheses so the build error shows why the outcome
        // differs.
        if (fl.outcome != ex.outcome)
            faults << QStringLiteral("the text says %1, but the flight gives %2%3")
                          .arg(outcome_noun(ex.outcome), outcome_noun(fl.outcome),
                               fl.notices.isEmpty() ? QString()
                                                    : QStringLiteral(" (%1)").arg(fl.notices.join(u' ')));
        for (const Claim& c : ex.claims)
            if (!c.holds(fl, out.flown))
                faults << QStringLiteral("the text says \"%1\", which the flight does not bear out")
                              .arg(QString::fromUtf8(c.says));
        // Only examples that disagree get an entry. A missing entry means the text and the flight
        // agree.
        if (!faults.isEmpty()) out.faults[id] = faults.join(QStringLiteral("; "));
    }
    return true;
}

bool example_value(const FlownExamples& all, const QString& key, QString& value, QString& error) {
    // ex.ID.KEY
    const QStringList parts = key.split(u'.');
    // Rejects any key that is not exactly ex.ID.KEY, including one with extra dots.
    if (parts.size() != 3 || parts[0] != QStringLiteral("ex")) {
        error = QStringLiteral("no example value named {{%1}}").arg(key);
        return false;
    }
    const Example* ex = nullptr;
    // If two examples share an id, the last one in the table wins.
    for (const Example& e : all.table)
        if (QString::fromUtf8(e.id) == parts[1]) ex = &e;
    const auto fl = all.flown.constFind(parts[1]);
    if (!ex || fl == all.flown.cend()) {
        error = QStringLiteral("no example named %1").arg(parts[1]);
        return false;
    }
    // An example whose flight disagrees with its text yields no values at all. The error names it
    // by its command line, or by 「preset name」 when it has none.
    if (const auto fault = all.faults.constFind(parts[1]); fault != all.faults.cend()) {
        error = QStringLiteral("example %1 (%2): %3")
                    .arg(parts[1],
                         fl->values.value("cmd",
                                          QStringLiteral("プリセット「%1」").arg(fl->values.value("preset"))),
                         *fault);
        return false;
    }
    const QString& k = parts[2];
    // outcome, result and claim come from the table's stated outcome and claims. That is sound
    // here because an example with faults has already been turned away above.
    if (k == QStringLiteral("outcome")) {
        value = outcome_sentence(ex->outcome);
    } else if (k == QStringLiteral("result")) {
        value = outcome_noun(ex->outcome);
    } else if (k == QStringLiteral("claim")) {
        QStringList says;
        for (const Claim& c : ex->claims)
            says << QString::fromUtf8(c.says);
        // Claims are joined with the Japanese comma so they read as running text.
        value = says.join(QStringLiteral("、"));
    } else if (const auto it = fl->values.constFind(k); it != fl->values.cend()) {
        value = *it;
    } else {
        error = QStringLiteral("example %1 has no value %2").arg(parts[1], k);
        return false;
    }
    return true;
}

} // namespace ruvo::docs
