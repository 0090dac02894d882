// The globe mesh: any bytes are offered as planets2.csv, and a mesh that is
// taken is drawn on every globe picture from a few view points.
#include "base/testing/recorders.h"
#include "sim/globe/mesh.h"
#include "sim/globe/wframe.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ruvo::globe;
    using namespace ruvo::sim;
    // No source: a refused or empty mesh is not replaced by a file of the
    // current folder when the drawing tries to load it.
    GlobeMesh mesh;
    const MeshStatus st = mesh.load_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if ((st == MeshStatus::Loaded) != mesh.loaded()) __builtin_trap();
    if (!mesh.loaded() && (mesh.vertex_count() != 0 || mesh.face_count() != 0)) __builtin_trap();

    SimState s;
    PictureSizes sizes;
    sizes.vpoint_w = sizes.pic3d_w = sizes.zoom_w = sizes.satview_w = 200;
    sizes.pic2d_w = sizes.pic2d_h = sizes.map_w = sizes.map_h = 200;
    set_screen_geometry(s, sizes);
    s.OrbitRadius = kEarthRadius * 2;
    ruvo::testing::RecordingPicture pics[4];
    Screen screen;
    for (int i = 0; i < 4; ++i)
        screen.globe[i] = &pics[i];
    screen.options.chkShrink = true;
    const double views[][2] = {{15, 90}, {-90, 0}, {90, 180}, {0, -137.5}};
    for (std::int16_t code = -1; code <= 4; ++code) {
        for (const auto& v : views)
            wframe(mesh, s, s.OrbitRadius, screen, code, v[0], v[1], 1, 0, 0, 10);
    }
    return 0;
}
