/*
 * Table tests of ABQPSset, LANset and PERset. Each case fills a default state, runs the function
 * and compares the written fields within a tolerance.
 */
#include "sim/geometry/elements.h"

#include <gtest/gtest.h>

namespace ruvo::geo {
namespace {

// Each case takes a freshly built state, so no field written by an earlier case carries over.
sim::SimState constants() {
    sim::SimState s;
    return s;
}

struct SizeCase {
    double e, p;
    double a, b, apogee, period;
    OrbitShape shape;
};

TEST(ABQPSset, SizesAndShapes) {
    // Row two: a = 10000 / 0.75 = 13333.333 and apogee = a * 1.5 = 20000. The hyperbola row gives
    // a = 10000 / 1.25 = 8000 and b = 8000 * sqrt(1.25) = 8944.272.
    const SizeCase cases[] = {
        {0, 6678, 6678, 6678, 6678, 5431.0, OrbitShape::Ellipse},
        {0.5, 10000, 13333.333, 11547.005, 20000, 15322.1, OrbitShape::Ellipse},
        {1.5, 10000, 8000, 8944.272, 0, 0, OrbitShape::Hyperbola},
        {1, 10000, 0, 0, 0, 0, OrbitShape::Parabola},
    };
    for (const auto& c : cases) {
        sim::SimState s = constants();
        s.Eccentricity = c.e;
        s.SemiLatusRectum = c.p;
        EXPECT_EQ(ABQPSset(s), c.shape) << "e=" << c.e;
        EXPECT_NEAR(s.SemiMajorAxis, c.a, 1e-3) << "e=" << c.e;
        EXPECT_NEAR(s.SemiMinorAxis, c.b, 1e-3) << "e=" << c.e;
        EXPECT_NEAR(s.ApogeeDistance, c.apogee, 1e-6) << "e=" << c.e;
        // The period is checked loosely because the expected values carry one decimal.
        EXPECT_NEAR(s.OrbitPeriod, c.period, 0.05) << "e=" << c.e;
    }
}

struct NodeCase {
    double lat, lon, azimuth, e, node;
};

TEST(LANset, NodeTable) {
    // Row 200: hx = 0.342, hz = 0.539 and b = atan(1.576) = 57.60. Since lat > 0, node = 137 + 180
    // - 57.60 = 259.40. Rows with e of 1 or more expect 0.
    const NodeCase cases[] = {
        {35, 137, 0, 0.1, 47},     {35, 137, 30, 0.1, 92.19},   {35, 137, 90, 0.1, 137},
        {35, 137, 270, 0.1, 317},  {35, 137, 200, 0.1, 259.40}, {-20, -100, 300, 0.1, 68.83},
        {35, 137, 30, 1, 0},       {35, 137, 30, 2.5, 0},       {0, -100, 90, 0.1, 260},
        {-30, -100, 270, 0.5, 80}, {0, 10, 0, 0.1, 10},         {0, 10, 180, 0.1, 10},
    };
    for (const auto& c : cases) {
        sim::SimState s = constants();
        s.LaunchLat = c.lat, s.LaunchLon = c.lon, s.Azimuth = c.azimuth, s.Eccentricity = c.e;
        // The one state serves as both the launch parameters and the elements.
        LANset(s, s);
        EXPECT_NEAR(s.AscendingNode, c.node, 0.005) << c.lat << ' ' << c.lon << ' ' << c.azimuth;
        EXPECT_GE(s.AscendingNode, 0);
        EXPECT_LE(s.AscendingNode, 360);
    }
}

struct PerCase {
    double lat, inclination, azimuth, result;
};

TEST(PERset, Table) {
    // u = asin(sin lat / sin i): lat 30 and i 60 give 35.264, and a heading that is not north-east
    // gives 180 - 35.264 = 144.736.
    const PerCase cases[] = {
        {0, 30, 30, 0},
        {0, 30, 330, 180}, // equator: ascending 0, descending 180
        {0, 0, 0, 0},
        {-10, 0, 0, 360}, // no inclination: no division by zero
        {30, 60, 45, 35.264},
        {30, 60, 135, 144.736},
        {-30, 60, 45, 324.736},
        {-30, 60, 300, 215.264},
        {30, 120, 200, 144.736},
        {30, 120, 100, 35.264},
        {-30, 120, 200, 215.264},
        {-30, 120, 100, 324.736},
        {50, 40, 10, 90}, // beyond the inclination: the arcsine clamps
    };
    for (const auto& c : cases) {
        sim::SimState s = constants();
        s.LaunchLat = c.lat, s.Inclination = c.inclination, s.Azimuth = c.azimuth;
        PERset(s, s);
        EXPECT_NEAR(s.PerigeeArg, c.result, 1e-3) << c.lat << ' ' << c.inclination << ' ' << c.azimuth;
    }
}

} // namespace
} // namespace ruvo::geo
