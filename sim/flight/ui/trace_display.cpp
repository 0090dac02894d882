/*
 * Turns the shared simulation state into drawings on the Picture port and into label texts for the
 * trace window and its two globe views. range_circle builds one radio-range circle in a frame
 * local to a site and rotates it outward, so that draw_map_range and draw_zoom_range only project
 * its 361 points. draw_satview_range skips the rotation, because that view is already centred on
 * the sub-satellite point, and scales the circle by shrink_factor instead. The text functions pass
 * each value through format_number with a fixed pattern.
 */
#include "trace_display.h"

#include "base/numfmt.h"
#include "base/palette.h"

#include <cmath>

namespace ruvo::flight {

namespace {

constexpr double kDotRadius = 1.5; // px, the powered-phase dots

// The colour argument is a qbcolor index, and the fill colour is set first so the disc is filled
// in the same colour as its outline.
void dot(Picture& pic, double x, double y, int colour) {
    pic.set_fill_color(qbcolor(colour));
    pic.filled_circle(x, y, kDotRadius, qbcolor(colour));
}

} // namespace

void plot_powered_dots(const sim::SimState& s, Picture& pic2D) {
    // Each y is taken from the bottom edge, so larger values rise: a Speed of 7.8 km/s lands 78 px
    // above the bottom.
    const double h = pic2D.height();
    // Altitude to the right, distance from the launch axis upward: 3 km per px.
    dot(pic2D, (s.OrbitRadius - sim::kEarthRadius) / 3, h - std::sqrt(s.PosX * s.PosX + s.PosY * s.PosY) / 3,
        12);
    // Speed against time: 1 px per s, 10 px per km/s.
    dot(pic2D, s.FlightTime, h - s.Speed * 10, 9);
    // The velocity's elevation against time: 2 px per degree.
    dot(pic2D, s.FlightTime, h - s.Elevation * 2, 10);
}

void range_circle(const sim::SimState& s, double site_lat, double site_lon, RangeCircle& out) {
    const double R = sim::kEarthRadius;
    // Worked case: OrbitRadius = 2R gives alpha = 60 degrees, ra = 0.866 R and dz = -0.5 R, so the
    // circle's plane lies half a radius below the site.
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
        // The polar axis is y in this frame: lat 0, lon 0 leaves the site at (0, 0, R), and lat 90
        // turns it to (0, R, 0).
        return geo::Vec3{x * cl + z1 * sl, y1, -x * sl + z1 * cl};
    };
    const geo::Vec3 site = turn(0, 0, R);
    // j runs to 360 inclusive, so the last point repeats the first and closes the circle, which
    // fills all 361 slots of RangeCircle.
    for (int j = 0; j <= 360; ++j) {
        const double a = geo::rad(j);
        const geo::Vec3 off = turn(ra * std::cos(a), ra * std::sin(a), dz);
        // The rotation is linear, so the sum is the turned point (ra cos a, ra sin a, R cos
        // alpha), and that point lies on the sphere of radius R.
        out[j] = {off.x + site.x, off.y + site.y, off.z + site.z};
    }
}

void draw_map_range(const sim::SimState& s, double sat_lat, double sat_lon, Picture& picMapR) {
    RangeCircle pts;
    range_circle(s, sat_lat, sat_lon, pts);
    const Rgb white = qbcolor(15);
    for (const geo::Vec3& p : pts) {
        double lat = 0, lon = 0;
        geo::XYZ2LATLON(p.x, p.y, p.z, lat, lon);
        // Longitude -180..180 spans 0..2 MapHalfW, and the equator sits at MapHalfH: lon 90 maps
        // to x = 1.5 MapHalfW.
        picMapR.pset(s.MapHalfW + s.MapHalfW / 180 * lon, s.MapHalfH - s.MapHalfH / 90 * lat - 2, white);
    }
}

void draw_zoom_range(const sim::SimState& s, Picture& pic3DZoom) {
    double lat = 0, lon = 0;
    // The satellite's direction in the view frame becomes a site for range_circle, so the circle
    // comes out in that same frame.
    geo::XYZ2LATLON(s.ViewPos[0], s.ViewPos[1], s.ViewPos[2], lat, lon);
    RangeCircle pts;
    range_circle(s, lat, lon, pts);
    const Rgb white = qbcolor(15);
    for (const geo::Vec3& p : pts) {
        if (p.z < 0) continue; // the far side of the globe
        // Orthographic projection about the picture's centre, with y flipped so that up is up.
        pic3DZoom.pset(s.ZoomHalf + p.x * s.ZoomScale, s.ZoomHalf - p.y * s.ZoomScale, white);
    }
}

Coverage coverage(const sim::SimState& s) {
    const double R = sim::kEarthRadius;
    Coverage c;
    // The cap's area is 2 pi R^2 (1 - cos alpha) with cos alpha = R / r, in million km^2; r = 2R
    // gives a quarter of the globe, a ratio of 25 %.
    c.area = 2 * kPi * R * R * (1 - R / s.OrbitRadius) / 1e6;
    c.ratio = c.area / (4 * kPi * R * R / 1e6) * 100;
    return c;
}

QString area_text(const Coverage& c) {
    return QStringLiteral("面積 (Mk㎡) = ") + format_number(c.area, "##0.0");
}

QString ratio_text(const Coverage& c) {
    return QStringLiteral("面積比 (%)   = ") + format_number(c.ratio, "#0.0");
}

double shrink_factor(const sim::SimState& s, bool shrink) {
    if (!shrink) return 1;
    // The comparison is strict: exactly at kGeoRadius the factor is still kGlobeRadius /
    // OrbitRadius.
    if (s.OrbitRadius > sim::kGeoRadius) return 0;
    return sim::kGlobeRadius / s.OrbitRadius;
}

void draw_satview_range(const sim::SimState& s, bool shrink, Picture& picSatView) {
    const double f = shrink_factor(s, shrink);
    // f is exactly 0 only when shrink_factor returns that literal.
    if (f == 0) return; // beyond the geostationary radius the perspective circle is not drawn
    // Centred on the sub-satellite point: the circle as it lies around (0, 0, R).
    const double R = sim::kEarthRadius;
    const double ra = R * std::sin(geo::Acos(R / s.OrbitRadius));
    const Rgb white = qbcolor(15);
    for (int j = 0; j <= 360; ++j) {
        const double a = geo::rad(j);
        const double x = ra * std::cos(a), y = ra * std::sin(a);
        picSatView.pset(s.SatViewHalf + x * s.SatViewScale * f, s.SatViewHalf - y * s.SatViewScale * f,
                        white);
    }
}

QString sat_velocity_text(const sim::SimState& s) {
    return QStringLiteral("速度 (km/s) = ") + format_number(s.Speed, "##0.000");
}

QString sat_altitude_text(const sim::SimState& s) {
    return QStringLiteral("高度 (km)    = ") + format_number(s.OrbitRadius - sim::kEarthRadius, "######0.0");
}

std::array<QString, 3> split_time(double t) {
    const double h = std::floor(t / 3600);
    const double m = std::floor((t - 3600 * h) / 60);
    // Worked case: 3725 s gives 1 h, then floor(125 / 60) = 2 min, then 5 s.
    const double sec = std::floor(t - (3600 * h + 60 * m));
    return {format_number(h, "#0"), format_number(m, "#0"), format_number(sec, "#0")};
}

QString latitude_text(double lat) {
    return QStringLiteral("緯度 ＝ ") + format_number(lat, "##0.0");
}
QString longitude_text(double lon) {
    return QStringLiteral("経度 ＝ ") + format_number(lon, "##0.0");
}

CoastTexts coast_texts(const CoastReport& c) {
    CoastTexts t;
    t.latitude = latitude_text(c.sat_lat);
    t.longitude = longitude_text(c.sat_lon);
    t.velocity = format_number(c.speed, "##0.000");
    t.altitude = format_number(c.altitude, "######0.0");
    t.radius = format_number(c.radius, "######0.0");
    t.angle = format_number(c.true_angle, "##0.0");
    t.time = format_number(c.time, "######0.0");
    t.t = split_time(c.time);
    t.fpa = format_number(c.flight_path_angle, "##0.0");
    t.azm = format_number(c.flight_azimuth, "##0.0");
    return t;
}

} // namespace ruvo::flight
