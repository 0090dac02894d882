#pragma once
// A launch flown as the trace window flies it after OK and start: the
// powered ticks to the burnout, then the coast ticks asked for. `ruvo fly`
// prints what it reached; `ruvo plot` records it for its charts.
#include "base/ports.h"
#include "sim/flight/burnout.h"
#include "sim/flight/flight_loop.h"
#include "sim/flight/trace_tick.h"
#include "sim/record/recorder.h"
#include "sim/state/sim_state.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ruvo::cli {

struct FlyRun {
    std::int64_t steps = 0; // a burn may run up to --max-steps steps, beyond 2^31
    std::int64_t trajectory_rows = 0;
    // How the run ended: Flying when it burned out and flew the coast asked
    // for; Collision (in the burn or the coast), or Diverged or StepLimit,
    // with which the flight ended without a result.
    flight::FlightEnd end = flight::FlightEnd::Flying;
    bool in_coast = false; // the run ended in the coast
    bool collided() const { return end == flight::FlightEnd::Collision; }
    bool failed() const { return end == flight::FlightEnd::Diverged || end == flight::FlightEnd::StepLimit; }
    std::optional<flight::BurnoutState> burnout;
    std::vector<flight::CoastReport> coast;
    bool data_failed = false;
};

// --coast-elevation: "0", "5", "10", "15" or "20" ticks the trace window's
// orbit control (chkOrbitCont) with that elevation (optEL); "burnout"
// unticks it, so the coast keeps the elevation reached at the burnout. False
// for another text, the options unchanged.
bool take_coast_elevation(const QString& text, flight::RunSettings& settings);

// Flies the launch of `s`, whose entries have passed refuse_launch, as
// flight::fly_run does: commit_run, the trace ticks to the burnout (or the end
// of the run), then up to `coast_ticks` coast ticks. The trajectory file is
// written to `data` when given (chkOrbitData of `settings` ticked by the
// caller). The notices of every tick go to `messages`, before `observer`
// hears of the tick.
FlyRun fly_launch(sim::SimState& s, const flight::RunSettings& settings, long long coast_ticks,
                  const std::optional<QString>& data, Messages& messages,
                  flight::FlightObserver* observer = nullptr);

} // namespace ruvo::cli
