/*
 * Turns burnout states, coast reports and flight ends into the UTF-8 texts of the result boxes,
 * labels, jet report and notices, and shows notices through the Messages port. The formatting
 * helpers each build one string from one value with a fixed format_number pattern. The notice
 * functions map an end or a tick event to an optional Notice. show_jet_end and show_notices decide
 * which notices appear and in what order.
 */
#include "presenter.h"

#include "base/numfmt.h"

#include <cmath>

namespace ruvo::flight {

namespace {

// Titles given to notices: informational ones, and the critical diverged and step-limit ones.
const std::string kInformation = "information";
const std::string kError = "error";

} // namespace

// Example: t = 5025.7 gives h = 1, m = floor(1425.7 / 60) = 23, and sec = floor(45.7) = 45. Each
// part is floored, so fractions of a second are dropped.
std::array<std::string, 3> split_time(double t) {
    const double h = std::floor(t / 3600);
    const double m = std::floor((t - 3600 * h) / 60);
    const double sec = std::floor(t - (3600 * h + 60 * m));
    return {format_number(h, "#0"), format_number(m, "#0"), format_number(sec, "#0")};
}

std::string latitude_text(double lat) {
    return std::string("緯度 ＝ ") + format_number(lat, "##0.0");
}

std::string longitude_text(double lon) {
    return std::string("経度 ＝ ") + format_number(lon, "##0.0");
}

// The order matches ReachedTexts: speed, altitude, burn time, isp.
ReachedTexts reached_texts(const BurnoutState& b) {
    return {format_number(b.speed, "##0.000"), format_number(b.altitude, "######0.0"),
            format_number(b.burn_time, "##0.0"), format_number(b.isp, "##0.0")};
}

ElementTexts element_texts(const BurnoutState& b) {
    const sim::OrbitElements& e = b.elements;
    ElementTexts t;
    t.txtE = format_number(e.Eccentricity, "0.00000");
    t.txtA = format_number(e.SemiMajorAxis, "#####0.0");
    t.txtB = format_number(e.SemiMinorAxis, "#####0.0");
    t.txtL = format_number(e.SemiLatusRectum, "#####0.0");
    t.txtINC = format_number(e.Inclination, "##0.0");
    t.txtLAN = format_number(e.AscendingNode, "##0.0");
    t.txtPER = format_number(e.PerigeeArg, "##0.0");
    t.txtPeriod = format_number(e.OrbitPeriod, "######0.0");
    // The period appears twice, once in seconds and once split into hours, minutes and seconds.
    t.txtP = split_time(e.OrbitPeriod);
    t.lblLatitude = latitude_text(b.latitude);
    t.lblLongitude = longitude_text(b.longitude);
    t.txtFPA = format_number(b.flight_path_angle, "##0.0");
    t.txtAZM = format_number(b.flight_azimuth, "##0.0");
    return t;
}

CoastTexts coast_texts(const CoastReport& c) {
    CoastTexts t;
    t.latitude = latitude_text(c.sat_lat);
    t.longitude = longitude_text(c.sat_lon);
    t.velocity = format_number(c.speed, "##0.000");
    t.altitude = format_number(c.altitude, "######0.0");
    t.radius = format_number(c.radius, "######0.0");
    t.angle = format_number(c.true_angle, "##0.0");
    t.time = format_number(c.time, "######0.0");
    t.t = split_time(c.time);
    t.fpa = format_number(c.flight_path_angle, "##0.0");
    t.azm = format_number(c.flight_azimuth, "##0.0");
    return t;
}

std::string area_text(double area) {
    return std::string("面積 (Mk㎡) = ") + format_number(area, "##0.0");
}

std::string ratio_text(double ratio) {
    return std::string("面積比 (%)   = ") + format_number(ratio, "#0.0");
}

std::string sat_velocity_text(const sim::FlightState& flight) {
    return std::string("速度 (km/s) = ") + format_number(flight.Speed, "##0.000");
}

std::string sat_altitude_text(const sim::FlightState& flight) {
    // Altitude is the orbit radius minus kEarthRadius, not a stored altitude.
    return "高度 (km)    = " + format_number(flight.OrbitRadius - sim::kEarthRadius, "######0.0");
}

std::string jet_report(const BurnoutState& b) {
    const ReachedTexts r = reached_texts(b);
    const sim::OrbitElements& e = b.elements;
    // There are 13 lines, including an empty one that leaves a blank line between the results and
    // the elements.
    const std::string lines[] = {
        "# 噴射結果 #",
        std::string("   到達速度(km/s)=") + r.txtAttainV,
        std::string("   到達高度(km)=") + r.txtAttainA,
        std::string("   噴射時間(s)=") + r.txtShootT,
        std::string("   比推力(s)=") + r.txtIsp,
        "",
        std::string("# 軌道要素 by 仰角=") + format_number(b.flight_path_angle, "0.0") + " #",
        std::string("   離心率=") + format_number(e.Eccentricity, "0.00000"),
        std::string("   長半径(km)=") + format_number(e.SemiMajorAxis, "#####0.0"),
        std::string("   短半径(km)=") + format_number(e.SemiMinorAxis, "#####0.0"),
        std::string("   半直弦(km)=") + format_number(e.SemiLatusRectum, "#####0.0"),
        std::string("   遠点距離(km)=") + format_number(e.ApogeeDistance, "#####0.0"),
        std::string("   軌道周期(s)=") + format_number(e.OrbitPeriod, "######0.0"),
    };
    std::string report;
    for (const std::string& line : lines) {
        // The separator goes before every line but the first, so the report has no leading or
        // trailing CR LF. The first line is found by address, not by text.
        if (&line != &lines[0]) report += "\r\n";
        report += line;
    }
    return report;
}

void show_notice(const Notice& n, Messages& messages) {
    messages.show(n.text, n.icon, n.title);
}

// Only open orbits get a notice; an ellipse returns nothing.
std::optional<Notice> shape_notice(geo::OrbitShape shape) {
    switch (shape) {
    case geo::OrbitShape::Hyperbola:
        return Notice{"衛星軌道が双曲線です。", MsgIcon::Information, kInformation};
    case geo::OrbitShape::Parabola:
        return Notice{"衛星軌道が放物線です。", MsgIcon::Information, kInformation};
    case geo::OrbitShape::Ellipse:
        break;
    }
    return std::nullopt;
}

Notice burnout_notice() {
    return {"噴射が終了しました。", MsgIcon::Information, kInformation};
}

Notice collision_notice() {
    return {"地球に衝突しました。", MsgIcon::Information, kInformation};
}

Notice diverged_notice() {
    return {"計算値が発散しました。飛行を終了します。", MsgIcon::Critical, kError};
}

Notice step_limit_notice(std::int64_t max_steps) {
    return {"噴射のステップ数が上限(" + std::to_string(max_steps) + ")に達しました。飛行を終了します。",
            MsgIcon::Critical, kError};
}

// Collision, Diverged and StepLimit are the only ends with a notice. Burnout has its own notice or
// report, and a cancelled, unstarted or running flight says nothing.
std::optional<Notice> end_notice(FlightEnd end, std::int64_t step_limit) {
    switch (end) {
    case FlightEnd::Collision:
        return collision_notice();
    case FlightEnd::Diverged:
        return diverged_notice();
    case FlightEnd::StepLimit:
        return step_limit_notice(step_limit);
    case FlightEnd::Flying:
    case FlightEnd::BurnedOut:
    case FlightEnd::Closed:
    case FlightEnd::NoBurn:
        break;
    }
    return std::nullopt;
}

// A ShapeNotice event dereferences out.burnout, so it may only be listed when the tick produced a
// burnout.
std::optional<Notice> tick_notice(TickEvent e, const TickOutcome& out) {
    switch (e) {
    case TickEvent::ShapeNotice:
        return shape_notice(out.burnout->shape);
    case TickEvent::BurnoutNotice:
        return burnout_notice();
    case TickEvent::EndNotice:
        return end_notice(out.result, out.step_limit);
    case TickEvent::Reached:
    case TickEvent::Elements:
    case TickEvent::PredictedOrbit:
        break;
    }
    return std::nullopt;
}

// Notices follow the order of out.events; events that are not notices are skipped.
void show_notices(const TickOutcome& out, Messages& messages) {
    for (TickEvent e : out.events)
        if (const auto n = tick_notice(e, out)) show_notice(*n, messages);
}

// At most two notices are shown: the shape notice first, then either the report or the end notice.
void show_jet_end(const JetResult& r, Messages& messages) {
    // The shape is told once it is known, even when the figures after it overflowed.
    if (r.burnout && r.burnout->shape_known()) {
        if (const auto n = shape_notice(r.burnout->shape)) show_notice(*n, messages);
    }
    // Only BurnedOut reads the report from r.burnout; every other end goes through end_notice,
    // which is empty for Closed and NoBurn.
    if (r.end == FlightEnd::BurnedOut)
        show_notice({jet_report(*r.burnout), MsgIcon::Information, kInformation}, messages);
    else if (const auto n = end_notice(r.end, r.step_limit))
        show_notice(*n, messages);
}

// Flying and NoBurn map to an empty string, the value returned after the switch.
std::string end_text(FlightEnd end) {
    switch (end) {
    case FlightEnd::Closed:
        return "終了";
    case FlightEnd::BurnedOut:
        return "燃焼終了";
    case FlightEnd::Collision:
        return "衝突";
    case FlightEnd::Diverged:
        return "発散";
    case FlightEnd::StepLimit:
        return "ステップ上限";
    case FlightEnd::Flying:
    case FlightEnd::NoBurn:
        break;
    }
    return {};
}

} // namespace ruvo::flight
