#include "search.h"

#include "base/pi.h"
#include "sim/flight/powered_step.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace ruvo::lab {

namespace {

constexpr double kStep = 0.01;         // s
constexpr double kLaunchLatitude = 35; // deg

} // namespace

std::vector<Combination> search_grid(double m0, double elevation_from, double elevation_to) {
    std::vector<Combination> grid;
    for (double e = elevation_from; e <= elevation_to; e += 1) {
        // The mass ratio is summed, not multiplied, so its values carry the
        // rounding of repeated additions of 0.01.
        for (double mr = 0.05; mr <= 0.15; mr += 0.01) {
            for (double mf = 10; m0 * (1 - mr) / 60 >= mf; mf += 10) {
                for (double ve = 1000; ve <= 8000; ve += 200)
                    grid.push_back({e, mr, mf, ve});
            }
        }
    }
    return grid;
}

double progress_estimate(double m0, double elevation_from, double elevation_to) {
    const double k = elevation_from != elevation_to ? 121 : 11;
    return ((m0 * 0.95 / 60 - 10) / 10 + 1) * k * 36 * 0.935886;
}

SearchSetup setup_of(const LabState& s) {
    SearchSetup u;
    u.m0 = s.Mass;
    u.elevation_from = s.ElevationFrom;
    u.elevation_to = s.ElevationTo;
    u.earth_radius = s.EarthRadius;
    u.mu = s.EarthMu;
    u.surface_gravity = s.SurfaceGravity;
    u.altitude = 0;
    u.vx0 = u.altitude == 0 ? s.EquatorSpeed * std::cos(geo::rad(kLaunchLatitude)) : 0;
    u.estimate = progress_estimate(u.m0, u.elevation_from, u.elevation_to);
    u.grid = search_grid(u.m0, u.elevation_from, u.elevation_to);
    return u;
}

namespace {

// The state of one flight between two steps. The thrust azimuth is 0 and the
// launch is eastward from the Z axis, so the flight stays in the X-Z plane of
// the launch frame: Y and its velocity are exactly 0 all along.
struct Flight {
    double x = 0, z = 0;   // km
    double vx = 0, vz = 0; // km/s
    double r = 0;          // km
    double FE = 0;         // deg
    double mass = 0;       // kg
    double time = 0;       // s elapsed
    double burn = 0;       // s left
    double speed = 0;      // km/s, after the last step
};

Flight launch(const SearchSetup& u, const Combination& c) {
    Flight f;
    const double r0 = u.earth_radius + u.altitude;
    f.z = r0;
    f.vx = u.vx0;
    f.r = r0;
    f.FE = c.elevation;
    f.mass = u.m0;
    f.burn = u.m0 * (1 - c.mass_ratio) / c.mass_flow;
    return f;
}

// The powered-flight step of the simulator (flight::powered_step) for a thrust
// azimuth of 0 and a flight in the X-Z plane, operation for operation: every
// Y term there is an exact zero, so dropping them changes no bit of the
// result (the search tests compare the two). It saves the azimuth's sine and
// cosine and a third of the arithmetic of every step.
struct Next {
    double x, z, vx, vz, FE, r, speed;
};

inline Next plane_step(const Flight& f, double mdot, double ve, double mu, double h) {
    const double fe = geo::rad(f.FE);
    const double cfe = std::cos(fe), sfe = std::sin(fe);
    const double thrust = (ve / 1000) * mdot / f.mass;
    const double tx = thrust * cfe, tz = thrust * sfe;
    const double r3 = f.r * f.r * f.r;

    const double kx1 = f.vx * h, kz1 = f.vz * h;
    const double lx1 = (tx - mu * f.x / r3) * h;
    const double lz1 = (tz - mu * f.z / r3) * h;
    const double kx2 = (f.vx + lx1 / 2) * h, kz2 = (f.vz + lz1 / 2) * h;
    const double lx2 = (tx - mu * (f.x + kx1 / 2) / r3) * h;
    const double lz2 = (tz - mu * (f.z + kz1 / 2) / r3) * h;
    const double kx3 = (f.vx + lx2 / 2) * h, kz3 = (f.vz + lz2 / 2) * h;
    const double lx3 = (tx - mu * (f.x + kx2 / 2) / r3) * h;
    const double lz3 = (tz - mu * (f.z + kz2 / 2) / r3) * h;
    const double kx4 = (f.vx + lx3) * h, kz4 = (f.vz + lz3) * h;
    const double lx4 = (tx - mu * (f.x + kx3) / r3) * h;
    const double lz4 = (tz - mu * (f.z + kz3) / r3) * h;

    Next n;
    n.x = f.x + (kx1 + 2 * kx2 + 2 * kx3 + kx4) / 6;
    n.z = f.z + (kz1 + 2 * kz2 + 2 * kz3 + kz4) / 6;
    n.vx = f.vx + (lx1 + 2 * lx2 + 2 * lx3 + lx4) / 6;
    n.vz = f.vz + (lz1 + 2 * lz2 + 2 * lz3 + lz4) / 6;
    const double dx = n.x - f.x, dz = n.z - f.z;
    const double ds = std::sqrt(dx * dx + dz * dz);
    n.FE = f.FE + geo::deg(std::atan(ds * cfe / (ds * sfe + f.r)));
    n.r = std::sqrt(n.x * n.x + n.z * n.z);
    n.speed = std::sqrt(n.vx * n.vx + n.vz * n.vz);
    return n;
}

// One step of the flight; false when it ends on or below the ground (the
// step is then not accepted).
inline bool advance(const SearchSetup& u, const Combination& c, Flight& f) {
    const Next n = plane_step(f, c.mass_flow, c.exhaust_velocity, u.mu, kStep);
    f.FE = n.FE;
    f.r = n.r;
    if (f.r <= u.earth_radius) return false;
    f.time += kStep;
    f.mass -= c.mass_flow * kStep;
    f.x = n.x;
    f.z = n.z;
    f.vx = n.vx;
    f.vz = n.vz;
    f.speed = n.speed;
    return true;
}

// The altitude, km, of a bounding radius `r`, with the margin of the bounds:
// 0.1 % and 1 km more.
double with_margin(double r, double R) {
    return (r - R) * 1.001 + 1;
}

// An upper bound of the altitude, km, that the rest of a flight can reach.
// Gravity is left out except through the energy the rocket has now, so the
// bound holds whatever the direction of the thrust:
//   u = sqrt(v^2 + 2 mu (1/R - 1/r)) bounds the speed as long as r >= R and
//   grows at most by the thrust's delta-v, Ve ln(m / m_end);
//   the distance still to fly is at most the integral of that;
//   and with u below the escape speed of the surface, r <= mu / (mu/R - u^2/2).
// The margin covers the step's own error many times over.
double altitude_bound(const SearchSetup& u, const Combination& c, const Flight& f) {
    const double R = u.earth_radius, mu = u.mu;
    const double ve = c.exhaust_velocity / 1000; // km/s
    const double T = f.burn + 2 * kStep;         // the last step may overrun
    const double m = f.mass;
    const double m_end = std::max(m - c.mass_flow * T, 1e-9);
    const double v2 = f.vx * f.vx + f.vz * f.vz;
    const double u0 = std::sqrt(v2 + 2 * mu * (1 / R - 1 / f.r));
    const double gain = ve * std::log(m / m_end);
    const double distance = T * u0 + ve * (T - m_end / c.mass_flow * std::log(m / m_end));
    double bound = f.r + distance;
    const double u_max = u0 + gain;
    const double bind = mu / R - u_max * u_max / 2;
    if (bind > 0) bound = std::min(bound, mu / bind);
    return with_margin(bound, R);
}

// A second, tighter bound that keeps gravity: an upper bound of the altitude,
// km, that the rest of the flight can reach (as above, with its margin), or a
// figure of at least `record` as soon as the bound passes it (the flight can
// then not be left). It rests on what the step does with the thrust
// direction and on the launch frame (X east, Z up at the launch site, the
// flight in the X-Z plane):
//
// (a) The flight elevation FE stays in [E, 90] degrees, E the launch
//     elevation (1 to 90). Each step adds atan(ds cos FE / (ds sin FE + r))
//     with ds >= 0 and r > 0: for FE < 90 that is >= 0 and, as
//     ds cos FE / (ds sin FE + r) < cos FE / sin FE = tan(90 - FE), less than
//     90 - FE, so the sum stays <= 90 (90 is a double, rounding does not pass
//     it); at FE = 90 the cosine is 6e-17 and the sum rounds back to 90. So
//     the thrust a(t) = ve mdot / m(t) points at FE in [E, 90]: its X part is
//     in [0, a cos E], its Z part at most a.
// (b) While the flight lasts, r > R at every step's end (R the Earth's
//     radius); within a step the position moves by under 0.3 km, so
//     r > R' = R - 1 all along.
// (c) |x| < R' keeps z > 0 (z = 0 needs |x| = r > R'), and then
//     z >= sqrt(R'^2 - x^2).
//
// The rest of the burn, T (two steps more, as the last step may overrun), is
// cut into N intervals of length d; on each the thrust integrates to
// dA = ve ln(m_k / m_k+1) (velocity) and dD = ve (d - m_k+1 / mdot ln(m_k / m_k+1))
// (distance), both exact for the continuous burn. X, VX bound |x|, |vx| and
// Z, VZ bound z, vz from above at the start of an interval; on it:
//   |x''| <= a cos E + mu |x| / r^3 <= a cos E + k |x|, k = mu / R'^3, so
//     |x| <= Xhi = (X + VX d + dD cos E) / (1 - k d^2 / 2) all along;
//   z'' <= a (gravity pulls z down while z > 0), so
//     z <= Zhi = Z + max(VZ, 0) d + dD, and r <= rhi = sqrt(Xhi^2 + Zhi^2);
//   with (c) gravity's pull on z, mu z / r^3, is at least
//     G = mu sqrt(R'^2 - Xhi^2) / rhi^3, so z'' <= a - G, and
//     z(t_k + s) <= f(s) = Z + VZ s + D(s) - G s^2 / 2 (D the thrust's own
//     distance since t_k, convex). The convex part lies below its chord and
//     -G s^2 / 2 at most G d^2 / 8 above its chord, so on the interval
//     z <= max(f(0), f(d)) + G d^2 / 8 and r <= sqrt(Xhi^2 + that^2);
//   at its end |x| <= Xhi, |vx| <= VX + dA cos E + k Xhi d, vz <= VZ + dA - G d,
//     z <= f(d).
// These hold for the continuous burn. The step keeps the mass of the step's
// start (less thrust than the continuous burn) and r of the step's start for
// gravity (more pull while climbing, at most 1e-5 of it less while falling),
// and its Runge-Kutta error is far below a metre; the margin of 0.1 % and
// 1 km covers all of that.
double gravity_bound(const SearchSetup& u, const Combination& c, const Flight& f, double record) {
    constexpr int N = 32;
    const double R = u.earth_radius, R1 = R - 1, mu = u.mu;
    const double ve = c.exhaust_velocity / 1000; // km/s
    const double mdot = c.mass_flow;
    const double cosE = std::cos(geo::rad(c.elevation));
    const double d = (f.burn + 2 * kStep) / N;
    const double k = mu / (R1 * R1 * R1);
    const double shrink = 1 - k * d * d / 2;
    double X = std::abs(f.x), VX = std::abs(f.vx), Z = f.z, VZ = f.vz;
    double m = f.mass;
    double best = f.r;
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    if (!(f.z > 0) || !(shrink > 0)) return kUnbounded;
    for (int i = 0; i < N; ++i) {
        const double m1 = std::max(m - mdot * d, 1e-9);
        const double lg = std::log(m / m1);
        const double dA = ve * lg;
        const double dD = ve * (d - m1 / mdot * lg);
        const double Xhi = (X + VX * d + cosE * dD) / shrink;
        if (!(Xhi < R1)) return kUnbounded; // (c) no longer holds
        const double Zhi = Z + std::max(VZ, 0.0) * d + dD;
        const double rhi = std::sqrt(Xhi * Xhi + Zhi * Zhi);
        const double G = mu * std::sqrt(R1 * R1 - Xhi * Xhi) / (rhi * rhi * rhi);
        const double Z1 = Z + VZ * d + dD - G * d * d / 2;
        const double zmax = std::max(Z, Z1) + G * d * d / 8;
        best = std::max(best, std::sqrt(Xhi * Xhi + zmax * zmax));
        if (with_margin(best, R) >= record) return with_margin(best, R);
        VX += cosE * dA + k * Xhi * d;
        X = Xhi;
        VZ += dA - G * d;
        Z = Z1;
        m = m1;
    }
    return with_margin(best, R);
}

// Whether the rest of a flight provably stays below `record`, km.
bool cannot_pass(const SearchSetup& u, const Combination& c, const Flight& f, double record) {
    return altitude_bound(u, c, f) < record || gravity_bound(u, c, f, record) < record;
}

} // namespace

FlightPeak fly_peak(const SearchSetup& u, const Combination& c, const std::atomic<double>* record,
                    const std::atomic<bool>* stop) {
    FlightPeak peak;
    peak.altitude = kNoRecord;
    Flight f = launch(u, c);
    std::int64_t step = 0;
    while (f.burn > 0) {
        // Before the first step, and every 256 steps: with the bound that keeps
        // gravity nearly every flight that cannot win is left before its first
        // step, so looking more often early in the flight gains nothing.
        // Steps flown by the search of 20000 kg, 80 to 90, on one thread:
        // 768,349, of which 126,668 are the winner's flight, flown once in the
        // search and once more to fill the record; the same when also looking
        // after 1, 16 and 64 steps; 32.3 million with the first bound alone.
        if ((step & 0xff) == 0) {
            if (stop && stop->load(std::memory_order_relaxed)) return {};
            // A flight that cannot pass the record any more is left; it lost
            // (or, if the record is its own, its highest is already taken).
            if (record && cannot_pass(u, c, f, record->load(std::memory_order_relaxed))) {
                peak.pruned = true;
                return peak;
            }
        }
        if (!advance(u, c, f)) break;
        ++step;
        const double altitude = f.r - u.earth_radius;
        if (peak.altitude < altitude) {
            peak.altitude = altitude;
            peak.step = step;
        }
        peak.accepted = true;
        f.burn -= kStep;
    }
    return peak;
}

void fill_record(const SearchSetup& u, std::int64_t index, std::int64_t step, BestRecord& best) {
    const Combination& c = u.grid.at(static_cast<size_t>(index - 1));
    Flight f = launch(u, c);
    for (std::int64_t k = 0; k < step; ++k) {
        advance(u, c, f);
        f.burn -= kStep;
    }
    const double sinE = std::sin(geo::rad(c.elevation));
    const double sinFE = std::sin(geo::rad(f.FE));
    const double R = u.earth_radius;
    best[slot::LaunchMass] = u.m0;
    best[slot::Mass] = f.mass;
    best[slot::MassRatio] = c.mass_ratio;
    best[slot::MassFlow] = c.mass_flow;
    best[slot::ExhaustVelocity] = c.exhaust_velocity;
    best[slot::Elevation] = c.elevation;
    best[slot::LaunchThrustAccel] = c.exhaust_velocity * std::log(u.m0 / (u.m0 - c.mass_flow)) * sinE;
    best[slot::LaunchGravity] = u.surface_gravity * std::pow(R / (R + u.altitude), 2);
    best[slot::LaunchIsp] = c.exhaust_velocity / best[slot::LaunchGravity];
    best[slot::Altitude] = f.r - R;
    best[slot::Speed] = f.speed;
    best[slot::ThrustAccel] = c.exhaust_velocity * std::log(f.mass / (f.mass - c.mass_flow)) * sinFE;
    best[slot::Gravity] = u.surface_gravity * std::pow(R / f.r, 2);
    best[slot::Isp] = c.exhaust_velocity / best[slot::Gravity];
    best[slot::BurnTime] = f.time;
    best[slot::Progress] = static_cast<double>(index) / u.estimate;
}

namespace {

// The strong rockets that go first: the smallest mass ratio with the fastest exhaust.
bool strong(const SearchSetup& u, const Combination& c) {
    return c.mass_ratio == u.grid.front().mass_ratio && c.exhaust_velocity == 8000;
}

} // namespace

std::vector<std::int64_t> search_order(const SearchSetup& u) {
    // (In grid order the search of 20000 kg flies 1.17 million steps instead
    // of 0.77 million for 80 to 90, and 570,000 instead of 127,000 for 85
    // alone.)
    std::vector<std::int64_t> order;
    order.reserve(u.grid.size());
    for (size_t i = 0; i < u.grid.size(); ++i)
        if (strong(u, u.grid[i])) order.push_back(static_cast<std::int64_t>(i));
    for (size_t i = 0; i < u.grid.size(); ++i)
        if (!strong(u, u.grid[i])) order.push_back(static_cast<std::int64_t>(i));
    return order;
}

std::int64_t search_lead(const SearchSetup& u) {
    std::int64_t n = 0;
    for (const Combination& c : u.grid)
        n += strong(u, c) ? 1 : 0;
    return n;
}

RangeResult fly_range(const SearchSetup& u, const std::vector<std::int64_t>& order, std::int64_t begin,
                      std::int64_t end, double record) {
    RangeResult out;
    begin = std::clamp<std::int64_t>(begin, 0, static_cast<std::int64_t>(order.size()));
    end = std::clamp<std::int64_t>(end, begin, static_cast<std::int64_t>(order.size()));
    std::atomic<double> seen{record};
    for (std::int64_t k = begin; k < end; ++k) {
        const std::int64_t i = order[static_cast<size_t>(k)];
        const FlightPeak peak = fly_peak(u, u.grid[static_cast<size_t>(i)], &seen);
        ++out.flown;
        if (peak.pruned) ++out.pruned;
        const Peak p{peak.accepted, peak.altitude, i + 1, peak.step};
        if (beats(p, out.best)) out.best = p;
        if (peak.accepted && seen.load(std::memory_order_relaxed) < peak.altitude)
            seen.store(peak.altitude, std::memory_order_relaxed);
    }
    return out;
}

SearchRun::SearchRun(SearchSetup setup, int threads) : setup_(std::move(setup)) {
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = static_cast<int>(std::min<std::int64_t>(threads, std::max<std::int64_t>(1, total())));
    order_ = search_order(setup_);
    locals_.resize(static_cast<size_t>(threads));
    running_.store(threads, std::memory_order_release);
    workers_.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i)
        workers_.emplace_back([this, i] { work(locals_[static_cast<size_t>(i)]); });
}

SearchRun::~SearchRun() {
    abort();
}

void SearchRun::abort() {
    cancel();
    stop_.store(true, std::memory_order_relaxed);
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void SearchRun::work(Peak& local) {
    const std::int64_t n = total();
    while (!cancelled_.load(std::memory_order_relaxed) && !stop_.load(std::memory_order_relaxed)) {
        if (paused_.load(std::memory_order_relaxed)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const std::int64_t k = next_.fetch_add(1, std::memory_order_relaxed);
        if (k >= n) break;
        const std::int64_t i = order_[static_cast<size_t>(k)];
        const FlightPeak peak = fly_peak(setup_, setup_.grid[static_cast<size_t>(i)], &record_, &stop_);
        if (stop_.load(std::memory_order_relaxed)) break;
        if (peak.pruned) pruned_.fetch_add(1, std::memory_order_relaxed);
        if (const Peak p{peak.accepted, peak.altitude, i + 1, peak.step}; beats(p, local)) local = p;
        if (peak.accepted) {
            double seen = record_.load(std::memory_order_relaxed);
            while (seen < peak.altitude && !record_.compare_exchange_weak(seen, peak.altitude)) {
            }
        }
        finished_.fetch_add(1, std::memory_order_relaxed);
    }
    running_.fetch_sub(1, std::memory_order_acq_rel);
}

SearchResult SearchRun::wait() {
    for (auto& w : workers_)
        if (w.joinable()) w.join();
    SearchResult res;
    res.cancelled = cancelled_.load();
    res.combinations = finished_.load();
    if (res.cancelled) return res;
    Peak win;
    for (const Peak& l : locals_)
        if (beats(l, win)) win = l;
    if (!win.accepted) return res;
    res.has_record = true;
    res.winner = win.index;
    res.winner_step = win.step;
    fill_record(setup_, res.winner, res.winner_step, res.best);
    return res;
}

SearchResult run_search(const SearchSetup& setup, int threads) {
    SearchRun run(setup, threads);
    return run.wait();
}

} // namespace ruvo::lab
