/*
 * Reads the launch options shared by jet and fly: parse_options splits the words into a
 * name-to-text map, take_launch_options copies the launch entries into LaunchTexts, take_max_steps
 * sets the step cap, and refuse_launch checks the entries by the parameter window's rules,
 * optionally the thrust test, then the burn's length. Callers go parse, take texts, fresh_state,
 * take_max_steps, refuse_launch, because the burn-length check reads both the state the entry
 * check worked on and the cap.
 */
#include "launch_options.h"

#include "base/numfmt.h"
#include "sim/geometry/angles.h"
#include "sim/params/para_chk.h"

#include <cmath>

namespace ruvo::cli {

// max-steps is read by take_max_steps, not by take_launch_options; longitude is not here, fly adds
// it.
const OptionSpec kLaunchOptions[10] = {
    {"latitude", true}, {"altitude", true}, {"velocity", true}, {"azimuth", true}, {"elevation", true},
    {"mass", true},     {"ratio", true},    {"flow", true},     {"exhaust", true}, {"max-steps", true},
};

namespace {

// A word that stands for an option, never for a value: negative numbers
// ("-3", "-1e5") are values.
bool is_option_word(const QString& word) {
    // Decides only whether the next word can be a value: a word starting with -- or the word -h
    // cannot, so --mass -h is a missing value.
    return word.startsWith(QStringLiteral("--")) || word == QStringLiteral("-h");
}

} // namespace

bool parse_options(const QStringList& args, std::span<const OptionSpec> specs,
                   std::map<QString, QString>& values, QString& error) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        // Every word must be an option; a bare word, or a single-dash word such as -h, is refused
        // as extra.
        if (!word.startsWith(QStringLiteral("--"))) {
            error = QStringLiteral("余分な引数です: ") + word;
            return false;
        }
        QString name = word.mid(2), value;
        // Splits at the first '=', so --data=a=b gives the value a=b and --mass= gives an empty
        // value.
        const qsizetype eq = name.indexOf('=');
        const bool inline_value = eq >= 0;
        if (inline_value) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        const OptionSpec* known = nullptr;
        // No break: with a name twice in specs the last spec is used.
        for (const OptionSpec& s : specs) {
            if (name == QLatin1String(s.name)) known = &s;
        }
        if (!known) {
            error = QStringLiteral("不明なオプションです: --") + name;
            return false;
        }
        if (!known->takes_value && inline_value) {
            error = QStringLiteral("--%1 は値をとりません。").arg(name);
            return false;
        }
        if (known->takes_value && !inline_value) {
            if (i + 1 >= args.size() || is_option_word(args[i + 1])) {
                error = QStringLiteral("--%1 の値がありません。").arg(name);
                return false;
            }
            // The next word is taken as the value, so a negative number such as -3 is used as it
            // stands.
            value = args[++i];
        }
        // A repeated option keeps its last value; a flag stores an empty text, so callers test it
        // with count.
        values[name] = value;
    }
    return true;
}

void take_launch_options(const std::map<QString, QString>& v, LaunchTexts& t) {
    const std::pair<const char*, QString*> fields[] = {
        {"latitude", &t.latitude}, {"longitude", &t.longitude}, {"altitude", &t.altitude},
        {"velocity", &t.velocity}, {"azimuth", &t.azimuth},     {"elevation", &t.elevation},
        {"mass", &t.mass},         {"ratio", &t.ratio},         {"flow", &t.flow},
        {"exhaust", &t.exhaust},
    };
    // Only the options given overwrite; the other fields keep what t held.
    for (const auto& [name, text] : fields) {
        const auto it = v.find(QLatin1String(name));
        if (it != v.end()) *text = it->second;
    }
}

sim::SimState fresh_state() {
    sim::SimState s;
    // Only the view-point part is set from the default view; the rest keeps SimState's own initial
    // values.
    static_cast<sim::ViewPoint&>(s) = params::kDefaultView;
    return s;
}

std::optional<QString> check_launch(sim::SimState& s, const LaunchTexts& t) {
    // An angle is given as decimal degrees: the window's minutes and seconds
    // are 0, so its three-part rule reduces to the degrees' range.
    params::ParameterFields f;
    // Minutes and seconds are given as 0, e.g. --latitude 30.4 becomes 30.4, 0, 0.
    f.Latitude = {t.latitude.toStdString(), "0", "0"};
    f.Longitude = {t.longitude.toStdString(), "0", "0"};
    f.Altitude = t.altitude.toStdString();
    f.Velocity = t.velocity.toStdString();
    f.Mass = t.mass.toStdString();
    f.MassRatio = t.ratio.toStdString();
    f.MassFlow = t.flow.toStdString();
    f.ExhaustVelocity = t.exhaust.toStdString();
    f.Azimuth = t.azimuth.toStdString();
    f.Elevation = t.elevation.toStdString();
    // The refusal text of check_launch_entries is returned as a QString; no refusal gives nullopt.
    if (const auto refused = params::check_launch_entries(s, f)) return QString::fromStdString(*refused);
    return std::nullopt;
}

bool take_max_steps(const std::map<QString, QString>& values, sim::SimState& s, QString& error) {
    const auto it = values.find(QStringLiteral("max-steps"));
    // Without --max-steps the cap in s stays as it was.
    if (it == values.end()) return true;
    bool ok = false;
    const qlonglong n = it->second.trimmed().toLongLong(&ok);
    // Refused: text that is not an integer, below 1 or above kMaxStepsCeiling.
    if (!ok || n < 1 || n > kMaxStepsCeiling) {
        error = QStringLiteral("--max-steps は 1 から %1 までの整数です。").arg(kMaxStepsCeiling);
        return false;
    }
    s.MaxBurnSteps = n;
    return true;
}

namespace {

// The burn asks for more powered steps than s.MaxBurnSteps. The steps are
// counted as the flight counts them: one a 10 ms of burn time, and one more
// that the repeated subtraction of the step may add.
std::optional<QString> burn_too_long(const sim::SimState& s) {
    // E.g. mass 20000 kg, ratio 0.1, flow 50 kg/s burn 20000 * 0.9 / 50 = 360 s, so about 36000 +
    // 1 = 36001 steps.
    const double burn_time = s.Mass * (1 - s.MassRatio) / s.MassFlow; // s
    const double steps = std::ceil(burn_time / 0.01) + 1;
    if (steps <= static_cast<double>(s.MaxBurnSteps)) return std::nullopt;
    // Below 1e15 the count is written whole; a larger finite count is written to three significant
    // digits, and a count that is not finite as above 1e+308.
    const QString count = steps < 1e15           ? QString::number(steps, 'f', 0)
                          : std::isfinite(steps) ? QStringLiteral("約") + QString::number(steps, 'g', 3)
                                                 : QStringLiteral("1e+308 超");
    return QStringLiteral("噴射が長すぎます。(%1 ステップ、上限 %2 ステップ)\n"
                          "上限は --max-steps N で変えられます。")
        .arg(count)
        .arg(s.MaxBurnSteps);
}

} // namespace

// The entry check comes first, the thrust test only when asked, and the burn length last, each
// refusal ending the checks.
std::optional<QString> refuse_launch(sim::SimState& s, const LaunchTexts& texts, bool thrust_test) {
    if (auto refused = check_launch(s, texts)) return refused;
    if (thrust_test) {
        if (auto refused = params::thrust_test(s, s, nullptr)) return QString::fromStdString(*refused);
    }
    return burn_too_long(s);
}

} // namespace ruvo::cli
