#include "run_flight.h"

#include "base/numfmt.h"
#include "sim/params/default_launch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ruvo::record {

double specific_energy(double speed, double radius) {
    return speed * speed / 2 - sim::kEarthMu / radius;
}

Series thinned(const Series& series, std::size_t max_points) {
    const std::size_t n = series.size();
    max_points = std::max<std::size_t>(max_points, 4);
    if (n <= max_points) return series;
    // Room for the kept ends: the stride leaves two places free.
    const std::size_t stride = (n + max_points - 3) / (max_points - 2);
    Series out;
    const auto take = [&](std::size_t i) {
        for (const SeriesField& f : kSeriesFields)
            (out.*(f.values)).push_back((series.*(f.values))[i]);
        if (i < series.powered) ++out.powered;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const bool burnout = series.powered > 0 && i == series.powered - 1;
        if (i % stride == 0 || burnout || i == n - 1) take(i);
    }
    return out;
}

std::string entry_text(double value) {
    // The shortest digits that read back as the value, written the shorter
    // way, plainly or with an exponent (plainly on a tie): 20000, 1e+05,
    // 0.0001 as 1e-04, 30.4. No "-0". (std::to_chars does the same, but
    // the browser's standard library lacks it for doubles.)
    if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : std::to_string(value);
    char text[40];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    // text: [-]d[.ddd]e(+|-)xx
    std::string_view t(text);
    const bool negative = t.front() == '-';
    if (negative) t.remove_prefix(1);
    const std::size_t e = t.find('e');
    std::string digits(t.substr(0, 1));
    if (e > 1) digits += t.substr(2, e - 2);
    const int exponent = std::atoi(std::string(t.substr(e + 1)).c_str());
    const int n = static_cast<int>(digits.size());

    std::string plain;
    if (exponent >= n - 1)
        plain = digits + std::string(static_cast<std::size_t>(exponent - (n - 1)), '0');
    else if (exponent >= 0)
        plain = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    else
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + power;
    return (negative ? "-" : "") + (scientific.size() < plain.size() ? scientific : plain);
}

flight::BurnoutState burnout_state(const RunFlight& run) {
    flight::BurnoutState s;
    if (!run.burnout) return s;
    const BurnoutValues& b = *run.burnout;
    s.speed = b.speed;
    s.altitude = b.altitude;
    s.burn_time = b.burn_time;
    s.isp = b.isp;
    s.latitude = b.latitude;
    s.longitude = b.longitude;
    s.flight_path_angle = b.flight_path_angle;
    s.flight_azimuth = b.flight_azimuth;
    if (const std::optional<ElementValues>& e = run.elements) {
        s.elements.Eccentricity = e->eccentricity;
        s.elements.SemiMajorAxis = e->semi_major_axis;
        s.elements.SemiMinorAxis = e->semi_minor_axis;
        s.elements.SemiLatusRectum = e->semi_latus_rectum;
        s.elements.Inclination = e->inclination;
        s.elements.AscendingNode = e->ascending_node;
        s.elements.PerigeeArg = e->perigee_angle;
        s.elements.OrbitPeriod = e->period;
        s.elements.TrueAnomaly = e->true_anomaly;
    }
    return s;
}

std::string kind_text(RunKind kind) {
    return kind == RunKind::Jet ? "噴射実験" : "打上げ";
}

namespace {

// An angle as its three entries show it: degrees, minutes and seconds with
// "##0" each; minutes and seconds only when not zero ("130°58′", "-35°30′15″").
std::string dms_text(double degrees) {
    const double a = std::fabs(degrees);
    long long total = std::llround(a * 3600); // whole seconds, as the seconds entry rounds
    const long long d = total / 3600, m = total / 60 % 60, sec = total % 60;
    std::string t =
        (degrees < 0 && total > 0 ? "-" : "") + format_number(static_cast<double>(d), "##0") + "°";
    if (m != 0 || sec != 0) t += format_number(static_cast<double>(m), "##0") + "′";
    if (sec != 0) t += format_number(static_cast<double>(sec), "##0") + "″";
    return t;
}

} // namespace

std::string default_name(RunKind kind, std::int64_t id, const sim::LaunchParams& launch) {
    // The entries that differ from the parameter window's defaults, with the
    // label, the entry's own number pattern (null: degrees, minutes and
    // seconds) and the unit of each, so that a name reads as the entry did.
    struct Entry {
        const char* label;
        double sim::LaunchParams::*value;
        const char* pattern;
        const char* unit;
    };
    static constexpr Entry kEntries[] = {
        {"緯度", &sim::LaunchParams::LaunchLat, nullptr, ""},
        {"経度", &sim::LaunchParams::LaunchLon, nullptr, ""},
        {"高度", &sim::LaunchParams::Altitude, "#####0.0", " km"},
        {"速度", &sim::LaunchParams::Velocity, "##0.000", " km/s"},
        {"方位角", &sim::LaunchParams::Azimuth, "##0.0", "°"},
        {"仰角", &sim::LaunchParams::Elevation, "##0.0", "°"},
        {"質量", &sim::LaunchParams::Mass, "#####0.0", " kg"},
        {"噴射後質量比", &sim::LaunchParams::MassRatio, "0.00", ""},
        {"流量", &sim::LaunchParams::MassFlow, "####0.0", " kg/s"},
        {"排気速度", &sim::LaunchParams::ExhaustVelocity, "###0.0", " m/s"},
    };
    std::vector<std::string> differ;
    for (const Entry& e : kEntries) {
        const double v = launch.*(e.value);
        if (v == params::kDefaultLaunch.*(e.value)) continue;
        const std::string shown = e.pattern ? format_number(v, e.pattern) : dms_text(v);
        differ.push_back(std::string(e.label) + ' ' + shown + e.unit);
    }
    std::string what;
    if (differ.empty()) {
        what = "既定値";
    } else {
        for (std::size_t i = 0; i < differ.size() && i < 3; ++i)
            what += (i ? ", " : "") + differ[i];
        if (differ.size() > 3) what += ", …";
    }
    return kind_text(kind) + ' ' + std::to_string(id) + " (" + what + ')';
}

} // namespace ruvo::record
