#include "run_commit.h"

#include "sim/flight/run.h"
#include "sim/flight/trajectory_file.h"
#include "sim/params/ui/frm_parameter.h"

#include "base/ui/window_places.h"

#include <QPushButton>

namespace ruvo::app {

RunCommit::RunCommit(sim::SimState& state, sim::Screen& screen, globe::GlobeMesh& mesh,
                     params::FrmParameter& parameter, Launcher& launcher, Messages* messages, QObject* parent)
    : QObject(parent), s_(state), screen_(screen), mesh_(mesh), parameter_(parameter), launcher_(launcher),
      messages_(messages ? messages : &own_messages_),
      trajectory_path_(flight::TrajectoryFile::default_path()) {
    parameter_.on_ok = [this] { ok(); };
}

RunCommit::~RunCommit() {
    parameter_.on_ok = nullptr;
    delete trace_.data();
}

void RunCommit::set_run_buttons(bool enabled) {
    parameter_.hold_buttons(params::ButtonHolder::Run, !enabled);
}

void RunCommit::ok() {
    // OK is disabled for the length of a run; a second run never overlaps.
    if (trace_ && !trace_->ended()) return;
    if (parameter_.para_chk() != 0) return;

    flight::commit_run(s_);
    parameter_.show_earth_spin();

    // A run's windows start from their design state every time.
    auto* trace = new flight::FrmTrace(s_, screen_, mesh_, *messages_, launcher_, trajectory_path_);
    trace_ = trace;
    if (messages_ == &own_messages_) own_messages_.set_parent(trace);
    trace->on_run_end = [this] {
        set_run_buttons(true);
        own_messages_.set_parent(nullptr);
    };
    trace->on_record = keep_run;
    trace->prepare_run();
    // Beside the parameter window, whose preset list, help, version and quit
    // stay usable during the run; the zoom and satellite views keep clear of both.
    place_window_beside(*trace, parameter_, {Side::Right, Side::Left, Side::Below, Side::Above},
                        {&parameter_});
    trace->set_keep_clear(&parameter_);
    trace->show();
    trace->draw_run_start();
    set_run_buttons(false);
}

} // namespace ruvo::app
