/*
 * Derives the ground's eastward launch speed and each picture's half sizes and px-per-km scales,
 * where a scale is a half size divided by the km that half spans.
 */
#include "sim_state.h"

#include <cmath>

namespace ruvo::sim {

double earth_spin(const LaunchParams& l) {
    // Only an exact zero altitude counts as a ground launch.
    if (l.Altitude != 0) return 0;
    return kEquatorSpeed * std::cos(rad(l.LaunchLat));
}

void set_screen_geometry(ScreenGeometry& s, const PictureSizes& z) {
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
