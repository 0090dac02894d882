// wframe: where vertices land, which faces are drawn, and that the per-tick
// work allocates nothing.
#include "sim/globe/wframe.h"

#include "base/testing/recorders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

using namespace ruvo;
using namespace ruvo::globe;
using namespace ruvo::sim;
using ruvo::testing::DrawOp;
using ruvo::testing::RecordingPicture;

// Counts allocations while `g_counting` is set.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A picture that keeps nothing: drawing on it allocates nothing.
class CountingPicture : public Picture {
  public:
    int width() const override { return 200; }
    int height() const override { return 200; }
    void clear() override { ++clears; }
    void pset(double, double, Rgb) override {}
    void line(double, double, double, double, Rgb) override { ++lines; }
    void circle(double, double, double, Rgb) override {}
    void filled_circle(double, double, double, Rgb) override {}
    void set_fill_color(Rgb) override {}
    void set_line_width(int) override {}
    long lines = 0, clears = 0;
};

std::string asset() {
    QFile f(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

class WframeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PictureSizes sizes;
        sizes.vpoint_w = sizes.pic3d_w = sizes.zoom_w = sizes.satview_w = 200;
        set_screen_geometry(s, sizes);
        for (int i = 0; i < 4; ++i)
            screen.globe[i] = &pics[i];
    }
    // Loads a mesh from text (the file is never read then).
    void use(std::string_view bytes) { ASSERT_EQ(mesh.load_bytes(bytes), MeshStatus::Loaded); }
    void draw(int code, double vlat, double vlon, std::int16_t clear = 1) {
        wframe(mesh, s, s.OrbitRadius, screen, static_cast<std::int16_t>(code), vlat, vlon, clear, 0, 0, 8);
    }

    SimState s;
    Screen screen;
    RecordingPicture pics[4];
    GlobeMesh mesh; // the bytes it is given, as the browser loads it
};

// Pixels per mesh unit on a 200 px picture spanning +-10000 km.
constexpr double kUnit = 6378.0 / 100 * 0.01;

} // namespace

TEST_F(WframeTest, ViewPointVertexLandsAtTheCentre) {
    // One triangle facing +Z at view 0/0: the vertex on lat 0 / lon 0, the one
    // on lon 90 east and the north pole.
    use("3,0,0\n0,0,100\n100,0,0\n0,100,0\n1,0,0,0,0\n3,0,1,2,0\n");
    const struct {
        double vlat, vlon;
        double x[3], y[3]; // expected pixels of the three corners
    } cases[] = {
        // Lat 0 / lon 0 at the centre, lon 90 on the right rim, the pole on top.
        {0, 0, {100, 100 + 100 * kUnit, 100}, {100, 100, 100 - 100 * kUnit}},
        // From above the north pole: the pole at the centre, lon 0 below it.
        {90, 0, {100, 100 + 100 * kUnit, 100}, {100 + 100 * kUnit, 100, 100}},
    };
    for (const auto& c : cases) {
        draw(kPicVPoint, c.vlat, c.vlon);
        const auto& ops = pics[kPicVPoint].ops;
        ASSERT_EQ(ops.size(), 3u) << "view " << c.vlat << "/" << c.vlon;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(ops[k].x1, c.x[k], 1e-9) << "corner " << k << " view " << c.vlat;
            EXPECT_NEAR(ops[k].y1, c.y[k], 1e-9) << "corner " << k << " view " << c.vlat;
            EXPECT_NEAR(ops[k].x2, c.x[(k + 1) % 3], 1e-9) << "corner " << k + 1 << " view " << c.vlat;
            EXPECT_NEAR(ops[k].y2, c.y[(k + 1) % 3], 1e-9) << "corner " << k + 1 << " view " << c.vlat;
            EXPECT_EQ(ops[k].color, qbcolor(8));
        }
    }
}

TEST_F(WframeTest, FacesTowardTheViewerAreDrawnOthersDropped) {
    // Vertices: 0..3 a square in the plane z = 50 seen from +Z; 4..6 the
    // square's first corners in reverse; 7..9 an edge-on triangle in the plane
    // x = 0; 10..12 three corners on one line; 13 a vertex far behind.
    use("14,0,0\n"
        "-10,-10,50\n10,-10,50\n10,10,50\n-10,10,50\n"
        "-10,-10,50\n10,10,50\n10,-10,50\n"
        "0,0,100\n0,50,0\n0,-50,0\n"
        "0,0,100\n50,0,50\n100,0,0\n"
        "0,0,-100\n"
        "6,0,0,0,0\n"
        "4,0,1,2,3\n"      // counter-clockwise: four edges
        "3,4,5,6,13\n"     // clockwise: seen from behind, dropped
        "3,7,8,9,0\n"      // edge-on: drawn
        "3,10,11,12,0\n"   // degenerate: drawn
        "3,0,1,2,13\n"     // triangle: three edges, the fourth number unused
        "3,10,10,10,0\n"); // one point three times: drawn
    draw(kPicVPoint, 0, 0);
    const auto& ops = pics[kPicVPoint].ops;
    ASSERT_EQ(ops.size(), 4u + 3 + 3 + 3 + 3);
    // The quadrilateral: 0-1, 1-2, 2-3 and 3 back to 0.
    const double lo = 100 - 10 * kUnit, hi = 100 + 10 * kUnit;
    const double quad[4][4] = {{lo, hi, hi, hi}, {hi, hi, hi, lo}, {hi, lo, lo, lo}, {lo, lo, lo, hi}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(ops[k].x1, quad[k][0], 1e-9) << k;
        EXPECT_NEAR(ops[k].y1, quad[k][1], 1e-9) << k;
        EXPECT_NEAR(ops[k].x2, quad[k][2], 1e-9) << k;
        EXPECT_NEAR(ops[k].y2, quad[k][3], 1e-9) << k;
    }
    // The triangle of the quadrilateral's first three corners closes on corner 0.
    EXPECT_NEAR(ops[12].x2, lo, 1e-9);
    EXPECT_NEAR(ops[12].y2, hi, 1e-9);
    EXPECT_NEAR(ops[12].x1, hi, 1e-9);
    EXPECT_NEAR(ops[12].y1, lo, 1e-9);

    // Turned half way round, the clockwise triangle faces the viewer and the
    // square looks away.
    // (The edge-on face is left out: half a turn leaves it a rounding error
    // away from edge-on.)
    draw(kPicVPoint, 0, 180);
    const auto& seen = mesh.visible();
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[3], 1);
    EXPECT_EQ(seen[4], 0);
    EXPECT_EQ(seen[5], 1);
}

TEST_F(WframeTest, PictureScaleAndTheSatelliteViewsPerspective) {
    use(asset());
    // The globe's outline radius in px for each picture, from the extreme
    // x of all the line ends, view 0/0 (lon 90 and -90 lie on the rims).
    auto radius = [&](int code) {
        double r = 0;
        const double half = pics[code].width() / 2.0;
        for (const auto& op : pics[code].ops)
            r = std::max({r, std::fabs(op.x1 - half), std::fabs(op.x2 - half)});
        return r;
    };
    PictureSizes sizes;
    sizes.vpoint_w = 200;
    sizes.pic3d_w = 200;
    sizes.zoom_w = 200;
    sizes.satview_w = 200;
    set_screen_geometry(s, sizes);
    s.OrbitRadius = 2 * sim::kGlobeRadius;

    const struct {
        int code;
        bool shrink;
        double want;
    } cases[] = {
        {kPicVPoint, false, 63.78},
        {kPic3D, false, 6378.0 / 45000 * 100},
        {kPic3DZoom, false, 63.78},
        {kPicSatView, false, 63.78},
        {kPicSatView, true, 63.78 / 2}, // twice the Earth's radius away: half
                                        // the size
        {kPicVPoint, true, 63.78},      // the perspective is the satellite view's alone
    };
    for (const auto& c : cases) {
        screen.options.chkShrink = c.shrink;
        draw(c.code, 0, 0);
        EXPECT_NEAR(radius(c.code), c.want, 1e-9) << "picture " << c.code << " shrink " << c.shrink;
    }
}

TEST_F(WframeTest, CommittedGlobeShowsItsNearHalf) {
    use(asset());
    draw(kPicVPoint, 15, 90);
    const auto& ops = pics[kPicVPoint].ops;
    // The 30 faces of each parallel band that face the viewer, give or take
    // the edge-on ones: about half of the 648.
    EXPECT_GT(ops.size(), 1000u);
    EXPECT_LT(ops.size(), 1600u);
    for (const auto& op : ops) {
        EXPECT_LE(std::hypot(op.x1 - 100, op.y1 - 100), 63.78 + 1e-9);
        EXPECT_LE(std::hypot(op.x2 - 100, op.y2 - 100), 63.78 + 1e-9);
    }
    // A face with all its corners in front is drawn, one with all behind is
    // not.
    for (size_t i = 0; i < mesh.faces().size(); ++i) {
        const auto& f = mesh.faces()[i];
        bool front = true, behind = true;
        for (int k = 0; k < f.corners; ++k) {
            const double z = mesh.turned()[f.v[k]].z;
            front = front && z > 1e-9;
            behind = behind && z < -1e-9;
        }
        if (front) {
            EXPECT_TRUE(mesh.visible()[i]) << "face " << i;
        }
        if (behind) {
            EXPECT_FALSE(mesh.visible()[i]) << "face " << i;
        }
    }
}

TEST_F(WframeTest, ClearFlagMissingMeshAndClosedPictures) {
    // No mesh file: the picture is still cleared and nothing drawn.
    draw(kPicVPoint, 15, 90);
    EXPECT_EQ(pics[kPicVPoint].clears, 1);
    EXPECT_TRUE(pics[kPicVPoint].ops.empty());

    use(asset());
    draw(kPicVPoint, 15, 90);
    const size_t once = pics[kPicVPoint].ops.size();
    draw(kPicVPoint, 15, 90, 0); // clear flag 0 draws over what is there
    EXPECT_EQ(pics[kPicVPoint].clears, 2);
    EXPECT_EQ(pics[kPicVPoint].ops.size(), 2 * once);

    // A window that is not open, and codes that name no picture.
    screen.globe[kPic3DZoom] = nullptr;
    draw(kPic3DZoom, 0, 0);
    draw(-1, 0, 0);
    draw(4, 0, 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(pics[i].clears, 0) << i;
}

TEST_F(WframeTest, RedrawingAllocatesNothing) {
    use(asset());
    CountingPicture pic;
    screen.globe[kPicSatView] = &pic;
    screen.options.chkShrink = true;
    s.OrbitRadius = 7000;
    wframe(mesh, s, s.OrbitRadius, screen, kPicSatView, 10, 20, 1, 0, 0, 8); // warm up
    g_allocations = 0;
    g_counting = true;
    for (int tick = 0; tick < 50; ++tick) {
        mesh.turn_and_test(tick * 0.7 - 20, tick * 7.3 - 180);
        wframe(mesh, s, s.OrbitRadius, screen, kPicSatView, tick - 25, tick * 7 - 170, 1, 0, 0, 8);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(pic.lines, 50 * 1000);
}
