#pragma once
// One tick of the trace timer: up to StepsPerTick (718) integration steps of
// StepMs, powered in three dimensions until the burn time is used up, then
// the burnout, then the two-dimensional coast in the orbit plane.
//
// How the trace window uses it (the window owns tmrTrace, the count-down,
// the controls and the per-window drawing):
//   - After OK: commit_run(state) (run.h) and the window's initial drawing.
//   - Start with chkOrbitData ticked: trajectory.open(messages).
//   - Each tmrTrace tick: stop the timer, call trace_tick(...), and start the
//     timer again unless the outcome is a Collision or the user paused. The
//     tick runs to its end, including the burnout's and the orbit-shape
//     messages, so no tick runs while one of them is open.
//       Flying / BurnedOut: put the returned texts into the controls.
//       BurnedOut: the engine indicator off (border QBColor 9, fill
//         RGB(128, 128, 255)) and the result boxes, through TraceDrawing's
//         burnout_reached and burnout_report inside the tick.
//       Collision, Diverged, StepLimit (run_ended): the message has been
//         shown, the trajectory file closed and the ten committed values put
//         back; the window enables the parameter window's six buttons and
//         closes itself, the zoom and the satellite-view windows.
//
// Every flight ends: a powered flight ends at its burnout, a collision, the
// first step whose state is not finite (diverged_message(), run.h) or at
// MaxBurnSteps powered steps (step_limit_message()); the coast ends on a
// collision or a state that is not finite, or by the close button.
//   - Close button: trajectory.close(); restore_committed(state); then the
//     same ending as a collision.
//
// Drawing the tick does itself through the Screen: the map overlay is cleared
// at the start of every tick; the burnout draws the predicted orbit and shows
// the track markers; each coast tick plots the satellite through `orbit`.
// What the window draws by itself it does through TraceDrawing, called at the
// points of the tick where it belongs.
#include "base/ports.h"
#include "sim/flight/trajectory_file.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QString>

#include <array>
#include <optional>

namespace ruvo::flight {

struct BurnoutReport;

// The window's part of the drawing, called back from inside the tick. Every
// function has an empty default.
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
    // At burnout, first thing: the engine indicator off and what was reached
    // (speed, altitude, burn time, specific impulse; the elements of the
    // report are not set yet), so that they show while a message about the
    // orbit's shape is open.
    virtual void burnout_reached(const BurnoutReport&) {}
    // At burnout, once the elements are known and before the predicted orbit
    // is drawn: the orbit's boxes, the burnout point's labels and the flight
    // direction, so that the user reads them while the notice is open.
    virtual void burnout_report(const BurnoutReport&) {}
};

// What burnout reached and the orbit it left: the values and the texts of
// the trace window's blue result boxes, the map labels and the 3D panel.
struct BurnoutReport {
    // Values behind the texts.
    double speed = 0;             // km/s, inertial
    double altitude = 0;          // km
    double burn_time = 0;         // s
    double isp = 0;               // s, exhaust velocity / gravity at the burnout distance
    double latitude = 0;          // deg, the burnout point in the Earth frame at launch
    double longitude = 0;         // deg
    double flight_path_angle = 0; // deg, the coast elevation
    double flight_azimuth = 0;    // deg

    QString txtAttainV, txtAttainA, txtShootT, txtIsp;
    QString txtE, txtA, txtB, txtL, txtINC, txtLAN, txtPER, txtPeriod;
    std::array<QString, 3> txtP;       // period in h, min, s
    QString lblLatitude, lblLongitude; // also lblLatitudeR, lblLongitudeR
    QString txtFPA, txtAZM;

    // The burnout's figures overflowed (a burnout at a distance or speed
    // whose orbit cannot be computed): burnout() stopped before showing
    // anything not finite, and the tick ends the run with diverged_message().
    bool diverged = false;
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

enum class TickResult {
    Flying,    // the flight goes on
    BurnedOut, // this tick ended the burn; the coast starts with the next one
    Collision, // the flight hit the Earth; the run is over
    Diverged,  // the state stopped being finite; the run is over
    StepLimit, // the burn reached MaxBurnSteps powered steps; the run is over
};

// The outcomes after which the run is over: the notice has been shown, the
// trajectory file closed and the committed values put back, as on a collision.
inline bool run_ended(TickResult r) {
    return r == TickResult::Collision || r == TickResult::Diverged || r == TickResult::StepLimit;
}

struct TickOutcome {
    TickResult result = TickResult::Flying;
    bool coast = false;                      // the tick ran in the coast phase
    int steps = 0;                           // steps accepted in this tick (at most StepsPerTick)
    std::optional<BurnoutReport> burnout;    // set on BurnedOut
    std::optional<CoastReport> coast_values; // set after a coast tick that did not collide
};

TickOutcome trace_tick(sim::SimState& s, sim::Screen& screen, Messages& messages, TrajectoryFile& trajectory,
                       TraceDrawing* drawing = nullptr);

// The parts of the tick, for callers and tests that need one of them alone.
// The burnout (the end of the powered tick whose burn time ran out).
BurnoutReport burnout(sim::SimState& s, sim::Screen& screen, Messages& messages, TrajectoryFile& trajectory,
                      TraceDrawing* drawing = nullptr);
// The values of a coast tick after `orbit` placed the satellite: SweptAngle,
// FlightPathAngle, InertialLat/Lon, the point ahead (PointLat/PointLon,
// AheadPos) and CoastAzimuth.
void coast_values(sim::SimState& s);

// The coast elevation chosen by the trace window's options: the ticked optEL
// button's degrees with chkOrbitCont, else the elevation reached.
double coast_elevation(const sim::SimState& s, const sim::TraceOptions& options);

} // namespace ruvo::flight
