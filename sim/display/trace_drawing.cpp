#include "trace_drawing.h"

#include "base/palette.h"
#include "sim/display/map_projection.h"

#include <cmath>

namespace ruvo::display {

namespace {

constexpr double kDotRadius = 1.5; // px, the powered-phase dots

void dot(Picture& pic, double x, double y, int colour) {
    pic.set_fill_color(qbcolor(colour));
    pic.filled_circle(x, y, kDotRadius, qbcolor(colour));
}

} // namespace

PoweredDots powered_dots(const sim::LaunchParams& launch, const sim::FlightState& s) {
    PoweredDots d;
    d.altitude = s.OrbitRadius - sim::kEarthRadius;
    d.distance = std::sqrt(s.PosX * s.PosX + s.PosY * s.PosY);
    d.time = s.FlightTime;
    d.speed = s.Speed;
    d.elevation = launch.Elevation;
    return d;
}

void plot_powered_dots(const PoweredDots& d, Picture& pic2D) {
    const double h = pic2D.height();
    // Altitude to the right, distance from the launch axis upward: 3 km per px.
    dot(pic2D, d.altitude / 3, h - d.distance / 3, 12);
    // Speed against time: 1 px per s, 10 px per km/s.
    dot(pic2D, d.time, h - d.speed * 10, 9);
    // The velocity's elevation against time: 2 px per degree.
    dot(pic2D, d.time, h - d.elevation * 2, 10);
}

void range_circle(const sim::FlightState& s, double site_lat, double site_lon, RangeCircle& out) {
    const double R = sim::kEarthRadius;
    const double alpha = geo::Acos(R / s.OrbitRadius); // rad, the cap's angular radius
    const double ra = R * std::sin(alpha);
    const double dz = R * std::cos(alpha) - R;
    // The launch-to-Earth rotation of the site, its sines and cosines once:
    // about X by -lat, then about the polar axis by lon.
    const double cf = std::cos(geo::rad(site_lat)), sf = std::sin(geo::rad(site_lat));
    const double cl = std::cos(geo::rad(site_lon)), sl = std::sin(geo::rad(site_lon));
    auto turn = [&](double x, double y, double z) {
        const double y1 = y * cf + z * sf;
        const double z1 = -y * sf + z * cf;
        return geo::Vec3{x * cl + z1 * sl, y1, -x * sl + z1 * cl};
    };
    const geo::Vec3 site = turn(0, 0, R);
    for (int j = 0; j <= 360; ++j) {
        const double a = geo::rad(j);
        const geo::Vec3 off = turn(ra * std::cos(a), ra * std::sin(a), dz);
        out[j] = {off.x + site.x, off.y + site.y, off.z + site.z};
    }
}

void draw_map_range(const sim::ScreenGeometry& g, const sim::FlightState& flight, double sat_lat,
                    double sat_lon, Picture& picMapR) {
    RangeCircle pts;
    range_circle(flight, sat_lat, sat_lon, pts);
    const Rgb white = qbcolor(15);
    for (const geo::Vec3& p : pts) {
        double lat = 0, lon = 0;
        geo::XYZ2LATLON(p.x, p.y, p.z, lat, lon);
        const MapPoint m = map_point(g, lat, lon);
        picMapR.pset(m.x, m.y, white);
    }
}

void draw_zoom_range(const sim::ScreenGeometry& g, const sim::FlightState& flight,
                     const sim::TrackVectors& track, Picture& pic3DZoom) {
    double lat = 0, lon = 0;
    geo::XYZ2LATLON(track.ViewPos[0], track.ViewPos[1], track.ViewPos[2], lat, lon);
    RangeCircle pts;
    range_circle(flight, lat, lon, pts);
    const Rgb white = qbcolor(15);
    for (const geo::Vec3& p : pts) {
        if (p.z < 0) continue; // the far side of the globe
        pic3DZoom.pset(g.ZoomHalf + p.x * g.ZoomScale, g.ZoomHalf - p.y * g.ZoomScale, white);
    }
}

Coverage coverage(const sim::FlightState& s) {
    const double R = sim::kEarthRadius;
    Coverage c;
    c.area = 2 * kPi * R * R * (1 - R / s.OrbitRadius) / 1e6;
    c.ratio = c.area / (4 * kPi * R * R / 1e6) * 100;
    return c;
}

double shrink_factor(const sim::FlightState& s, bool shrink) {
    if (!shrink) return 1;
    if (s.OrbitRadius > sim::kGeoRadius) return 0;
    return sim::kGlobeRadius / s.OrbitRadius;
}

void draw_satview_range(const sim::ScreenGeometry& g, const sim::FlightState& s, bool shrink,
                        Picture& picSatView) {
    const double f = shrink_factor(s, shrink);
    if (f == 0) return; // beyond the geostationary radius the perspective circle is not drawn
    // Centred on the sub-satellite point: the circle as it lies around (0, 0, R).
    const double R = sim::kEarthRadius;
    const double ra = R * std::sin(geo::Acos(R / s.OrbitRadius));
    const Rgb white = qbcolor(15);
    for (int j = 0; j <= 360; ++j) {
        const double a = geo::rad(j);
        const double x = ra * std::cos(a), y = ra * std::sin(a);
        picSatView.pset(g.SatViewHalf + x * g.SatViewScale * f, g.SatViewHalf - y * g.SatViewScale * f,
                        white);
    }
}

} // namespace ruvo::display
