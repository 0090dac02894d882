#include "sim/geometry/orbit_track.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::geo {
namespace {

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
        sim::LaunchParams ref;
        ref.LaunchLat = c.lat0, ref.LaunchLon = c.lon0, ref.Azimuth = c.azimuth;
        const EarthPoint p = orbit2(c.a, c.r, ref);
        EXPECT_NEAR(p.lat, c.lat, 1e-9) << c.lat0 << ' ' << c.lon0 << ' ' << c.a << ' ' << c.r;
        if (!std::isnan(c.lon)) {
            EXPECT_NEAR(p.lon, c.lon, 1e-9) << c.lat0 << ' ' << c.lon0 << ' ' << c.a << ' ' << c.r;
        }
        // pos is the Earth-frame point, whose latitude and longitude these are.
        double lat = 0, lon = 0;
        XYZ2LATLON(p.pos.x, p.pos.y, p.pos.z, lat, lon);
        EXPECT_NEAR(lat, c.lat, 1e-9);
        if (!std::isnan(c.lon)) {
            EXPECT_NEAR(std::fmod(lon - c.lon + 540, 360) - 180, 0, 1e-9);
        }
        EXPECT_NEAR(length(p.pos), std::hypot(c.a, c.r), 1e-9);
    }
}

TEST(track_point, ReferencePointComesBackTurnedByTheEarth) {
    struct Case {
        double turn, lon;
    };
    sim::LaunchParams ref;
    ref.LaunchLat = 35, ref.LaunchLon = 137, ref.Azimuth = 30;
    const sim::ViewPoint view; // view frame = Earth frame
    for (const Case c : {Case{0, 137}, Case{100, 37}, Case{330, 167}, Case{300, -163}}) {
        const TrackPoint p = track_point(0, sim::kEarthRadius, ref, view, c.turn);
        EXPECT_NEAR(p.lat, 35, 1e-9) << c.turn;
        EXPECT_NEAR(p.lon, c.lon, 1e-9) << c.turn;
        EXPECT_GT(p.lon, -180);
        EXPECT_LE(p.lon, 180);
        // The unturned point, the Earth-frame and the view-frame positions do not turn with the Earth.
        EXPECT_NEAR(p.fixed_lat, 35, 1e-9) << c.turn;
        EXPECT_NEAR(p.fixed_lon, 137, 1e-9) << c.turn;
        EXPECT_EQ(p.earth, orbit2(0, sim::kEarthRadius, ref).pos);
        EXPECT_EQ(p.view, p.earth);
        EXPECT_EQ(p.a, 0);
        EXPECT_EQ(p.r, sim::kEarthRadius);
    }
}

TEST(track_point, FrontPointInEveryFrame) {
    sim::LaunchParams ref;
    ref.Azimuth = 90; // along-track is north
    sim::ViewPoint view;
    TrackPoint p = track_point(3000, 7000, ref, view, 0);
    EXPECT_NEAR(p.earth.y, 3000, 1e-9);
    EXPECT_NEAR(p.earth.z, 7000, 1e-9);
    EXPECT_NEAR(p.view.z, 7000, 1e-9);
    EXPECT_NEAR(p.lat, deg(std::atan(3000.0 / 7000)), 1e-9);
    // Seen from longitude 90 E the point at longitude 0 lies on the left rim.
    view.ViewLon = 90;
    p = track_point(3000, 7000, ref, view, 0);
    EXPECT_NEAR(p.view.x, -7000, 1e-9);
    EXPECT_NEAR(p.view.y, 3000, 1e-9);
    EXPECT_NEAR(p.view.z, 0, 1e-9);
}

// keep_track_point: the state a plotted point leaves; the unturned point only for a closed orbit.
TEST(track_point, KeptInTheState) {
    sim::LaunchParams ref;
    ref.LaunchLat = 10, ref.LaunchLon = 20;
    const TrackPoint p = track_point(0, 7000, ref, sim::ViewPoint{.ViewLat = 30, .ViewLon = 40}, 50);
    for (const double e : {0.0, 0.999, 1.0, 1.2}) {
        sim::CoastValues coast;
        coast.PointLat = 11, coast.PointLon = 22;
        sim::TrackVectors vectors;
        keep_track_point(p, e, coast, vectors);
        EXPECT_EQ(vectors.EarthPos, (std::array<double, 3>{p.earth.x, p.earth.y, p.earth.z})) << e;
        EXPECT_EQ(vectors.ViewPos, (std::array<double, 3>{p.view.x, p.view.y, p.view.z})) << e;
        EXPECT_EQ(coast.PointLat, e < 1 ? p.fixed_lat : 11) << e;
        EXPECT_EQ(coast.PointLon, e < 1 ? p.fixed_lon : 22) << e;
    }
    EXPECT_NEAR(p.fixed_lat, 10, 1e-9);
    EXPECT_NEAR(p.fixed_lon, 20, 1e-9);
}

} // namespace
} // namespace ruvo::geo
