#pragma once
// The experiment log's one keeper in ruvo_sat: the runs that the trace window
// and the thrust window's jet experiment hand out go into the log, and the
// 実験記録 window, opened by the parameter window's button, shows the log
// and is told each time a run has gone in. The log is read and written on a
// thread of its own (sim/record/log_keeper.h): a window never waits for it.
#include "base/ports.h"
#include "sim/record/log_keeper.h"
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
    // The log at `log_path` (ruvo_log.db of the working folder in the
    // program; an old ruvo_log.json beside it is imported once). Hooks itself
    // to `parameter`'s 実験記録 button. Notices go to `messages` when given,
    // else where the parameter window's go.
    RecordBook(params::FrmParameter& parameter, const QString& log_path, Messages* messages = nullptr);
    // Every run handed out so far is written first.
    ~RecordBook();
    RecordBook(const RecordBook&) = delete;
    RecordBook& operator=(const RecordBook&) = delete;

    // A run handed out by a window, kept as log_keeper.h describes: the
    // second hand-out of a run replaces the first, keeping the name the user
    // gave it meanwhile; a run the user deleted from the log while it flew
    // stays deleted. A write that fails is told (the next hand-out tries
    // again). An open 実験記録 window shows the log again.
    void keep(record::RunRecord& run);

    // The 実験記録 window: opened beside the parameter window (or brought
    // forward when open) and the log read into it.
    record::FrmRecord* open_window();
    record::FrmRecord* window() const { return window_.data(); }
    record::LogKeeper& keeper() { return keeper_; }
    // Returns once every keep, read and change asked for so far is done and
    // shown (tests and the documents' builder).
    void wait() { keeper_.wait(); }

  private:
    Messages& messages();

    params::FrmParameter& parameter_;
    Messages* messages_;
    record::LogKeeper keeper_;
    QPointer<record::FrmRecord> window_;
};

} // namespace ruvo::app
