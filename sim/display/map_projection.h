#pragma once
// The world map's projection: equirectangular, longitude -180 to 180 across the
// map's width, latitude 90 to -90 down its height, every point set 2 px above
// its grid position. The one formula of every dot and marker on picMap and
// picMapR.
#include "sim/state/sim_state.h"

namespace ruvo::display {

struct MapPoint {
    double x = 0, y = 0; // px of the map picture
};

// The map position of (lat, lon) in degrees, from the map's half sizes.
inline MapPoint map_point(const sim::ScreenGeometry& g, double lat, double lon) {
    return {g.MapHalfW + g.MapHalfW / 180 * lon, g.MapHalfH - g.MapHalfH / 90 * lat - 2};
}

} // namespace ruvo::display
