/*
 * Gives the sizes of the windows that draw pictures, and joins the parameter window's buttons. The
 * record book takes runs from both the trace window and the thrust window.
 */
#include "simulator.h"

#include "open_thrust.h"
#include "sim/flight/ui/trace_layout.h"
#include "sim/globe/ui/frm_v_point.h"

namespace ruvo::app {

sim::PictureSizes hidden_window_sizes() {
    sim::PictureSizes z;
    flight::add_trace_picture_sizes(z);
    z.vpoint_w = globe::FrmVPoint::kPictureSize;
    return z;
}

ParameterWiring::ParameterWiring(Simulator& simulator, params::FrmParameter& parameter, Launcher& launcher,
                                 Messages* messages)
    : record_book_(parameter, simulator.log_path, messages),
      run_commit_(simulator.state, simulator.screen, simulator.mesh, parameter, launcher, messages),
      view_button_(parameter, simulator.state, simulator.mesh, simulator.screen) {
    RecordBook* book = &record_book_;
    // Holds a pointer to the member book, so each keep reaches the same log for as long as this
    // wiring lives.
    auto keep = [book](record::RunRecord& run) { book->keep(run); };
    run_commit_.keep_run = keep;
    connect_thrust_window(parameter, keep);
}

} // namespace ruvo::app
