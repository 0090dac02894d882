#include "launch_options.h"

#include "base/numfmt.h"
#include "sim/geometry/angles.h"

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
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : specs) {
            if (name == QLatin1String(s.name)) spec = &s;
        }
        if (!spec || (!spec->takes_value && inline_value)) {
            bad = word;
            return false;
        }
        if (spec->takes_value && !inline_value) {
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
    // An angle is given as whole decimal degrees: the window's minutes and
    // seconds are 0, so its three-part test reduces to the degrees' range.
    const auto angle = [](const QString& text, double limit, double& into) {
        const auto v = parse_number(text);
        if (!v || *v < -limit || *v > limit) return false;
        into = *v == 0 ? 0.0 : *v; // a zero typed with a minus sign counts as +0
        return true;
    };
    // A value stored before its range test, as the window's validation does.
    const auto value = [](const QString& text, double& into) {
        const auto v = parse_number(text);
        if (v) into = *v;
        return v.has_value();
    };
    if (!angle(t.latitude, 90, s.LaunchLat)) return QStringLiteral("緯度(位置)が不正です。");
    if (!angle(t.longitude, 180, s.LaunchLon)) return QStringLiteral("経度(位置)が不正です。");
    if (!value(t.altitude, s.Altitude) || s.Altitude < 0 || s.Altitude > 50000) {
        return QStringLiteral("高度(位置)が不正です。");
    }
    if (!value(t.velocity, s.Velocity) || s.Velocity < 0 || (s.Altitude == 0 && s.Velocity != 0)) {
        return QStringLiteral("速度が不正です。");
    }
    if (!value(t.mass, s.Mass) || s.Mass < 10000 || s.Mass > 100000)
        return QStringLiteral("質量が不正です。");
    if (!value(t.ratio, s.MassRatio) || s.MassRatio < 0.05 || s.MassRatio > 0.5) {
        return QStringLiteral("質量比が不正です。");
    }
    if (!value(t.flow, s.MassFlow) || !(s.MassFlow > 0) || !(s.MassFlow < s.Mass * (1 - s.MassRatio))) {
        return QStringLiteral("流量が不正です。");
    }
    if (!value(t.exhaust, s.ExhaustVelocity) || s.ExhaustVelocity < 1000 || s.ExhaustVelocity > 8000) {
        return QStringLiteral("排気速度が不正です。");
    }
    if (!value(t.azimuth, s.Azimuth) || s.Azimuth < -360 || s.Azimuth > 360) {
        return QStringLiteral("方位角が不正です。");
    }
    if (!value(t.elevation, s.Elevation) || s.Elevation < 1 || s.Elevation > 90) {
        return QStringLiteral("仰角が不正です。");
    }
    return std::nullopt;
}

std::optional<QString> thrust_test(const sim::SimState& s) {
    const double thrust =
        s.ExhaustVelocity * std::log(s.Mass / (s.Mass - s.MassFlow)) * std::sin(geo::rad(s.Elevation));
    const double k = s.EarthRadius / (s.EarthRadius + s.Altitude);
    const double gravity = s.SurfaceGravity * (k * k);
    if (s.Altitude == 0 && thrust <= gravity) {
        return QStringLiteral(
            "ロケットの推力不足です。上昇できません。\r\n変数欄の推力加速度を確認ください。");
    }
    return std::nullopt;
}

} // namespace ruvo::cli
