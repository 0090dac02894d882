/*
 * Draws the three thrust charts and the slider marks onto recording doubles and checks the
 * positions drawn. `ChartFixture` owns a 281 x 297 picture, three 5 px markers and one 9 x 14 mark
 * per slider. It hands their addresses to `draw_thrust_chart` through `ChartControls`. Red pixel
 * ops are the curves, told apart by their position, and blue lines are the gravity levels.
 * `thrustset` is also tested: it runs a model callback, then draws and formats the readout from
 * the state that callback left.
 */
#include "base/pi.h"
#include "base/testing/recorders.h"
#include "sim/thrust/thrust_chart.h"
#include "sim/thrust/thrustset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ruvo::thrust {
namespace {

using testing::DrawOp;
using testing::RecordingPicture;
using testing::RecordingShape;

// Red marks curve points and blue marks gravity lines; the helpers below filter on these two
// colours alone.
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

// The chart area with its markers and slider marks, sized as in the window.
struct ChartFixture {
    RecordingPicture pic{281, 297};
    RecordingShape mr, ev, el;
    std::array<RecordingShape, kSliderCount> marks;
    // Each chart has its origin at its lower-left corner, and screen y grows downward. A height is
    // therefore y0 minus y.
    ChartGeometry g = standard_geometry();

    ChartFixture() {
        for (auto* s : {&mr, &ev, &el})
            s->resize(5, 5);
        for (auto& m : marks)
            m.resize(9, 14);
    }
    ChartControls controls() {
        ChartControls c{&pic, &mr, &ev, &el, {}};
        for (size_t i = 0; i < marks.size(); ++i)
            c.marks[i] = &marks[i];
        return c;
    }
    // Gravity acceleration is set to the surface gravity itself, and thrust acceleration comes
    // from `thrust_acceleration(r)`, so no model runs here.
    ChartReadout draw(const Rocket& r, double g_surface = 9.8) {
        ChartInputs in;
        in.rocket = r;
        in.SurfaceGravity = g_surface;
        in.ThrustAccel = thrust_acceleration(r);
        in.GravityAccel = g_surface;
        return draw_thrust_chart(in, g, controls());
    }
    // The red points of chart i, told apart by where the charts lie.
    std::vector<DrawOp> curve(int i) const {
        std::vector<DrawOp> out;
        for (const auto& op : pic.ops) {
            if (op.kind != DrawOp::Pset || !(op.color == kRed)) continue;
            // 144 lies between chart 0's right end (16 + 120 = 136) and chart 1's origin at 152.
            // 140 lies between chart 0's axis at 128 and chart 2's top at 272 - 120 = 152.
            const bool right = op.x1 > 144, low = op.y1 > 140;
            const int chart = right ? 1 : (low ? 2 : 0);
            if (chart == i) out.push_back(op);
        }
        return out;
    }
    std::vector<DrawOp> gravity_lines() const {
        std::vector<DrawOp> out;
        for (const auto& op : pic.ops)
            if (op.kind == DrawOp::Line && op.color == kBlue) out.push_back(op);
        return out;
    }
};

double sind(double deg) {
    return std::sin(deg / 180 * kPi);
}

// L is the axis length of every chart and T is the 112 px travel of a slider mark. `q_max()`
// scales chart 0's horizontal axis.
TEST(ChartGeometry, FollowsTheWindowLayout) {
    const ChartGeometry g = standard_geometry();
    EXPECT_EQ(g.x0[0], 16);
    EXPECT_EQ(g.y0[0], 128);
    EXPECT_EQ(g.x0[1], 152);
    EXPECT_EQ(g.y0[1], 128);
    EXPECT_EQ(g.x0[2], 16);
    EXPECT_EQ(g.y0[2], 272);
    EXPECT_EQ(g.L, 120);
    EXPECT_EQ(g.T, 112);
    EXPECT_NEAR(q_max(), 0.015960, 5e-7);
}

// The empty callback leaves the stored accelerations, so the readout shows the default rocket. The
// burn time is 20000 x 0.9 / 50 = 360 s, and the picture is cleared once before drawing.
TEST(ThrustSet, DefaultRocketReadsAsTheParameterWindow) {
    sim::SimState s;
    store_rocket(s, Rocket{20000, 0.1, 50, 5550, 85});
    ChartFixture f;
    const ChartReadout out = thrustset(s, s, f.controls(), {});
    EXPECT_EQ(out.at, "13.8");
    EXPECT_EQ(out.ag, "9.8");
    EXPECT_EQ(out.et, "360.0");
    const std::array<std::string, 5> values = {"20000.0", "0.10", "50.0", "5550.0", "85.0"};
    EXPECT_EQ(out.values, values);
    EXPECT_NEAR(s.ThrustAccel, 13.8, 0.05);
    EXPECT_EQ(f.pic.clears, 1);
}

TEST(ThrustSet, RunsTheAccelerationModelAndShowsWhatItSet) {
    sim::SimState s;
    store_rocket(s, Rocket{20000, 0.1, 50, 5550, 85});
    int calls = 0;
    ChartFixture f;
    // The callback's values are what get shown. 12.34 becomes "12.3" and 7.06 becomes "7.1", both
    // to one decimal.
    const ChartReadout out = thrustset(s, s, f.controls(), [&] {
        ++calls;
        s.ThrustAccel = 12.34;
        s.GravityAccel = 7.06;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(out.at, "12.3");
    EXPECT_EQ(out.ag, "7.1");
}

TEST(ThrustChart, MassRatioAndExhaustCurvesAreTheDiagonal) {
    const Rocket rockets[] = {
        {20000, 0.1, 50, 5550, 85},
        {10000, 0.05, 158, 8000, 90},
        {100000, 0.5, 10, 1000, 1},
        {35000, 0.3, 200, 3250, 42},
    };
    for (const auto& r : rockets) {
        SCOPED_TRACE(::testing::Message() << r.Mass << " kg, " << r.MassFlow << " kg/s, " << r.ExhaustVelocity
                                          << " m/s, " << r.Elevation << " deg");
        ChartFixture f;
        f.draw(r);
        const auto c0 = f.curve(0), c1 = f.curve(1);
        // The point counts do not depend on the rocket, since both curves are drawn normalised.
        EXPECT_EQ(c0.size(), 320u);
        EXPECT_EQ(c1.size(), 351u);
        for (const auto* c : {&c0, &c1}) {
            const int i = c == &c0 ? 0 : 1;
            for (const auto& p : *c)
                ASSERT_NEAR(p.x1 - f.g.x0[i], f.g.y0[i] - p.y1, 1e-9) << "chart " << i;
            EXPECT_NEAR(c->front().x1, f.g.x0[i], 1e-9);
        }
        EXPECT_NEAR(c1.back().x1, f.g.x0[1] + f.g.L, 1e-9);
        EXPECT_NEAR(c1.back().y1, f.g.y0[1] - f.g.L, 1e-9);
    }
}

// Height is sin(deg) / (1 - sin 1) x L and x is (deg - 1) / 89 x L. Dividing by the span without
// subtracting sin 1 lifts the start off the axis. It also pushes sin 89.8 / span past 1, above L.
TEST(ThrustChart, ElevationCurveIsScaledBySpanButMeasuredFromZero) {
    ChartFixture f;
    const Rocket r{20000, 0.1, 50, 5550, 85};
    f.draw(r);
    const auto c2 = f.curve(2);
    ASSERT_EQ(c2.size(), 297u);
    const double span = 1 - sind(1);
    // First point at 1 deg, about 1.8 % of L above the axis.
    EXPECT_NEAR(c2.front().x1, 16, 1e-9);
    EXPECT_NEAR(f.g.y0[2] - c2.front().y1, sind(1) / span * f.g.L, 1e-9);
    EXPECT_NEAR((f.g.y0[2] - c2.front().y1) / f.g.L, 0.0178, 0.0001);
    // The last point at 89.8 deg, above the top of the vertical axis.
    EXPECT_NEAR(c2.back().x1, 16 + 88.8 / 89 * f.g.L, 1e-6);
    EXPECT_NEAR(f.g.y0[2] - c2.back().y1, sind(89.8) / span * f.g.L, 1e-6);
    EXPECT_GT(f.g.y0[2] - c2.back().y1, f.g.L);
}

TEST(ThrustChart, MarkersSitOnTheirCurvesOnePixelLow) {
    const double elevations[] = {1, 30, 85, 90};
    for (double e : elevations) {
        SCOPED_TRACE(::testing::Message() << e << " deg");
        ChartFixture f;
        const Rocket r{20000, 0.1, 50, 5550, e};
        f.draw(r);
        // Each marker's x follows the rocket's own value on that chart's scale: q / q_max for
        // chart 0, (Ve - 1000) / 7000 for chart 1, and (e - 1) / 89 for chart 2.
        const double q = first_second_q(r);
        // Centre of a 5 px marker, less the one pixel it is placed lower.
        auto cx = [](const RecordingShape& s) { return s.left() + 2.5; };
        auto cy = [](const RecordingShape& s) { return s.top() + 2.5 - 1; };
        EXPECT_NEAR(cx(f.mr), 16 + q / q_max() * 120, 1e-9);
        EXPECT_NEAR(f.g.y0[0] - cy(f.mr), cx(f.mr) - 16, 1e-9); // on the diagonal
        EXPECT_NEAR(cx(f.ev), 152 + (5550.0 - 1000) / 7000 * 120, 1e-9);
        EXPECT_NEAR(f.g.y0[1] - cy(f.ev), cx(f.ev) - 152, 1e-9);
        EXPECT_NEAR(cx(f.el), 16 + (e - 1) / 89 * 120, 1e-9);
        EXPECT_NEAR(272 - cy(f.el), sind(e) / (1 - sind(1)) * 120, 1e-9); // on the sine curve
    }
}

// Each line is horizontal across its chart, x0 to x0 + 120. Chart 1's level falls below its axis
// once 1000 x q x sin(elevation) exceeds 9.8, as for the big-thrust rocket.
TEST(ThrustChart, GravityLinesFollowTheSetting) {
    struct Case {
        const char* what;
        Rocket r;
        std::array<bool, 3> above_top; // drawn all the same, clipped by the area only
        bool below_chart1_axis;        // gravity below the value at 1000 m/s
    };
    const Case cases[] = {
        {"default rocket", {20000, 0.1, 50, 5550, 85}, {false, false, false}, false},
        {"low elevation rescales charts 0 and 1", {20000, 0.1, 50, 5550, 30}, {false, false, false}, false},
        // Chart 0 is scaled by the largest q, so only a low exhaust velocity
        // and elevation put gravity above its top.
        {"small thrust", {20000, 0.1, 10, 1000, 85}, {false, true, true}, false},
        {"small thrust, flat", {20000, 0.1, 10, 1000, 1}, {true, true, true}, false},
        {"big thrust", {10000, 0.05, 158, 8000, 90}, {false, false, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartFixture f;
        f.draw(c.r);
        const auto lines = f.gravity_lines();
        ASSERT_EQ(lines.size(), 3u);
        const double q = first_second_q(c.r), s = sind(c.r.Elevation), Ve = c.r.ExhaustVelocity;
        // One expected y per chart: chart 0 uses `q_max`, chart 1 offsets by the 1000 m/s start of
        // its axis, and chart 2 divides by the same sine span as its curve.
        const double expected[3] = {
            128 - 9.8 / (Ve * q_max() * s) * 120,
            128 - (9.8 - 1000 * q * s) / (7000 * q * s) * 120,
            272 - 9.8 / (Ve * q * (1 - sind(1))) * 120,
        };
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(lines[i].x1, f.g.x0[i], 1e-9);
            EXPECT_NEAR(lines[i].x2, f.g.x0[i] + 120, 1e-9);
            EXPECT_NEAR(lines[i].y1, expected[i], 1e-9) << "chart " << i;
            EXPECT_EQ(lines[i].y1, lines[i].y2);
        }
        for (size_t i = 0; i < 3; ++i) {
            // Lines are not clipped by the code under test. Above-the-top positions stay as
            // computed.
            EXPECT_EQ(lines[i].y1 < f.g.y0[i] - 120, c.above_top[i]) << "chart " << i;
        }
        EXPECT_EQ(lines[1].y1 > 128, c.below_chart1_axis);
    }
    // Stepping the elevation moves the line of chart 0.
    ChartFixture a, b;
    a.draw(Rocket{20000, 0.1, 50, 5550, 85});
    b.draw(Rocket{20000, 0.1, 50, 5550, 30});
    // Elevation enters chart 0's gravity level through sin(elevation), so 85 and 30 degrees must
    // differ by more than a pixel.
    EXPECT_GT(std::abs(a.gravity_lines()[0].y1 - b.gravity_lines()[0].y1), 1);
}

// A mark's left edge is the value's fraction of its range times 112: mass over 10000..100000, and
// flow over 0..mass x 0.95 / 60. The same flow therefore moves left as the mass grows. Every mark
// stays at top 0.
TEST(ThrustChart, SliderMarksAcrossTheirRanges) {
    struct Case {
        const char* what;
        Rocket r;
        Slider s;
        double left; // px of a 112 px travel
    };
    const Case cases[] = {
        {"mass at its minimum", {10000, 0.1, 50, 5550, 85}, Slider::Mass, 0},
        {"mass at its maximum", {100000, 0.1, 50, 5550, 85}, Slider::Mass, 112},
        {"default mass", {20000, 0.1, 50, 5550, 85}, Slider::Mass, 10000.0 / 90000 * 112},
        {"mass ratio at 0.5", {20000, 0.5, 50, 5550, 85}, Slider::MassRatio, 112},
        {"exhaust at 1000", {20000, 0.1, 50, 1000, 85}, Slider::ExhaustVelocity, 0},
        {"elevation at 90", {20000, 0.1, 50, 5550, 90}, Slider::Elevation, 112},
        {"flow at the ceiling of ratio 0.05",
         {20000, 0.05, 20000 * 0.95 / 60, 5550, 85},
         Slider::MassFlow,
         112},
        {"flow at the ceiling of ratio 0.1",
         {20000, 0.1, 300, 5550, 85},
         Slider::MassFlow,
         300 / (20000 * 0.95 / 60) * 112},
        // The same flow with a larger mass sits further left.
        {"flow 50 of 20000 kg", {20000, 0.1, 50, 5550, 85}, Slider::MassFlow, 50 / (20000 * 0.95 / 60) * 112},
        {"flow 50 of 40000 kg", {40000, 0.1, 50, 5550, 85}, Slider::MassFlow, 50 / (40000 * 0.95 / 60) * 112},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartFixture f;
        f.draw(c.r);
        const auto& mark = f.marks[static_cast<size_t>(c.s)];
        EXPECT_NEAR(mark.left(), c.left, 1e-9);
        EXPECT_EQ(mark.top(), 0);
    }
}

TEST(ThrustChart, ValueLabelPatterns) {
    ChartFixture f;
    // Unrounded inputs round only in the labels: 299.99 shows as "300.0" and 7999.96 as "8000.0".
    const ChartReadout out = f.draw(Rocket{20000.04, 0.1 + 0.01 + 0.01 + 0.01, 299.99, 7999.96, 1.04});
    const std::array<std::string, 5> values = {"20000.0", "0.13", "300.0", "8000.0", "1.0"};
    EXPECT_EQ(out.values, values);
    // 20000.04 kg * 0.87 / 299.99 kg/s.
    EXPECT_EQ(out.et, "58.0");
}

} // namespace
} // namespace ruvo::thrust

namespace ruvo::thrust {
namespace {

// `field_texts` shows every value to one decimal except the mass ratio, which shows two. 20100 x
// 0.9 / 60 = 301.5 keeps its fraction, while 1.05 shows as "1.1".
TEST(FieldTexts, PatternsOfTheParameterWindow) {
    struct Case {
        Rocket r;
        RocketFieldTexts expected;
    };
    const Case cases[] = {
        {{20000, 0.1, 50, 5550, 85}, {"20000.0", "0.10", "50.0", "5550.0", "85.0"}},
        // Unrounded steps and fractional ceilings show rounded.
        {{18900.04, 0.1 + 0.01 + 0.01 + 0.01, 20100 * 0.9 / 60, 7999.96, 1.05},
         {"18900.0", "0.13", "301.5", "8000.0", "1.1"}},
        {{100000, 0.5, 17000, 1000, 90}, {"100000.0", "0.50", "17000.0", "1000.0", "90.0"}},
    };
    for (const auto& c : cases) {
        const RocketFieldTexts t = field_texts(c.r);
        EXPECT_EQ(t.mass, c.expected.mass);
        EXPECT_EQ(t.mass_ratio, c.expected.mass_ratio);
        EXPECT_EQ(t.mass_flow, c.expected.mass_flow);
        EXPECT_EQ(t.exhaust_velocity, c.expected.exhaust_velocity);
        EXPECT_EQ(t.elevation, c.expected.elevation);
    }
}

} // namespace
} // namespace ruvo::thrust
