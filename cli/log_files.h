#pragma once
// A log file named on ruvo's command line (--log FILE): the experiment log's
// database (ruvo_log.db), opened read-only, or a JSON log (an export, an old
// ruvo_log.json). The commands that only read a log (ruvo log list and
// export, ruvo plot --log) never change it, nor import an old JSON beside
// it; ruvo fly --log and ruvo log import are the writers.
#include "sim/record/experiment_log.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace ruvo::cli {

// The log of the current folder when no --log is given: ruvo_log.db; for a
// reader, where there is none yet but an old ruvo_log.json, that file.
QString default_log_path(bool reading);

// --runs ID,ID...: numbers of runs, each once, in the order given; false
// with the reason in `error` for an empty item or a number below 1.
bool parse_run_ids(const QString& text, QList<qint64>& ids, QString& error);

class LogFileReader {
  public:
    explicit LogFileReader(QString path);

    const QString& path() const { return path_; }
    // Reads the heads of the file's runs (a database: in number order; a
    // JSON log: in its order). False with the reason, a Japanese sentence,
    // in `why`.
    bool read(QString& why);
    const std::vector<record::RunRecord>& heads() const { return heads_; }
    std::int64_t next_id() const { return next_id_; }
    // False, with the missing number and the numbers the file holds in
    // `why`, when a number of `ids` is not in the file.
    bool check_ids(const QList<qint64>& ids, QString& why) const;
    // The whole runs of `ids` in that order (every run when empty).
    record::RunSource source(std::vector<std::int64_t> ids);

  private:
    QString path_;
    std::unique_ptr<record::ExperimentLog> database_; // null for a JSON log
    std::vector<record::RunRecord> heads_;
    std::int64_t next_id_ = 1;
};

} // namespace ruvo::cli
