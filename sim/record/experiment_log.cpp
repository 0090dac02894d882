#include "experiment_log.h"

#include "base/files.h"
#include "base/numfmt.h"
#include "sim/flight/presenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>
#include <utility>

namespace ruvo::record {

namespace {

const QString kFormat = QStringLiteral("ruvo-experiment-log");
constexpr int kVersion = 1;
// How long a change waits for another program sharing the folder, ms. A
// change takes well under a second; a lock older than 30 s is a program that
// died holding it, and Qt takes it over.
constexpr int kLockWaitMs = 5000;

// A name beside `path` for a damaged log, not yet taken:
// ruvo_log.damaged-20261213-094512.json, then ...-2.json and so on.
QString aside_name(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = info.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = info.dir().filePath(stem + QLatin1Char('-') + QString::number(n) + suffix);
    return name;
}

QString csv_cell(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

ExperimentLog::ExperimentLog(QString path) : path_(std::move(path)) {}

const RunRecord* ExperimentLog::find(std::int64_t id) const {
    for (const RunRecord& r : runs_)
        if (r.id == id) return &r;
    return nullptr;
}

ExperimentLog::Stamp ExperimentLog::stamp() const {
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

LogResult ExperimentLog::load() {
    LogResult result;
    runs_.clear();
    next_id_ = 1;
    seen_ = {};
    const Stamp before = stamp();
    QByteArray bytes;
    bool too_large = false;
    const int rc = read_file(path_, bytes, kMaxLogBytes, &too_large);
    if (rc == 53) return result; // no log yet: an empty one
    const QString name = QFileInfo(path_).fileName();
    QString why;
    if (rc == 0) {
        std::int64_t next_id = 1;
        if (auto runs = parse_log(bytes, &why, &next_id)) {
            runs_ = std::move(*runs);
            next_id_ = next_id;
            // Unchanged while it was read: what was read is the file.
            if (stamp() == before) seen_ = before;
            return result;
        }
    } else if (!too_large) {
        // Not readable here (no permission, not a plain file): left alone, and
        // nothing is written over it.
        result.ok = false;
        result.notice = QStringLiteral("実験記録ファイル %1 を読めません (%2)。実験記録は保存されません。")
                            .arg(name, read_file_problem(rc, too_large, kMaxLogBytes));
        return result;
    } else {
        why = read_file_problem(rc, too_large, kMaxLogBytes);
    }
    // Damaged: renamed aside, never overwritten; a new log starts.
    const QString aside = aside_name(path_);
    if (!QFile::rename(path_, aside)) {
        result.ok = false;
        result.notice = QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。"
                                       "別の名前に変えることもできなかったので、実験記録は保存されません。")
                            .arg(name, why);
        return result;
    }
    result.aside = aside;
    result.notice = QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。\r\n"
                                   "元のファイルは %3 として残し、新しい実験記録を始めます。")
                        .arg(name, why, QFileInfo(aside).fileName());
    return result;
}

template <typename Change> LogResult ExperimentLog::change(Change&& apply) {
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(kLockWaitMs)) {
        LogResult busy;
        busy.ok = false;
        busy.notice =
            QStringLiteral("実験記録ファイル %1 を他のプログラムが使用中のため、記録を保存できませんでした。")
                .arg(QFileInfo(path_).fileName());
        return busy;
    }
    // The file as it stands now: another program may have added runs.
    LogResult result;
    if (seen_.size < 0 || stamp() != seen_) result = load();
    if (!result.ok) return result;
    const std::vector<RunRecord> before = runs_;
    const std::int64_t next_before = next_id_;
    QString why;
    if (!apply(why)) {
        result.ok = false;
        result.notice = why;
        return result;
    }
    if (replace_file(path_, log_bytes(runs_, next_id_), &why)) {
        seen_ = stamp();
    } else {
        runs_ = before;
        next_id_ = next_before;
        result.ok = false;
        const QString failed = QStringLiteral("実験記録ファイル %1 に書き込めませんでした (%2)。")
                                   .arg(QFileInfo(path_).fileName(), why);
        result.notice = result.notice.isEmpty() ? failed : result.notice + QStringLiteral("\r\n") + failed;
    }
    return result;
}

LogResult ExperimentLog::put(RunRecord& run) {
    return change([&](QString&) {
        if (run.id <= 0) run.id = next_id_;
        next_id_ = std::max(next_id_, run.id + 1);
        for (RunRecord& r : runs_) {
            if (r.id != run.id) continue;
            // A run kept again (at its end after its burnout) keeps the name
            // the user may have given it meanwhile.
            run.name = r.name;
            r = run;
            return true;
        }
        // A new run without a name is named after the number it has just got.
        if (run.name.isEmpty()) run.name = default_name(run.kind, run.id, run.launch);
        runs_.push_back(run);
        return true;
    });
}

LogResult ExperimentLog::rename(std::int64_t id, const QString& name) {
    return change([&](QString& why) {
        for (RunRecord& r : runs_) {
            if (r.id != id) continue;
            r.name = name;
            return true;
        }
        why = QStringLiteral("実験記録に番号 %1 の記録がありません。").arg(id);
        return false;
    });
}

LogResult ExperimentLog::remove(const std::vector<std::int64_t>& ids) {
    return change([&](QString&) {
        std::erase_if(runs_, [&](const RunRecord& r) { return std::ranges::find(ids, r.id) != ids.end(); });
        return true;
    });
}

QByteArray log_bytes(const std::vector<RunRecord>& runs, std::int64_t next_id) {
    QJsonArray list;
    std::int64_t next = std::max<std::int64_t>(next_id, 1);
    for (const RunRecord& r : runs) {
        list.append(to_json(r));
        next = std::max(next, r.id + 1);
    }
    QJsonObject o;
    o[QStringLiteral("format")] = kFormat;
    o[QStringLiteral("version")] = kVersion;
    o[QStringLiteral("next_id")] = static_cast<qint64>(next);
    o[QStringLiteral("runs")] = list;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<RunRecord>> parse_log(const QByteArray& bytes, QString* why,
                                                std::int64_t* next_id) {
    const auto fail = [&](const QString& what) {
        if (why) *why = what;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("JSON として読めません: %1 バイト目").arg(error.offset));
    const QJsonObject o = doc.object();
    if (!doc.isObject() || o.value(QStringLiteral("format")).toString() != kFormat)
        return fail(QStringLiteral("実験記録のファイルではありません"));
    if (o.value(QStringLiteral("version")).toInt(-1) != kVersion)
        return fail(QStringLiteral("この版のプログラムでは読めない形式です"));
    const QJsonValue list = o.value(QStringLiteral("runs"));
    if (!list.isArray()) return fail(QStringLiteral("記録の一覧 (runs) がありません"));
    std::vector<RunRecord> runs;
    QSet<std::int64_t> ids;
    std::int64_t next = 1;
    const QJsonValue stored_next = o.value(QStringLiteral("next_id"));
    if (stored_next.isDouble() && stored_next.toDouble() >= 1 && stored_next.toDouble() <= 1e15)
        next = static_cast<std::int64_t>(stored_next.toDouble());
    for (const QJsonValue& v : list.toArray()) {
        QString problem;
        std::optional<RunRecord> run = v.isObject() ? from_json(v.toObject(), &problem) : std::nullopt;
        if (!run) return fail(problem.isEmpty() ? QStringLiteral("記録でない項目があります") : problem);
        if (ids.contains(run->id)) return fail(QStringLiteral("番号 %1 の記録が二つあります").arg(run->id));
        ids.insert(run->id);
        next = std::max(next, run->id + 1);
        runs.push_back(std::move(*run));
    }
    if (next_id) *next_id = next;
    return runs;
}

QByteArray csv_bytes(const std::vector<RunRecord>& runs) {
    static const QStringList kHeader = {
        QStringLiteral("番号"),
        QStringLiteral("名前"),
        QStringLiteral("種類"),
        QStringLiteral("日時"),
        QStringLiteral("終了"),
        QStringLiteral("緯度（度）"),
        QStringLiteral("経度（度）"),
        QStringLiteral("高度（km）"),
        QStringLiteral("速度（km/s）"),
        QStringLiteral("方位角（度）"),
        QStringLiteral("仰角（度）"),
        QStringLiteral("質量（kg）"),
        QStringLiteral("噴射後質量比"),
        QStringLiteral("流量（kg/s）"),
        QStringLiteral("排気速度（m/s）"),
        QStringLiteral("到達速度（km/s）"),
        QStringLiteral("到達高度（km）"),
        QStringLiteral("噴射時間（s）"),
        QStringLiteral("比推力（s）"),
        QStringLiteral("燃焼終了時の比力学的エネルギー（MJ/kg）"),
        QStringLiteral("離心率"),
        QStringLiteral("長半径（km）"),
        QStringLiteral("短半径（km）"),
        QStringLiteral("半直弦（km）"),
        QStringLiteral("傾斜角（度）"),
        QStringLiteral("昇交点（度）"),
        QStringLiteral("近点角（度）"),
        QStringLiteral("周期（s）"),
    };
    QString text = kHeader.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const RunRecord& r : runs) {
        const sim::LaunchParams& l = r.launch;
        QStringList row = {QString::number(r.id),
                           csv_cell(r.name),
                           kind_text(r.kind),
                           r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           end_text(r.end),
                           entry_text(l.LaunchLat),
                           entry_text(l.LaunchLon),
                           entry_text(l.Altitude),
                           entry_text(l.Velocity),
                           entry_text(l.Azimuth),
                           entry_text(l.Elevation),
                           entry_text(l.Mass),
                           entry_text(l.MassRatio),
                           entry_text(l.MassFlow),
                           entry_text(l.ExhaustVelocity)};
        if (r.burnout) {
            const flight::BurnoutState b = burnout_state(r);
            const flight::ReachedTexts t = flight::reached_texts(b);
            row << t.txtAttainV << t.txtAttainA << t.txtShootT << t.txtIsp
                << format_number(r.burnout->energy, "##0.000");
            if (r.elements) {
                const flight::ElementTexts e = flight::element_texts(b);
                // The jet experiment computes no orbit plane: those cells stay empty.
                const bool plane = r.kind == RunKind::Trace;
                row << e.txtE << e.txtA << e.txtB << e.txtL << (plane ? e.txtINC : QString())
                    << (plane ? e.txtLAN : QString()) << (plane ? e.txtPER : QString()) << e.txtPeriod;
            }
        }
        while (row.size() < kHeader.size())
            row << QString();
        text += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace ruvo::record
