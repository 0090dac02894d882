#pragma once
// How a flight ended, or that it goes on: one value for the trace tick
// (TickOutcome::result), the jet experiment (JetResult::end) and a run of the
// experiment log (RunRecord::end), and its one name in files and on the
// command line. The notices and the texts of the tables are the presenter's
// (presenter.h: end_notice, end_text).
#include <utility>

namespace ruvo::flight {

enum class FlightEnd {
    Flying,    // not ended: a tick that only flew on, a jet experiment run in slices
    BurnedOut, // the burn ended: a trace run's coast starts with the next tick; a jet report is due
    Collision, // the flight hit the Earth
    Diverged,  // the state stopped being finite
    StepLimit, // the burn reached MaxBurnSteps powered steps
    Closed,    // the user ended it: the trace window's close button (or the program quit), a jet
               // experiment stopped in the thrust window
    NoBurn,    // a jet experiment with no propellant to burn (Mass x (1 - MassRatio) / MassFlow not
               // above 0): no step, no message
};

// The ends after which a run is over by itself: the trajectory file closed
// and the committed values put back, as on a collision; the notice is to be
// shown.
inline bool run_ended(FlightEnd e) {
    return e == FlightEnd::Collision || e == FlightEnd::Diverged || e == FlightEnd::StepLimit;
}

// The names of the ends a kept run can have, as the experiment log's files
// hold them and `ruvo fly` prints its failure.
inline constexpr std::pair<FlightEnd, const char*> kEndTags[] = {{FlightEnd::Closed, "closed"},
                                                                 {FlightEnd::BurnedOut, "burned_out"},
                                                                 {FlightEnd::Collision, "collision"},
                                                                 {FlightEnd::Diverged, "diverged"},
                                                                 {FlightEnd::StepLimit, "step_limit"}};

// The name of `e`; nullptr for Flying and NoBurn, with which no run is kept.
inline const char* end_tag(FlightEnd e) {
    for (const auto& [end, tag] : kEndTags)
        if (end == e) return tag;
    return nullptr;
}

} // namespace ruvo::flight
