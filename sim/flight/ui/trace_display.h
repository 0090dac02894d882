#pragma once
// What the trace window draws and writes by itself, apart from the globe
// routines and the ground-track plotter: the powered-phase dots of the side
// view, the three radio-range circles (map overlay, zoom window, satellite
// view), the zoom window's area labels and the texts of the labels and result
// boxes. Logic only: it draws through the Picture port and returns texts.
//
// The radio range of a satellite at distance r from the Earth's centre is the
// cap of the globe that sees it above the horizon: angular radius
// alpha = arccos(R / r) about the sub-satellite point.
#include "base/ports.h"
#include "sim/flight/trace_tick.h"
#include "sim/geometry/angles.h"
#include "sim/state/sim_state.h"

#include <QString>

#include <array>

namespace ruvo::flight {

// The powered phase's three dots on the side view, once per tick: altitude
// against distance from the launch axis (light red, 3 km per px), speed
// against time (light blue, 10 px per km/s, 1 px per s) and the velocity's
// elevation against time (light green, 2 px per degree), all from the
// picture's bottom-left corner.
void plot_powered_dots(const sim::SimState& s, Picture& pic2D);

// The 361 points (j = 0 .. 360 degrees) of the radio-range circle of a
// satellite at OrbitRadius, laid around a site at (site_lat, site_lon) and
// turned into the site's outer frame: each point is the circle offset from
// the site's surface point (0, 0, R) turned with the launch-to-Earth rotation,
// plus the site vector turned the same way. km.
using RangeCircle = std::array<geo::Vec3, 361>;
void range_circle(const sim::SimState& s, double site_lat, double site_lon, RangeCircle& out);

// The circle on the map overlay around the sub-satellite point, white pixels
// at the map position of each point's latitude and longitude. The shared
// PointLat and PointLon are left as they were.
void draw_map_range(const sim::SimState& s, double sat_lat, double sat_lon, Picture& picMapR);

// The circle on the zoom picture: around the satellite's direction in the
// view frame (ViewPos, left by the ground-track plotter), only the points on
// the globe's near side (z >= 0).
void draw_zoom_range(const sim::SimState& s, Picture& pic3DZoom);

// The area of the Earth's surface within the radio range, in million km^2,
// and as a percentage of the whole surface.
struct Coverage {
    double area = 0;  // CoverArea, Mkm^2
    double ratio = 0; // CoverRatio, %
};
Coverage coverage(const sim::SimState& s);
QString area_text(const Coverage& c);  // lblRArea
QString ratio_text(const Coverage& c); // lblARatio

// The satellite view's perspective factor: GlobeRadius / OrbitRadius with
// chkShrink ticked, 1 without. With chkShrink ticked beyond GeoRadius there is
// nothing to draw, and the factor is 0.
double shrink_factor(const sim::SimState& s, bool shrink);

// The circle on the satellite view, centred on the sub-satellite point and
// scaled by the perspective factor; nothing beyond GeoRadius with chkShrink.
void draw_satview_range(const sim::SimState& s, bool shrink, Picture& picSatView);
QString sat_velocity_text(const sim::SimState& s); // lblSatVelocity
QString sat_altitude_text(const sim::SimState& s); // lblSatAltitude

// A time in seconds as whole hours, minutes and seconds, each "#0".
std::array<QString, 3> split_time(double seconds);

// "緯度 ＝ " / "経度 ＝ " with the angle in "##0.0": the map labels.
QString latitude_text(double lat);
QString longitude_text(double lon);

// The texts a coast tick writes from what it left: the map labels from the
// sub-satellite point, the red result boxes and the two boxes on the 3D panel.
struct CoastTexts {
    QString latitude, longitude; // lblLatitude(R), lblLongitude(R)
    QString velocity;            // txtVelocity, km/s
    QString altitude;            // txtAltitude, km
    QString radius;              // txtR, km
    QString angle;               // txtAngle, deg: SweptAngle + TrueAnomaly, not reduced
    QString time;                // txtTime, s
    std::array<QString, 3> t;    // txtT(0..2): h, min, s
    QString fpa;                 // txtFPA, deg
    QString azm;                 // txtAZM, deg
};
CoastTexts coast_texts(const CoastReport& c);

} // namespace ruvo::flight
