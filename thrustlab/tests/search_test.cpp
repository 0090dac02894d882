// The search grid, its estimate, and the threaded search against a plain loop
// that flies the grid in order on one thread, as the program once did.
#include "thrustlab/lab_state.h"
#include "thrustlab/search.h"

#include "base/pi.h"
#include "sim/flight/powered_step.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace ruvo::lab {
namespace {

// The plain loop: every combination in grid order, every step, the record
// taken only by a strictly higher moment.
struct Reference {
    bool had_step = false;
    std::int64_t count = 0;
    BestRecord best{};
};

Reference reference_search(const SearchSetup& u) {
    Reference ref;
    ref.best[0] = u.m0;
    ref.best[9] = -999999;
    const double R = u.earth_radius;
    for (const Combination& c : u.grid) {
        ++ref.count;
        double mass = u.m0, FE = c.elevation, r = R + u.altitude, t = 0;
        double S = u.m0 * (1 - c.mass_ratio) / c.mass_flow;
        geo::Vec3 P{0, 0, r}, V{u.vx0, 0, 0};
        while (S > 0) {
            flight::StepIn in{P, V, r, mass, c.mass_flow, c.exhaust_velocity, FE, 0, u.mu, 0.01};
            const flight::StepOut o = flight::powered_step(in);
            FE = o.FE;
            r = o.r;
            if (r <= R) break;
            t += 0.01;
            mass -= c.mass_flow * 0.01;
            if (ref.best[9] < r - R) {
                ref.best[1] = mass;
                ref.best[2] = c.mass_ratio;
                ref.best[3] = c.mass_flow;
                ref.best[4] = c.exhaust_velocity;
                ref.best[5] = c.elevation;
                ref.best[6] = c.exhaust_velocity * std::log(u.m0 / (u.m0 - c.mass_flow)) *
                              std::sin(c.elevation / 180 * kPi);
                ref.best[7] = u.surface_gravity * std::pow(R / (R + u.altitude), 2);
                ref.best[8] = c.exhaust_velocity / ref.best[7];
                ref.best[9] = r - R;
                ref.best[10] = o.speed;
                ref.best[11] =
                    c.exhaust_velocity * std::log(mass / (mass - c.mass_flow)) * std::sin(FE / 180 * kPi);
                ref.best[12] = u.surface_gravity * std::pow(R / r, 2);
                ref.best[13] = c.exhaust_velocity / ref.best[12];
                ref.best[14] = t;
                ref.best[15] = static_cast<double>(ref.count) / u.estimate;
            }
            P = o.P;
            V = o.V;
            ref.had_step = true;
            S -= 0.01;
        }
    }
    return ref;
}

LabState lab(double mass, double from, double to) {
    LabState s;
    set_constants(s);
    s.Mass = mass;
    s.ElevationFrom = from;
    s.ElevationTo = to;
    return s;
}

// A reduced grid: the combinations whose burn is at most `max_burn` seconds
// (cheap flights), every `stride`-th of them.
SearchSetup reduced(double mass, double from, double to, double max_burn, int stride) {
    SearchSetup u = setup_of(lab(mass, from, to));
    std::vector<Combination> keep;
    int n = 0;
    for (const Combination& c : u.grid)
        if (u.m0 * (1 - c.mass_ratio) / c.mass_flow <= max_burn && n++ % stride == 0) keep.push_back(c);
    u.grid = keep;
    return u;
}

TEST(SearchGrid, OrderAndSize) {
    const SearchSetup one = setup_of(lab(20000, 85, 85));
    EXPECT_EQ(one.grid.size(), 11736u);
    const Combination& c108 = one.grid.at(107);
    EXPECT_EQ(c108.mass_ratio, 0.05);
    EXPECT_EQ(c108.mass_flow, 30);
    EXPECT_EQ(c108.exhaust_velocity, 8000);
    EXPECT_EQ(one.grid.front().exhaust_velocity, 1000);
    EXPECT_EQ(one.grid.at(36).mass_flow, 20) << "exhaust velocity is the innermost loop";
    int ratios = 0;
    for (size_t i = 0; i < one.grid.size(); ++i)
        ratios += i == 0 || one.grid[i].mass_ratio != one.grid[i - 1].mass_ratio;
    EXPECT_EQ(ratios, 11);
    EXPECT_EQ(setup_of(lab(20000, 80, 90)).grid.size(), 129096u);
}

TEST(SearchGrid, BurnOfAtLeastSixtySeconds) {
    const SearchSetup u = setup_of(lab(37000, 60, 60));
    for (const Combination& c : u.grid)
        ASSERT_GE(u.m0 * (1 - c.mass_ratio) / 60, c.mass_flow);
}

TEST(SearchGrid, Estimate) {
    // For 20000 kg the estimate is the real count to within 0.0001 %.
    EXPECT_NEAR(progress_estimate(20000, 85, 85), 11736, 11736e-6);
    EXPECT_NEAR(progress_estimate(20000, 80, 90), 129096, 129096e-6);
    for (double m : {10000.0, 37000.0, 100000.0}) {
        const double real = static_cast<double>(search_grid(m, 85, 85).size());
        EXPECT_NEAR(progress_estimate(m, 85, 85) / real, 1, 0.02) << m;
    }
}

void expect_same(const SearchResult& got, const Reference& ref, const char* what) {
    EXPECT_FALSE(got.cancelled) << what;
    EXPECT_EQ(got.has_record, ref.had_step) << what;
    EXPECT_EQ(got.combinations, ref.count) << what;
    if (!ref.had_step) return;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(std::memcmp(&got.best[i], &ref.best[i], sizeof(double)), 0)
            << what << ": slot " << i << " expected " << ref.best[i] << " got " << got.best[i];
}

TEST(Search, ThreadedEqualsThePlainLoop) {
    struct Case {
        double mass, from, to, max_burn;
        int stride;
    };
    const Case cases[] = {
        {20000, 85, 85, 90, 37}, {10000, 45, 45, 70, 4}, {55000, 88, 90, 65, 13},
        {100000, 1, 1, 80, 41},  {20000, 80, 90, 62, 4}, {13300, 5, 5, 120, 9},
    };
    for (const Case& c : cases) {
        const SearchSetup u = reduced(c.mass, c.from, c.to, c.max_burn, c.stride);
        ASSERT_GT(u.grid.size(), 20u);
        const Reference ref = reference_search(u);
        for (int threads : {1, 2, 5}) {
            const std::string what = std::to_string(c.mass) + " kg, " + std::to_string(c.from) + "-" +
                                     std::to_string(c.to) + ", threads " + std::to_string(threads);
            expect_same(run_search(u, threads), ref, what.c_str());
        }
    }
}

// The long burns of strong rockets (mass ratio 0.05, exhaust velocity from
// 6400 m/s, a burn of 250 to 700 s): the flights that climb highest, where
// the bounds are closest to the record and most flights are left early.
std::vector<Combination> strong_rockets(const SearchSetup& u) {
    std::vector<Combination> keep;
    for (const Combination& c : u.grid) {
        const double burn = u.m0 * (1 - c.mass_ratio) / c.mass_flow;
        if (c.mass_ratio == 0.05 && c.exhaust_velocity >= 6400 && burn >= 250 && burn <= 700)
            keep.push_back(c);
    }
    return keep;
}

TEST(Search, FlightsLeftEarlyChangeNothing) {
    // The result must still be the plain loop's, for light and heavy rockets
    // and steep and shallow launches.
    struct Case {
        double mass, elevation;
    };
    const Case cases[] = {{20000, 85}, {10000, 80}, {100000, 88}, {55000, 90}, {37000, 45}};
    for (const Case& k : cases) {
        SearchSetup u = setup_of(lab(k.mass, k.elevation, k.elevation));
        u.grid = strong_rockets(u);
        ASSERT_GT(u.grid.size(), 10u);
        const Reference ref = reference_search(u);
        for (int threads : {1, 2}) {
            const std::string what = std::to_string(k.mass) + " kg, " + std::to_string(k.elevation) +
                                     " deg, threads " + std::to_string(threads);
            SearchRun run(u, threads);
            const SearchResult got = run.wait();
            expect_same(got, ref, what.c_str());
            EXPECT_GT(run.pruned_count(), 0) << what << ": the bound never left a flight early";
        }
    }
}

TEST(Search, NoFlightIsLeftBeforeItsHighest) {
    // With its own highest altitude as the record, a flight may be left only
    // once it has reached it: before that, every look at the bounds must find
    // that the rest of the flight can still reach the record. Flights of every
    // kind: the strong long burns, where the bounds are tightest, and a spread
    // over the grid (short burns, weak rockets, those that fall back).
    struct Case {
        double mass, elevation;
    };
    const Case cases[] = {{10000, 88}, {20000, 85}, {20000, 30}, {55000, 70}, {100000, 90}, {100000, 5}};
    for (const Case& k : cases) {
        const SearchSetup u = setup_of(lab(k.mass, k.elevation, k.elevation));
        std::vector<Combination> flights;
        for (const Combination& c : strong_rockets(u))
            if (c.exhaust_velocity == 6400 || c.exhaust_velocity == 8000) flights.push_back(c);
        for (size_t i = 0; i < u.grid.size(); i += 293)
            flights.push_back(u.grid[i]);
        int climbed = 0;
        for (const Combination& c : flights) {
            const FlightPeak whole = fly_peak(u, c);
            if (!whole.accepted) continue;
            ++climbed;
            const std::atomic<double> record{whole.altitude};
            const FlightPeak got = fly_peak(u, c, &record);
            const std::string what = std::to_string(k.mass) + " kg, " + std::to_string(c.elevation) +
                                     " deg, " + std::to_string(c.mass_ratio) + ", " +
                                     std::to_string(c.mass_flow) + " kg/s, " +
                                     std::to_string(c.exhaust_velocity) + " m/s";
            EXPECT_EQ(got.altitude, whole.altitude) << what;
            EXPECT_EQ(got.step, whole.step) << what;
        }
        EXPECT_GT(climbed, 0) << k.mass << " kg, " << k.elevation << " deg";
    }
}

TEST(Search, TiesKeepTheEarliestCombination) {
    SearchSetup u = reduced(20000, 85, 85, 61, 1);
    // The same flight four times over: equal heights, and the first copy must
    // win whichever thread finishes first.
    const Combination strong{85, 0.05, 310, 8000};
    std::vector<Combination> grid(u.grid.begin(), u.grid.begin() + 5);
    for (int i = 0; i < 4; ++i) {
        grid.push_back(strong);
        grid.push_back(u.grid[static_cast<size_t>(i)]);
    }
    u.grid = grid;
    const Reference ref = reference_search(u);
    for (int threads : {1, 2, 4}) {
        const SearchResult got = run_search(u, threads);
        EXPECT_EQ(got.winner, 6) << threads;
        expect_same(got, ref, "ties");
    }
}

TEST(Merge, HighestThenEarliestCombinationThenEarliestStep) {
    const Peak none;
    const Peak low{true, 100, 3, 50}, high{true, 200, 9, 10};
    const Peak earlier{true, 200, 4, 99}, sooner{true, 200, 9, 5};
    struct Case {
        Peak a, b;
        bool wins;
        const char* what;
    };
    const Case cases[] = {
        {high, low, true, "higher"},           {low, high, false, "lower"},
        {earlier, high, true, "earlier"},      {high, earlier, false, "later"},
        {sooner, high, true, "sooner step"},   {high, high, false, "itself"},
        {low, none, true, "any over none"},    {none, low, false, "none over any"},
        {none, none, false, "none over none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beats(c.a, c.b), c.wins) << c.what;
}

// The search cut into ranges of the flying order, each flown with the record
// known when it was handed out, merged by `beats`: the browser page's
// workers. The winner and its record are the whole search's, whatever the
// cut, and with records that lag behind.
TEST(Search, RangesMergedEqualTheWholeSearch) {
    struct Case {
        double mass, from, to, max_burn;
        int stride;
    };
    const Case cases[] = {{20000, 85, 85, 90, 7}, {55000, 88, 90, 65, 13}, {20000, 80, 90, 62, 4}};
    for (const Case& c : cases) {
        SearchSetup u = reduced(c.mass, c.from, c.to, c.max_burn, c.stride);
        // The strong long burns too, where most flights are left early.
        for (const Combination& s : strong_rockets(setup_of(lab(c.mass, c.to, c.to))))
            u.grid.push_back(s);
        const SearchResult whole = run_search(u, 1);
        ASSERT_TRUE(whole.has_record);
        const std::vector<std::int64_t> order = search_order(u);
        ASSERT_EQ(order.size(), u.grid.size());
        const auto n = static_cast<std::int64_t>(order.size());
        for (std::int64_t size : {std::int64_t{1}, std::int64_t{7}, search_lead(u), n}) {
            for (bool lagging : {false, true}) {
                Peak best;
                std::int64_t flown = 0, pruned = 0;
                double record = kNoRecord;
                for (std::int64_t b = 0; b < n; b += size) {
                    // A lagging record: the one from before the previous range.
                    const RangeResult r = fly_range(u, order, b, std::min(n, b + size), record);
                    flown += r.flown;
                    pruned += r.pruned;
                    if (!lagging && r.best.accepted) record = std::max(record, r.best.altitude);
                    if (lagging && best.accepted) record = best.altitude;
                    if (beats(r.best, best)) best = r.best;
                }
                const std::string what = std::to_string(c.mass) + " kg, " + std::to_string(c.from) + "-" +
                                         std::to_string(c.to) + ", ranges of " + std::to_string(size) +
                                         (lagging ? ", lagging record" : "");
                EXPECT_EQ(flown, n) << what;
                EXPECT_GT(pruned, 0) << what << ": no flight was left early";
                ASSERT_TRUE(best.accepted) << what;
                EXPECT_EQ(best.index, whole.winner) << what;
                EXPECT_EQ(best.step, whole.winner_step) << what;
                BestRecord got{};
                fill_record(u, best.index, best.step, got);
                EXPECT_EQ(std::memcmp(got.data(), whole.best.data(), sizeof got), 0) << what;
            }
        }
    }
}

TEST(Search, RangesOfNoLiftOffHaveNoPeak) {
    const SearchSetup u = setup_of(lab(20000, 4, 4));
    const std::vector<std::int64_t> order = search_order(u);
    const RangeResult r = fly_range(u, order, 0, 500, kNoRecord);
    EXPECT_FALSE(r.best.accepted);
    EXPECT_EQ(r.flown, 500);
    // Out-of-range bounds are clipped, not read past the end.
    EXPECT_EQ(fly_range(u, order, 11700, 99999, kNoRecord).flown, 36);
    EXPECT_EQ(fly_range(u, order, -5, -1, kNoRecord).flown, 0);
}

TEST(Search, WinnerOfElevation85) {
    // The slice of mass ratio 0.05 holds the winner of the whole elevation 85
    // search; it is combination 108 there as in the whole grid.
    SearchSetup u = setup_of(lab(20000, 85, 85));
    u.grid.resize(31 * 36);
    ASSERT_EQ(u.grid.back().mass_ratio, 0.05);
    const SearchResult got = run_search(u, 0);
    ASSERT_TRUE(got.has_record);
    EXPECT_EQ(got.winner, 108);
    EXPECT_EQ(got.winner_step, 63334) << "the last step of a 633.3 s burn";
    EXPECT_NEAR(got.best[9], 2408.7, 0.05);
    EXPECT_NEAR(got.best[10], 18.578, 0.0005);
}

TEST(Search, NoLiftOffAtFourDegrees) {
    const SearchSetup u = setup_of(lab(20000, 4, 4));
    const SearchResult got = run_search(u, 2);
    EXPECT_FALSE(got.has_record);
    EXPECT_FALSE(got.cancelled);
    EXPECT_EQ(got.combinations, 11736);
}

TEST(Search, FiveDegreesLiftsOff) {
    // Only the strongest rockets lift off at 5 degrees; they burn 60 s.
    const SearchSetup u = reduced(20000, 5, 5, 61, 1);
    EXPECT_TRUE(run_search(u, 2).has_record);
}

TEST(Search, CancelStopsAfterTheFlightsInProgress) {
    SearchRun run(setup_of(lab(20000, 80, 90)), 2);
    run.cancel();
    const std::int64_t at_cancel = run.finished_count();
    const SearchResult got = run.wait();
    EXPECT_TRUE(got.cancelled);
    EXPECT_FALSE(got.has_record) << "a cancelled search gives nothing";
    EXPECT_LE(got.combinations, at_cancel + 2) << "each worker ends the flight it is in, then stops";
    EXPECT_LT(got.combinations, run.total());
    EXPECT_TRUE(run.done());
}

} // namespace
} // namespace ruvo::lab
