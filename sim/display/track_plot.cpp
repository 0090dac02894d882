/*
 * Plots one coast track point on every view of the trace window in one call: a pixel in the given
 * colour on the world map, the 3D panel and the side view, with each view's markers moved onto it.
 * The small helpers below do nothing for a null shape or line, and each picture is checked before
 * use. This lets plot_track_point run against a Screen with any of its pictures, shapes or lines
 * missing.
 */
#include "track_plot.h"

#include "base/palette.h"
#include "sim/display/map_projection.h"

#include <cmath>

namespace ruvo::display {

namespace {

// Moves a marker so that its centre lies on (x, y) px.
void centre(Shape* shape, double x, double y) {
    if (shape) centre_shape(*shape, x, y);
}

void centre(Shape* shape, MapPoint m) {
    centre(shape, m.x, m.y);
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

void plot_track_point(sim::Screen& screen, const sim::ScreenGeometry& g, const TrackScene& scene,
                      const geo::TrackPoint& p, std::int16_t colour) {
    const Rgb c = qbcolor(colour);
    const geo::Vec3& v = p.view;

    const MapPoint m = map_point(g, p.lat, p.lon);
    if (screen.picMap) screen.picMap->pset(m.x, m.y, c);
    centre(screen.shaMap, m);
    // shaMap2 moves only on a closed orbit (eccentricity below 1), to the map position of the
    // point's fixed_lat and fixed_lon rather than its lat and lon.
    if (scene.eccentricity < 1) centre(screen.shaMap2, map_point(g, p.fixed_lat, p.fixed_lon));
    if (screen.options.chkRange) centre(screen.shaMapR, m);

    // 3D panel and zoom: a point behind the globe's disc is hidden.
    if (std::sqrt(v.x * v.x + v.y * v.y) <= sim::kEarthRadius && v.z < 0) {
        show(screen.sha3D, false);
        if (screen.linR3D) screen.linR3D->set_visible(false);
        // With the zoom window closed, sha3Z and linRZoom are not touched and keep their last
        // state.
        if (scene.zoom) {
            show(screen.sha3Z, false);
            if (screen.linRZoom) screen.linRZoom->set_visible(false);
        }
    } else {
        // Picture y grows downward, so view y is subtracted from the centre.
        const double x3 = g.Pic3DHalf + v.x * g.Pic3DScale, y3 = g.Pic3DHalf - v.y * g.Pic3DScale;
        if (Picture* pic = screen.globe[sim::kPic3D]) pic->pset(x3, y3, c);
        centre(screen.sha3D, x3, y3);
        show(screen.sha3D, true);
        if (screen.linR3D) {
            screen.linR3D->set_ends(g.Pic3DHalf, g.Pic3DHalf, x3, y3);
            screen.linR3D->set_visible(true);
        }
        // Red on the viewer's side of the Earth's centre, blue behind it.
        const Rgb side = qbcolor(v.z >= 0 ? 12 : 9);
        // Marker and radius line share the side colour; the pixel just set keeps the point's own
        // colour.
        colour_marker(screen.sha3D, screen.linR3D, side);
        if (scene.zoom) {
            const double xz = g.ZoomHalf + v.x * g.ZoomScale, yz = g.ZoomHalf - v.y * g.ZoomScale;
            centre(screen.sha3Z, xz, yz);
            show(screen.sha3Z, true);
            if (screen.linRZoom) {
                screen.linRZoom->set_ends(g.ZoomHalf, g.ZoomHalf, xz, yz);
                screen.linRZoom->set_visible(true);
            }
            colour_marker(screen.sha3Z, screen.linRZoom, side);
            if (v.z >= 0) {
                // The satellite's point projected onto the globe, in black.
                if (Picture* pic = screen.globe[sim::kPic3DZoom]) {
                    // k projects the point onto the globe's surface: with orbit_radius twice
                    // kEarthRadius, k is 0.5 and the black dot lands halfway between the zoom
                    // centre and the satellite marker.
                    const double k = sim::kEarthRadius / scene.orbit_radius;
                    pic->set_fill_color(qbcolor(0));
                    pic->filled_circle(g.ZoomHalf + v.x * k * g.ZoomScale, g.ZoomHalf - v.y * k * g.ZoomScale,
                                       2, qbcolor(0));
                }
            }
        }
    }

    // Side view: radial coordinate to the right, along-track upward.
    const double x2 = g.Pic2DHalfW + p.r * g.Pic2DScale, y2 = g.Pic2DHalfH - p.a * g.Pic2DScale;
    if (screen.pic2D) screen.pic2D->pset(x2, y2, c);
    centre(screen.sha2D, x2, y2);
}

} // namespace ruvo::display
