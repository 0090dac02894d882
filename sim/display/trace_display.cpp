/*
 * Draws the trace window's pictures. draw_run_start clears the map and paints the globe and the
 * side view's Earth disc. draw_tick clears the range map each tick and plots the powered dots.
 * When there is a satellite point, it also redraws the globes, plots the point in colour 12 and
 * adds the range overlays. draw_predicted_orbit plots the forecast in colour 9. Each Screen
 * picture and marker is tested for null first.
 */
#include "trace_display.h"

namespace ruvo::display {

void draw_run_start(sim::Screen& screen, const sim::SimState& s, TraceViews& views) {
    if (screen.picMap) screen.picMap->clear();
    views.globe(sim::kPic3D, s.ViewLat, s.ViewLon, true);
    if (Picture* side = screen.pic2D) {
        side->clear();
        side->set_fill_color(qbcolor(9));
        // The Earth disc sits at the side view's centre, scaled by Pic2DScale.
        side->filled_circle(s.Pic2DHalfW, s.Pic2DHalfH, sim::kEarthRadius * s.Pic2DScale, qbcolor(0));
    }
}

void draw_tick(sim::Screen& screen, const sim::SimState& s, const TickPlot& plot, TraceViews& views) {
    // Cleared every tick, so the range circle shows only the current position.
    if (screen.picMapR) screen.picMapR->clear();
    if (plot.dots && screen.pic2D) plot_powered_dots(*plot.dots, *screen.pic2D);
    // During powered flight, only the dots are drawn.
    if (!plot.satellite) return;

    const SatellitePlot& sat = *plot.satellite;
    views.globe(sim::kPic3D, sat.view_lat, sat.view_lon, false);
    if (sat.scene.zoom) views.globe(sim::kPic3DZoom, sat.view_lat, sat.view_lon, true);
    plot_track_point(screen, s, sat.scene, sat.point, 12);
    if (sat.sat_view) views.globe(sim::kPicSatView, sat.point.lat, sat.point.lon, true);

    // The radio range around the sub-satellite point.
    const bool range = screen.options.chkRange;
    views.range_overlay(range);
    if (range && screen.picMapR) draw_map_range(s, s, sat.point.lat, sat.point.lon, *screen.picMapR);
    if (sat.scene.zoom) {
        if (Picture* zoom = screen.globe[sim::kPic3DZoom]) draw_zoom_range(s, s, s, *zoom);
        // The coverage figures are given only while the zoom window is open.
        views.zoom_coverage(coverage(s));
    }
    if (sat.sat_view) {
        if (Picture* view = screen.globe[sim::kPicSatView])
            draw_satview_range(s, s, screen.options.chkShrink, *view);
        views.sat_view_values(s);
    }
}

void draw_predicted_orbit(sim::Screen& screen, const sim::ScreenGeometry& g, const TickPlot& plot) {
    for (const geo::TrackPoint& p : plot.predicted)
        plot_track_point(screen, g, plot.predicted_scene, p, 9);
    // Only these four markers are shown here; sha3D and sha3Z stay as the last predicted point
    // left them.
    for (Shape* sh : {screen.shaMap, screen.shaMap2, screen.shaMapR, screen.sha2D}) {
        if (sh) sh->set_visible(true);
    }
}

} // namespace ruvo::display
