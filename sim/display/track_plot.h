#pragma once
// The track plotter of the coast: one track point on every view of the trace
// window at once.
#include "sim/geometry/orbit_track.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <cstdint>

namespace ruvo::display {

// What the plotter reads of the flight besides the point.
struct TrackScene {
    double eccentricity = 0; // below 1 (closed orbit): shaMap2 follows the point on the unturned Earth
    double orbit_radius = 0; // km, the spacecraft's distance, also for the predicted orbit's points:
                             // scales the point projected onto the zoom globe
    bool zoom = false;       // the 3D zoom window is open (ZoomOn = 1)
};

// Plots `p` in palette colour `colour`: a dot on the world map, the 3D panel
// and the side view; centres shaMap on the point, shaMap2 on the unturned point
// (closed orbits), shaMapR on the point (chkRange), sha3D and linR3D on the 3D
// panel and sha3Z and linRZoom on the zoom picture (zoom open), coloured by
// the side of the Earth's centre the point is on; a point behind the globe's
// disc hides them and sets no 3D dot. Null pictures and shapes of the Screen
// are skipped. Writes nothing but the Screen's pictures and shapes.
void plot_track_point(sim::Screen& screen, const sim::ScreenGeometry& g, const TrackScene& scene,
                      const geo::TrackPoint& p, std::int16_t colour);

} // namespace ruvo::display
