#pragma once
// The parameter window's OK: validate the entries, commit them as the run's
// parameters, set the flight's initial state, and open the trace window ready
// for its start button. The parameter window's thrust, AZ, EL, view, reset
// and OK stay disabled until the run ends.
#include "base/ports.h"
#include "base/ui/qt_ports.h"
#include "sim/flight/ui/frm_trace.h"
#include "sim/globe/mesh.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace ruvo::params {
class FrmParameter;
}

namespace ruvo::app {

class RunCommit : public QObject {
    Q_OBJECT
  public:
    // Hooks itself into `parameter`'s OK. The trace window's notices go to
    // `messages` when given, else to message boxes over the trace window.
    RunCommit(sim::SimState& state, sim::Screen& screen, globe::GlobeMesh& mesh,
              params::FrmParameter& parameter, Launcher& launcher, Messages* messages = nullptr,
              QObject* parent = nullptr);
    ~RunCommit() override;

    // OK, in order: para_chk (stop on a refusal), the committed copies and the
    // initial flight state, lblVE, the trace window prepared, shown and drawn,
    // the parameter window's six buttons disabled.
    void ok();

    // The open trace window, null between runs.
    flight::FrmTrace* trace() const { return trace_; }
    // Where the start button writes the trajectory file (orb_data.csv in the
    // current folder unless set).
    void set_trajectory_path(const QString& path) { trajectory_path_ = path; }
    // Where each run's trace window hands its record (FrmTrace::on_record);
    // empty: runs are not recorded.
    std::function<void(record::RunRecord&)> keep_run;

  private:
    void set_run_buttons(bool enabled);

    sim::SimState& s_;
    sim::Screen& screen_;
    globe::GlobeMesh& mesh_;
    params::FrmParameter& parameter_;
    Launcher& launcher_;
    Messages* messages_;
    QtMessages own_messages_;
    QString trajectory_path_;
    QPointer<flight::FrmTrace> trace_;
};

} // namespace ruvo::app
