/*
 * Maps orbit-plane points (a, r) into the Earth frame through the flight azimuth and the reference
 * point, and reads their latitude and longitude back. track_point derives every view of one point
 * from a single Earth-frame position, and keep_track_point copies that point into the shared
 * state.
 */
#include "orbit_track.h"

#include <cmath>

namespace ruvo::geo {

Vec3 plane_to_earth(double a, double r, double azimuth, double lat, double lon) {
    // Rz turns the along-track X toward north by the azimuth. a = 0 leaves (0, 0, r), which
    // launch_to_earth takes to the reference point itself.
    return launch_to_earth(Rz({a, 0, r}, azimuth), lat, lon);
}

void plane_point_latlon(const Vec3& p, double& lat, double& lon) {
    if (p.x == 0 && p.z == 0) {
        lat = p.y > 0 ? 90 : p.y < 0 ? -90 : 0;
    } else {
        lat = deg(std::atan(p.y / std::sqrt(p.x * p.x + p.z * p.z)));
    }
    double unused = 0;
    XYZ2LATLON(p.x, p.y, p.z, unused, lon);
}

EarthPoint orbit2(double a, double r, const sim::LaunchParams& reference) {
    EarthPoint out;
    out.pos = plane_to_earth(a, r, reference.Azimuth, reference.LaunchLat, reference.LaunchLon);
    plane_point_latlon(out.pos, out.lat, out.lon);
    return out;
}

TrackPoint track_point(double a, double r, const sim::LaunchParams& reference, const sim::ViewPoint& view,
                       double turn) {
    TrackPoint t;
    t.a = a, t.r = r;
    t.earth = plane_to_earth(a, r, reference.Azimuth, reference.LaunchLat, reference.LaunchLon);
    // Only lat and lon see the turn. For example, lon 137 with a turn of 330 comes back as 137 -
    // 330 + 360 = 167.
    plane_point_latlon(earth_turn(t.earth, turn), t.lat, t.lon);
    t.view = earth_to_view(t.earth, view.ViewLat, view.ViewLon);
    XYZ2LATLON(t.earth.x, t.earth.y, t.earth.z, t.fixed_lat, t.fixed_lon);
    return t;
}

void keep_track_point(const TrackPoint& p, double eccentricity, sim::CoastValues& coast,
                      sim::TrackVectors& vectors) {
    if (eccentricity < 1) {
        coast.PointLat = p.fixed_lat;
        coast.PointLon = p.fixed_lon;
    }
    vectors.EarthPos = {p.earth.x, p.earth.y, p.earth.z};
    vectors.ViewPos = {p.view.x, p.view.y, p.view.z};
}

} // namespace ruvo::geo
