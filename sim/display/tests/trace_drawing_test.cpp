/*
 * Checks the radio-range geometry and drawing: the coverage figures, the 361-point cap circle, and
 * its white dots on the map, zoom and satellite views. It also checks the three powered-flight
 * dots. Each case draws on a state with fixed picture sizes into recording pictures, whose logged
 * operations are compared.
 */
#include "sim/display/trace_drawing.h"

#include "base/testing/recorders.h"
#include "sim/geometry/angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ruvo;
using namespace ruvo::display;
using ruvo::testing::DrawOp;
using ruvo::testing::RecordingPicture;

namespace {

// The same picture sizes every time. For example, the map's 301 px height gives a half height of
// 150.5, and the 197 px zoom gives a centre of 98.5. Only the orbit radius varies, as Earth radius
// plus altitude.
sim::SimState state_at(double altitude_km) {
    sim::SimState s;
    sim::PictureSizes z;
    z.map_w = 605;
    z.map_h = 301;
    z.zoom_w = 197;
    z.satview_w = 197;
    z.pic2d_w = 293;
    z.pic2d_h = 221;
    sim::set_screen_geometry(s, z);
    s.OrbitRadius = sim::kEarthRadius + altitude_km;
    return s;
}

double angle_between(const geo::Vec3& a, const geo::Vec3& b) {
    return geo::deg(std::acos((a.x * b.x + a.y * b.y + a.z * b.z) / (geo::length(a) * geo::length(b))));
}

} // namespace

TEST(Coverage, AreaAtThousandKilometres) {
    const sim::SimState s = state_at(1000);
    const Coverage c = coverage(s);
    EXPECT_NEAR(c.area, 34.64, 0.01);
    // At 1000 km, R / r = 6378 / 7378 = 0.8645, so (1 - 0.8645) / 2 = 0.0678, given here in
    // percent.
    EXPECT_NEAR(c.ratio, 6.777, 1e-3); // (1 - R / r) / 2
    // The cap's angular radius there is 30.2 degrees.
    EXPECT_NEAR(geo::deg(geo::Acos(sim::kEarthRadius / s.OrbitRadius)), 30.2, 0.05);
}

// The ratio grows with altitude toward 50 percent. At 1e9 km, R / r is about 6.4e-6, so the ratio
// is within 1e-3 of 50.
TEST(Coverage, RatioApproachesHalfTheEarthFarOut) {
    double last = 0;
    for (double alt : {100.0, 1000.0, 35786.0, 400000.0, 1e9}) {
        const double ratio = coverage(state_at(alt)).ratio;
        EXPECT_GT(ratio, last) << "altitude " << alt;
        EXPECT_LT(ratio, 50) << "altitude " << alt;
        last = ratio;
    }
    EXPECT_NEAR(last, 50, 1e-3);
}

TEST(RangeCircle, PointsLieOnTheGlobeAtTheCapRadiusAroundTheSite) {
    struct Case {
        double lat, lon, alt;
    };
    // The last case sits almost on the pole at the date line, where a longitude sweep is most
    // likely to go astray.
    for (const Case c :
         {Case{0, 0, 1000}, Case{35, 137, 500}, Case{-60, -120, 20000}, Case{89.9, 180, 300}}) {
        sim::SimState s = state_at(c.alt);
        RangeCircle pts;
        range_circle(s, c.lat, c.lon, pts);
        const double R = sim::kEarthRadius;
        const geo::Vec3 site = geo::launch_to_earth({0, 0, R}, c.lat, c.lon);
        const double alpha = geo::deg(geo::Acos(R / s.OrbitRadius));
        for (int j = 0; j <= 360; ++j) {
            EXPECT_NEAR(geo::length(pts[j]), R, 1e-6) << "lat " << c.lat << " point " << j;
            EXPECT_NEAR(angle_between(pts[j], site), alpha, 1e-6) << "lat " << c.lat << " point " << j;
        }
        // Point 360 returns to point 0, so the circle closes.
        EXPECT_NEAR(pts[0].x, pts[360].x, 1e-6);
        EXPECT_NEAR(pts[0].y, pts[360].y, 1e-6);
    }
}

// The circle is drawn about (0, 0), not about PointLat/PointLon. The two kept values are checked
// afterwards to be unchanged.
TEST(MapRange, WhiteCircleOnTheMapLeavesThePointConversionAlone) {
    sim::SimState s = state_at(1000);
    s.PointLat = 12.5;
    s.PointLon = -33.25;
    RecordingPicture map(605, 301);
    draw_map_range(s, s, 0, 0, map);
    ASSERT_EQ(map.ops.size(), 361u);
    EXPECT_EQ(map.count(DrawOp::Pset), 361u);
    double top = 1e9, bottom = -1e9;
    for (const DrawOp& op : map.ops) {
        EXPECT_EQ(op.color, qbcolor(15));
        top = std::min(top, op.y1);
        bottom = std::max(bottom, op.y1);
    }
    // Latitudes +-30.2 about the equator: 150.5 -+ 150.5 / 90 * 30.2, less 2 px.
    EXPECT_NEAR(top, 150.5 - 150.5 / 90 * 30.2 - 2, 0.2);
    // With 150.5 / 90 * 30.2 = 50.5, the dots span y 98 to 199.
    EXPECT_NEAR(bottom, 150.5 + 150.5 / 90 * 30.2 - 2, 0.2);
    EXPECT_EQ(s.PointLat, 12.5);
    EXPECT_EQ(s.PointLon, -33.25);
}

TEST(ZoomRange, OnlyTheNearSideOfTheGlobeIsDrawn) {
    struct Case {
        geo::Vec3 view_pos;
        size_t min_points, max_points;
    };
    // Straight in front: the whole circle; straight behind: none of it; on
    // the rim: about half.
    for (const Case c :
         {Case{{0, 0, 7378}, 361, 361}, Case{{0, 0, -7378}, 0, 0}, Case{{7378, 0, 0}, 170, 191}}) {
        sim::SimState s = state_at(1000);
        s.ViewPos = {c.view_pos.x, c.view_pos.y, c.view_pos.z};
        RecordingPicture zoom(197, 197);
        draw_zoom_range(s, s, s, zoom);
        EXPECT_GE(zoom.ops.size(), c.min_points) << c.view_pos.x << "," << c.view_pos.z;
        EXPECT_LE(zoom.ops.size(), c.max_points) << c.view_pos.x << "," << c.view_pos.z;
        for (const DrawOp& op : zoom.ops) {
            EXPECT_EQ(op.color, qbcolor(15));
            // Each dot lies inside the globe's disc about the zoom centre.
            EXPECT_LE(std::hypot(op.x1 - 98.5, op.y1 - 98.5), sim::kEarthRadius * s.ZoomScale + 1e-9);
        }
    }
}

TEST(SatViewRange, PerspectiveShrinksTheCircleAndDropsItBeyondGeostationary) {
    struct Case {
        double radius;
        bool shrink;
        double factor; // 0: nothing drawn
    };
    const double R = 6378, geo_r = 42164;
    // Shrinking scales the circle by R / r up to the geostationary radius 42164. One kilometre
    // beyond it, the factor is 0 and nothing is drawn. Without shrinking, the factor stays 1 at
    // any radius.
    for (const Case c : {Case{7378, false, 1}, Case{7378, true, R / 7378}, Case{geo_r, true, R / geo_r},
                         Case{geo_r + 1, true, 0}, Case{geo_r + 1, false, 1}, Case{100000, true, 0}}) {
        sim::SimState s = state_at(0);
        s.OrbitRadius = c.radius;
        EXPECT_DOUBLE_EQ(shrink_factor(s, c.shrink), c.factor) << c.radius << " shrink " << c.shrink;
        RecordingPicture sat(197, 197);
        draw_satview_range(s, s, c.shrink, sat);
        if (c.factor == 0) {
            EXPECT_TRUE(sat.ops.empty()) << c.radius;
            continue;
        }
        ASSERT_EQ(sat.ops.size(), 361u) << c.radius;
        // Point 0 lies on the +x axis at the cap's radius, scaled.
        const double ra = R * std::sin(std::acos(R / c.radius));
        EXPECT_NEAR(sat.ops[0].x1, 98.5 + ra * s.SatViewScale * c.factor, 1e-9);
        EXPECT_NEAR(sat.ops[0].y1, 98.5, 1e-9);
        // Point 90 lies straight above the centre, since y grows downward.
        EXPECT_NEAR(sat.ops[90].y1, 98.5 - ra * s.SatViewScale * c.factor, 1e-9);
    }
}

TEST(PoweredDots, ThreeSeriesFromTheBottomLeftCorner) {
    sim::SimState s = state_at(0);
    s.OrbitRadius = sim::kEarthRadius + 30;
    s.PosX = 12;
    s.PosY = 9; // 15 km from the launch axis
    s.FlightTime = 100;
    s.Speed = 2.5;
    s.Elevation = 80;
    RecordingPicture side(293, 221);
    plot_powered_dots(powered_dots(s, s), side);
    ASSERT_EQ(side.ops.size(), 3u);
    struct Want {
        double x, y;
        int colour;
    } want[3] = {{10, 221 - 5, 12}, {100, 221 - 25, 9}, {100, 221 - 160, 10}};
    for (int i = 0; i < 3; ++i) {
        const DrawOp& op = side.ops[i];
        EXPECT_EQ(op.kind, DrawOp::FilledCircle) << i;
        EXPECT_DOUBLE_EQ(op.x1, want[i].x) << i;
        EXPECT_DOUBLE_EQ(op.y1, want[i].y) << i;
        EXPECT_DOUBLE_EQ(op.x2, 1.5) << i;
        EXPECT_EQ(op.color, qbcolor(want[i].colour)) << i;
        EXPECT_EQ(op.fill, qbcolor(want[i].colour)) << i;
    }
}
