#pragma once
// One run of the experiment log: a launch of the trace window or a jet
// experiment of the thrust window, kept with its launch entries, what its
// burnout reached, its orbital elements and its series, one sample per tick
// (7.18 s of flight). Numbers only; the log file (experiment_log.h) holds
// runs as JSON and the charts (ui/run_charts.h) draw their series.
#include "sim/record/run_columns.h"
#include "sim/record/run_flight.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ruvo::record {

class Recorder;

// A kept run: what it flew, with its number, its name and its start.
struct RunRecord : RunFlight {
    std::int64_t id = 0; // unique in its log, from 1; the row's number
    QString name;        // editable by the user
    QDateTime started;   // local time of the start
};

// The run a recorder has recorded (recorder.h), not yet numbered or named.
RunRecord record_of(const Recorder& recorder);

// The run without its series: what the log lists (experiment_log.h).
RunRecord head_of(const RunRecord& run);

// The series as bytes, as the log's database keeps them: each series of
// Series in turn (time, altitude, speed, flight path angle, ground distance,
// latitude, longitude, energy), size() doubles each, IEEE 754 little-endian.
// And back: nothing when the bytes are not `samples` finite samples of each
// or `powered` is more than `samples`.
QByteArray series_bytes(const Series& series);
std::optional<Series> series_from_bytes(QByteArrayView bytes, std::size_t samples, std::size_t powered);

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

// A run's cells by column, as shown (run_columns.h), with its number, name
// and start.
std::array<QString, kRunColumnCount> run_cells(const RunRecord& run);
// The start of a run as the table and the CSV show it.
StartedTime started_time(const QDateTime& started);

} // namespace ruvo::record
