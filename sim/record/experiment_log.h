#pragma once
// The experiment log: every run kept in one JSON file of the working folder,
// ruvo_log.json, so that a lesson's launches can be compared side by side and
// survive a restart.
//
// Every change is made to the file as it stands: read it (under a lock file,
// so that two programs sharing the folder do not lose each other's runs),
// change it, write it whole to a new file and rename that over the old one
// (base/files.h: replace_file). A failed write leaves the old file as it was.
//
// A file that cannot be read as a log (not JSON, not a log, a run that does
// not check, too large) is never overwritten or deleted: it is renamed
// aside, e.g. ruvo_log.damaged-20261213-094512.json, a new empty log starts
// and `notice` tells the user where the old file went.
//
// Usage (the 実験記録 window, the trace window and the thrust window):
//   ExperimentLog log(QStringLiteral("ruvo_log.json"));
//   LogResult r = log.load();       // r.notice non-empty: show it
//   log.put(run);                   // add a run or replace the one with its id
//   log.rename(id, name); log.remove({ids});
//   log.runs();                     // what the last load or change read
#include "sim/record/run_record.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ruvo::record {

inline const QString kLogFileName = QStringLiteral("ruvo_log.json");
// The largest log read, bytes: some hundred runs with long coasts.
inline constexpr qint64 kMaxLogBytes = 64 * 1024 * 1024;

struct LogResult {
    bool ok = true; // the change was made and written (load: the file was read or absent)
    QString notice; // for the user: a damaged file set aside, a write that failed; empty if none
    QString aside;  // where a damaged file went, empty if none was
};

class ExperimentLog {
  public:
    explicit ExperimentLog(QString path);

    const QString& path() const { return path_; }
    // Reads the file (absent: an empty log). A damaged file is set aside.
    LogResult load();
    // Each change reads the file again, applies itself and writes it.
    // put: a run with id 0 gets the next free id (written back into `run`);
    // a new run without a name gets default_name(); a run already in the log
    // keeps the name it has there (written back into `run`).
    LogResult put(RunRecord& run);
    LogResult rename(std::int64_t id, const QString& name);
    LogResult remove(const std::vector<std::int64_t>& ids);

    const std::vector<RunRecord>& runs() const { return runs_; }
    const RunRecord* find(std::int64_t id) const;

  private:
    template <typename Change> LogResult change(Change&& apply);
    // The file's identity (inode, size, modification time in ns) as this
    // object last read or wrote it: a change finds the file unchanged by
    // anyone else and skips reading it again.
    struct Stamp {
        unsigned long long inode = 0;
        long long size = -1, mtime_ns = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;

    QString path_;
    std::vector<RunRecord> runs_;
    std::int64_t next_id_ = 1;
    Stamp seen_; // size -1: nothing read or written yet
};

// The log file's bytes for `runs` (also what saving ticked runs as JSON
// writes, which `ruvo plot --log` and load() read again), and back: the runs
// or nothing with the reason in `why`.
QByteArray log_bytes(const std::vector<RunRecord>& runs, std::int64_t next_id = 0);
std::optional<std::vector<RunRecord>> parse_log(const QByteArray& bytes, QString* why = nullptr,
                                                std::int64_t* next_id = nullptr);

// The runs as CSV for a spreadsheet: UTF-8 with a byte order mark, CRLF line
// ends, a Japanese header, then one row per run: number, name, kind, start,
// end, the ten launch entries, what the burnout reached, the energy at
// burnout, the elements. Figures with the digits the windows show; a run
// without a burnout leaves those cells empty.
QByteArray csv_bytes(const std::vector<RunRecord>& runs);

} // namespace ruvo::record
