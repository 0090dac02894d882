#pragma once
// The experiment log's one keeper in ruvo_sat: the runs that the trace window
// and the thrust window's jet experiment hand out go into the log file, and
// the 実験記録 window, opened by the parameter window's button, shows the log
// and is told each time a run has gone in.
#include "base/ports.h"
#include "sim/record/experiment_log.h"
#include "sim/record/run_record.h"
#include "sim/record/ui/frm_record.h"

#include <QPointer>
#include <QString>

namespace ruvo::params {
class FrmParameter;
}

namespace ruvo::app {

class RecordBook {
  public:
    // The log at `log_path` (ruvo_log.json of the working folder in the
    // program). Hooks itself to `parameter`'s 実験記録 button. Notices go to
    // `messages` when given, else where the parameter window's go.
    RecordBook(params::FrmParameter& parameter, const QString& log_path, Messages* messages = nullptr);
    ~RecordBook();
    RecordBook(const RecordBook&) = delete;
    RecordBook& operator=(const RecordBook&) = delete;

    // A run handed out by a window: put into the log, its number written
    // back into `run` so that the run's next hand-out replaces it. The name
    // the user gave it in the meantime stays; a run the user deleted from the
    // log while it flew stays deleted. A write that fails is told (the run
    // stays in `run`, and its next hand-out tries again). An open 実験記録
    // window shows the log again.
    void keep(record::RunRecord& run);

    // The 実験記録 window: opened beside the parameter window (or brought
    // forward when open) and the log read into it.
    record::FrmRecord* open_window();
    record::FrmRecord* window() const { return window_.data(); }
    record::ExperimentLog& log() { return log_; }

  private:
    Messages& messages();

    params::FrmParameter& parameter_;
    Messages* messages_;
    record::ExperimentLog log_;
    QPointer<record::FrmRecord> window_;
};

} // namespace ruvo::app
