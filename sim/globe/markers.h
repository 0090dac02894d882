#pragma once
// The two markers over every globe picture: oo00 the green one on latitude 0 /
// longitude 0, myhome the red one on the launch site. Both are turned with the
// globe and hidden when they lie on the far side.
//
// Calling order: wframe (when the globe is redrawn), then oo00, then myhome,
// with the same picture code and view angles: myhome adds the origin point as
// the last oo00 call turned it (column 2 of OriginMarkerVec).
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <cstdint>

namespace ruvo::globe {

// Turns column 0 of OriginMarkerVec into the view frame of (vlat, vlon)
// degrees (working columns 1 and 2) and places the origin marker: a filled
// light green circle of radius 2 px on picVPoint for code 0, the shaOO shape
// of the picture's window for codes 1 to 3, where `g` places it. `mode` is
// passed as 0 by every caller (a marker on the far side is hidden); other
// values act the same. `orbit_radius` (km, the flight's OrbitRadius) scales
// the satellite view when screen.options.chkShrink is set.
void oo00(sim::TrackVectors& t, const sim::ScreenGeometry& g, double orbit_radius, const sim::Screen& screen,
          std::int16_t code, double vlat, double vlon, std::int16_t mode);

// The same for the launch site: column 0 of SiteMarkerVec (the site less the
// origin point), turned, plus the turned origin point; light red, shaMH.
void myhome(sim::TrackVectors& t, const sim::ScreenGeometry& g, double orbit_radius,
            const sim::Screen& screen, std::int16_t code, double vlat, double vlon, std::int16_t mode);

} // namespace ruvo::globe
