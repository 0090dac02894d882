#pragma once
// What the trace window draws by itself, apart from the globe routines and
// the ground-track plotter: the powered-phase dots of the side view and the
// three radio-range circles (map overlay, zoom window, satellite view), with
// the figures behind them (the covered area, the satellite view's
// perspective). Logic only: it draws through the Picture port; the labels'
// texts are the presenter's (sim/flight/presenter.h).
//
// The radio range of a satellite at distance r from the Earth's centre is the
// cap of the globe that sees it above the horizon: angular radius
// alpha = arccos(R / r) about the sub-satellite point.
#include "base/ports.h"
#include "sim/geometry/angles.h"
#include "sim/state/sim_state.h"

#include <array>

namespace ruvo::display {

// The powered phase's three dots on the side view, as a powered tick leaves
// them: altitude against distance from the launch axis (light red, 3 km per
// px), speed against time (light blue, 10 px per km/s, 1 px per s) and the
// velocity's elevation (Elevation, as the flight angles left it) against time
// (light green, 2 px per degree), all from the picture's bottom-left corner.
struct PoweredDots {
    double altitude = 0;  // km above the surface
    double distance = 0;  // km from the launch axis
    double time = 0;      // s, FlightTime
    double speed = 0;     // km/s
    double elevation = 0; // deg
};
PoweredDots powered_dots(const sim::LaunchParams& launch, const sim::FlightState& flight);
void plot_powered_dots(const PoweredDots& dots, Picture& pic2D);

// The 361 points (j = 0 .. 360 degrees) of the radio-range circle of a
// satellite at OrbitRadius, laid around a site at (site_lat, site_lon) and
// turned into the site's outer frame: each point is the circle offset from
// the site's surface point (0, 0, R) turned with the launch-to-Earth rotation,
// plus the site vector turned the same way. km.
using RangeCircle = std::array<geo::Vec3, 361>;
void range_circle(const sim::FlightState& flight, double site_lat, double site_lon, RangeCircle& out);

// The circle on the map overlay around the sub-satellite point, white pixels
// at the map position of each point's latitude and longitude.
void draw_map_range(const sim::ScreenGeometry& g, const sim::FlightState& flight, double sat_lat,
                    double sat_lon, Picture& picMapR);

// The circle on the zoom picture: around the satellite's direction in the
// view frame (ViewPos, left by the ground-track plotter), only the points on
// the globe's near side (z >= 0).
void draw_zoom_range(const sim::ScreenGeometry& g, const sim::FlightState& flight,
                     const sim::TrackVectors& track, Picture& pic3DZoom);

// The area of the Earth's surface within the radio range, in million km^2,
// and as a percentage of the whole surface.
struct Coverage {
    double area = 0;  // CoverArea, Mkm^2
    double ratio = 0; // CoverRatio, %
};
Coverage coverage(const sim::FlightState& flight);

// The satellite view's perspective factor: GlobeRadius / OrbitRadius with
// chkShrink ticked, 1 without. With chkShrink ticked beyond GeoRadius there is
// nothing to draw, and the factor is 0.
double shrink_factor(const sim::FlightState& flight, bool shrink);

// The circle on the satellite view, centred on the sub-satellite point and
// scaled by the perspective factor; nothing beyond GeoRadius with chkShrink.
void draw_satview_range(const sim::ScreenGeometry& g, const sim::FlightState& flight, bool shrink,
                        Picture& picSatView);

} // namespace ruvo::display
