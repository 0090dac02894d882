#include "sim/geometry/angles.h"
#include "sim/geometry/flight_angles.h"

#include <gtest/gtest.h>

namespace ruvo::geo {
namespace {

struct ElazCase {
    const char* what;
    Vec3 pos, vel;
    double lat, lon, azimuth, elevation;
};

TEST(ELAZ_set, DirectionTable) {
    const double R = 6378;
    const ElazCase cases[] = {
        {"launch with the Earth's spin alone", {0, 0, R}, {0.381, 0, 0}, 0, 0, 0, 0},
        {"straight up", {0, 0, R}, {0, 0, 2}, 0, 0, 0, 90},
        {"straight down", {0, 0, R}, {0, 0, -2}, 0, 0, 0, -90},
        {"at rest", {0, 0, R}, {0, 0, 0}, 0, 0, 0, 0},
        {"due west", {0, 0, R}, {-1, 0, 0}, 0, 0, 180, 0},
        {"due south", {0, 0, R}, {0, -1, 0}, 0, 0, 270, 0},
        {"north-east and up", {0, 0, R}, {1, 1, std::sqrt(2.0)}, 0, 0, 45, 45},
        // Over the point 90 degrees east of the site, +X is the local up and -Z the local east.
        {"east of the site, westward", {R, 0, 0}, {0, 0, 1}, 0, 90, 180, 0},
        {"east of the site, climbing", {R, 0, 0}, {1, 0, 0}, 0, 90, 0, 90},
        // Over the launch frame's north pole, -Z is the local north.
        {"over the frame's pole", {0, R, 0}, {0, 0, -1}, 90, 0, 90, 0},
    };
    for (const auto& c : cases) {
        sim::SimState s;
        s.PosX = c.pos.x, s.PosY = c.pos.y, s.PosZ = c.pos.z;
        s.VelX = c.vel.x, s.VelY = c.vel.y, s.VelZ = c.vel.z;
        ELAZ_set(s, s, s);
        EXPECT_NEAR(s.PointLat, c.lat, 1e-9) << c.what;
        EXPECT_NEAR(s.PointLon, c.lon, 1e-9) << c.what;
        EXPECT_NEAR(s.Azimuth, c.azimuth, 1e-9) << c.what;
        EXPECT_NEAR(s.Elevation, c.elevation, 1e-9) << c.what;
        EXPECT_GE(s.Azimuth, 0) << c.what;
        EXPECT_LT(s.Azimuth, 360) << c.what;
    }
}

struct AzCase {
    double ahead, now, inclination, azimuth;
};

TEST(azimuthset2, Table) {
    const AzCase cases[] = {
        {0, 0, 0, 0},                                 // equator, equal latitudes count as northbound: east
        {0, 0, 90, 90},                               // polar, northbound
        {0, 0.1, 90, 270},                            // polar, southbound
        {30, 29.9, 30, 0},                            // at the highest latitude: cos i / cos lat = 1
        {30, 30.1, 30, 360}, {30.0000001, 30, 30, 0}, // quotient just above 1 by rounding: clamped
        {0, 0, 150, 150},                             // retrograde: westward
        {0, 0.1, 150, 210},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(azimuthset2(c.ahead, c.now, c.inclination), c.azimuth, 1e-6)
            << c.ahead << ' ' << c.now << ' ' << c.inclination;
    }
}

} // namespace
} // namespace ruvo::geo
