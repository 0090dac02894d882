#pragma once
// Flights for the experiment log's tests: the default launch (or one with a
// changed entry) flown through the trace tick with a recorder, as the trace
// window and `ruvo plot` fly it, and a small hand-made run.
#include "sim/flight/run.h"
#include "sim/flight/tests/flight_fixture.h"
#include "sim/flight/trace_run.h"
#include "sim/record/recorder.h"
#include "sim/record/run_record.h"

#include <QFile>

#include <functional>

namespace ruvo::record::testing {

// Flies `s` (already set up, e.g. by default_launch) from OK to the end of the
// burn and then `coast_ticks` coast ticks, recording every tick.
inline RunRecord fly(sim::SimState s, int coast_ticks, flight::TickOutcome* burnout = nullptr) {
    flight::TrajectoryFile file(QStringLiteral("/nonexistent/orb_data.csv"));
    flight::commit_run(s);
    flight::TraceRun run(s, file);
    Recorder rec(RunKind::Trace, s.committed, s);
    for (int i = 0; i < 1000000; ++i) {
        const flight::TickOutcome o = run.tick();
        rec.tick(s, o);
        if (o.result == flight::FlightEnd::BurnedOut && burnout) *burnout = o;
        if (o.result != flight::FlightEnd::Flying) break;
    }
    for (int i = 0; i < coast_ticks && !rec.ended(); ++i)
        rec.tick(s, run.tick());
    rec.close();
    return record_of(rec);
}

inline RunRecord fly_default(int coast_ticks, const std::function<void(sim::SimState&)>& change = {}) {
    sim::SimState s = flight::testing::default_launch();
    if (change) change(s);
    return fly(s, coast_ticks);
}

// The bytes of a file as it stands (empty when it cannot be read).
inline QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A run of three samples with every field set, for the file's tests.
inline RunRecord small_run(std::int64_t id, const QString& name) {
    RunRecord r;
    r.id = id;
    r.name = name;
    r.kind = RunKind::Trace;
    r.started = QDateTime(QDate(2026, 12, 13), QTime(9, 45, 12));
    r.end = flight::FlightEnd::Closed;
    r.launch = {35, 137, 0, 0, 20000, 0.1, 50, 5550, 30, 80};
    r.burnout = BurnoutValues{9.5, 867.0, 360.01, 730.75, 35.47, 139.34, 0, 25.08, -9.77};
    r.elements = ElementValues{0.64479, 20396.1, 15604.2, 11938.0, 38.2, 120.5, 10.25, 28989.0, 180};
    r.series.time = {0, 7.18, 14.36};
    r.series.altitude = {0, 1.5, 3.25};
    r.series.speed = {0.38, 0.45, 0.6};
    r.series.flight_path_angle = {80, 79.9, 79.5};
    r.series.ground_distance = {0, 0.3, 1.1};
    r.series.latitude = {35, 35.001, 35.01};
    r.series.longitude = {137, 137.001, 137.01};
    r.series.energy = {-62.5, -62.4, -62.2};
    r.series.powered = 3;
    return r;
}

} // namespace ruvo::record::testing
