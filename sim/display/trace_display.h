#pragma once
// What a trace tick leaves to draw, and the one routine that draws it on the
// trace window's views. The tick computes; this draws, in the order the
// views have always been drawn:
//   every tick:   the map overlay cleared
//   powered tick: the side view's three dots
//   coast tick:   the 3D panel's markers moved; the zoom globe drawn again
//                 (zoom open); the satellite's track point on every view;
//                 the satellite view's globe drawn again (its window open);
//                 the radio range on the map overlay, the zoom and the
//                 satellite view, with their figures
//   burnout:      the predicted orbit and the track markers, when the window
//                 comes to that event (draw_predicted_orbit)
// Logic only: it draws through the Screen's ports; what only a window has
// (its wire-frame globes, its overlay's box, its labels) it asks of a
// TraceViews.
#include "sim/display/trace_drawing.h"
#include "sim/display/track_plot.h"
#include "sim/geometry/orbit_track.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <optional>
#include <vector>

namespace ruvo::display {

// The satellite of a coast tick.
struct SatellitePlot {
    geo::TrackPoint point;
    TrackScene scene;
    // The 3D panel's view point, its longitude turned back by the Earth's
    // whole turn since launch (deg).
    double view_lat = 0, view_lon = 0;
    bool sat_view = false; // the satellite view is open (SatViewOn = 1)
};

struct TickPlot {
    std::optional<PoweredDots> dots;        // a powered tick that flew on or burned out
    std::optional<SatellitePlot> satellite; // a coast tick that did not collide
    std::vector<geo::TrackPoint> predicted; // the burnout of a closed orbit: 361 points a degree apart
    TrackScene predicted_scene;             // what their plotting reads of the flight
};

// The parts of the drawing that belong to the window. Every function has an
// empty default (no window: `ruvo fly`, `ruvo plot`, the documents).
class TraceViews {
  public:
    virtual ~TraceViews() = default;
    // Globe picture `code` seen from (vlat, vlon): with `redraw` cleared and
    // its wire frame drawn again (colour 8), then its origin and site markers
    // moved.
    virtual void globe(int /*code*/, double /*vlat*/, double /*vlon*/, bool /*redraw*/) {}
    // The map overlay with the radio range shown (chkRange ticked) or the
    // track map under it shown again.
    virtual void range_overlay(bool /*shown*/) {}
    // The zoom window's covered area, after its circle was drawn.
    virtual void zoom_coverage(const Coverage&) {}
    // The satellite view's speed and altitude, after its circle was drawn.
    virtual void sat_view_values(const sim::FlightState&) {}
};

// What a run's trace window shows before its start: the map's drawings
// gone (the map itself stays), the 3D panel's globe from the view point
// (through `views`), and the Earth on the side view as a light blue disc with
// a black edge. Null pictures are skipped.
void draw_run_start(sim::Screen& screen, const sim::SimState& s, TraceViews& views);

// Draws what one tick left, on `screen`'s pictures (null ones skipped) and
// through `views`. `s` is the state the tick left: the radio range reads its
// OrbitRadius and ViewPos.
void draw_tick(sim::Screen& screen, const sim::SimState& s, const TickPlot& plot, TraceViews& views);

// The burnout's predicted orbit point by point in light blue, then the track
// markers shown (shaMap, shaMap2, shaMapR, sha2D). An open orbit has no
// points: the markers only.
void draw_predicted_orbit(sim::Screen& screen, const sim::ScreenGeometry& g, const TickPlot& plot);

} // namespace ruvo::display
