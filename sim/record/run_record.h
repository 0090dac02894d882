#pragma once
// One run of the experiment log: a launch of the trace window or a jet
// experiment of the thrust window, kept with its launch entries, what its
// burnout reached, its orbital elements and its series, one sample per tick
// (7.18 s of flight). Numbers only; the log file (experiment_log.h) holds
// runs as JSON and the charts (ui/run_charts.h) draw their series.
#include "sim/flight/burnout.h"
#include "sim/flight/flight_end.h"
#include "sim/state/sim_state.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>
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

struct RunRecord {
    std::int64_t id = 0; // unique in its log, from 1; the row's number
    QString name;        // editable by the user
    RunKind kind = RunKind::Trace;
    QDateTime started; // local time of the start
    flight::FlightEnd end =
        flight::FlightEnd::Closed; // Closed, BurnedOut (jet), Collision, Diverged, StepLimit
    sim::LaunchParams launch;      // the entries the run was made with (velocity as entered)
    std::optional<BurnoutValues> burnout;
    std::optional<ElementValues> elements;
    Series series;
};

// The run without its series: what the log lists (experiment_log.h).
RunRecord head_of(const RunRecord& run);

// The series as bytes, as the log's database keeps them: each series of
// Series in turn (time, altitude, speed, flight path angle, ground distance,
// latitude, longitude, energy), size() doubles each, IEEE 754 little-endian.
// And back: nothing when the bytes are not `samples` finite samples of each
// or `powered` is more than `samples`.
QByteArray series_bytes(const Series& series);
std::optional<Series> series_from_bytes(QByteArrayView bytes, std::size_t samples, std::size_t powered);

// `series` cut to at most `max_points` samples (a chart a few hundred
// pixels wide draws no more): every k-th sample, with the launch, the
// burnout (the last powered sample) and the last sample always kept, so
// that the cut series starts, turns to the coast and ends where the whole
// one does.
Series thinned(const Series& series, std::size_t max_points);

// The most runs a chart draws at once (the 実験記録 window, `ruvo plot`).
// Ten colours repeat after ten; beyond some dozens the lines are a band, and
// each run drawn costs a legend entry and the memory of its series.
inline constexpr std::size_t kMaxChartRuns = 50;

// The longest name a run keeps, characters: a longer name (pasted into the
// table, read from a file) is cut there. A name is a label in a table and a
// chart's legend; a name of a whole page only slows them down.
inline constexpr qsizetype kMaxNameLength = 200;
QString capped_name(const QString& name);

// The run as one JSON object, and back. from_json checks every field (types,
// finite numbers, series of equal lengths, powered within them) and returns
// nothing with the reason in `why` for an object that does not hold a run.
QJsonObject to_json(const RunRecord& run);
std::optional<RunRecord> from_json(const QJsonObject& o, QString& why);

// A launch entry as it was entered: the fewest digits that give the value
// back ("0.1", "30.4", "20000"), as the table, the CSV and the names show it.
QString entry_text(double value);
// The run's burnout and elements as the engine's value (run.burnout set),
// for the presenter's texts (sim/flight/presenter.h): the table and the CSV
// show the digits of the trace window's boxes.
flight::BurnoutState burnout_state(const RunRecord& run);

// The name of a kind, as the table and the CSV show it (the ends' are
// flight::end_text's).
QString kind_text(RunKind kind); // "打上げ" / "噴射実験"

// The default name of a run: its kind and number, then the launch entries
// that differ from the parameter window's defaults (latitude 35, longitude
// 137, altitude 0, velocity 0, azimuth 30, elevation 85, mass 20000, ratio 0.1,
// flow 50, exhaust 5550), at most three, e.g. "打上げ 3 (仰角 80°)", or
// "(既定値)" when none differs.
QString default_name(RunKind kind, std::int64_t id, const sim::LaunchParams& launch);

} // namespace ruvo::record
