/*
 * Decides which log file a command reads when no --log is given, parses the --runs lists, and
 * reads a named log through LogFileReader. LogFileReader::read must run first: it fills the heads
 * and the next number, and it decides whether the log is an experiment-log database opened
 * read-only or a JSON file. source then hands out whole runs. For a database it goes to the log's
 * own source; for a JSON file it reads the file again and keeps only the runs asked for.
 */
#include "log_files.h"

#include <QFileInfo>
#include <QStringList>

#include <map>

namespace ruvo::cli {

QString default_log_path(bool reading) {
    // The old JSON is chosen only for a reader, and only when ruvo_log.db is absent and the JSON
    // is present. A writer always gets the database name.
    if (reading && !QFileInfo::exists(record::kLogFileName) && QFileInfo::exists(record::kOldLogFileName))
        return record::kOldLogFileName;
    return record::kLogFileName;
}

bool parse_run_ids(const QString& text, QList<qint64>& ids, QString& error) {
    ids.clear();
    // split keeps empty items, so "3,,5" or a trailing comma fails the conversion and is refused.
    // A repeated number keeps its first place: "2,5,2" gives [2, 5].
    for (const QString& item : text.split(',')) {
        bool ok = false;
        const qint64 id = item.trimmed().toLongLong(&ok);
        if (!ok || id < 1) {
            error = QStringLiteral("--runs は記録の番号 (1 以上の整数) をカンマで区切った並びです: ") + text;
            return false;
        }
        if (!ids.contains(id)) ids << id;
    }
    return true;
}

LogFileReader::LogFileReader(QString path) : path_(std::move(path)) {}

bool LogFileReader::read(QString& why) {
    heads_.clear();
    // A database is opened read-only and keeps database_, which source uses. Anything else is read
    // as JSON with database_ reset, so a second read of another kind cannot leave a stale database
    // behind.
    if (record::is_database_file(path_)) {
        database_ = std::make_unique<record::ExperimentLog>(path_, QString(),
                                                            record::ExperimentLog::Access::ReadOnly);
        const record::LogResult r = database_->load();
        if (!r.ok) {
            why = r.notice;
            return false;
        }
        heads_ = database_->runs();
        next_id_ = database_->next_id();
        return true;
    }
    database_.reset();
    QString problem;
    if (!record::read_log_file(
            path_,
            [&](record::RunRecord&& run) {
                // Only the head of each run is kept. The whole run, with its series, is let go
                // once its head is taken.
                heads_.push_back(record::head_of(run));
                return true;
            },
            problem, &next_id_)) {
        why = QStringLiteral("実験記録のファイルとして読めません: %1 (%2)").arg(path_, problem);
        return false;
    }
    return true;
}

bool LogFileReader::check_ids(const QList<qint64>& ids, QString& why) const {
    for (const qint64 id : ids) {
        // At the first number that is missing, the message lists every number the file does hold.
        if (std::any_of(heads_.begin(), heads_.end(), [&](const auto& r) { return r.id == id; })) continue;
        QStringList have;
        for (const record::RunRecord& r : heads_)
            have << QString::number(r.id);
        why = QStringLiteral("記録 %1 はありません (%2 にある番号: %3)")
                  .arg(id)
                  .arg(path_, have.join(QStringLiteral(",")));
        return false;
    }
    return true;
}

record::RunSource LogFileReader::source(std::vector<std::int64_t> ids) {
    if (database_) return record::log_source(*database_, std::move(ids));
    return [path = path_, ids = std::move(ids)](const std::function<bool(record::RunRecord &&)>& each,
                                                QString& why) {
        // A JSON log is read in its order: the runs asked for are held until
        // they can be handed out in the order asked.
        std::map<std::int64_t, record::RunRecord> picked;
        bool more = true;
        QString problem;
        const bool read = record::read_log_file(
            path,
            [&](record::RunRecord&& run) {
                // With no numbers asked for, runs pass straight on in file order. `more` records
                // whether the consumer asked to stop, so that an early stop is not reported below
                // as an unreadable file.
                if (ids.empty()) return more = each(std::move(run));
                if (std::find(ids.begin(), ids.end(), run.id) != ids.end())
                    picked.emplace(run.id, std::move(run));
                return true;
            },
            problem);
        if (!read && more) {
            why = QStringLiteral("実験記録のファイルとして読めません: %1 (%2)").arg(path, problem);
            return false;
        }
        // Runs are handed out in the asked order. A number that is absent from the file is skipped
        // silently, since check_ids is meant to have caught it. A false from the consumer ends the
        // loop without an error.
        for (const std::int64_t id : ids) {
            const auto it = picked.find(id);
            if (it != picked.end() && !each(std::move(it->second))) break;
        }
        return true;
    };
}

} // namespace ruvo::cli
