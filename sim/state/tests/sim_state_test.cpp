/*
 * Checks the Earth and clock constants, that StepMs is 0 before any run, that putting back the
 * committed launch values restores only the LaunchParams group of the state, and the pictures'
 * half sizes and px-per-km scales.
 */
#include "sim/state/sim_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::sim {
namespace {

TEST(SimState, ConstantsAndStepMsBeforeAnyRun) {
    SimState s;
    // The figures were first computed with Pi as 4 * atan(1): the constant is
    // that value to the last bit.
    volatile double one = 1;
    EXPECT_EQ(kPi, 4 * std::atan(one));
    EXPECT_NEAR(sim::kEquatorSpeed, 0.46511, 5e-6);
    EXPECT_EQ(sim::kStepsPerTick, 718);
    EXPECT_EQ(sim::kGlobeRadius, sim::kEarthRadius);
    EXPECT_EQ(s.StepMs, 0); // set by OK or the jet experiment only
    EXPECT_NEAR(sim::kEquatorSpeed * std::cos(35 / 180.0 * kPi), 0.381, 5e-4);
}

TEST(SimState, CommittedLaunchValuesComeBackWhole) {
    SimState s;
    s.LaunchLat = 35, s.Mass = 20000, s.Elevation = 85;
    // Assigning from launch() copies only the LaunchParams base, so committed holds the ten launch
    // values and none of the flight values.
    s.committed = s.launch();
    s.LaunchLat = 0, s.Mass = 1, s.Elevation = 90, s.PosX = 7;
    s.launch() = s.committed;
    EXPECT_EQ(s.LaunchLat, 35);
    EXPECT_EQ(s.Mass, 20000);
    EXPECT_EQ(s.Elevation, 85);
    EXPECT_EQ(s.PosX, 7) << "only the launch values are put back";
}

TEST(SimState, ScreenGeometryFromPictureSizes) {
    SimState s;
    set_screen_geometry(s, {.vpoint_w = 401,
                            .pic3d_w = 300,
                            .pic2d_w = 360,
                            .pic2d_h = 200,
                            .map_w = 609,
                            .map_h = 305,
                            .zoom_w = 400,
                            .satview_w = 250});
    EXPECT_DOUBLE_EQ(s.VPointHalf, 200.5);
    EXPECT_DOUBLE_EQ(s.VPointScale, 200.5 / 10000);
    EXPECT_DOUBLE_EQ(s.Pic3DScale, 150.0 / 45000);
    EXPECT_DOUBLE_EQ(s.Pic2DHalfH, 100);
    EXPECT_DOUBLE_EQ(s.Pic2DScale, 180.0 / 90000);
    EXPECT_DOUBLE_EQ(s.MapHalfW, 304.5);
    // Zoom: 400 / 2 = 200 px over 10000 km gives 0.02 px per km.
    EXPECT_DOUBLE_EQ(s.ZoomScale, 0.02);
    EXPECT_DOUBLE_EQ(s.SatViewScale, 125.0 / 10000);
}

} // namespace
} // namespace ruvo::sim
