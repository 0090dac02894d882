#pragma once
// The experiment log kept off the window's thread. ruvo_sat's one
// ExperimentLog (experiment_log.h) lives on a thread of its own; keeping a
// run, reading the log for the 実験記録 window, a rename, a deletion, the
// series of the ticked runs for the charts and the exports are requests
// queued to that thread, carried out in the order made, and answered on the
// thread that made them (through its event loop) by a callback. So the
// windows never wait for the disk, for another program that holds the log
// or for a large log, and the log's connection is used by one thread only.
//
// An answer goes to its `context` (a window): when the window is gone
// before the answer comes, the answer is dropped. A request with no context
// is answered as long as the keeper lives.
//
// A run handed out twice (the trace window at its burnout and at its end):
// keep() writes a ticket, a negative number, into the run at its first
// hand-out; the second hand-out with the same ticket replaces the run the
// first one added, keeping the name the user gave it meanwhile. A run the
// user deleted meanwhile is not brought back; a first hand-out that could
// not be written is added afresh by the second.
//
// Going: the keeper's destructor carries out every request made so far (a
// run kept as the program quits is not lost) and drops their answers.
#include "sim/record/experiment_log.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ruvo::record {

class LogKeeper : public QObject {
  public:
    // The log at `path`, with the old JSON log `old_json` to import at its
    // first opening (experiment_log.h).
    explicit LogKeeper(const QString& path, const QString& old_json = {});
    ~LogKeeper() override;

    const QString& path() const { return path_; }

    using Done = std::function<void(const LogResult& result)>;
    using RunsDone = std::function<void(const LogResult& result, std::vector<RunRecord> runs)>;

    // A run handed out by a window, copied as it is now (see above).
    void keep(RunRecord& run, Done done = {});
    // The heads of every run (no series), in number order.
    void load(QObject* context, RunsDone done);
    void rename(std::int64_t id, const QString& name, QObject* context, Done done);
    void remove(const std::vector<std::int64_t>& ids, QObject* context, Done done);
    // The whole runs of the first `max_runs` of `ids`, each series thinned
    // to `max_points` samples (run_record.h: thinned), for the charts.
    void chart_runs(const std::vector<std::int64_t>& ids, std::size_t max_runs, std::size_t max_points,
                    QObject* context, RunsDone done);
    // The runs of `ids` (every run when empty) saved as a JSON log, or as
    // CSV with their series CSV beside it (log_exchange.h).
    void export_json(const std::vector<std::int64_t>& ids, const QString& path, QObject* context, Done done);
    void export_csv(const std::vector<std::int64_t>& ids, const QString& path, QObject* context, Done done);

    // Returns once every request made so far, and any made by their
    // answers, has been carried out and answered (tests; the documents'
    // builder; never a window).
    void wait();

  private:
    // Runs `work` on the log's thread, then the answer it returns here.
    void post(std::function<std::function<void()>(ExperimentLog& log)> work);

    QString path_;
    std::unique_ptr<ExperimentLog> log_; // used on thread_ only
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
    // Tickets of runs handed out (below 0) and the numbers their first
    // hand-outs got: used on thread_ only.
    std::map<std::int64_t, std::int64_t> tickets_;
    std::int64_t last_ticket_ = 0;
    int pending_ = 0; // requests not yet answered
};

} // namespace ruvo::record
