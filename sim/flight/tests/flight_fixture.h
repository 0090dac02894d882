#pragma once
// A shared state with the program's constants and the default launch, as the
// start routine and init leave it; and the trace window's drawing surfaces as
// recorders, for flights through the trace tick.
#include "base/testing/recorders.h"
#include "sim/display/trace_display.h"
#include "sim/flight/presenter.h"
#include "sim/flight/trace_run.h"
#include "sim/flight/trajectory_file.h"
#include "sim/params/defaults.h"
#include "sim/state/sim_state.h"

#include <QTemporaryDir>

#include <memory>

namespace ruvo::flight::testing {

inline sim::SimState default_launch() {
    sim::SimState s;
    sim::set_screen_geometry(s, {.vpoint_w = 400,
                                 .pic3d_w = 300,
                                 .pic2d_w = 297,
                                 .pic2d_h = 225,
                                 .map_w = 609,
                                 .map_h = 305,
                                 .zoom_w = 201,
                                 .satview_w = 201});
    params::init(s, nullptr);
    return s;
}

// The default launch with a trace window's pictures and markers as recorders
// and a trajectory file in a temporary folder: what the run's ticks are drawn
// on and write to.
struct TraceRig {
    TraceRig()
        : s(default_launch()), file(dir.filePath("orb_data.csv")), run(std::make_unique<TraceRun>(s, file)) {
        screen.picMap = &map;
        screen.picMapR = &mapR;
        screen.pic2D = &pic2D;
        screen.globe[sim::kPic3D] = &pic3D;
        screen.shaMap = &shaMap, screen.shaMap2 = &shaMap2, screen.shaMapR = &shaMapR, screen.sha2D = &sha2D;
    }
    // A run of the launch of `s` again, its settings as they start.
    void new_run() { run = std::make_unique<TraceRun>(s, file); }
    // A tick drawn and its events applied as the trace window applies them,
    // but for the boxes: the predicted orbit drawn, the notices shown, in order.
    TickOutcome tick() {
        TickOutcome o = run->tick();
        display::TraceViews views;
        display::draw_tick(screen, s, o.plot, views);
        for (TickEvent e : o.events) {
            if (e == TickEvent::PredictedOrbit)
                display::draw_predicted_orbit(screen, s, o.plot);
            else if (const auto n = tick_notice(e, o))
                show_notice(*n, messages);
        }
        return o;
    }

    QTemporaryDir dir;
    sim::SimState s;
    sim::Screen screen;
    ruvo::testing::RecordingMessages messages;
    TrajectoryFile file;
    std::unique_ptr<TraceRun> run; // a new one for each launch a test flies (new_run)
    ruvo::testing::RecordingPicture map{609, 305}, mapR{609, 305}, pic2D{297, 225}, pic3D{300, 300};
    ruvo::testing::RecordingShape shaMap, shaMap2, shaMapR, sha2D;
};

} // namespace ruvo::flight::testing
