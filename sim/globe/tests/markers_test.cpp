// oo00 and myhome: the green origin marker and the red launch-site marker.
#include "sim/globe/markers.h"

#include "base/testing/recorders.h"
#include "sim/geometry/angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ruvo;
using namespace ruvo::globe;
using namespace ruvo::sim;
using ruvo::testing::DrawOp;
using ruvo::testing::RecordingPicture;
using ruvo::testing::RecordingShape;

namespace {

class MarkersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PictureSizes sizes;
        sizes.vpoint_w = sizes.pic3d_w = sizes.zoom_w = sizes.satview_w = 200;
        set_screen_geometry(s, sizes);
        s.OriginMarkerVec[0] = {0, 0, sim::kEarthRadius};
        site(35, 137);
        screen.globe[kPicVPoint] = &pic;
        for (int i = 1; i < 4; ++i) {
            oo[i].resize(7, 7);
            mh[i].resize(7, 7);
            oo[i].set_visible(true);
            mh[i].set_visible(true);
            screen.shaOO[i] = &oo[i];
            screen.shaMH[i] = &mh[i];
        }
    }
    // The launch site as the parameter check leaves it: its surface point
    // less the origin point.
    void site(double lat, double lon) {
        const geo::Vec3 p = geo::launch_to_earth({0, 0, sim::kEarthRadius}, lat, lon);
        s.SiteMarkerVec[0] = {p.x, p.y, p.z - sim::kEarthRadius};
    }
    void both(int code, double vlat, double vlon) {
        oo00(s, s, s.OrbitRadius, screen, static_cast<std::int16_t>(code), vlat, vlon, 0);
        myhome(s, s, s.OrbitRadius, screen, static_cast<std::int16_t>(code), vlat, vlon, 0);
    }

    SimState s;
    Screen screen;
    RecordingPicture pic;
    RecordingShape oo[4], mh[4];
};

constexpr double kR = 6378 * 0.01; // the globe's radius in px on a 200 px picture

} // namespace

TEST_F(MarkersTest, OriginOnTheViewPointPicture) {
    const struct {
        double vlat, vlon;
        bool shown;
        double x, y; // px, when shown
    } cases[] = {
        {0, 0, true, 100, 100},        // facing the viewer: the centre
        {0, 90, true, 100 - kR, 100},  // on the left rim (G = 90), still shown
        {0, -90, true, 100 + kR, 100}, // the right rim
        {45, 0, true, 100, 100 + kR * std::sin(geo::rad(45))},
        {0, 180, false, 0, 0}, // far side
        {0, 135, false, 0, 0},
        {-90, 0, true, 100, 100 - kR}, // from below the south pole: on the rim
    };
    for (const auto& c : cases) {
        pic.clear();
        oo00(s, s, s.OrbitRadius, screen, kPicVPoint, c.vlat, c.vlon, 0);
        if (!c.shown) {
            EXPECT_TRUE(pic.ops.empty()) << c.vlat << "/" << c.vlon;
            continue;
        }
        ASSERT_EQ(pic.ops.size(), 1u) << c.vlat << "/" << c.vlon;
        const DrawOp& op = pic.ops[0];
        EXPECT_EQ(op.kind, DrawOp::FilledCircle);
        EXPECT_NEAR(op.x1, c.x, 1e-9) << c.vlat << "/" << c.vlon;
        EXPECT_NEAR(op.y1, c.y, 1e-9) << c.vlat << "/" << c.vlon;
        EXPECT_EQ(op.x2, 2);
        EXPECT_EQ(op.color, qbcolor(0));
        EXPECT_EQ(op.fill, qbcolor(10));
    }
}

TEST_F(MarkersTest, FarSideHidesTheTraceAndZoomShapes) {
    oo00(s, s, s.OrbitRadius, screen, kPicVPoint, 0, 180, 0);
    EXPECT_FALSE(oo[kPic3D].visible());
    EXPECT_FALSE(oo[kPic3DZoom].visible());
    EXPECT_TRUE(oo[kPicSatView].visible());

    for (int i = 1; i < 4; ++i)
        oo[i].set_visible(true);
    oo00(s, s, s.OrbitRadius, screen, kPicSatView, 0, 180, 0);
    EXPECT_TRUE(oo[kPic3D].visible());
    EXPECT_TRUE(oo[kPic3DZoom].visible());
    EXPECT_FALSE(oo[kPicSatView].visible());

    // Windows that are not open are skipped.
    screen.shaOO = {};
    oo00(s, s, s.OrbitRadius, screen, kPic3D, 0, 180, 0);
}

TEST_F(MarkersTest, SiteIsTheOffsetPlusTheTurnedOrigin) {
    // Seen from straight above the site, the red marker is at the centre; the
    // origin is on the far side from there and is not drawn.
    both(kPicVPoint, 35, 137);
    ASSERT_EQ(pic.ops.size(), 1u);
    EXPECT_NEAR(pic.ops[0].x1, 100, 1e-9);
    EXPECT_NEAR(pic.ops[0].y1, 100, 1e-9);
    EXPECT_EQ(pic.ops[0].fill, qbcolor(12));
    // The working columns hold the turned points.
    EXPECT_LT(s.OriginMarkerVec[2][2], 0);
    EXPECT_NEAR(s.SiteMarkerVec[2][2], sim::kEarthRadius, 1e-9);

    // A site at 0/0 has no offset: drawn on top of the origin marker.
    site(0, 0);
    pic.clear();
    both(kPicVPoint, 15, 90);
    ASSERT_EQ(pic.ops.size(), 2u);
    EXPECT_EQ(pic.ops[0].fill, qbcolor(10));
    EXPECT_EQ(pic.ops[1].fill, qbcolor(12));
    EXPECT_EQ(pic.ops[0].x1, pic.ops[1].x1);
    EXPECT_EQ(pic.ops[0].y1, pic.ops[1].y1);
}

TEST_F(MarkersTest, ShapesAreCentredOnTheirPoint) {
    // Pictures of different sizes, so that each code's own Half and Scale show.
    PictureSizes sizes;
    sizes.vpoint_w = 200;
    sizes.pic3d_w = 300;
    sizes.zoom_w = 400;
    sizes.satview_w = 500;
    set_screen_geometry(s, sizes);
    site(0, -90); // lon 90 west: seen from lon 0 on the left rim
    const struct {
        int code;
        double half, radius;
    } cases[] = {
        {kPic3D, 150, 6378.0 * 150 / 45000},
        {kPic3DZoom, 200, 6378.0 * 200 / 10000},
        {kPicSatView, 250, 6378.0 * 250 / 10000},
    };
    for (const auto& c : cases) {
        both(c.code, 0, 0);
        // Centring a 7 x 7 shape on (x, y): left x - 3, top y - 3.
        EXPECT_NEAR(oo[c.code].left(), c.half - 3, 1e-9) << c.code;
        EXPECT_NEAR(oo[c.code].top(), c.half - 3, 1e-9) << c.code;
        EXPECT_NEAR(mh[c.code].left(), c.half - c.radius - 3, 1e-9) << c.code;
        EXPECT_NEAR(mh[c.code].top(), c.half - 3, 1e-9) << c.code;
        EXPECT_TRUE(oo[c.code].visible());
        EXPECT_TRUE(mh[c.code].visible());
    }
    EXPECT_TRUE(pic.ops.empty()); // the shapes' pictures draw nothing on picVPoint
}

TEST_F(MarkersTest, SatelliteViewPerspective) {
    site(0, 0);
    const struct {
        bool shrink;
        double orbit; // km
        bool shown;
        double factor;
    } cases[] = {
        {false, 100000, true, 1},
        {true, 2 * 6378, true, 0.5},
        {true, 42164, true, 6378.0 / 42164}, // the geostationary radius still shows
        {true, 42165, false, 0},
    };
    for (const auto& c : cases) {
        screen.options.chkShrink = c.shrink;
        s.OrbitRadius = c.orbit;
        oo[kPicSatView].set_visible(true);
        both(kPicSatView, 0, 90); // the origin on the left rim
        EXPECT_EQ(oo[kPicSatView].visible(), c.shown) << c.orbit;
        EXPECT_EQ(mh[kPicSatView].visible(), c.shown) << c.orbit;
        if (c.shown) {
            EXPECT_NEAR(oo[kPicSatView].left(), 100 - 63.78 * c.factor - 3, 1e-9) << c.orbit;
        }
    }
}
