/*
 * Draws the Earth's mesh as wire-frame edges on one of four globe pictures. globe_geometry picks
 * the picture's centre and scale by its code; wframe then turns the mesh to the view point, which
 * marks the faces turned toward the viewer, and projects each such face's corners using x and y
 * alone.
 */
#include "wframe.h"

#include "base/palette.h"

namespace ruvo::globe {

bool globe_geometry(const sim::ScreenGeometry& g, int code, double& half, double& scale) {
    switch (code) {
    case sim::kPicVPoint:
        half = g.VPointHalf, scale = g.VPointScale;
        return true;
    case sim::kPic3D:
        half = g.Pic3DHalf, scale = g.Pic3DScale;
        return true;
    case sim::kPic3DZoom:
        half = g.ZoomHalf, scale = g.ZoomScale;
        return true;
    case sim::kPicSatView:
        half = g.SatViewHalf, scale = g.SatViewScale;
        return true;
    default:
        return false;
    }
}

void wframe(GlobeMesh& mesh, const sim::ScreenGeometry& g, double orbit_radius, const sim::Screen& screen,
            std::int16_t code, double vlat, double vlon, std::int16_t clear, std::int16_t /*back_faces*/,
            std::int16_t /*fill*/, std::int16_t color) {
    double half = 0, scale = 0;
    // An unknown code returns before the mesh is loaded or any picture cleared.
    if (!globe_geometry(g, code, half, scale)) return;
    Picture* pic = screen.globe[static_cast<size_t>(code)];
    if (!pic) return;

    const bool have_mesh = mesh.ensure_loaded();
    // The turn comes before the drawing so that turned() and visible() hold this call's view
    // point.
    if (have_mesh) mesh.turn_and_test(vlat, vlon);
    if (clear == 1) pic->clear();
    if (!have_mesh) return;

    // The Earth seen from the spacecraft shrinks as it climbs.
    const double f =
        (code == sim::kPicSatView && screen.options.chkShrink) ? sim::kGlobeRadius / orbit_radius : 1.0;
    const Rgb ink = qbcolor(color);
    const auto& p = mesh.turned();
    const auto& faces = mesh.faces();
    const auto& visible = mesh.visible();
    // Example: a vertex at x = 100, the mesh radius, lands at Half + EarthRadius * Scale * f, the
    // globe's rim; y is negated because picture y grows downward.
    auto px = [&](const MeshVertex& v) { return half + v.x / 100 * sim::kEarthRadius * scale * f; };
    auto py = [&](const MeshVertex& v) { return half - v.y / 100 * sim::kEarthRadius * scale * f; };
    for (size_t i = 0; i < faces.size(); ++i) {
        if (!visible[i]) continue;
        const MeshFace& face = faces[i];
        // Corner k to corner k + 1, and the last corner back to the first.
        for (int k = 0; k < face.corners; ++k) {
            const MeshVertex& a = p[static_cast<size_t>(face.v[static_cast<size_t>(k)])];
            // For a three-cornered face the lines run 0 to 1, 1 to 2 and 2 to 0; an edge shared by
            // two visible faces is drawn once for each face.
            const MeshVertex& b = p[static_cast<size_t>(face.v[static_cast<size_t>((k + 1) % face.corners)])];
            pic->line(px(a), py(a), px(b), py(b), ink);
        }
    }
}

} // namespace ruvo::globe
