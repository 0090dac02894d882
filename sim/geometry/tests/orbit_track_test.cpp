#include "base/testing/recorders.h"
#include "sim/geometry/orbit_track.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::geo {
namespace {

using testing::DrawOp;

struct PlaneCase {
    double lat0, lon0, azimuth, a, r;
    double lat, lon;
};

TEST(orbit2, PlanePointTable) {
    const PlaneCase cases[] = {
        {35, 137, 30, 0, 6378, 35, 137}, // the reference point itself
        {-20, -100, 250, 0, 7000, -20, -100},
        {0, 0, 90, 6378, 0, 90, NAN}, // northward, a quarter turn: the north pole (any longitude)
        {0, 0, 0, 6378, 0, 0, 90},    // eastward
        {0, 0, 0, -6378, 0, 0, -90},
        {35, 137, 30, 0, -6378, -35, -43}, // the far side
        {0, 180, 30, 0, 6378, 0, 180},     // never -180
    };
    for (const auto& c : cases) {
        sim::SimState s;
        s.LaunchLat = c.lat0, s.LaunchLon = c.lon0, s.Azimuth = c.azimuth;
        double first = c.a, second = c.r;
        orbit2(s, first, second);
        EXPECT_NEAR(first, c.lat, 1e-9) << c.lat0 << ' ' << c.lon0 << ' ' << c.a << ' ' << c.r;
        if (!std::isnan(c.lon)) {
            EXPECT_NEAR(second, c.lon, 1e-9) << c.lat0 << ' ' << c.lon0 << ' ' << c.a << ' ' << c.r;
        }
        // AheadPos holds the Earth-frame point, whose latitude and longitude these are.
        double lat = 0, lon = 0;
        XYZ2LATLON(s.AheadPos[0], s.AheadPos[1], s.AheadPos[2], lat, lon);
        EXPECT_NEAR(lat, c.lat, 1e-9);
        if (!std::isnan(c.lon)) {
            EXPECT_NEAR(std::fmod(lon - c.lon + 540, 360) - 180, 0, 1e-9);
        }
        EXPECT_NEAR(std::hypot(s.AheadPos[0], s.AheadPos[1], s.AheadPos[2]), std::hypot(c.a, c.r), 1e-9);
    }
}

// Pictures and shapes of a trace window with simple scales: the map is 360 x 180
// px (1 px per degree), pic3D 900 px (0.01 px/km), pic2D 1800 x 1000 (0.01
// px/km), the zoom picture 400 px (0.02 px/km).
struct TraceFixture : ::testing::Test {
    TraceFixture() {
        sim::set_screen_geometry(s, {.vpoint_w = 400,
                                     .pic3d_w = 900,
                                     .pic2d_w = 1800,
                                     .pic2d_h = 1000,
                                     .map_w = 360,
                                     .map_h = 180,
                                     .zoom_w = 400,
                                     .satview_w = 400});
        s.ViewLat = 0, s.ViewLon = 0; // view frame = Earth frame
        s.Azimuth = 30;
        s.OrbitRadius = 7000;
        for (testing::RecordingShape* sh : {&shaMap, &shaMap2, &shaMapR, &sha3D, &sha2D, &sha3Z}) {
            sh->resize(7, 7);
        }
        scr.globe[sim::kPic3D] = &pic3D;
        scr.globe[sim::kPic3DZoom] = &zoom;
        scr.picMap = &map;
        scr.pic2D = &pic2D;
        scr.shaMap = &shaMap, scr.shaMap2 = &shaMap2, scr.shaMapR = &shaMapR;
        scr.sha3D = &sha3D, scr.sha2D = &sha2D, scr.sha3Z = &sha3Z;
        scr.linR3D = &lin3D, scr.linRZoom = &linZ;
    }
    void plot(double a, double r, int colour, double turn, double& lat, double& lon) {
        lat = a, lon = r;
        orbit(s, scr, lat, lon, static_cast<std::int16_t>(colour), turn);
    }
    sim::SimState s;
    sim::Screen scr;
    testing::RecordingPicture map{360, 180}, pic3D{900, 900}, pic2D{1800, 1000}, zoom{400, 400};
    testing::RecordingShape shaMap, shaMap2, shaMapR, sha3D, sha2D, sha3Z;
    testing::RecordingLine lin3D, linZ;
};

TEST_F(TraceFixture, ReferencePointComesBackTurnedByTheEarth) {
    struct Case {
        double turn, lon;
    };
    s.LaunchLat = 35, s.LaunchLon = 137;
    for (const Case c : {Case{0, 137}, Case{100, 37}, Case{330, 167}, Case{300, -163}}) {
        double lat = 0, lon = 0;
        plot(0, sim::kEarthRadius, 12, c.turn, lat, lon);
        EXPECT_NEAR(lat, 35, 1e-9) << c.turn;
        EXPECT_NEAR(lon, c.lon, 1e-9) << c.turn;
        EXPECT_GT(lon, -180);
        EXPECT_LE(lon, 180);
        // The map dot and the centred marker on the turned point; shaMap2 on the unturned one.
        const DrawOp& dot = map.ops.back();
        EXPECT_NEAR(dot.x1, 180 + c.lon, 1e-9);
        EXPECT_NEAR(dot.y1, 90 - 35 - 2, 1e-9);
        EXPECT_EQ(dot.color, qbcolor(12));
        EXPECT_NEAR(shaMap.left(), 180 + c.lon - 3, 1e-9);
        EXPECT_NEAR(shaMap2.left(), 180 + 137 - 3, 1e-9);
        EXPECT_NEAR(s.PointLon, 137, 1e-9);
    }
}

TEST_F(TraceFixture, MapEdges) {
    double lat = 0, lon = 0;
    s.LaunchLat = 0, s.LaunchLon = 180;
    plot(0, 7000, 9, 0, lat, lon);
    EXPECT_NEAR(map.ops.back().x1, 360, 1e-9); // longitude 180: the right edge
    s.LaunchLat = 90, s.LaunchLon = 0;
    plot(0, 7000, 9, 0, lat, lon);
    EXPECT_NEAR(map.ops.back().y1, -2, 1e-9); // latitude 90: two pixels above the top
}

TEST_F(TraceFixture, HiddenBehindTheGlobeDrawnOutsideItsDisc) {
    double lat = 0, lon = 0;
    s.ZoomOn = 1;
    s.LaunchLat = 0, s.LaunchLon = 150;
    plot(0, 3 * sim::kEarthRadius, 12, 0, lat, lon); // behind the centre, outside the disc
    ASSERT_EQ(pic3D.count(DrawOp::Pset), 1u);
    EXPECT_NEAR(pic3D.ops[0].x1, 450 + 1.5 * sim::kEarthRadius * 0.01, 1e-9);
    EXPECT_EQ(pic3D.ops[0].color, qbcolor(12)); // the dot keeps the track's colour
    EXPECT_TRUE(sha3D.visible());
    EXPECT_EQ(sha3D.fill, qbcolor(9));
    EXPECT_EQ(lin3D.color, qbcolor(9));
    EXPECT_TRUE(lin3D.visible());
    EXPECT_EQ(sha3Z.border, qbcolor(9));
    EXPECT_EQ(zoom.count(DrawOp::FilledCircle), 0u); // no projected point from behind

    s.LaunchLon = 180;
    plot(0, 2 * sim::kEarthRadius, 12, 0, lat, lon); // straight behind the globe
    EXPECT_EQ(pic3D.count(DrawOp::Pset), 1u);
    EXPECT_FALSE(sha3D.visible());
    EXPECT_FALSE(lin3D.visible());
    EXPECT_FALSE(sha3Z.visible());
    EXPECT_FALSE(linZ.visible());
}

TEST_F(TraceFixture, FrontPointOnEveryView) {
    double lat = 0, lon = 0;
    s.ZoomOn = 1;
    s.LaunchLat = 0, s.LaunchLon = 0, s.Azimuth = 90; // along-track is north
    plot(3000, 7000, 12, 0, lat, lon);
    // 3D: view frame = Earth frame, P = (0, 3000, 7000).
    ASSERT_EQ(pic3D.count(DrawOp::Pset), 1u);
    EXPECT_NEAR(pic3D.ops[0].x1, 450, 1e-9);
    EXPECT_NEAR(pic3D.ops[0].y1, 450 - 30, 1e-9);
    EXPECT_EQ(sha3D.fill, qbcolor(12));
    EXPECT_NEAR(lin3D.x1, 450, 1e-12);
    EXPECT_NEAR(lin3D.y2, 420, 1e-9);
    // Zoom: marker, radius line and the black projected point at R / OrbitRadius.
    EXPECT_NEAR(sha3Z.top(), 200 - 60 - 3, 1e-9);
    ASSERT_EQ(zoom.count(DrawOp::FilledCircle), 1u);
    EXPECT_NEAR(zoom.ops[0].y1, 200 - 3000 * (6378.0 / 7000) * 0.02, 1e-9);
    EXPECT_EQ(zoom.ops[0].x2, 2);
    EXPECT_EQ(zoom.ops[0].fill, qbcolor(0));
    EXPECT_EQ(zoom.count(DrawOp::Pset), 0u);
    // Side view: radial to the right, along-track up.
    ASSERT_EQ(pic2D.ops.size(), 1u);
    EXPECT_NEAR(pic2D.ops[0].x1, 900 + 70, 1e-9);
    EXPECT_NEAR(pic2D.ops[0].y1, 500 - 30, 1e-9);
    EXPECT_NEAR(sha2D.left(), 967, 1e-9);
    // Outputs.
    EXPECT_NEAR(s.EarthPos[1], 3000, 1e-9);
    EXPECT_NEAR(s.ViewPos[2], 7000, 1e-9);
    EXPECT_NEAR(lat, deg(std::atan(3000.0 / 7000)), 1e-9);
}

TEST_F(TraceFixture, OpenOrbitAndRangeOptionsLeaveMarkersAlone) {
    double lat = 0, lon = 0;
    s.LaunchLat = 10, s.LaunchLon = 20;
    s.Eccentricity = 1.2;
    s.PointLat = 11, s.PointLon = 22;
    scr.options.chkRange = false;
    plot(0, 7000, 12, 0, lat, lon);
    EXPECT_EQ(shaMap2.moves, 0);
    EXPECT_EQ(shaMapR.moves, 0);
    EXPECT_EQ(s.PointLat, 11);
    EXPECT_EQ(s.PointLon, 22);
    scr.options.chkRange = true;
    plot(0, 7000, 12, 0, lat, lon);
    EXPECT_EQ(shaMapR.moves, 1);
    EXPECT_NEAR(shaMapR.left(), 180 + 20 - 3, 1e-9);
}

TEST_F(TraceFixture, ClosedWindowsAreSkipped) {
    sim::Screen none;
    double lat = 0, lon = 6378;
    s.ZoomOn = 1;
    s.LaunchLat = 35, s.LaunchLon = 137;
    orbit(s, none, lat, lon, 12, 0);
    EXPECT_NEAR(lat, 35, 1e-9);
    EXPECT_NEAR(lon, 137, 1e-9);
}

} // namespace
} // namespace ruvo::geo
