#pragma once
// The experiment log: every launch of the trace window, every jet experiment
// of the thrust window and every `ruvo fly --log` kept in one SQLite database
// of the working folder, ruvo_log.db, so that a lesson's launches can be
// compared side by side and survive a restart.
//
// Who writes: ruvo_sat (on its keeper's thread, log_keeper.h), `ruvo fly
// --log` and `ruvo log import`; often several programs at once, and in a
// shared folder several students' programs. SQLite's own locking orders
// them: write-ahead logging (readers never wait for a writer), each change
// one transaction (a keep, a rename, a deletion, the import of a file), and
// a writer that finds another writing waits for it up to kBusyWaitMs, then
// gives up with a notice that another program is using the log. There is no
// lock file of ours.
//
// What a failure leaves: a change that fails (a full disk, a read-only
// folder, another program holding the log past the wait) is rolled back
// whole; the log is as it was and the result says why, in Japanese and
// true to the cause (a full disk is not "in use").
//
// Odd things under the log's names: the database and SQLite's files beside
// it (ruvo_log.db-wal, -shm, -journal) must be plain files or absent. A
// named pipe, a device, a link or a folder there could hold a write for ever
// or send the runs elsewhere: the log is then not opened, nothing is
// written, and the notice names the file to remove.
//
// A damaged database (SQLite finds it damaged, it fails SQLite's integrity
// check at the first load, or it holds a run that cannot be read back) is
// never overwritten or deleted: its readable runs are copied into a new
// database, the damaged file is renamed aside (ruvo_log.damaged-20261213-
// 094512.db, with its -wal), the new one takes the log's name, and the
// notice says where the old file went and how many runs were saved. A log
// made by a newer version of the program is left alone and not written.
//
// The old log: earlier versions kept the log in one JSON file, ruvo_log.json.
// When one lies at `old_json` (beside the database), its runs are imported at
// the opening, in one transaction, and the file is renamed aside
// (ruvo_log.imported-20261213-094512.json): never deleted, never imported
// twice. An old file that cannot be read is renamed aside as damaged.
//
// Runs and their numbers: a run gets the next number of the log, never one
// given before, even after deletions (the log keeps its next number). Its
// head (launch entries, burnout, elements) and its series are stored apart:
// a listing reads no series, and a keep costs the same in a log of a
// thousand runs as in an empty one (bench/record_bench.cpp). There is no
// size at which a log is set aside.
//
// One object is used by one thread at a time; several objects (in one
// program or several) may use one database at once.
//
// Usage:
//   ExperimentLog log(QStringLiteral("ruvo_log.db"), QStringLiteral("ruvo_log.json"));
//   LogResult r = log.load();       // the heads into runs(); r.notice non-empty: show it
//   log.put(run);                   // add a run, or replace the one with its number
//   log.rename(id, name); log.remove({ids});
//   log.read_runs({ids}, each);     // whole runs, series included
#include "base/ports.h"
#include "sim/record/log_exchange.h"
#include "sim/record/run_record.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct sqlite3;

namespace ruvo::record {

struct LogFailure;

inline const QString kLogFileName = QStringLiteral("ruvo_log.db");
// Where earlier versions kept the log, imported once (above).
inline const QString kOldLogFileName = QStringLiteral("ruvo_log.json");
// How long a change waits for another program writing the log, ms. A keep
// takes some milliseconds; five seconds is a program stopped mid-change.
inline constexpr int kBusyWaitMs = 5000;

struct LogResult {
    bool ok = true; // the change was made (load: the log was read or is empty)
    QString notice; // for the user: a damaged log set aside, a failure, an old log imported; empty if none
    QString aside;  // where a damaged file went, empty if none was
    MsgIcon icon = MsgIcon::Exclamation; // how `notice` is shown
};

// What an import did.
struct ImportCount {
    int added = 0;   // runs added to the log
    int already = 0; // runs the log held already (the same run imported before)
};

// Whether `path` is an SQLite database by its first bytes (else a log file
// is taken for JSON).
bool is_database_file(const QString& path);

class ExperimentLog {
  public:
    enum class Access {
        Keep,     // the log of a working folder: made when absent, changed, repaired
        ReadOnly, // another's log read (ruvo log list, ruvo plot, an import's source): never
                  // written, a damaged one reported and left as it is
    };
    // `path`: the database, made at the first change when absent. `old_json`:
    // an old JSON log to import at the opening (empty: none).
    explicit ExperimentLog(QString path, QString old_json = {}, Access access = Access::Keep);
    ~ExperimentLog();
    ExperimentLog(const ExperimentLog&) = delete;
    ExperimentLog& operator=(const ExperimentLog&) = delete;

    const QString& path() const { return path_; }
    // The wait for another writer, ms (tests shorten it).
    void set_busy_wait(int ms);

    // Reads the heads of every run, in number order, into runs(). The first
    // load of an object that keeps the log checks the database's integrity
    // (SQLite's quick check: some 0.5 s per 1000 full runs).
    LogResult load();
    // Adds `run` (number 0: the next number, written back; a run without a
    // name gets default_name()), or replaces the run with its number, which
    // keeps the name it has in the log (written back into `run`). A number
    // the log does not hold is added under that number.
    LogResult put(RunRecord& run);
    // Replaces the run with `run`'s number, keeping its name; `found` false
    // (and nothing written) when the log no longer holds it.
    LogResult replace(const RunRecord& run, bool& found);
    // The name is cut at kMaxNameLength.
    LogResult rename(std::int64_t id, const QString& name);
    LogResult remove(const std::vector<std::int64_t>& ids);
    // Every run of the JSON log `file` (log_exchange.h) not yet in this log,
    // in one transaction: all or none. A run keeps its number when the log
    // has never given it and no run has it, else it gets the next number; a
    // log that has never given a number takes the file's numbers and next
    // number whole. A run equal to one in the log (imported before) is
    // counted in `count.already` and not added again.
    LogResult import_file(const QString& file, ImportCount& count);

    // The whole runs of `ids`, series included, in the order given; a number
    // the log does not hold is skipped. `each` returns false to stop.
    LogResult read_runs(const std::vector<std::int64_t>& ids, const std::function<bool(RunRecord&&)>& each);
    // Every run, whole, in number order.
    LogResult read_all(const std::function<bool(RunRecord&&)>& each);

    // The heads as the last load() read them, and the next number then.
    const std::vector<RunRecord>& runs() const { return runs_; }
    const RunRecord* find(std::int64_t id) const;
    std::int64_t next_id() const { return next_id_; }

  private:
    enum class Kind { Open, Read, ReadOnce, Write };
    LogResult open();
    LogFailure connect();
    void close();
    LogResult set_aside_damaged(const QString& why);
    LogResult import_old_json();
    LogFailure import_runs(const QString& file, ImportCount& count, QString& problem);
    template <typename Body> LogResult transaction(Kind kind, Body&& body);
    LogResult failed(const LogFailure& f, Kind kind) const;

    QString path_;
    QString old_json_;
    Access access_;
    sqlite3* db_ = nullptr;
    unsigned long long inode_ = 0; // the database file this connection opened
    bool checked_ = false;         // integrity checked by this object
    bool has_tables_ = false;      // a read-only log may be an empty file
    int busy_wait_ms_ = kBusyWaitMs;
    std::vector<RunRecord> runs_;
    std::int64_t next_id_ = 1;
};

// The runs of `ids` from `log` (every run when empty), whole, for an export
// (log_exchange.h: write_log_json, write_csv_files).
RunSource log_source(ExperimentLog& log, std::vector<std::int64_t> ids = {});

} // namespace ruvo::record
