#include "launch_options.h"

#include "base/numfmt.h"
#include "sim/geometry/angles.h"
#include "sim/params/para_chk.h"

#include <cmath>

namespace ruvo::cli {

const OptionSpec kLaunchOptions[9] = {
    {"latitude", true}, {"altitude", true}, {"velocity", true}, {"azimuth", true}, {"elevation", true},
    {"mass", true},     {"ratio", true},    {"flow", true},     {"exhaust", true},
};

bool parse_options(const QStringList& args, std::span<const OptionSpec> specs,
                   std::map<QString, QString>& values, QString& bad) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (!word.startsWith(QStringLiteral("--"))) {
            bad = word;
            return false;
        }
        QString name = word.mid(2), value;
        const qsizetype eq = name.indexOf('=');
        const bool inline_value = eq >= 0;
        if (inline_value) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        const OptionSpec* known = nullptr;
        for (const OptionSpec& s : specs) {
            if (name == QLatin1String(s.name)) known = &s;
        }
        if (!known || (!known->takes_value && inline_value)) {
            bad = word;
            return false;
        }
        if (known->takes_value && !inline_value) {
            if (i + 1 >= args.size()) {
                bad = word;
                return false;
            }
            value = args[++i];
        }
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
    for (const auto& [name, text] : fields) {
        const auto it = v.find(QLatin1String(name));
        if (it != v.end()) *text = it->second;
    }
}

sim::SimState fresh_state() {
    sim::SimState s;
    sim::set_constants(s);
    s.ViewLat = 15;
    s.ViewLon = 90;
    return s;
}

std::optional<QString> check_launch(sim::SimState& s, const LaunchTexts& t) {
    // An angle is given as decimal degrees: the window's minutes and seconds
    // are 0, so its three-part rule reduces to the degrees' range.
    sim::ParameterFields f;
    f.Latitude = {t.latitude, QStringLiteral("0"), QStringLiteral("0")};
    f.Longitude = {t.longitude, QStringLiteral("0"), QStringLiteral("0")};
    f.Altitude = t.altitude;
    f.Velocity = t.velocity;
    f.Mass = t.mass;
    f.MassRatio = t.ratio;
    f.MassFlow = t.flow;
    f.ExhaustVelocity = t.exhaust;
    f.Azimuth = t.azimuth;
    f.Elevation = t.elevation;
    return sim::check_launch_entries(s, f);
}

std::optional<QString> thrust_test(sim::SimState& s) { return sim::thrust_test(s, nullptr); }

} // namespace ruvo::cli
