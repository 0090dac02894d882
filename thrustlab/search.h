#pragma once
// The thrust parameter search: for one launch mass, every combination of
// launch elevation, mass ratio, mass flow and exhaust velocity of a fixed grid
// is flown from latitude 35 until its burn ends, and the single moment over
// all flights at which the rocket stood highest is kept.
//
// Usage:
//   SearchSetup setup = setup_of(state);            // the grid and conditions
//   SearchRun run(setup, threads);                  // starts at once, on threads
//   ... poll run.finished_count() for the progress, run.cancel() to stop ...
//   SearchResult res = run.wait();                  // after done() or cancel
//   if (res.has_record) report_text(setup, res.best) ...
//
// The result is that of the plain loop flying the grid in order on one thread,
// taking a moment only when it stands strictly higher than the record: the
// highest altitude wins, ties go to the earliest combination and, within it,
// the earliest step. Flights are independent, so threads fly them in any order
// and the merge applies that rule; the winning flight is then flown once more,
// alone, to fill the record, so every figure is the plain loop's to the bit.
#include "lab_state.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace ruvo::lab {

// One point of the grid.
struct Combination {
    double elevation = 0;        // deg
    double mass_ratio = 0;       // -
    double mass_flow = 0;        // kg/s
    double exhaust_velocity = 0; // m/s
};

// The grid in its order, outermost first: elevation from..to by 1, mass ratio
// 0.05 by 0.01 (summed) while <= 0.15, mass flow 10 by 10 while the burn
// lasts at least 60 s, exhaust velocity 1000 by 200 to 8000.
std::vector<Combination> search_grid(double m0, double elevation_from, double elevation_to);

// The progress estimate N that the progress bar and the record's progress
// divide by: ((M0 * 0.95 / 60 - 10) / 10 + 1) * K * 36 * 0.935886, K = 121
// for a range of elevations and 11 for one.
double progress_estimate(double m0, double elevation_from, double elevation_to);

// Everything a flight depends on besides its combination.
struct SearchSetup {
    double m0 = 0;              // kg, launch mass
    double elevation_from = 0;  // deg
    double elevation_to = 0;    // deg
    double earth_radius = 0;    // km
    double mu = 0;              // km^3/s^2
    double surface_gravity = 0; // m/s^2
    double altitude = 0;        // km, launch altitude (0)
    double vx0 = 0;             // km/s, the ground's speed at latitude 35, along X
    double estimate = 0;        // N
    std::vector<Combination> grid;
};

// The setup of a search started from the window's state: M0 = Mass, the
// elevation range, the program's constants, launch from latitude 35 at
// altitude 0 (the Earth's rotation there the whole initial velocity).
SearchSetup setup_of(const LabState& s);

// The slots of the best record: the rocket at launch, then its best moment.
namespace slot {
enum : std::size_t {
    LaunchMass = 0,        // kg, M0
    Mass = 1,              // kg at the best moment
    MassRatio = 2,         // -
    MassFlow = 3,          // kg/s
    ExhaustVelocity = 4,   // m/s
    Elevation = 5,         // deg, at launch
    LaunchThrustAccel = 6, // m/s^2, the first second's vertical gain
    LaunchGravity = 7,     // m/s^2 at the launch altitude
    LaunchIsp = 8,         // s, exhaust velocity over launch gravity
    Altitude = 9,          // km, the highest reached
    Speed = 10,            // km/s
    ThrustAccel = 11,      // m/s^2 at the best moment
    Gravity = 12,          // m/s^2 at the best moment
    Isp = 13,              // s, exhaust velocity over that gravity
    BurnTime = 14,         // s
    Progress = 15,         // winning combination / estimate (shown as %)
    Count = 16,
};
} // namespace slot
using BestRecord = std::array<double, slot::Count>;
constexpr double kNoRecord = -999999; // slot::Altitude before any flight

struct SearchResult {
    bool cancelled = false;
    bool has_record = false;       // some flight survived at least one step
    std::int64_t combinations = 0; // flights completed (all of the grid unless cancelled)
    std::int64_t winner = 0;       // 1-based index of the winning combination
    std::int64_t winner_step = 0;  // 1-based step of the best moment in it
    BestRecord best{};
};

// What one flight gives to the merge.
struct FlightPeak {
    bool accepted = false; // at least one step stayed above the ground
    double altitude = 0;   // km, its highest, first reached at `step`
    std::int64_t step = 0;
    bool pruned = false; // left early: the rest of it could not pass `record`
};

// Flies one combination to the end of its burn (or its fall) and gives its
// highest moment. With a `record` (an altitude some flight has reached), a
// flight whose remaining climb provably stays below it is left early: its
// peak so far is given and the rest cannot matter to the winner. `stop` is
// looked at now and then within a long flight; once it is set, the flight
// gives no peak.
FlightPeak fly_peak(const SearchSetup& setup, const Combination& c,
                    const std::atomic<double>* record = nullptr, const std::atomic<bool>* stop = nullptr);

// A flight's highest moment as the merge sees it: the 1-based combination
// and step at which it first stood at `altitude`.
struct Peak {
    bool accepted = false; // some flight stayed above the ground for a step
    double altitude = kNoRecord;
    std::int64_t index = 0, step = 0;
};

// The merge rule, the plain loop's order: the higher peak wins; at an equal
// height the earlier combination, and within it the earlier step. A peak
// without an accepted step never wins. Every search (the threads here, the
// browser page's workers) merges with this one rule.
inline bool beats(const Peak& a, const Peak& b) {
    if (!a.accepted) return false;
    if (!b.accepted || a.altitude != b.altitude) return !b.accepted || a.altitude > b.altitude;
    return a.index != b.index ? a.index < b.index : a.step < b.step;
}

// The order in which the grid is flown (0-based grid indices): the strongest
// rockets first (the smallest mass ratio with the fastest exhaust), then the
// rest in grid order. The order does not change the result, only how soon
// the record is high, so that most other flights are left early. The first
// `search_lead` of them are the strong ones.
std::vector<std::int64_t> search_order(const SearchSetup& setup);
std::int64_t search_lead(const SearchSetup& setup);

// What a part of the search gives: its best peak, and how many flights it
// flew and left early.
struct RangeResult {
    Peak best;
    std::int64_t flown = 0;
    std::int64_t pruned = 0;
};

// Flies the combinations order[begin] .. order[end - 1] (0-based grid
// indices) and gives their best peak by `beats`. `record` is an altitude, km,
// that some flight of the search has reached (kNoRecord when none is known
// yet): flights that provably stay below it are left early, and the range's
// own peaks raise it as they come. A record older (lower) than the search's
// best only leaves fewer flights early; merged by `beats`, the ranges give
// the whole search's winner whatever their number and size.
RangeResult fly_range(const SearchSetup& setup, const std::vector<std::int64_t>& order, std::int64_t begin,
                      std::int64_t end, double record);

// Flies combination `index` (1-based) up to step `step` and fills slots 1 to
// 15 of `best` from that moment (slot 0 is M0).
void fill_record(const SearchSetup& setup, std::int64_t index, std::int64_t step, BestRecord& best);

// A search in progress on worker threads. The constructor starts it; the
// object may be polled from the window thread at any time.
class SearchRun {
  public:
    // threads <= 0: one per core.
    SearchRun(SearchSetup setup, int threads);
    ~SearchRun(); // stops and joins the workers
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    const SearchSetup& setup() const { return setup_; }
    std::int64_t total() const { return static_cast<std::int64_t>(setup_.grid.size()); }
    // Flights finished so far.
    std::int64_t finished_count() const { return finished_.load(std::memory_order_relaxed); }
    // True once every worker has stopped (all flown, or cancelled).
    bool done() const { return running_.load(std::memory_order_acquire) == 0; }
    // No new flight starts; the flights in progress are finished.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    // While paused no new flight starts (the flights in progress are
    // finished); resumed, the search goes on to the same result.
    void set_paused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    // Stops at once, dropping the flights in progress (the program quits).
    void abort();
    // Flights left early because they could not win.
    std::int64_t pruned_count() const { return pruned_.load(std::memory_order_relaxed); }
    // Waits for the workers and merges their results.
    SearchResult wait();

  private:
    void work(Peak& local);

    SearchSetup setup_;
    std::atomic<std::int64_t> next_{0};
    std::atomic<std::int64_t> finished_{0};
    std::atomic<int> running_{0};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> stop_{false};         // abort(): drop the flights in progress
    std::atomic<double> record_{kNoRecord}; // the highest altitude flown so far, km
    std::atomic<std::int64_t> pruned_{0};
    std::vector<std::int64_t> order_; // grid indices in the order they are flown
    std::vector<Peak> locals_;
    std::vector<std::thread> workers_;
    bool joined_ = false;
};

// The whole search on the calling thread (the command line, the tests).
SearchResult run_search(const SearchSetup& setup, int threads);

} // namespace ruvo::lab
