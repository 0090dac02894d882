// The trace window's coast tick with everything open: 718 steps, the globe
// markers, the ground track, the zoom and satellite-view globes redrawn, the
// three radio-range circles, the labels and boxes, and the repaint. The trace
// timer asks for a tick every 10 ms; a tick must stay far below that.
#include "base/testing/recorders.h"
#include "sim/flight/run.h"
#include "sim/flight/ui/frm_3dzoom.h"
#include "sim/flight/ui/frm_satview.h"
#include "sim/flight/ui/frm_trace.h"
#include "sim/flight/ui/trace_layout.h"
#include "sim/globe/mesh_file.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>

namespace {

using namespace ruvo;

// ns per coast tick on a circular orbit 1000 km up, zoom and satellite view
// open, the radio range on the map overlay.
void coast_ticks(benchmark::State& st, bool repaint) {
    sim::SimState s;
    sim::PictureSizes z;
    flight::add_trace_picture_sizes(z);
    sim::set_screen_geometry(s, z);
    s.LaunchLat = 35, s.LaunchLon = 137, s.Mass = 20000, s.MassRatio = 0.1, s.MassFlow = 50;
    s.ExhaustVelocity = 5550, s.Azimuth = 30, s.Elevation = 85, s.ViewLat = 15, s.ViewLon = 90;
    s.OriginMarkerVec[0] = {0, 0, sim::kEarthRadius};
    flight::commit_run(s);

    sim::Screen screen;
    globe::GlobeMesh mesh = globe::file_mesh(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"));
    testing::RecordingMessages messages;
    testing::RecordingLauncher launcher;
    flight::FrmTrace trace(s, screen, mesh, messages, launcher, QStringLiteral("/dev/null"));
    trace.prepare_run();
    trace.show();
    trace.draw_run_start();
    trace.ui().chkRange->click();
    trace.zoom()->open();
    trace.sat_view()->open();

    // A coast as burnout leaves it, on a circle of 7378 km.
    const double r = sim::kEarthRadius + 1000;
    s.BurnOver = 1, s.FlightTime = 0;
    s.OrbitRadius = s.RadiusVector = r;
    s.PosX = r, s.PosY = 0, s.PosZ = 0;
    s.Speed = std::sqrt(sim::kEarthMu / r);
    s.VelX = 0, s.VelY = s.Speed, s.VelZ = 0;
    s.SemiLatusRectum = r, s.Eccentricity = 0, s.TrueAnomaly = 0;

    for (auto _ : st) {
        trace.trace_tick();
        if (repaint) QCoreApplication::processEvents(); // the repaint of what the tick drew
    }
    benchmark::DoNotOptimize(s.PosX);
}

void BM_CoastTickAllViews(benchmark::State& st) {
    coast_ticks(st, true);
}
BENCHMARK(BM_CoastTickAllViews)->Unit(benchmark::kMicrosecond);

// The same without the repaint: the tick's own work and drawing into the pictures.
void BM_CoastTickWithoutRepaint(benchmark::State& st) {
    coast_ticks(st, false);
}
BENCHMARK(BM_CoastTickWithoutRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
