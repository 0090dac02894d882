#include "fly_flight.h"

#include "sim/flight/presenter.h"
#include "sim/flight/run.h"
#include "sim/flight/trajectory_file.h"
#include "sim/state/coast_elevations.h"

#include <QStringList>

#include <algorithm>

namespace ruvo::cli {

namespace {

const char* failure_of(flight::TickResult r) {
    return r == flight::TickResult::Diverged    ? "diverged"
           : r == flight::TickResult::StepLimit ? "step_limit"
                                                : nullptr;
}

} // namespace

void RecordFlight::started(const sim::SimState& s) {
    recorder = std::make_unique<record::Recorder>(record::RunKind::Trace, s.committed, s);
    if (also_) also_->started(s);
}

void RecordFlight::ticked(const sim::SimState& s, const flight::TickOutcome& o) {
    recorder->tick(s, o);
    if (also_) also_->ticked(s, o);
}

void RecordFlight::burned_out(const flight::BurnoutState& b) {
    if (also_) also_->burned_out(b);
}

record::RunRecord RecordFlight::run() {
    if (!recorder->ended()) recorder->close();
    return recorder->run();
}

bool take_coast_elevation(const QString& text, sim::TraceOptions& options) {
    if (text == QStringLiteral("burnout")) {
        options.chkOrbitCont = false;
        return true;
    }
    for (std::size_t i = 0; i < sim::kCoastElevations.size(); ++i) {
        if (text == QString::number(sim::kCoastElevations[i])) {
            options.chkOrbitCont = true;
            options.optEL = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

FlyRun fly_launch(sim::SimState& s, sim::Screen& screen, long long coast_ticks,
                  const std::optional<QString>& data, Messages& messages, FlyObserver* observer) {
    FlyObserver none;
    FlyObserver& watch = observer ? *observer : none;
    flight::TrajectoryFile file(data ? *data : flight::TrajectoryFile::default_path());
    flight::commit_run(s);
    watch.started(s);
    FlyRun run;
    if (data) run.data_failed = !file.open(messages);

    std::int64_t powered_ticks = 0;
    while (true) {
        const flight::TickOutcome o = flight::trace_tick(s, screen, file);
        flight::show_notices(o, messages);
        watch.ticked(s, o);
        run.steps += o.steps;
        if (o.result == flight::TickResult::Collision) {
            run.collision = "powered";
            break;
        }
        if (flight::run_ended(o.result)) {
            run.failure = failure_of(o.result);
            break;
        }
        ++powered_ticks;
        if (o.result == flight::TickResult::BurnedOut) {
            run.burnout = o.burnout;
            watch.burned_out(*o.burnout);
            break;
        }
    }
    run.trajectory_rows =
        std::min(run.steps, static_cast<std::int64_t>(flight::TrajectoryFile::kStepRows)) + powered_ticks;
    run.data_failed = run.data_failed || (data && file.data_rows() != run.trajectory_rows);
    file.close();

    if (run.burnout) {
        for (long long i = 0; i < coast_ticks; ++i) {
            const flight::TickOutcome o = flight::trace_tick(s, screen, file);
            flight::show_notices(o, messages);
            watch.ticked(s, o);
            if (o.result == flight::TickResult::Collision) {
                run.collision = "coast";
                break;
            }
            if (flight::run_ended(o.result)) {
                run.failure = failure_of(o.result);
                break;
            }
            run.coast.push_back(*o.coast_values);
        }
    }
    return run;
}

} // namespace ruvo::cli
