#pragma once
// What a run of the experiment log flew, without its name and date: its kind,
// how it ended, its launch entries, what its burnout reached, its orbital
// elements and its series, one sample per tick (7.18 s of flight). Numbers
// only, standard C++: the desktop's log (run_record.h) and the browser
// edition's keep the same runs. The field tables name every value as the
// log's JSON does, for the readers and writers of both.
#include "sim/flight/burnout.h"
#include "sim/flight/flight_end.h"
#include "sim/state/sim_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ruvo::record {

// Specific mechanical energy v^2/2 - mu/r of a body at r km from the Earth's
// centre moving at v km/s (inertial): km^2/s^2, which is MJ/kg. It grows
// while the engine burns and stays constant in the coast, where only gravity
// acts.
double specific_energy(double speed, double radius);

// The series of a run, one value of each per sample, in flight order. The
// powered samples come first (the launch point, then one per powered tick,
// the last one the burnout point), then one per coast tick.
struct Series {
    std::vector<double> time;              // s since launch
    std::vector<double> altitude;          // km above the surface
    std::vector<double> speed;             // km/s, inertial
    std::vector<double> flight_path_angle; // deg above the local horizontal
    std::vector<double> ground_distance;   // km along the ground track from the launch site
    std::vector<double> latitude;          // deg, the point under the rocket on the map
    std::vector<double> longitude;         // deg, -180..180
    std::vector<double> energy;            // km^2/s^2 (MJ/kg), specific_energy()
    std::size_t powered = 0;               // how many of the samples are of the powered flight

    std::size_t size() const { return time.size(); }
};

enum class RunKind {
    Trace, // a launch of the trace window (OK, then start)
    Jet,   // a jet experiment of the thrust window: the burn only
};

// What the burn reached: the blue boxes of the trace window, the jet report.
struct BurnoutValues {
    double speed = 0;             // km/s
    double altitude = 0;          // km
    double burn_time = 0;         // s
    double isp = 0;               // s
    double latitude = 0;          // deg (trace runs)
    double longitude = 0;         // deg (trace runs)
    double flight_path_angle = 0; // deg
    double flight_azimuth = 0;    // deg (trace runs)
    double energy = 0;            // km^2/s^2 at the burnout
};

// The orbit the burnout left (the jet experiment has no inclination, node,
// perigee angle or true anomaly: 0).
struct ElementValues {
    double eccentricity = 0;
    double semi_major_axis = 0;   // km
    double semi_minor_axis = 0;   // km
    double semi_latus_rectum = 0; // km
    double inclination = 0;       // deg
    double ascending_node = 0;    // deg
    double perigee_angle = 0;     // deg
    double period = 0;            // s
    double true_anomaly = 0;      // deg
};

struct RunFlight {
    RunKind kind = RunKind::Trace;
    flight::FlightEnd end =
        flight::FlightEnd::Closed; // Closed, BurnedOut (jet), Collision, Diverged, StepLimit
    sim::LaunchParams launch;      // the entries the run was made with (velocity as entered)
    std::optional<BurnoutValues> burnout;
    std::optional<ElementValues> elements;
    Series series;
};

// ---- The names of the values in the log's JSON.

inline constexpr std::pair<RunKind, const char*> kKindTags[] = {{RunKind::Trace, "trace"},
                                                                {RunKind::Jet, "jet"}};

// The launch entries, in the parameter window's order.
struct LaunchField {
    const char* key;
    double sim::LaunchParams::*value;
};
inline constexpr LaunchField kLaunchFields[] = {
    {"latitude", &sim::LaunchParams::LaunchLat}, {"longitude", &sim::LaunchParams::LaunchLon},
    {"altitude", &sim::LaunchParams::Altitude},  {"velocity", &sim::LaunchParams::Velocity},
    {"azimuth", &sim::LaunchParams::Azimuth},    {"elevation", &sim::LaunchParams::Elevation},
    {"mass", &sim::LaunchParams::Mass},          {"mass_ratio", &sim::LaunchParams::MassRatio},
    {"mass_flow", &sim::LaunchParams::MassFlow}, {"exhaust_velocity", &sim::LaunchParams::ExhaustVelocity},
};

struct BurnoutField {
    const char* key;
    double BurnoutValues::*value;
};
inline constexpr BurnoutField kBurnoutFields[] = {
    {"speed", &BurnoutValues::speed},
    {"altitude", &BurnoutValues::altitude},
    {"burn_time", &BurnoutValues::burn_time},
    {"isp", &BurnoutValues::isp},
    {"latitude", &BurnoutValues::latitude},
    {"longitude", &BurnoutValues::longitude},
    {"flight_path_angle", &BurnoutValues::flight_path_angle},
    {"flight_azimuth", &BurnoutValues::flight_azimuth},
    {"energy", &BurnoutValues::energy},
};

struct ElementField {
    const char* key;
    double ElementValues::*value;
};
inline constexpr ElementField kElementFields[] = {
    {"eccentricity", &ElementValues::eccentricity},
    {"semi_major_axis", &ElementValues::semi_major_axis},
    {"semi_minor_axis", &ElementValues::semi_minor_axis},
    {"semi_latus_rectum", &ElementValues::semi_latus_rectum},
    {"inclination", &ElementValues::inclination},
    {"ascending_node", &ElementValues::ascending_node},
    {"perigee_angle", &ElementValues::perigee_angle},
    {"period", &ElementValues::period},
    {"true_anomaly", &ElementValues::true_anomaly},
};

struct SeriesField {
    const char* key;
    std::vector<double> Series::*values;
};
inline constexpr SeriesField kSeriesFields[] = {
    {"time", &Series::time},
    {"altitude", &Series::altitude},
    {"speed", &Series::speed},
    {"flight_path_angle", &Series::flight_path_angle},
    {"ground_distance", &Series::ground_distance},
    {"latitude", &Series::latitude},
    {"longitude", &Series::longitude},
    {"energy", &Series::energy},
};

// The tag of a value in `tags`, and back (nothing for an unknown tag).
template <typename E, std::size_t N> const char* tag_of(const std::pair<E, const char*> (&tags)[N], E value) {
    for (const auto& [v, t] : tags)
        if (v == value) return t;
    return "";
}
template <typename E, std::size_t N>
std::optional<E> value_of_tag(const std::pair<E, const char*> (&tags)[N], std::string_view tag) {
    for (const auto& [v, t] : tags)
        if (tag == t) return v;
    return std::nullopt;
}

// ---- What the log shows of a run.

// `series` cut to at most `max_points` samples (a chart a few hundred
// pixels wide draws no more): every k-th sample, with the launch, the
// burnout (the last powered sample) and the last sample always kept, so
// that the cut series starts, turns to the coast and ends where the whole
// one does.
Series thinned(const Series& series, std::size_t max_points);

// A launch entry as it was entered: the fewest digits that give the value
// back ("0.1", "30.4", "20000", "1e+05"), as the table, the CSV and the names
// show it. UTF-8.
std::string entry_text(double value);

// The run's burnout and elements as the engine's value (run.burnout set),
// for the presenter's texts (sim/flight/presenter.h): the table and the CSV
// show the digits of the trace window's boxes.
flight::BurnoutState burnout_state(const RunFlight& run);

// The name of a kind, as the table and the CSV show it (the ends' are
// flight::end_text's): "打上げ" / "噴射実験".
std::string kind_text(RunKind kind);

// The default name of a run: its kind and number, then the launch entries
// that differ from the parameter window's defaults (latitude 35, longitude
// 137, altitude 0, velocity 0, azimuth 30, elevation 85, mass 20000, ratio 0.1,
// flow 50, exhaust 5550), at most three, e.g. "打上げ 3 (仰角 80.0°)", or
// "(既定値)" when none differs.
std::string default_name(RunKind kind, std::int64_t id, const sim::LaunchParams& launch);

} // namespace ruvo::record
