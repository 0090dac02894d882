/*
 * Checks the simulator's constants, that StepMs is still 0 on a fresh state, and the half sizes
 * and scales that set_screen_geometry derives from given picture sizes.
 */
#include "sim/state/sim_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::sim {
namespace {

TEST(SimState, ConstantsAndStepMsBeforeAnyRun) {
    SimState s;
    set_constants(s);
    EXPECT_DOUBLE_EQ(s.Pi, M_PI);
    EXPECT_NEAR(s.EquatorSpeed, 0.46511, 5e-6);
    EXPECT_EQ(s.StepsPerTick, 718);
    EXPECT_EQ(s.GlobeRadius, s.EarthRadius);
    EXPECT_EQ(s.StepMs, 0); // set by OK or the jet experiment only
    // The ground speed at 35° latitude is 0.46511 × cos 35°, or about 0.46511 × 0.8192, which is
    // 0.381 km/s.
    EXPECT_NEAR(s.EquatorSpeed * std::cos(35 / 180.0 * s.Pi), 0.381, 5e-4);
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
    // An odd width gives a half pixel: 401 / 2 = 200.5 px, and its scale is 200.5 px over 10000
    // km.
    EXPECT_DOUBLE_EQ(s.VPointHalf, 200.5);
    EXPECT_DOUBLE_EQ(s.VPointScale, 200.5 / 10000);
    EXPECT_DOUBLE_EQ(s.Pic3DScale, 150.0 / 45000);
    EXPECT_DOUBLE_EQ(s.Pic2DHalfH, 100);
    EXPECT_DOUBLE_EQ(s.Pic2DScale, 180.0 / 90000);
    EXPECT_DOUBLE_EQ(s.MapHalfW, 304.5);
    EXPECT_DOUBLE_EQ(s.ZoomScale, 0.02);
    EXPECT_DOUBLE_EQ(s.SatViewScale, 125.0 / 10000);
}

} // namespace
} // namespace ruvo::sim
