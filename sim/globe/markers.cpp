#include "markers.h"

#include "base/palette.h"
#include "sim/geometry/angles.h"

namespace ruvo::globe {

namespace {

using Table = std::array<std::array<double, 3>, 3>; // [column][x, y, z]

void hide(Shape* shape) {
    if (shape) shape->set_visible(false);
}

void show_at(Shape* shape, double x, double y) {
    if (!shape) return;
    centre_shape(*shape, x, y);
    shape->set_visible(true);
}

// One marker: column 0 of `table` turned into columns 1 and 2; with `add`,
// column 2 of `add` (the turned origin point) added to column 2. Then hidden
// when on the far side, else drawn or its shape placed.
void place_marker(const sim::ScreenGeometry& geometry, double orbit_radius, const sim::Screen& screen,
                  std::int16_t code, double vlat, double vlon, Table& table, const Table* add, int colour,
                  const std::array<Shape*, 4>& shapes) {
    const geo::Vec3 v{table[0][0], table[0][1], table[0][2]};
    const geo::Vec3 c1 = geo::Ry(v, -vlon);
    table[1] = {c1.x, c1.y, c1.z};
    geo::Vec3 c2 = geo::Rx(c1, vlat);
    if (add) c2 = {c2.x + (*add)[2][0], c2.y + (*add)[2][1], c2.z + (*add)[2][2]};
    table[2] = {c2.x, c2.y, c2.z};

    // Angle between the point and the viewing direction; 0 for a point at the
    // Earth's centre.
    const double len = geo::length(c2);
    const double g = len == 0 ? 0 : geo::deg(geo::Acos(c2.z / len));
    if (!(g >= 0 && g <= 90)) {
        if (code == sim::kPicSatView) {
            hide(shapes[sim::kPicSatView]);
        } else {
            hide(shapes[sim::kPic3D]);
            hide(shapes[sim::kPic3DZoom]);
        }
        return;
    }

    switch (code) {
    case sim::kPicVPoint:
        if (Picture* pic = screen.globe[sim::kPicVPoint]) {
            pic->set_fill_color(qbcolor(colour));
            pic->filled_circle(geometry.VPointHalf + c2.x * geometry.VPointScale,
                               geometry.VPointHalf - c2.y * geometry.VPointScale, 2, qbcolor(0));
        }
        break;
    case sim::kPic3D:
        show_at(shapes[sim::kPic3D], geometry.Pic3DHalf + c2.x * geometry.Pic3DScale,
                geometry.Pic3DHalf - c2.y * geometry.Pic3DScale);
        break;
    case sim::kPic3DZoom:
        show_at(shapes[sim::kPic3DZoom], geometry.ZoomHalf + c2.x * geometry.ZoomScale,
                geometry.ZoomHalf - c2.y * geometry.ZoomScale);
        break;
    case sim::kPicSatView: {
        const bool shrink = screen.options.chkShrink;
        // Beyond the geostationary radius the perspective view shows no marker.
        if (shrink && orbit_radius > sim::kGeoRadius) {
            hide(shapes[sim::kPicSatView]);
            break;
        }
        const double f = shrink ? sim::kGlobeRadius / orbit_radius : 1.0;
        show_at(shapes[sim::kPicSatView], geometry.SatViewHalf + c2.x * geometry.SatViewScale * f,
                geometry.SatViewHalf - c2.y * geometry.SatViewScale * f);
        break;
    }
    default:
        break;
    }
}

} // namespace

void oo00(sim::TrackVectors& t, const sim::ScreenGeometry& g, double orbit_radius, const sim::Screen& screen,
          std::int16_t code, double vlat, double vlon, std::int16_t /*mode*/) {
    place_marker(g, orbit_radius, screen, code, vlat, vlon, t.OriginMarkerVec, nullptr, 10, screen.shaOO);
}

void myhome(sim::TrackVectors& t, const sim::ScreenGeometry& g, double orbit_radius,
            const sim::Screen& screen, std::int16_t code, double vlat, double vlon, std::int16_t /*mode*/) {
    place_marker(g, orbit_radius, screen, code, vlat, vlon, t.SiteMarkerVec, &t.OriginMarkerVec, 12,
                 screen.shaMH);
}

} // namespace ruvo::globe
