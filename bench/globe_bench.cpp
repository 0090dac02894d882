// The globe's speed: the zoom and satellite views redraw it on every coast
// tick (10 ms), so the turn, the face test and the edges must stay far below.
#include "sim/globe/mesh.h"
#include "sim/globe/wframe.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace ruvo;

// A picture that draws nothing: what is left is the globe's own work.
class NullPicture : public Picture {
  public:
    int width() const override { return 300; }
    int height() const override { return 300; }
    void clear() override {}
    void pset(double, double, Rgb) override {}
    void line(double x1, double, double, double, Rgb) override { benchmark::DoNotOptimize(x1); }
    void circle(double, double, double, Rgb) override {}
    void filled_circle(double, double, double, Rgb) override {}
    void set_fill_color(Rgb) override {}
    void set_line_width(int) override {}
};

globe::GlobeMesh committed_mesh() {
    globe::GlobeMesh mesh;
    std::ifstream f(RUVO_SOURCE_DIR "/assets/planets2.csv", std::ios::binary);
    mesh.load_bytes(std::string(std::istreambuf_iterator<char>(f), {}));
    return mesh;
}

// ns to turn every vertex and test every face.
void BM_TurnAndTest(benchmark::State& st) {
    globe::GlobeMesh mesh = committed_mesh();
    double lon = 0;
    for (auto _ : st) {
        mesh.turn_and_test(15, lon);
        lon = lon > 180 ? -180 : lon + 0.5;
        benchmark::DoNotOptimize(mesh.visible().data());
    }
}
BENCHMARK(BM_TurnAndTest);

// ns for one redraw of the satellite view, perspective on.
void BM_Wframe(benchmark::State& st) {
    globe::GlobeMesh mesh = committed_mesh();
    sim::SimState s;
    sim::PictureSizes sizes;
    sizes.satview_w = 300;
    sim::set_screen_geometry(s, sizes);
    s.OrbitRadius = 7000;
    NullPicture pic;
    sim::Screen screen;
    screen.globe[sim::kPicSatView] = &pic;
    screen.options.chkShrink = true;
    double lon = 0;
    for (auto _ : st) {
        globe::wframe(mesh, s, s.OrbitRadius, screen, sim::kPicSatView, 20, lon, 1, 0, 0, 8);
        lon = lon > 180 ? -180 : lon + 0.5;
    }
}
BENCHMARK(BM_Wframe);

} // namespace
