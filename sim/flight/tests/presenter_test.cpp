/*
 * Tests the flight presenter's pure text functions and message routing, without running any
 * flight. Covered are time splitting, the coast and zoom labels, per-tick notices, the messages
 * that end a jet experiment, and the names, log texts and notices of each end. `show_jet_end`
 * sends its messages to a `RecordingMessages`. The `texts` helper flattens those messages so a
 * whole sequence, including its order, can be compared at once.
 */
#include "sim/flight/presenter.h"

#include "base/testing/recorders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruvo::flight {
namespace {

using ruvo::testing::RecordingMessages;

// Keeps the messages in the order they were shown, so the comparisons check order as well as
// content.
std::vector<std::string> texts(const RecordingMessages& m) {
    std::vector<std::string> out;
    for (const auto& shown : m.shown)
        out.push_back(shown.text.toStdString());
    return out;
}

TEST(Texts, TimeSplitIntoWholeHoursMinutesSeconds) {
    struct Case {
        double t;
        const char *h, *m, *s;
    };
    // Each part is truncated, not rounded. For 28989: 8 × 3600 = 28800 leaves 189 s, which is 3
    // min 9 s. For 920201.7: 255 h leaves 2201.7 s, which is 36 min 41 s. 3599.99 gives 0:59:59,
    // never 1:00:00.
    for (const Case c : {Case{0, "0", "0", "0"}, Case{7.18, "0", "0", "7"}, Case{3599.99, "0", "59", "59"},
                         Case{3600, "1", "0", "0"}, Case{28989.0, "8", "3", "9"},
                         Case{920201.7, "255", "36", "41"}, // the period of the orbit to the Moon's distance
                         Case{360000.5, "100", "0", "0"}}) {
        const auto hms = split_time(c.t);
        EXPECT_EQ(hms[0], c.h) << c.t;
        EXPECT_EQ(hms[1], c.m) << c.t;
        EXPECT_EQ(hms[2], c.s) << c.t;
    }
}

TEST(Texts, CoastBoxesAndLabels) {
    CoastReport c;
    c.sat_lat = -35.55;
    c.sat_lon = 139.04;
    c.speed = 7.123456;
    c.altitude = 1234.56;
    c.radius = 7612.56;
    c.true_angle = 520; // SweptAngle + TrueAnomaly, shown unreduced
    c.time = 7.18;
    c.flight_path_angle = 1.25;
    c.flight_azimuth = -12.34;
    // Latitude, longitude, altitude, radius, angle, time and the two flight angles show one
    // decimal, and velocity shows three. The time box rounds 7.18 to 7.2, while the seconds part
    // `t[2]` truncates it to 7.
    const CoastTexts t = coast_texts(c);
    EXPECT_EQ(t.latitude, "緯度 ＝ -35.6");
    EXPECT_EQ(t.longitude, "経度 ＝ 139.0");
    EXPECT_EQ(t.velocity, "7.123");
    EXPECT_EQ(t.altitude, "1234.6");
    EXPECT_EQ(t.radius, "7612.6");
    EXPECT_EQ(t.angle, "520.0");
    EXPECT_EQ(t.time, "7.2");
    EXPECT_EQ(t.t[2], "7");
    EXPECT_EQ(t.fpa, "1.3");
    EXPECT_EQ(t.azm, "-12.3");
}

TEST(Texts, ZoomAndSatelliteViewLabels) {
    // The radio range 1000 km up: 34.64 million km^2, 6.777 % of the Earth.
    EXPECT_EQ(area_text(34.643), "面積 (Mk㎡) = 34.6");
    // The ratio is rounded to one decimal: 6.777 becomes 6.8.
    EXPECT_EQ(ratio_text(6.777), "面積比 (%)   = 6.8");
    sim::FlightState f;
    // The altitude label shows OrbitRadius minus the Earth radius: 1000.0 here.
    f.OrbitRadius = sim::kEarthRadius + 1000;
    f.Speed = 7.35;
    EXPECT_EQ(sat_velocity_text(f), "速度 (km/s) = 7.350");
    EXPECT_EQ(sat_altitude_text(f), "高度 (km)    = 1000.0");
}

// The notices of a tick, as its events call for them.
TEST(Notices, OfATick) {
    // One row per event. `result` and `shape` feed the `TickOutcome`, and a null `title` goes with
    // a null `text`.
    struct Case {
        const char* what;
        FlightEnd result;
        TickEvent event;
        geo::OrbitShape shape;
        const char* text; // nullptr: the event is no notice
        MsgIcon icon;
        const char* title;
    };
    const char* const info = "information";
    // Diverged and step-limit ends use the critical icon and the error title, and the other
    // notices are information. The step-limit text includes `out.step_limit` (5000). Reached and
    // predicted-orbit events give no notice.
    const Case cases[] = {
        {"hyperbola", FlightEnd::BurnedOut, TickEvent::ShapeNotice, geo::OrbitShape::Hyperbola,
         "衛星軌道が双曲線です。", MsgIcon::Information, info},
        {"parabola", FlightEnd::BurnedOut, TickEvent::ShapeNotice, geo::OrbitShape::Parabola,
         "衛星軌道が放物線です。", MsgIcon::Information, info},
        {"burnout", FlightEnd::BurnedOut, TickEvent::BurnoutNotice, geo::OrbitShape::Ellipse,
         "噴射が終了しました。", MsgIcon::Information, info},
        {"collision", FlightEnd::Collision, TickEvent::EndNotice, geo::OrbitShape::Ellipse,
         "地球に衝突しました。", MsgIcon::Information, info},
        {"diverged", FlightEnd::Diverged, TickEvent::EndNotice, geo::OrbitShape::Ellipse,
         "計算値が発散しました。飛行を終了します。", MsgIcon::Critical, "error"},
        {"step limit", FlightEnd::StepLimit, TickEvent::EndNotice, geo::OrbitShape::Ellipse,
         "噴射のステップ数が上限(5000)に達しました。飛行を終了します。", MsgIcon::Critical, "error"},
        {"reached", FlightEnd::BurnedOut, TickEvent::Reached, geo::OrbitShape::Ellipse, nullptr,
         MsgIcon::Information, nullptr},
        {"predicted orbit", FlightEnd::BurnedOut, TickEvent::PredictedOrbit, geo::OrbitShape::Ellipse,
         nullptr, MsgIcon::Information, nullptr},
    };
    for (const Case& c : cases) {
        TickOutcome out;
        out.result = c.result;
        out.step_limit = 5000;
        // A burnout state is present so the shape notice has a shape to read.
        out.burnout.emplace().shape = c.shape;
        const auto n = tick_notice(c.event, out);
        ASSERT_EQ(n.has_value(), c.text != nullptr) << c.what;
        if (!n) continue;
        EXPECT_EQ(n->text, c.text) << c.what;
        EXPECT_EQ(n->icon, c.icon) << c.what;
        EXPECT_EQ(n->title, c.title) << c.what;
    }
    // A closed ellipse has no shape notice.
    EXPECT_FALSE(shape_notice(geo::OrbitShape::Ellipse));
}

// How a jet experiment's end is told: the shape of an open orbit before the
// report, and before the diverged notice when the figures after it overflowed.
TEST(Notices, OfAJetExperiment) {
    BurnoutState hyperbola;
    hyperbola.shape = geo::OrbitShape::Hyperbola;
    // BurnoutOverflow::Orbit leaves the shape untold, while Elements still tells it before the
    // diverged notice.
    BurnoutState unknown_shape = hyperbola; // it overflowed before its shape was known
    unknown_shape.overflow = BurnoutOverflow::Orbit;
    BurnoutState open_then_overflow = hyperbola;
    open_then_overflow.overflow = BurnoutOverflow::Elements;
    const std::string report = jet_report(hyperbola);
    const std::string diverged = diverged_notice().text;
    struct Case {
        const char* what;
        FlightEnd end;
        std::optional<BurnoutState> burnout;
        std::vector<std::string> told;
    };
    // Closed and NoBurn show nothing. The step-limit text is built with the same limit, 7, that
    // `r.step_limit` carries.
    const Case cases[] = {
        {"open orbit", FlightEnd::BurnedOut, hyperbola, {"衛星軌道が双曲線です。", report}},
        {"overflow before the shape", FlightEnd::Diverged, unknown_shape, {diverged}},
        {"overflow after the shape",
         FlightEnd::Diverged,
         open_then_overflow,
         {"衛星軌道が双曲線です。", diverged}},
        {"collision", FlightEnd::Collision, std::nullopt, {"地球に衝突しました。"}},
        {"step limit", FlightEnd::StepLimit, std::nullopt, {step_limit_notice(7).text}},
        {"cancelled", FlightEnd::Closed, std::nullopt, {}},
        {"nothing to burn", FlightEnd::NoBurn, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        JetResult r;
        r.end = c.end;
        r.step_limit = 7;
        r.burnout = c.burnout;
        RecordingMessages m;
        show_jet_end(r, m);
        EXPECT_EQ(texts(m), c.told) << c.what;
    }
}

// The names of an end in the log's files and on the command line, and its
// text in the log's table: files written before must still read, so neither
// may move.
TEST(FlightEnds, NamesAndTexts) {
    struct Case {
        FlightEnd end;
        const char* tag;
        const char* text;
        bool over; // the run ended by itself, with a notice
    };
    // Flying and NoBurn have no tag and empty text. Only Collision, Diverged and StepLimit count
    // as ended by themselves and carry a notice.
    const Case cases[] = {
        {FlightEnd::Closed, "closed", "終了", false},
        {FlightEnd::BurnedOut, "burned_out", "燃焼終了", false},
        {FlightEnd::Collision, "collision", "衝突", true},
        {FlightEnd::Diverged, "diverged", "発散", true},
        {FlightEnd::StepLimit, "step_limit", "ステップ上限", true},
        {FlightEnd::Flying, nullptr, "", false},
        {FlightEnd::NoBurn, nullptr, "", false},
    };
    for (const Case& c : cases) {
        const char* tag = end_tag(c.end);
        // A null tag is mapped to "-" on both sides, so the two sides are compared as strings.
        EXPECT_EQ(tag ? std::string(tag) : "-", c.tag ? std::string(c.tag) : "-") << c.text;
        EXPECT_EQ(end_text(c.end), c.text) << c.tag;
        EXPECT_EQ(run_ended(c.end), c.over) << c.tag;
        EXPECT_EQ(end_notice(c.end, 7).has_value(), c.over) << c.tag;
    }
}

} // namespace
} // namespace ruvo::flight
