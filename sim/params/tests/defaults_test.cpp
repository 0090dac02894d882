// The default launch and the acceleration indicators.
#include "base/numfmt.h"
#include "sim/params/defaults.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::params {
namespace {

// Keeps the last pair of captions accelerationset wrote and counts its calls, so a test can check
// both what the indicators show and that they were written exactly once.
struct RecordingLabels : AccelerationLabels {
    void show_accelerations(const std::string& at, const std::string& ag) override {
        this->at = at;
        this->ag = ag;
        ++calls;
    }
    std::string at, ag;
    int calls = 0;
};

// Each test starts from its own default-constructed state, so values one test sets never reach
// another.
sim::SimState constants() {
    sim::SimState s;
    return s;
}

// With no labels object, init only fills the entry texts; each default comes back through its
// field's pattern, e.g. the mass 20000 as "20000.0" and the mass ratio 0.1 as "0.10".
TEST(Init, WritesTheDefaultTextsInThePatternsOfTheirFields) {
    sim::SimState s = constants();
    const ParameterFields f = init(s, nullptr);
    const std::array<std::string, 3> lat{"35", "0", "0"}, lon{"137", "0", "0"}, vlat{"15", "0", "0"},
        vlon{"90", "0", "0"};
    EXPECT_EQ(f.Latitude, lat);
    EXPECT_EQ(f.Longitude, lon);
    EXPECT_EQ(f.Altitude, "0.0");
    EXPECT_EQ(f.Velocity, "0.000");
    EXPECT_EQ(f.Mass, "20000.0");
    EXPECT_EQ(f.MassRatio, "0.10");
    EXPECT_EQ(f.MassFlow, "50.0");
    EXPECT_EQ(f.ExhaustVelocity, "5550.0");
    EXPECT_EQ(f.Azimuth, "30.0");
    EXPECT_EQ(f.Elevation, "85.0");
    EXPECT_EQ(f.VLatitude, vlat);
    EXPECT_EQ(f.VLongitude, vlon);
}

// The values set here stand for what a finished run may leave behind; init must put every one back
// to its default, whatever it held.
TEST(Init, ResetsEveryValueAStateMayHaveAfterARun) {
    sim::SimState s = constants();
    s.LaunchLat = -12;
    s.Altitude = 300;
    s.Velocity = 7.8;
    s.Mass = 90000;
    s.Elevation = 3;
    s.ViewLon = -170;
    RecordingLabels labels;
    init(s, &labels);
    EXPECT_EQ(s.LaunchLat, 35);
    EXPECT_EQ(s.LaunchLon, 137);
    EXPECT_EQ(s.Altitude, 0);
    EXPECT_EQ(s.Velocity, 0);
    EXPECT_EQ(s.Mass, 20000);
    EXPECT_EQ(s.MassRatio, 0.1);
    EXPECT_EQ(s.MassFlow, 50);
    EXPECT_EQ(s.ExhaustVelocity, 5550);
    EXPECT_EQ(s.Azimuth, 30);
    EXPECT_EQ(s.Elevation, 85);
    EXPECT_EQ(s.ViewLat, 15);
    EXPECT_EQ(s.ViewLon, 90);
    // The indicators: 0.381 km/s of ground speed at 35 degrees, 13.8 and 9.8 m/s^2.
    EXPECT_NEAR(s.EarthSpin, 0.46511 * std::cos(35.0 / 180 * kPi), 1e-5);
    // 0.46511 · cos 35° = 0.46511 · 0.81915 ≈ 0.38099, shown with three decimals as "0.381".
    EXPECT_EQ(earth_spin_text(s), "0.381");
    EXPECT_EQ(labels.calls, 1);
    // 5550 · ln(20000 / 19950) ≈ 13.892, times sin 85° ≈ 0.99619 gives ≈ 13.84, shown as "13.8";
    // gravity at altitude 0 is 9.8 itself.
    EXPECT_EQ(labels.at, "13.8");
    EXPECT_EQ(labels.ag, "9.8");
    const std::array<double, 3> origin{0, 0, 6378};
    EXPECT_EQ(s.OriginMarkerVec[0], origin);
    EXPECT_EQ(s.StepMs, 0) << "the step is set by OK or a jet experiment, never by the defaults";
}

// The spin speed counts only for a ground launch: any altitude above 0, here 0.1 km, gives 0. At
// the equator it is 2π · 6378 / 86160 ≈ 0.46511 km/s, the factor the Init test uses; at the pole
// it is 0.
TEST(EarthSpin, IsZeroForALaunchFromAltitude) {
    sim::SimState s = constants();
    init(s, nullptr);
    s.Altitude = 0.1;
    EXPECT_EQ(sim::earth_spin(s), 0);
    s.Altitude = 0;
    s.LaunchLat = 0;
    EXPECT_NEAR(sim::earth_spin(s), 2 * kPi * 6378 / 86160, 1e-12);
    s.LaunchLat = 90;
    EXPECT_NEAR(sim::earth_spin(s), 0, 1e-12);
}

// The second row gives 5550 · ln(100000 / 99950) · sin 85° ≈ 2.77, shown as "2.8". The third gives
// 9.8 · (1/2)² = 2.45, expected as "2.5". The fourth gives 13.892 · sin 1° ≈ 0.24, shown as "0.2".
TEST(Accelerationset, FollowsTheRocketEquationAndTheInverseSquare) {
    struct Case {
        double mass, flow, ve, elevation, altitude;
        const char* at;
        const char* ag;
    };
    const Case cases[] = {
        {20000, 50, 5550, 85, 0, "13.8", "9.8"},
        {100000, 50, 5550, 85, 0, "2.8", "9.8"},    // too heavy to climb from the ground
        {20000, 50, 5550, 85, 6378, "13.8", "2.5"}, // one Earth radius up: a quarter of the gravity
        {20000, 50, 5550, 1, 0, "0.2", "9.8"},      // thrust almost horizontal
    };
    for (const Case& c : cases) {
        sim::SimState s = constants();
        s.Mass = c.mass;
        s.MassFlow = c.flow;
        s.ExhaustVelocity = c.ve;
        s.Elevation = c.elevation;
        s.Altitude = c.altitude;
        RecordingLabels labels;
        // The same state is passed for both of accelerationset's state parameters.
        accelerationset(s, s, &labels);
        // The speed one second of burn adds, ve · ln(m / (m − flow)), times the sine of the
        // elevation. EXPECT_DOUBLE_EQ allows only a few ulps of difference, so a different order
        // of operations in accelerationset could fail this check.
        const double at = c.ve * std::log(c.mass / (c.mass - c.flow)) * std::sin(c.elevation / 180 * kPi);
        EXPECT_DOUBLE_EQ(s.ThrustAccel, at);
        EXPECT_DOUBLE_EQ(s.GravityAccel, 9.8 * std::pow(6378 / (6378 + c.altitude), 2));
        EXPECT_EQ(labels.at, c.at) << "mass " << c.mass << " elevation " << c.elevation;
        EXPECT_EQ(labels.ag, c.ag) << "altitude " << c.altitude;
    }
}

} // namespace
} // namespace ruvo::params
