#include "sim_state.h"

#include <cmath>

namespace ruvo::sim {

void set_constants(SimState& s) {
    s.Pi = 4.0 * std::atan(1.0);
    s.EarthRadius = 6378;
    s.SurfaceGravity = 9.8;
    s.EarthMu = 398600.528335; // the program's own value, not the common 398600.4418
    s.SiderealDay = 86160;     // the program's own value, not 86164
    s.StepsPerTick = 718;
    s.EquatorSpeed = 2 * s.Pi * 6378 / 86160; // about 0.46511 km/s
    s.GlobeRadius = s.EarthRadius;
    s.GeoRadius = 42164;
}

double earth_spin(const SimState& s) {
    if (s.Altitude != 0) return 0;
    return s.EquatorSpeed * std::cos(s.LaunchLat / 180 * s.Pi);
}

void set_screen_geometry(SimState& s, const PictureSizes& z) {
    s.VPointHalf = z.vpoint_w / 2.0;
    s.VPointScale = s.VPointHalf / 10000;
    s.Pic3DHalf = z.pic3d_w / 2.0;
    s.Pic3DScale = s.Pic3DHalf / 45000;
    s.Pic2DHalfW = z.pic2d_w / 2.0;
    s.Pic2DHalfH = z.pic2d_h / 2.0;
    s.Pic2DScale = s.Pic2DHalfW / 90000;
    s.MapHalfW = z.map_w / 2.0;
    s.MapHalfH = z.map_h / 2.0;
    s.ZoomHalf = z.zoom_w / 2.0;
    s.ZoomScale = s.ZoomHalf / 10000;
    s.SatViewHalf = z.satview_w / 2.0;
    s.SatViewScale = s.SatViewHalf / 10000;
}

} // namespace ruvo::sim
