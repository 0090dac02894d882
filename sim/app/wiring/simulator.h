#pragma once
// The simulator's parts and how they are joined, written once for ruvo_sat's
// main, the window tests and the manual's pictures: the shared state, the
// pictures' registry and the globe mesh; the interior sizes of the windows
// with pictures; and the parameter window's buttons hooked to the windows
// they open (OK: the run commit and its trace window; view: the view point
// window; thrust: the thrust window).
#include "base/ports.h"
#include "record_book.h"
#include "run_commit.h"
#include "sim/globe/mesh_file.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"
#include "view_button.h"

#include <QString>

namespace ruvo::params {
class FrmParameter;
}

namespace ruvo::app {

// The interior sizes of the windows with drawing pictures: the trace, 3D
// zoom and satellite-view windows (made at each OK) and the view point
// window (made at each view). The screen geometry is computed from them.
sim::PictureSizes hidden_window_sizes();

// What the simulator's windows share: the one state, the registry of the
// pictures and the globe mesh, read once at the first drawing for every
// globe picture.
struct Simulator {
    // The mesh from planets2.csv in the current folder.
    Simulator() = default;
    explicit Simulator(const QString& mesh_file) : mesh(globe::file_mesh(mesh_file)) {}

    sim::SimState state;
    sim::Screen screen;
    globe::GlobeMesh mesh = globe::file_mesh();
    // The experiment log every run and jet experiment goes into: in the
    // current folder unless set before the wiring is made.
    QString log_path = record::kLogFileName;
};

// The parameter window's OK, view, thrust and 実験記録 buttons hooked to the
// windows they open, for as long as this lives: made once the parameter
// window exists, gone before it. Notices of the run go to `messages` when
// given, else to message boxes over the trace window. Every run and jet
// experiment is recorded into the log of the record book.
class ParameterWiring {
  public:
    ParameterWiring(Simulator& simulator, params::FrmParameter& parameter, Launcher& launcher,
                    Messages* messages = nullptr);

    RunCommit& run_commit() { return run_commit_; }
    ViewButton& view_button() { return view_button_; }
    RecordBook& record_book() { return record_book_; }

  private:
    // Before the run commit: a trace window deleted with it at the program's
    // end still hands its run to the book.
    RecordBook record_book_;
    RunCommit run_commit_;
    ViewButton view_button_;
};

} // namespace ruvo::app
