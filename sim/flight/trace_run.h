#pragma once
// A run: the launch that OK committed, flown tick by tick from the start
// button to its end. The run owns what it reads of the trace window's check
// boxes (its settings), writes its rows, tells its observer (the experiment
// log's recorder) of every tick, and is the one place a run ends.
//
// A launch from OK to the first coast box, file by file:
//   1. sim/app/wiring/run_commit.cpp: OK validates the entries (para_chk),
//      then commit_run (run.cpp) keeps the committed copy of the launch values
//      and start_flight (flight_start.cpp) puts the rocket at the launch point
//      with its initial velocity and burn time; the trace window opens with
//      its run (frm_trace.cpp: prepare_run, draw_run_start).
//   2. frm_trace.cpp: start opens the trajectory file when chkOrbitData is
//      ticked (trajectory_file.cpp), starts the run (TraceRun::start: the
//      recorder's first sample), counts down and starts tmrTrace.
//   3. Each tmrTrace tick: FrmTrace::trace_tick calls TraceRun::tick below,
//      then draws what it returned (display::draw_tick,
//      sim/display/trace_display.cpp). A powered tick runs powered_advance
//      (powered_advance.h: powered_step_of, powered_step.cpp), the flight
//      angles (sim/geometry/flight_angles.cpp) and the trajectory rows, and
//      leaves the side view's dots.
//   4. The tick whose burn runs out ends with burnout() (trace_tick.h): what
//      was reached and the conic (burnout.cpp), the elements
//      (sim/geometry/elements.cpp), all in a BurnoutState, and the predicted
//      orbit's points; the run closes the trajectory file and the tick
//      returns the events Reached, [ShapeNotice], Elements, PredictedOrbit,
//      BurnoutNotice.
//   5. FrmTrace applies them in that order with the texts of presenter.cpp:
//      the engine indicator off and the reached boxes, the modal notice of an
//      open orbit's shape, the element boxes and labels, the predicted orbit
//      and the track markers (display::draw_predicted_orbit), the modal
//      burnout notice.
//   6. The next tick is the coast's: coast_step (powered_step.cpp), the
//      satellite placed (geo::track_point, sim/geometry/orbit_track.cpp) and
//      coast_values (trace_tick.h) give a CoastReport; the display plots the
//      satellite (plot_track_point, sim/display/track_plot.cpp) with the
//      window's globes and the radio range; FrmTrace::show_coast puts
//      coast_texts (presenter.cpp) into the red boxes.
//
// Every flight ends: a powered flight at its burnout, a collision, the first
// step whose state is not finite or at MaxBurnSteps powered steps; the coast
// on a collision or a state that is not finite, or by the close button. A
// tick that ends the run (run_ended) ends it here, before its observer hears
// of it: the trajectory file closed, the ten committed values put back. Its
// one event is then EndNotice, after which the window enables the parameter
// window's buttons and closes itself, the zoom and the satellite-view
// windows. The close button calls end(): the same ending, and the observer's
// closed(). Whichever comes first ends the run; the other does nothing.
//
// The window applies the events in their order inside its in-tick guard: a
// notice is modal, and no tick may run while one is open. Without a window,
// `ruvo fly`, `ruvo plot` and the documents' builder fly the same ticks in
// one loop (fly_run, flight_loop.h); `ruvo fly` prints the notices
// (presenter.h: show_notices). Nothing the command line prints or the
// trajectory file holds depends on whether a window draws or applies them.
#include "sim/flight/row_writer.h"
#include "sim/flight/trace_tick.h"
#include "sim/state/sim_state.h"

namespace ruvo::flight {

// What a caller does along the run. Every function has an empty default.
class FlightObserver {
  public:
    virtual ~FlightObserver() = default;
    // At the start, before the first tick: the launch point.
    virtual void started(const sim::SimState&) {}
    // After each tick, the last one included (a collision): a tick that
    // ended the run has ended it (the committed values are back).
    virtual void ticked(const sim::SimState&, const TickOutcome&) {}
    // At the burnout, after its tick and before the coast.
    virtual void burned_out(const BurnoutState&) {}
    // The run ended by end() (the close button, the program quitting) after
    // it started, not by a tick.
    virtual void closed(const sim::SimState&) {}
};

class TraceRun {
  public:
    // The launch of `s`, committed by commit_run; the rows go to `rows`
    // while the settings' chkOrbitData is ticked (the caller opens it).
    TraceRun(sim::SimState& s, RowWriter& rows) : s_(s), rows_(rows) {}
    TraceRun(const TraceRun&) = delete;
    TraceRun& operator=(const TraceRun&) = delete;

    // Read at every tick: the coast elevation at the burnout, the rows.
    RunSettings& settings() { return settings_; }
    const RunSettings& settings() const { return settings_; }
    // Told of the run from start() on; null: no one.
    void set_observer(FlightObserver* observer) { observer_ = observer; }

    // The start button: the observer's first sample.
    void start();
    // One tick. A tick that ends the run ends it before the observer hears
    // of it; a tick after the end does nothing and returns an empty outcome.
    TickOutcome tick();
    // Ends the run: the trajectory file closed, the committed values put
    // back, the observer's closed() when the run had started. Only the first
    // call, or the tick that ended the run, does anything.
    void end();
    bool started() const { return started_; }
    bool ended() const { return ended_; }

  private:
    TickOutcome advance();
    void close_rows();
    void finish();

    sim::SimState& s_;
    RowWriter& rows_;
    RunSettings settings_;
    FlightObserver* observer_ = nullptr;
    bool started_ = false;
    bool ended_ = false;
    bool rows_closed_ = false;
};

} // namespace ruvo::flight
