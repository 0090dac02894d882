#include "orbit_track.h"

#include "base/palette.h"

#include <cmath>

namespace ruvo::geo {

Vec3 plane_to_earth(double a, double r, double azimuth, double lat, double lon) {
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

void orbit2(sim::SimState& s, double& first, double& second) {
    const Vec3 p = plane_to_earth(first, second, s.Azimuth, s.LaunchLat, s.LaunchLon);
    s.AheadPos = {p.x, p.y, p.z};
    plane_point_latlon(p, first, second);
}

namespace {

// Moves a marker so that its centre lies on (x, y) px.
void centre(Shape* shape, double x, double y) {
    if (!shape) return;
    shape->move(x - (shape->width() - 1) / 2, y - (shape->height() - 1) / 2);
}

void show(Shape* shape, bool on) {
    if (shape) shape->set_visible(on);
}

void colour_marker(Shape* shape, Line* line, Rgb c) {
    if (shape) {
        shape->set_border_color(c);
        shape->set_fill_color(c);
    }
    if (line) line->set_color(c);
}

} // namespace

void orbit(sim::SimState& s, sim::Screen& screen, double& first, double& second, std::int16_t colour,
           double turn) {
    const double a = first, r = second;
    const Rgb c = qbcolor(colour);
    const Vec3 p = plane_to_earth(a, r, s.Azimuth, s.LaunchLat, s.LaunchLon);
    double lat = 0, lon = 0;
    plane_point_latlon(earth_turn(p, turn), lat, lon);
    const Vec3 v = earth_to_view(p, s.ViewLat, s.ViewLon);

    // World map: equirectangular, every point 2 px above its grid position.
    auto map_x = [&](double lo) { return s.MapHalfW + s.MapHalfW / 180 * lo; };
    auto map_y = [&](double la) { return s.MapHalfH - s.MapHalfH / 90 * la - 2; };
    if (screen.picMap) screen.picMap->pset(map_x(lon), map_y(lat), c);
    centre(screen.shaMap, map_x(lon), map_y(lat));

    if (s.Eccentricity < 1) {
        XYZ2LATLON(p.x, p.y, p.z, s.PointLat, s.PointLon);
        centre(screen.shaMap2, map_x(s.PointLon), map_y(s.PointLat));
    }
    if (screen.options.chkRange) centre(screen.shaMapR, map_x(lon), map_y(lat));

    // 3D panel and zoom: a point behind the globe's disc is hidden.
    const bool zoom = s.ZoomOn == 1;
    if (std::sqrt(v.x * v.x + v.y * v.y) <= sim::kEarthRadius && v.z < 0) {
        show(screen.sha3D, false);
        if (screen.linR3D) screen.linR3D->set_visible(false);
        if (zoom) {
            show(screen.sha3Z, false);
            if (screen.linRZoom) screen.linRZoom->set_visible(false);
        }
    } else {
        const double x3 = s.Pic3DHalf + v.x * s.Pic3DScale, y3 = s.Pic3DHalf - v.y * s.Pic3DScale;
        if (Picture* pic = screen.globe[sim::kPic3D]) pic->pset(x3, y3, c);
        centre(screen.sha3D, x3, y3);
        show(screen.sha3D, true);
        if (screen.linR3D) {
            screen.linR3D->set_ends(s.Pic3DHalf, s.Pic3DHalf, x3, y3);
            screen.linR3D->set_visible(true);
        }
        // Red on the viewer's side of the Earth's centre, blue behind it.
        const Rgb side = qbcolor(v.z >= 0 ? 12 : 9);
        colour_marker(screen.sha3D, screen.linR3D, side);
        if (zoom) {
            const double xz = s.ZoomHalf + v.x * s.ZoomScale, yz = s.ZoomHalf - v.y * s.ZoomScale;
            centre(screen.sha3Z, xz, yz);
            show(screen.sha3Z, true);
            if (screen.linRZoom) {
                screen.linRZoom->set_ends(s.ZoomHalf, s.ZoomHalf, xz, yz);
                screen.linRZoom->set_visible(true);
            }
            colour_marker(screen.sha3Z, screen.linRZoom, side);
            if (v.z >= 0) {
                // The satellite's point projected onto the globe, in black.
                if (Picture* pic = screen.globe[sim::kPic3DZoom]) {
                    const double k = sim::kEarthRadius / s.OrbitRadius;
                    pic->set_fill_color(qbcolor(0));
                    pic->filled_circle(s.ZoomHalf + v.x * k * s.ZoomScale, s.ZoomHalf - v.y * k * s.ZoomScale,
                                       2, qbcolor(0));
                }
            }
        }
    }

    // Side view: radial coordinate to the right, along-track upward.
    const double x2 = s.Pic2DHalfW + r * s.Pic2DScale, y2 = s.Pic2DHalfH - a * s.Pic2DScale;
    if (screen.pic2D) screen.pic2D->pset(x2, y2, c);
    centre(screen.sha2D, x2, y2);

    first = lat;
    second = lon;
    s.EarthPos = {p.x, p.y, p.z};
    s.ViewPos = {v.x, v.y, v.z};
}

} // namespace ruvo::geo
