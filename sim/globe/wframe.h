#pragma once
// wframe: the Earth as a wire-frame polyhedron on one of the globe pictures,
// seen from a view point, in orthographic projection.
#include "mesh.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <cstdint>

namespace ruvo::globe {

// Draws the mesh on picture `code` (kPicVPoint .. kPicSatView) with the view
// point (vlat, vlon) degrees facing the viewer: loads the mesh at the first
// call, turns it, clears the picture when `clear` is 1, and draws every edge
// of every face that looks toward the viewer in palette colour `color`.
//
// A vertex (x, y, z) in mesh units (radius 100) goes to
// (Half + x / 100 * EarthRadius * Scale * f, Half - y / 100 * EarthRadius * Scale * f)
// with the picture's Half and Scale from `g`; f = GlobeRadius / orbit_radius
// (km, the flight's OrbitRadius) on the satellite view when
// screen.options.chkShrink is set, else 1.
//
// `back_faces` and `fill` are the two mode flags; every caller passes 0 (back
// faces dropped, faces not filled) and other values are treated the same.
// A picture that is not open (null), or a code outside 0..3, draws nothing.
// Without a mesh (missing or refused file) the picture is still cleared.
void wframe(GlobeMesh& mesh, const sim::ScreenGeometry& g, double orbit_radius, const sim::Screen& screen,
            std::int16_t code, double vlat, double vlon, std::int16_t clear, std::int16_t back_faces,
            std::int16_t fill, std::int16_t color);

// The picture's centre in px and its scale in px per km, by picture code;
// false for a code outside 0..3.
bool globe_geometry(const sim::ScreenGeometry& g, int code, double& half, double& scale);

} // namespace ruvo::globe
