// The checks behind AZ, EL and thrust, and the needles.
#include "base/pi.h"
#include "base/testing/recorders.h"
#include "sim/params/indicators.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::params {
namespace {

using testing::RecordingMessages;

// Azimuth is preset to 7 in each fresh state, so a text that does not parse, such as "abc" or "",
// shows up as 7 left in place. Any text that parses is stored first and only then tested against
// -360 to 360 inclusive, so "400" is kept yet refused.
TEST(AzimuthCheck, StoresTheNumberBeforeTheRangeTest) {
    struct Case {
        const char* text;
        bool ok;
        double stored;
    };
    const Case cases[] = {{"30", true, 30},    {"-360", true, -360},      {"360", true, 360},
                          {"400", false, 400}, {"-360.5", false, -360.5}, {"abc", false, 7},
                          {"", false, 7}};
    for (const Case& c : cases) {
        sim::SimState s;
        s.Azimuth = 7;
        RecordingMessages msg;
        EXPECT_EQ(check_azimuth(s, c.text, msg), c.ok) << c.text;
        EXPECT_EQ(s.Azimuth, c.stored) << c.text;
        if (c.ok) {
            EXPECT_TRUE(msg.shown.empty());
        } else {
            // A refusal must put up exactly one critical message titled "error". The ASSERT ends
            // the case before shown[0] is read if the count is wrong.
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].text, "方位角が不正です。");
            EXPECT_EQ(msg.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(msg.shown[0].title, "error");
        }
    }
}

// Elevation starts at 40 so the unparsable "x" is seen to leave it alone. The accepted range is 1
// to 90 inclusive, and 0.5 or 90.1 are stored and then refused.
TEST(ElevationCheck, StoresTheNumberBeforeTheRangeTest) {
    struct Case {
        const char* text;
        bool ok;
        double stored;
    };
    const Case cases[] = {{"85", true, 85},    {"1", true, 1},        {"90", true, 90},
                          {"0.5", false, 0.5}, {"90.1", false, 90.1}, {"x", false, 40}};
    for (const Case& c : cases) {
        sim::SimState s;
        s.Elevation = 40;
        RecordingMessages msg;
        EXPECT_EQ(check_elevation(s, c.text, msg), c.ok) << c.text;
        EXPECT_EQ(s.Elevation, c.stored) << c.text;
        if (!c.ok) {
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].text, "仰角が不正です。");
        }
    }
}

// Only an altitude that reads as zero passes, including the full-width zero and "0.000". Any other
// number is stored and answered with an information message. Unparsable text keeps the preset 9
// and gets the critical altitude message instead.
TEST(ThrustAltitudeCheck, OpensForAGroundLaunchOnly) {
    struct Case {
        const char* text;
        bool ok;
        double stored;
        const char* message; // with its icon and title below
        MsgIcon icon;
        const char* title;
    };
    const Case cases[] = {
        {"0", true, 0, nullptr, MsgIcon::None, nullptr},
        {"０", true, 0, nullptr, MsgIcon::None, nullptr},
        {"0.000", true, 0, nullptr, MsgIcon::None, nullptr},
        {"200", false, 200, "[高度≠0km]です。", MsgIcon::Information, "informationr"},
        {"-1", false, -1, "[高度≠0km]です。", MsgIcon::Information, "informationr"},
        {"x", false, 9, "高度(位置)が不正です。", MsgIcon::Critical, "error"},
        {"", false, 9, "高度(位置)が不正です。", MsgIcon::Critical, "error"},
    };
    for (const Case& c : cases) {
        sim::SimState s;
        s.Altitude = 9;
        RecordingMessages msg;
        EXPECT_EQ(check_thrust_altitude(s, c.text, msg), c.ok) << c.text;
        EXPECT_EQ(s.Altitude, c.stored) << c.text;
        if (c.ok) {
            EXPECT_TRUE(msg.shown.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(msg.shown.size(), 1u) << c.text;
        EXPECT_EQ(msg.shown[0].text, c.message);
        EXPECT_EQ(msg.shown[0].icon, c.icon);
        EXPECT_EQ(msg.shown[0].title, c.title);
    }
}

// The pivot is (cx, cx) from the first argument and the needle is one radius long. Angle 0 points
// right, and angles grow counterclockwise on screen because y grows downward. So 90 gives dy = -1,
// 30 gives (cos 30°, -0.5), and -90 ends where 270 does.
TEST(AzimuthNeedle, PointsFromEastTowardNorth) {
    struct Case {
        double azimuth, dx, dy; // unit direction on the picture, y down
    };
    const Case cases[] = {{0, 1, 0},    {360, 1, 0}, {-360, 1, 0}, {90, 0, -1},
                          {180, -1, 0}, {270, 0, 1}, {-90, 0, 1},  {30, std::cos(kPi / 6), -0.5}};
    for (const Case& c : cases) {
        const Needle n = azimuth_needle(100.5, 68.5, c.azimuth);
        EXPECT_DOUBLE_EQ(n.x0, 100.5);
        EXPECT_DOUBLE_EQ(n.y0, 100.5);
        EXPECT_NEAR(n.x1, 100.5 + 68.5 * c.dx, 1e-9) << c.azimuth;
        EXPECT_NEAR(n.y1, 100.5 + 68.5 * c.dy, 1e-9) << c.azimuth;
    }
}

// 90 degrees ends at (112 + 48, 104), straight right of the pivot. Lower angles turn
// counterclockwise toward the top of the picture, so 90 - e is the on-screen angle from that line.
TEST(ElevationNeedle, NinetyLiesOnTheUpLine) {
    const Needle up = elevation_needle(112, 104, 48, 90);
    EXPECT_NEAR(up.x1, 160, 1e-9);
    EXPECT_NEAR(up.y1, 104, 1e-9);
    // 85 degrees: 5 degrees off the up line, toward the horizon (up the picture).
    const Needle n = elevation_needle(112, 104, 48, 85);
    EXPECT_NEAR(std::atan2(104 - n.y1, n.x1 - 112) * 180 / kPi, 5, 1e-9);
    EXPECT_NEAR(std::hypot(n.x1 - 112, n.y1 - 104), 48, 1e-9);
    // 1 degree: almost along the horizon line, toward the "0°" label.
    const Needle low = elevation_needle(112, 104, 48, 1);
    // For 1 degree, y1 is 104 - 48·cos 1°, about 56.007, so it lies just above 57.
    EXPECT_LT(low.y1, 57);
    EXPECT_NEAR(low.x1, 112 + 48 * std::sin(kPi / 180), 1e-9);
}

} // namespace
} // namespace ruvo::params
