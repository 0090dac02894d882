#include "sim/geometry/angles.h"

#include <gtest/gtest.h>

#include <random>

namespace ruvo::geo {
namespace {

TEST(Angles, AsinAcosClampAndExactValues) {
    EXPECT_EQ(Asin(1 + 1e-15), kPi / 2);
    EXPECT_EQ(Asin(-1.5), -kPi / 2);
    EXPECT_EQ(Acos(-1.5), kPi);
    EXPECT_EQ(Acos(1 + 1e-15), 0);
    EXPECT_EQ(Acos(0), kPi / 2);
    EXPECT_EQ(Asin(0), 0);
    for (double x : {-0.999, -0.5, -1e-9, 1e-9, 0.3, 0.5, 0.999}) {
        EXPECT_NEAR(Asin(x), std::asin(x), 1e-14) << x;
        EXPECT_NEAR(Acos(x), std::acos(x), 1e-14) << x;
    }
}

struct LatLonCase {
    Vec3 p;
    double lat, lon;
};

TEST(Angles, XYZ2LATLONTable) {
    const LatLonCase cases[] = {
        {{0, 0, 0}, 0, 0},     {{0, 0, -6378}, 0, 180}, {{-6378, 0, 0}, 0, -90}, {{6378, 0, 0}, 0, 90},
        {{0, 6378, 0}, 90, 0}, {{0, -1, 0}, -90, 0},    {{-1, 0, -1}, 0, -135},  {{1, 0, -1}, 0, 135},
        {{0, 0, 6378}, 0, 0},  {{1, 0, 1}, 0, 45},      {{-1, 0, 1}, 0, -45},    {{-0.0, 0, -1}, 0, 180},
    };
    for (const auto& c : cases) {
        double lat = 99, lon = 99;
        XYZ2LATLON(c.p.x, c.p.y, c.p.z, lat, lon);
        EXPECT_NEAR(lat, c.lat, 1e-12) << c.p.x << ' ' << c.p.y << ' ' << c.p.z;
        EXPECT_NEAR(lon, c.lon, 1e-12) << c.p.x << ' ' << c.p.y << ' ' << c.p.z;
    }
}

TEST(Angles, RotationsTurnCounterClockwise) {
    const Vec3 a = Rx({0, 1, 0}, 90), b = Ry({0, 0, 1}, 90), c = Rz({1, 0, 0}, 90);
    EXPECT_NEAR(a.z, 1, 1e-15);
    EXPECT_NEAR(b.x, 1, 1e-15);
    EXPECT_NEAR(c.y, 1, 1e-15);
}

TEST(Angles, LaunchSiteReachesItsLatitudeAndLongitude) {
    const Vec3 e = launch_to_earth({0, 0, 6378}, 35, 137);
    EXPECT_NEAR(e.x, 6378 * std::cos(rad(35)) * std::sin(rad(137)), 1e-9);
    EXPECT_NEAR(e.y, 6378 * std::sin(rad(35)), 1e-9);
    EXPECT_NEAR(e.z, 6378 * std::cos(rad(35)) * std::cos(rad(137)), 1e-9);
    double lat = 0, lon = 0;
    XYZ2LATLON(e.x, e.y, e.z, lat, lon);
    EXPECT_NEAR(lat, 35, 1e-12);
    EXPECT_NEAR(lon, 137, 1e-12);
    // North of the launch frame points to the local north: a step north raises the latitude.
    const Vec3 n = launch_to_earth({0, 10, 6378}, 35, 137);
    XYZ2LATLON(n.x, n.y, n.z, lat, lon);
    EXPECT_GT(lat, 35);
    EXPECT_NEAR(lon, 137, 1e-9);
}

// Property: any site taken to the Earth frame and read back gives its own
// latitude and longitude; the view chain puts the view point on +Z.
TEST(Angles, RoundTripsThroughTheFrames) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> la(-89.9, 89.9), lo(-179.9, 180);
    for (int i = 0; i < 500; ++i) {
        const double lat = la(rng), lon = lo(rng);
        const Vec3 e = launch_to_earth({0, 0, 6378}, lat, lon);
        double rlat = 0, rlon = 0;
        XYZ2LATLON(e.x, e.y, e.z, rlat, rlon);
        EXPECT_NEAR(rlat, lat, 1e-9);
        EXPECT_NEAR(rlon, lon, 1e-9);
        const Vec3 v = earth_to_view(e, lat, lon);
        EXPECT_NEAR(v.x, 0, 1e-9);
        EXPECT_NEAR(v.y, 0, 1e-9);
        EXPECT_NEAR(v.z, 6378, 1e-9);
        // A point fixed in space is seen s degrees further west after a turn of s.
        const Vec3 t = earth_turn(e, 30);
        XYZ2LATLON(t.x, t.y, t.z, rlat, rlon);
        double want = lon - 30;
        if (want <= -180) want += 360;
        EXPECT_NEAR(rlon, want, 1e-9);
    }
}

} // namespace
} // namespace ruvo::geo
