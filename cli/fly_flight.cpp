/*
 * Turns the --coast-elevation text into the trace window's orbit settings and flies a launch
 * through flight::fly_run, gathering what the commands report. Notify sits between the flight and
 * the caller's observer: on each tick it shows the tick's notices, passes the tick on, then keeps
 * the coast values. fly_launch then copies the flight's outcome into a FlyRun and checks the
 * trajectory file's row count against what the run should have written.
 */
#include "fly_flight.h"

#include "sim/flight/presenter.h"
#include "sim/flight/trajectory_file.h"
#include "sim/state/coast_elevations.h"

#include <QStringList>

#include <algorithm>

namespace ruvo::cli {

// burnout only clears chkOrbitCont and leaves optEL as it was.
bool take_coast_elevation(const QString& text, flight::RunSettings& options) {
    if (text == QStringLiteral("burnout")) {
        options.chkOrbitCont = false;
        return true;
    }
    for (std::size_t i = 0; i < sim::kCoastElevations.size(); ++i) {
        // The text must equal QString::number of the entry exactly, so "05" or " 5" is refused;
        // optEL becomes the entry's index.
        if (text == QString::number(sim::kCoastElevations[i])) {
            options.chkOrbitCont = true;
            options.optEL = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

namespace {

// The notices of every tick, then the command's observer; the coast's values.
class Notify : public flight::FlightObserver {
  public:
    Notify(Messages& messages, flight::FlightObserver& watch, std::vector<flight::CoastReport>& coast)
        : messages_(messages), watch_(watch), coast_(coast) {}
    void started(const sim::SimState& s) override { watch_.started(s); }
    // Notices are shown before the observer hears the tick, and coast values are kept only for
    // coast ticks that carry them.
    void ticked(const sim::SimState& s, const flight::TickOutcome& o) override {
        flight::show_notices(o, messages_);
        watch_.ticked(s, o);
        if (o.coast && o.coast_values) coast_.push_back(*o.coast_values);
    }
    void burned_out(const flight::BurnoutState& b) override { watch_.burned_out(b); }

  private:
    Messages& messages_;
    flight::FlightObserver& watch_;
    std::vector<flight::CoastReport>& coast_;
};

} // namespace

FlyRun fly_launch(sim::SimState& s, const flight::RunSettings& settings, long long coast_ticks,
                  const std::optional<QString>& data, Messages& messages, flight::FlightObserver* observer) {
    // A default-built observer is used when the caller gave none, so Notify always has one to
    // call.
    flight::FlightObserver none;
    // Without --data the file is built on the default path but never opened here, so data_failed
    // stays false.
    flight::TrajectoryFile file(data ? *data : flight::TrajectoryFile::default_path());
    FlyRun run;
    if (data) run.data_failed = !file.open(messages);
    Notify notify(messages, observer ? *observer : none, run.coast);
    const flight::Flown flown = flight::fly_run(s, settings, file, coast_ticks, notify);

    run.steps = flown.steps;
    run.burnout = flown.burnout;
    run.end = flown.end;
    run.in_coast = flown.in_coast;
    // Expected rows: one per step up to kStepRows, plus one per powered tick.
    run.trajectory_rows = std::min(run.steps, static_cast<std::int64_t>(flight::TrajectoryFile::kStepRows)) +
                          flown.powered_ticks;
    // A data file that opened but holds another row count is a failure too.
    run.data_failed = run.data_failed || (data && file.data_rows() != run.trajectory_rows);
    return run;
}

} // namespace ruvo::cli
