#pragma once
// One tick of the trace timer: up to kStepsPerTick (718) integration steps of
// StepMs, powered in three dimensions until the burn time is used up, then
// the burnout, then the two-dimensional coast in the orbit plane. A tick
// changes the state and returns numbers, an ordered list of events and what
// to plot; it draws nothing, formats no text and shows no message. The run
// that ticks (trace_run.h) ends the run; the display draws the plot
// (sim/display/trace_display.h); the presenter makes the texts.
#include "sim/display/trace_display.h"
#include "sim/flight/burnout.h"
#include "sim/flight/flight_end.h"
#include "sim/flight/row_writer.h"
#include "sim/state/sim_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ruvo::flight {

// What a run reads of the trace window's check boxes.
struct RunSettings {
    bool chkOrbitCont = true;  // coast elevation from optEL (else the elevation reached)
    int optEL = 0;             // index of the ticked button in sim::kCoastElevations
    bool chkOrbitData = false; // write the trajectory file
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
    PredictedOrbit, // display::draw_predicted_orbit: the orbit of the elements and the track markers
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
    display::TickPlot plot;                  // what the views draw of the tick
};

// The parts of the tick, for callers and tests that need one of them alone.
// The burnout (the end of the powered tick whose burn time ran out): the
// coast set up in the orbit plane at the coast elevation of `options`, the
// elements computed, BurnEarthAngle set and FlightTime back to 0. A burnout
// whose figures overflow stops where they do (BurnoutState::overflow),
// leaving the state as far as it got.
BurnoutState burnout(sim::SimState& s, const RunSettings& settings);
// The predicted orbit of a closed orbit, computed at the burnout: the points
// a degree apart from the burnout point once round (geo::track_point on the
// Earth at launch), each kept in the state as the plotter's point is
// (geo::keep_track_point: EarthPos, ViewPos and PointLat/Lon), which the next
// coast tick writes again before anything reads them. An open orbit has none.
std::vector<geo::TrackPoint> predicted_orbit(sim::SimState& s);
// The values of a coast tick after the satellite's track point was kept: SweptAngle,
// FlightPathAngle, InertialLat/Lon, the point ahead (PointLat/PointLon,
// AheadPos) and CoastAzimuth.
void coast_values(sim::SimState& s);

// An angle in degrees brought into [0, 360): the Earth's turn angles.
double reduce360(double a);

// The coast elevation chosen by the run's settings: the ticked optEL
// button's degrees with chkOrbitCont, else the elevation reached.
double coast_elevation(const sim::FlightState& flight, const RunSettings& settings);

} // namespace ruvo::flight
