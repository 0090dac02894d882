/*
 * Tests the jet experiment together with how its end is shown, using the default launch from the
 * flight fixture. Most tests adjust a few rocket fields, fly through `fly_and_tell` and then check
 * both the recorded messages and the state left behind. The default rocket's report is compared
 * character for character. The other tests cover restored inputs, open orbits, a vertical launch,
 * hyperbola figures and a rocket too weak to leave the ground.
 */
#include "base/testing/recorders.h"
#include "flight_fixture.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"

#include <gtest/gtest.h>

namespace ruvo::flight {
namespace {

using ruvo::testing::RecordingMessages;

// The experiment as the thrust window and `ruvo jet` run it: flown, then told.
JetResult fly_and_tell(sim::SimState& s, RecordingMessages& m) {
    // The experiment runs first, and only its result is passed on to be shown. The state `s` keeps
    // whatever the flight wrote into it.
    const JetResult r = jet_experiment(s);
    show_jet_end(r, m);
    return r;
}

// Lines are joined with CR LF and the last line has no line break. Any change to the digits or
// layout of `jet_report` breaks the exact comparison below.
const char* const kDefaultReport = "# 噴射結果 #\r\n"
                                   "   到達速度(km/s)=9.513\r\n"
                                   "   到達高度(km)=867.0\r\n"
                                   "   噴射時間(s)=360.0\r\n"
                                   "   比推力(s)=730.8\r\n"
                                   "\r\n"
                                   "# 軌道要素 by 仰角=85.6 #\r\n"
                                   "   離心率=0.99830\r\n"
                                   "   長半径(km)=20396.1\r\n"
                                   "   短半径(km)=1187.1\r\n"
                                   "   半直弦(km)=69.1\r\n"
                                   "   遠点距離(km)=40757.7\r\n"
                                   "   軌道周期(s)=28989.0";

TEST(JetExperiment, DefaultRocketReport) {
    sim::SimState s = testing::default_launch();
    RecordingMessages m;
    const JetResult r = fly_and_tell(s, m);
    EXPECT_FALSE(r.collided());
    // 20000 × (1 − 0.1) / 50 = 360 s of burn in 10 ms steps would give 36000 steps. The powered
    // step test reaches the same 36001 by subtracting 0.01 until the burn is no longer positive.
    EXPECT_EQ(r.steps, 36001);
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].text, QString::fromUtf8(kDefaultReport));
    EXPECT_EQ(m.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(m.shown[0].title, QStringLiteral("information"));
    // ASSERT ends the test here if there is no burnout state, before `*r.burnout` is dereferenced.
    ASSERT_TRUE(r.burnout);
    // The shown text is exactly the report built from the burnout state.
    EXPECT_EQ(jet_report(*r.burnout), m.shown[0].text.toStdString());
    // The figures behind the report, with the tolerance its digits carry.
    EXPECT_NEAR(s.Eccentricity, 0.99830, 5e-6);
    // The report prints 20396.1, which lies within 0.5 of 20396.
    EXPECT_NEAR(s.SemiMajorAxis, 20396, 0.5);
    EXPECT_NEAR(s.OrbitPeriod, 28989, 0.5);
    // A 10 ms step, matching the 0.01 s step used in the powered step test.
    EXPECT_EQ(s.StepMs, 10);
}

TEST(JetExperiment, PutsBackTheSevenValues) {
    sim::SimState s = testing::default_launch();
    // Velocity is zeroed before the snapshot, so getting 0 back shows a restore rather than the
    // flight's final speed.
    s.Velocity = 0;
    const sim::SimState before = s;
    RecordingMessages m;
    fly_and_tell(s, m);
    EXPECT_EQ(s.Altitude, before.Altitude);
    EXPECT_EQ(s.Velocity, before.Velocity);
    EXPECT_EQ(s.Mass, before.Mass);
    EXPECT_EQ(s.MassRatio, before.MassRatio);
    EXPECT_EQ(s.MassFlow, before.MassFlow);
    EXPECT_EQ(s.ExhaustVelocity, before.ExhaustVelocity);
    EXPECT_EQ(s.Elevation, before.Elevation);
    EXPECT_EQ(s.Azimuth, before.Azimuth);
    EXPECT_EQ(s.LaunchLat, before.LaunchLat);
    // The flight state keeps what the flight left.
    EXPECT_GT(s.OrbitRadius, 7000);
    // A tolerance of 0 makes this an exact equality.
    EXPECT_NEAR(s.RadiusVector, s.OrbitRadius, 0);
}

// The rocket fields override the default launch. `notice` is the expected first message, and the
// eccentricity must fall within `tolerance`.
struct OpenCase {
    const char* what;
    double mass, ratio, flow, exhaust, elevation;
    const char* notice;
    double eccentricity, tolerance;
};

TEST(JetExperiment, OpenOrbitsReportTheirShapeFirst) {
    // The parabola's tolerance of 0 demands an eccentricity of exactly 1.
    const OpenCase cases[] = {
        {"straight up: a parabola", 20000, 0.1, 50, 5550, 90, "衛星軌道が放物線です。", 1, 0},
        {"hyperbola", 10000, 0.05, 150, 8000, 45, "衛星軌道が双曲線です。", 5.744, 0.0005},
    };
    for (const auto& c : cases) {
        sim::SimState s = testing::default_launch();
        // The comma operator assigns the four fields in order.
        s.Mass = c.mass, s.MassRatio = c.ratio, s.MassFlow = c.flow, s.ExhaustVelocity = c.exhaust;
        s.Elevation = c.elevation;
        RecordingMessages m;
        const JetResult r = fly_and_tell(s, m);
        // An open orbit shows two messages: the shape notice first, then the report.
        ASSERT_EQ(m.shown.size(), 2u) << c.what;
        EXPECT_EQ(m.shown[0].text, QString::fromUtf8(c.notice)) << c.what;
        ASSERT_TRUE(r.burnout) << c.what;
        const QString report = QString::fromStdString(jet_report(*r.burnout));
        EXPECT_EQ(m.shown[1].text, report) << c.what;
        EXPECT_NEAR(s.Eccentricity, c.eccentricity, c.tolerance) << c.what;
        // Open orbits report their apogee distance and period as 0.0.
        EXPECT_TRUE(report.contains(QStringLiteral("遠点距離(km)=0.0\r\n"))) << c.what;
        EXPECT_TRUE(report.endsWith(QStringLiteral("軌道周期(s)=0.0"))) << c.what;
    }
}

TEST(JetExperiment, StraightUpKeepsNinetyAndIsExactlyParabolic) {
    sim::SimState s = testing::default_launch();
    s.Elevation = 90;
    RecordingMessages m;
    const JetResult r = fly_and_tell(s, m);
    // Straight up, the flight elevation stays exactly 90 and the orbit is exactly parabolic.
    EXPECT_EQ(s.FlightElevation, 90);
    EXPECT_EQ(s.Eccentricity, 1);
    ASSERT_TRUE(r.burnout);
    // A parabola reports zero semi-axes, and the heading shows the 90.0 burnout elevation.
    for (const char* line : {"長半径(km)=0.0", "短半径(km)=0.0", "# 軌道要素 by 仰角=90.0 #"}) {
        EXPECT_TRUE(QString::fromStdString(jet_report(*r.burnout)).contains(QString::fromUtf8(line))) << line;
    }
}

TEST(JetExperiment, HyperbolaFigures) {
    sim::SimState s = testing::default_launch();
    s.Mass = 10000, s.MassRatio = 0.05, s.MassFlow = 150, s.ExhaustVelocity = 8000, s.Elevation = 45;
    RecordingMessages m;
    fly_and_tell(s, m);
    // The burn time is 10000 × (1 − 0.05) / 150 ≈ 63.33 s.
    EXPECT_NEAR(s.FlightTime, 63.3, 0.05);
    EXPECT_NEAR(s.Speed, 23.8, 0.05);
    EXPECT_EQ(s.ApogeeDistance, 0);
    EXPECT_EQ(s.OrbitPeriod, 0);
}

TEST(JetExperiment, TooWeakToLiftOffCollides) {
    sim::SimState s = testing::default_launch();
    // The thrust acceleration is 1.0 × 10 / 20000 = 0.0005 km/s², well under the roughly 0.0098
    // km/s² of surface gravity, so the first step falls below the surface.
    s.MassFlow = 10, s.ExhaustVelocity = 1000;
    const sim::SimState before = s;
    RecordingMessages m;
    const JetResult r = fly_and_tell(s, m);
    EXPECT_TRUE(r.collided());
    // The colliding step is not counted.
    EXPECT_EQ(r.steps, 0);
    EXPECT_FALSE(r.burnout);
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].text, QStringLiteral("地球に衝突しました。"));
    EXPECT_EQ(m.shown[0].title, QStringLiteral("information"));
    // The colliding step is not kept.
    EXPECT_EQ(s.PosZ, sim::kEarthRadius);
    EXPECT_EQ(s.PosX, 0);
    EXPECT_EQ(s.Mass, before.Mass);
    EXPECT_EQ(s.MassFlow, before.MassFlow);
}

} // namespace
} // namespace ruvo::flight
