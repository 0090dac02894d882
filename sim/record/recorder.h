#pragma once
// Records a run while it flies: one sample per tick into a RunRecord
// (run_record.h), the burnout's values and elements, and how the run ended.
//
// A trace run (the trace window, `ruvo plot`):
//   Recorder rec(RunKind::Trace, state.committed, state);  // after commit_run, before the first tick
//   each tick: TickOutcome o = run.tick(); rec.tick(state, o);  (or as the run's FlightObserver)
//   the close button: rec.close();
//   rec.has_flown(): at least one tick ran, the run is worth keeping;
//   rec.run(): what it flew; rec.started_ms(): when it started.
// A jet experiment (the thrust window, `ruvo jet` does not record):
//   Recorder rec(RunKind::Jet, state.launch(), state);     // after JetFlight set the flight up
//   JetFlight::set_tick_observer: rec.jet_tick(state) every kStepsPerTick steps;
//   at the end: rec.jet_end(state, flight.result()).
// Standard C++: the desktop keeps the runs with their names and dates
// (run_record.h: record_of), the browser edition in its own storage.
//
// The samples: the powered flight's from the launch frame (the Earth as it
// stood at launch, as the burnout point is computed), the coast's from the
// satellite's point on the turning Earth, as the map draws it. The ground
// distance adds up the great-circle arcs between successive points. A run
// keeps at most kMaxSamples samples of each phase: beyond that every other
// sample of the phase is dropped and the phase is sampled half as often, so a
// long coast is kept whole at a coarser step; the launch and burnout samples
// always stay.
#include "sim/flight/jet.h"
#include "sim/flight/trace_run.h"
#include "sim/record/run_flight.h"

#include <cstdint>

#include <memory>

namespace ruvo::record {

inline constexpr std::size_t kMaxSamples = 2000; // per phase

class Recorder {
  public:
    // `entered`: the launch entries as the user gave them (the committed
    // copy for a trace run); `s`: the state at the start of the flight, whose
    // launch point is the first sample. The start time is now (the system
    // clock).
    Recorder(RunKind kind, const sim::LaunchParams& entered, const sim::SimState& s);

    // After each trace tick, with its outcome: a powered tick's sample; at
    // the burnout the burnout sample, values and elements; a coast tick's
    // sample; a run_ended() outcome sets the end (the state then holds the
    // committed values again, which nothing here reads).
    void tick(const sim::SimState& s, const flight::TickOutcome& o);
    // The close button, or the program quitting during a run.
    void close();

    // After every kStepsPerTick steps of a jet experiment.
    void jet_tick(const sim::SimState& s);
    // The jet experiment's end (not Closed by cancel or NoBurn: has_flown() false).
    void jet_end(const sim::SimState& s, const flight::JetResult& r);

    bool has_flown() const { return flown_; }
    bool ended() const { return ended_; }
    const RunFlight& run() const { return run_; }
    RunFlight& run() { return run_; }
    // The start: ms since 1970-01-01 00:00 UTC.
    std::int64_t started_ms() const { return started_ms_; }

  private:
    // A powered tick's sample from the state, in the launch frame.
    void add_powered(const sim::SimState& s);
    void add_sample(double time, double altitude, double speed, double fpa, double lat, double lon,
                    double radius, bool powered, bool keep);

    RunFlight run_;
    std::int64_t started_ms_ = 0;
    double site_lat_ = 0, site_lon_ = 0; // the launch site: the powered frame's origin
    double burn_end_time_ = 0;           // s: the coast's time counts from here
    bool flown_ = false;
    bool ended_ = false;
    std::size_t stride_[2] = {1, 1}; // per phase (0 powered, 1 coast): take every stride-th tick
    std::size_t count_[2] = {0, 0};  // ticks seen per phase
    double last_lat_ = 0, last_lon_ = 0, distance_ = 0;
};

// A trace run's Recorder as the run's observer (flight::TraceRun): made at
// the start from the committed entries, told of every tick, closed by the
// run's end() (the close button). Every call is passed on to `also` after
// the recorder has had it. The trace window, `ruvo plot` and `ruvo fly --log`
// record their runs with it.
class RunRecording : public flight::FlightObserver {
  public:
    explicit RunRecording(flight::FlightObserver* also = nullptr) : also_(also) {}
    void started(const sim::SimState& s) override;
    void ticked(const sim::SimState& s, const flight::TickOutcome& o) override;
    void burned_out(const flight::BurnoutState& b) override;
    void closed(const sim::SimState& s) override;

    // From the start on; null before.
    Recorder* recorder() { return recorder_.get(); }
    // The run's recorder, the run ended (closed as by the close button when
    // the flight did not end itself). After the start only.
    const Recorder& finished();

  private:
    std::unique_ptr<Recorder> recorder_;
    flight::FlightObserver* also_;
};

} // namespace ruvo::record
