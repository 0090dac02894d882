#pragma once
// The experiment log's files for people and other programs: the JSON of a
// log, and CSV for a spreadsheet.
//
// JSON: {"format":"ruvo-experiment-log","next_id":N,"runs":[run, ...],
// "version":1}, each run as to_json() (run_record.h) writes it. What JSON保存
// and `ruvo log export` write, what `ruvo log import` and `ruvo plot --log`
// read, the ruvo_log.json in which earlier versions kept the whole log, and
// what the browser edition reads and writes. Written compact, byte for byte
// as earlier versions wrote it. Read at any size: a file is mapped, not read
// into memory, and taken run by run, so a file of thousands of runs needs the
// memory of one. Runs whose names are longer than kMaxNameLength come back
// with their names cut there.
//
// CSV: UTF-8 with a byte order mark and CR LF line ends, a Japanese header,
// for a Japanese spreadsheet. csv_bytes() has a row per run; the series CSV
// beside it a row per sample of every run, so that a teacher can plot
// altitude over time. A text cell that a spreadsheet would take for a
// formula (beginning with = + - @, a tab or a line end) begins with an
// apostrophe; numbers stay numbers.
#include "base/files.h"
#include "sim/record/run_record.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ruvo::record {

// The largest JSON log read, bytes: far beyond any class's runs (some
// 16,000 full runs), and still a size the file system maps at once.
inline constexpr qint64 kMaxJsonLogBytes = 4LL * 1024 * 1024 * 1024;

// The JSON of `runs`. next_id: the number the log gives next; at least one
// more than the highest number of `runs`.
QByteArray log_bytes(const std::vector<RunRecord>& runs, std::int64_t next_id = 0);
// The runs of a JSON log, or nothing with the reason (Japanese) in `why`.
std::optional<std::vector<RunRecord>> parse_log(const QByteArray& bytes, QString& why,
                                                std::int64_t* next_id = nullptr);

// Reads the JSON log file `path` run by run: `each` gets every run in the
// file's order (return false to stop reading: the result is then false and
// `why` what `each` left there). The whole file is checked before the first
// run is handed out only as far as its shape goes (the format, the version,
// the list); a run that does not check stops the reading with its reason.
// `next_id` (when given): the file's next number, once every run is read.
bool read_log_file(const QString& path, const std::function<bool(RunRecord&& run)>& each, QString& why,
                   std::int64_t* next_id = nullptr);

// Writes a JSON log run by run (an export of many runs), through a new file
// renamed over `path` at commit() (base/files.h: FileReplacement). The
// bytes are log_bytes() of the same runs with the same `next_id`.
class LogJsonWriter {
  public:
    LogJsonWriter(const QString& path, std::int64_t next_id);
    bool open();
    bool add(const RunRecord& run);
    bool commit();
    const QString& why() const { return file_.why(); }

  private:
    FileReplacement file_;
    std::int64_t next_id_;
    bool first_ = true;
};

// The runs as CSV, a row per run: number, name, kind, start, end, the ten
// launch entries, what the burnout reached, the energy at burnout, the
// elements. Figures with the digits the windows show; a run without a
// burnout leaves those cells empty. Only the runs' heads are read.
QByteArray csv_bytes(const std::vector<RunRecord>& runs);
// The same piece by piece: the header, and the row of one run.
QByteArray csv_header();
QByteArray csv_row(const RunRecord& run);

// The series CSV: its header, and the rows of one run (number, name, phase,
// then time, altitude, speed, flight path angle, ground distance, latitude,
// longitude and specific energy of each sample, with fixed decimals).
QByteArray series_csv_header();
QByteArray series_csv_rows(const RunRecord& run);
// Where the series CSV of a CSV at `csv_path` goes: beside it, "_series"
// added to its name (runs.csv: runs_series.csv).
QString series_csv_path(const QString& csv_path);

// Where the runs of an export come from: a source hands each run to `each`
// (which returns false to stop) and returns false with the reason in `why`
// when it cannot (a log that cannot be read).
using RunSource = std::function<bool(const std::function<bool(RunRecord&& run)>& each, QString& why)>;

// An export written whole or not at all: the JSON log of the source's runs
// at `path`, or the CSV of the runs at `csv_path` and their series CSV beside
// it (series_csv_path()). False with the reason in `why`; files that were
// there stay as they were.
bool write_log_json(const QString& path, std::int64_t next_id, const RunSource& source, QString& why);
bool write_csv_files(const QString& csv_path, const RunSource& source, QString& why);

// A text for a CSV cell: a leading apostrophe on what a spreadsheet would
// run as a formula, quotes around a text with a comma, a quote or a line end.
QString csv_text_cell(const QString& text);

} // namespace ruvo::record
