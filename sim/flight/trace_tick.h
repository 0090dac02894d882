#pragma once
// One tick of the trace timer: up to kStepsPerTick (718) integration steps of
// StepMs, powered in three dimensions until the burn time is used up, then
// the burnout, then the two-dimensional coast in the orbit plane. The tick
// changes the state and returns numbers and an ordered list of events; it
// formats no text and shows no message.
//
// A launch from OK to the first coast box, file by file:
//   1. sim/app/wiring/run_commit.cpp: OK validates the entries (para_chk), then
//      commit_run (run.cpp) keeps the committed copy of the launch values and
//      start_flight (flight_start.cpp) puts the rocket at the launch point
//      with its initial velocity and burn time; the trace window opens
//      (frm_trace.cpp: prepare_run, draw_run_start).
//   2. frm_trace.cpp: start opens the trajectory file when chkOrbitData is
//      ticked (trajectory_file.cpp), counts down and starts tmrTrace.
//   3. Each tmrTrace tick: FrmTrace::trace_tick calls trace_tick below. The
//      powered tick runs powered_step_of (run.cpp, powered_step.cpp), the
//      flight angles (sim/geometry/flight_angles.cpp) and the trajectory rows,
//      then the side view's dots (TraceDrawing::powered_plots,
//      sim/display/trace_drawing.cpp).
//   4. The tick whose burn runs out ends with burnout() below: what was
//      reached and the conic (burnout.cpp), the elements
//      (sim/geometry/elements.cpp), all in a BurnoutState; the tick closes
//      the trajectory file and returns the events Reached, [ShapeNotice],
//      Elements, PredictedOrbit, BurnoutNotice.
//   5. FrmTrace applies them in that order with the texts of presenter.cpp:
//      the engine indicator off and the reached boxes, the modal notice of an
//      open orbit's shape, the element boxes and labels, the predicted orbit
//      (draw_predicted_orbit below, through the track plotter) and the track
//      markers, the modal burnout notice.
//   6. The next tick is the coast's: coast_step (powered_step.cpp), the
//      satellite placed (geo::track_point, sim/geometry/orbit_track.cpp) and
//      plotted (plot_track_point, sim/display/track_plot.cpp) with the
//      window's globes and radio range (TraceDrawing::globe and range), and
//      coast_values below give a CoastReport; FrmTrace::show_coast puts
//      coast_texts (presenter.cpp) into the red boxes.
//
// Every flight ends: a powered flight at its burnout, a collision, the first
// step whose state is not finite or at MaxBurnSteps powered steps; the coast
// on a collision or a state that is not finite, or by the close button. An
// end other than by the close button (run_ended) has closed the trajectory
// file (powered phase) and put the ten committed values back inside the tick;
// its one event is EndNotice, after which the window enables the parameter
// window's buttons and closes itself, the zoom and the satellite-view
// windows. The close button: trajectory.close(); restore_committed(state);
// then the same ending without a notice.
//
// The window applies the events in their order inside its in-tick guard: a
// notice is modal, and no tick may run while one is open. Without a window,
// `ruvo fly`, `ruvo plot` and the documents' builder fly the same ticks in
// one loop (fly_run, flight_loop.h); `ruvo fly` prints the notices
// (presenter.h: show_notices). Nothing the command line prints or
// the trajectory file holds depends on whether a window applies them.
#include "sim/flight/burnout.h"
#include "sim/flight/flight_end.h"
#include "sim/flight/row_writer.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ruvo::flight {

// The window's part of a tick's drawing, called back from inside the tick.
// Every function has an empty default.
class TraceDrawing {
  public:
    virtual ~TraceDrawing() = default;
    // After the steps of a powered tick that did not collide: the three dots
    // of the side view.
    virtual void powered_plots(const sim::SimState&) {}
    // Coast items before and after the satellite is plotted: with `redraw`
    // the globe of picture `code` seen from (vlat, vlon) is cleared and drawn
    // again (wframe, colour 8), then the origin and site markers are moved
    // (oo00, myhome, mode 0).
    virtual void globe(int /*code*/, double /*vlat*/, double /*vlon*/, bool /*redraw*/) {}
    // After the satellite is plotted: the radio-range circles and the zoom
    // and satellite-view labels, around the sub-satellite point.
    virtual void range(const sim::SimState&, double /*sat_lat*/, double /*sat_lon*/) {}
};

// The values a coast tick leaves behind the red result boxes.
struct CoastReport {
    double time = 0;              // s since burnout, FlightTime
    double speed = 0;             // km/s
    double altitude = 0;          // km
    double radius = 0;            // km
    double true_angle = 0;        // deg, SweptAngle + TrueAnomaly (not reduced: up to 540)
    double sat_lat = 0;           // deg, the sub-satellite point on the turning Earth
    double sat_lon = 0;           // deg
    double flight_path_angle = 0; // deg
    double flight_azimuth = 0;    // deg
};

// What the window shows of a tick, in the order it shows it. The values come
// from the outcome (its burnout, its result and step_limit).
enum class TickEvent {
    Reached,        // the engine indicator off; speed, altitude, burn time, specific impulse into their boxes
    ShapeNotice,    // the orbit is open: the notice of its shape (modal)
    Elements,       // the orbit's boxes, the burnout point's labels, the flight direction
    PredictedOrbit, // draw_predicted_orbit: the orbit of the elements and the track markers
    BurnoutNotice,  // the burn has ended (modal)
    EndNotice,      // the run is over (Collision, Diverged, StepLimit): why (modal)
};

struct TickOutcome {
    // Flying; BurnedOut when this tick ended the burn (the coast starts with
    // the next one); or the end of the run (run_ended: Collision, Diverged,
    // StepLimit).
    FlightEnd result = FlightEnd::Flying;
    bool coast = false;                      // the tick ran in the coast phase
    int steps = 0;                           // steps accepted in this tick (at most kStepsPerTick)
    std::int64_t step_limit = 0;             // the cap reached (MaxBurnSteps), on StepLimit
    std::optional<BurnoutState> burnout;     // once burnout() ran: BurnedOut, or Diverged by it
    std::optional<CoastReport> coast_values; // set after a coast tick that did not collide
    std::vector<TickEvent> events;           // empty for a tick that only flew on
};

TickOutcome trace_tick(sim::SimState& s, sim::Screen& screen, RowWriter& trajectory,
                       TraceDrawing* drawing = nullptr);

// The parts of the tick, for callers and tests that need one of them alone.
// The burnout (the end of the powered tick whose burn time ran out): the
// coast set up in the orbit plane at the coast elevation of `options`, the
// elements computed, BurnEarthAngle set and FlightTime back to 0. A burnout
// whose figures overflow stops where they do (BurnoutState::overflow),
// leaving the state as far as it got.
BurnoutState burnout(sim::SimState& s, const sim::TraceOptions& options);
// The predicted orbit of a closed orbit drawn point by point a degree apart
// from the burnout point once round (light blue, geo::track_point placed on
// the Earth at launch and drawn by display::plot_track_point), then the track
// markers shown (shaMap, shaMap2, shaMapR, sha2D). An open orbit shows the
// markers only. The window calls it for the PredictedOrbit event. Each point
// is kept (geo::keep_track_point: EarthPos, ViewPos and PointLat/Lon), which
// the next coast tick writes again before anything reads them.
void draw_predicted_orbit(sim::SimState& s, sim::Screen& screen);
// The values of a coast tick after the satellite's track point was kept: SweptAngle,
// FlightPathAngle, InertialLat/Lon, the point ahead (PointLat/PointLon,
// AheadPos) and CoastAzimuth.
void coast_values(sim::SimState& s);

// The coast elevation chosen by the trace window's options: the ticked optEL
// button's degrees with chkOrbitCont, else the elevation reached.
double coast_elevation(const sim::FlightState& flight, const sim::TraceOptions& options);

} // namespace ruvo::flight
