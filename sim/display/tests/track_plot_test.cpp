#include "base/palette.h"
#include "base/testing/recorders.h"
#include "sim/display/map_projection.h"
#include "sim/display/track_plot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::display {
namespace {

using testing::DrawOp;

// Pictures and shapes of a trace window with simple scales: the map is 360 x 180
// px (1 px per degree), pic3D 900 px (0.01 px/km), pic2D 1800 x 1000 (0.01
// px/km), the zoom picture 400 px (0.02 px/km). The view frame is the Earth frame.
struct TraceFixture : ::testing::Test {
    TraceFixture() {
        sim::set_screen_geometry(g, {.vpoint_w = 400,
                                     .pic3d_w = 900,
                                     .pic2d_w = 1800,
                                     .pic2d_h = 1000,
                                     .map_w = 360,
                                     .map_h = 180,
                                     .zoom_w = 400,
                                     .satview_w = 400});
        ref.Azimuth = 30;
        scene.orbit_radius = 7000;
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
    geo::TrackPoint plot(double a, double r, int colour, double turn) {
        const geo::TrackPoint p = geo::track_point(a, r, ref, view, turn);
        plot_track_point(scr, g, scene, p, static_cast<std::int16_t>(colour));
        return p;
    }
    sim::ScreenGeometry g;
    sim::LaunchParams ref;
    sim::ViewPoint view;
    TrackScene scene;
    sim::Screen scr;
    testing::RecordingPicture map{360, 180}, pic3D{900, 900}, pic2D{1800, 1000}, zoom{400, 400};
    testing::RecordingShape shaMap, shaMap2, shaMapR, sha3D, sha2D, sha3Z;
    testing::RecordingLine lin3D, linZ;
};

TEST_F(TraceFixture, MapDotOnTheTurnedPointSecondMarkerOnTheUnturnedOne) {
    struct Case {
        double turn, lon;
    };
    ref.LaunchLat = 35, ref.LaunchLon = 137;
    for (const Case c : {Case{0, 137}, Case{100, 37}, Case{330, 167}, Case{300, -163}}) {
        plot(0, sim::kEarthRadius, 12, c.turn);
        // The map dot and the centred marker on the turned point; shaMap2 on the unturned one.
        const DrawOp& dot = map.ops.back();
        EXPECT_NEAR(dot.x1, 180 + c.lon, 1e-9) << c.turn;
        EXPECT_NEAR(dot.y1, 90 - 35 - 2, 1e-9);
        EXPECT_EQ(dot.color, qbcolor(12));
        EXPECT_NEAR(shaMap.left(), 180 + c.lon - 3, 1e-9);
        EXPECT_NEAR(shaMap2.left(), 180 + 137 - 3, 1e-9);
    }
}

TEST_F(TraceFixture, MapEdges) {
    ref.LaunchLat = 0, ref.LaunchLon = 180;
    plot(0, 7000, 9, 0);
    EXPECT_NEAR(map.ops.back().x1, 360, 1e-9); // longitude 180: the right edge
    ref.LaunchLat = 90, ref.LaunchLon = 0;
    plot(0, 7000, 9, 0);
    EXPECT_NEAR(map.ops.back().y1, -2, 1e-9); // latitude 90: two pixels above the top
    const MapPoint west = map_point(g, -90, -180);
    EXPECT_EQ(west.x, 0); // longitude -180: the left edge
    EXPECT_EQ(west.y, 178);
}

TEST_F(TraceFixture, HiddenBehindTheGlobeDrawnOutsideItsDisc) {
    scene.zoom = true;
    ref.LaunchLat = 0, ref.LaunchLon = 150;
    plot(0, 3 * sim::kEarthRadius, 12, 0); // behind the centre, outside the disc
    ASSERT_EQ(pic3D.count(DrawOp::Pset), 1u);
    EXPECT_NEAR(pic3D.ops[0].x1, 450 + 1.5 * sim::kEarthRadius * 0.01, 1e-9);
    EXPECT_EQ(pic3D.ops[0].color, qbcolor(12)); // the dot keeps the track's colour
    EXPECT_TRUE(sha3D.visible());
    EXPECT_EQ(sha3D.fill, qbcolor(9));
    EXPECT_EQ(lin3D.color, qbcolor(9));
    EXPECT_TRUE(lin3D.visible());
    EXPECT_TRUE(sha3Z.visible());
    EXPECT_EQ(sha3Z.border, qbcolor(9));
    EXPECT_EQ(zoom.count(DrawOp::FilledCircle), 0u); // no projected point from behind

    ref.LaunchLon = 180;
    plot(0, 2 * sim::kEarthRadius, 12, 0); // straight behind the globe
    EXPECT_EQ(pic3D.count(DrawOp::Pset), 1u);
    EXPECT_FALSE(sha3D.visible());
    EXPECT_FALSE(lin3D.visible());
    EXPECT_FALSE(sha3Z.visible());
    EXPECT_FALSE(linZ.visible());
    // The map and the side view still show it.
    EXPECT_EQ(map.count(DrawOp::Pset), 2u);
    EXPECT_EQ(pic2D.count(DrawOp::Pset), 2u);
}

TEST_F(TraceFixture, FrontPointOnEveryView) {
    scene.zoom = true;
    ref.LaunchLat = 0, ref.LaunchLon = 0, ref.Azimuth = 90; // along-track is north
    plot(3000, 7000, 12, 0);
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
}

TEST_F(TraceFixture, ZoomClosedLeavesItsMarkersAlone) {
    ref.LaunchLat = 0, ref.LaunchLon = 0;
    plot(0, 7000, 12, 0);
    sha3Z.set_visible(true), linZ.set_visible(true);
    ref.LaunchLon = 180;
    plot(0, 2 * sim::kEarthRadius, 12, 0); // behind the globe
    EXPECT_EQ(sha3Z.moves, 0);
    EXPECT_TRUE(sha3Z.visible());
    EXPECT_TRUE(linZ.visible());
    EXPECT_TRUE(zoom.ops.empty());
}

TEST_F(TraceFixture, OpenOrbitAndRangeOptionsLeaveMarkersAlone) {
    ref.LaunchLat = 10, ref.LaunchLon = 20;
    scene.eccentricity = 1.2;
    scr.options.chkRange = false;
    plot(0, 7000, 12, 0);
    EXPECT_EQ(shaMap2.moves, 0);
    EXPECT_EQ(shaMapR.moves, 0);
    scr.options.chkRange = true;
    plot(0, 7000, 12, 0);
    EXPECT_EQ(shaMapR.moves, 1);
    EXPECT_NEAR(shaMapR.left(), 180 + 20 - 3, 1e-9);
}

// The plotter's second map marker and the PointLat/PointLon the caller keeps
// from the same point stand on one place for a closed orbit; an open one
// (parabola included) moves neither.
TEST_F(TraceFixture, SecondMarkerAndKeptPointAgree) {
    ref.LaunchLat = -25, ref.LaunchLon = 60;
    for (const double e : {0.0, 0.7, 1.0, 1.3}) {
        scene.eccentricity = e;
        shaMap2.moves = 0;
        sim::CoastValues coast;
        coast.PointLat = 5, coast.PointLon = 6;
        sim::TrackVectors vectors;
        const geo::TrackPoint p = plot(2000, 6500, 12, 80);
        geo::keep_track_point(p, e, coast, vectors);
        if (e < 1) {
            EXPECT_EQ(shaMap2.moves, 1) << e;
            const MapPoint m = map_point(g, coast.PointLat, coast.PointLon);
            EXPECT_EQ(shaMap2.left(), m.x - 3) << e;
            EXPECT_EQ(shaMap2.top(), m.y - 3) << e;
        } else {
            EXPECT_EQ(shaMap2.moves, 0) << e;
            EXPECT_EQ(coast.PointLat, 5) << e;
            EXPECT_EQ(coast.PointLon, 6) << e;
        }
        // The map dot is the turned point the caller gets back.
        const MapPoint dot = map_point(g, p.lat, p.lon);
        EXPECT_EQ(map.ops.back().x1, dot.x) << e;
        EXPECT_EQ(map.ops.back().y1, dot.y) << e;
    }
}

TEST_F(TraceFixture, ClosedWindowsAreSkipped) {
    sim::Screen none;
    scene.zoom = true;
    ref.LaunchLat = 35, ref.LaunchLon = 137;
    plot_track_point(none, g, scene, geo::track_point(3000, 6378, ref, view, 0), 12);
    ref.LaunchLat = 0, ref.LaunchLon = 180; // behind the globe
    plot_track_point(none, g, scene, geo::track_point(0, 2 * sim::kEarthRadius, ref, view, 0), 12);
}

} // namespace
} // namespace ruvo::display
