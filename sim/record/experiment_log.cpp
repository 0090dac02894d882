#include "experiment_log.h"

#include "base/qt_text.h"

#include "base/files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::record {

// Why an operation on the database failed.
struct LogFailure {
    int rc = SQLITE_OK; // SQLite's result code, or one of the codes below
    int sys = 0;        // the system's error number behind it, when SQLite knew one
    QString reason;     // what is damaged, for a damaged log
    QString notice;     // the whole notice, for failures of our own
    bool ok() const { return rc == SQLITE_OK; }
};

namespace {

// Failures that are not SQLite's.
constexpr int kOddFile = -2;     // a pipe, a device, a link or a folder under a name of the log
constexpr int kNewerLog = -3;    // a log of a newer version of the program
constexpr int kFileProblem = -4; // an import's file cannot be read as a log
constexpr int kNoSuchRun = -5;   // a rename of a run the log does not hold

// The database's marks: "RVLG" in its header, and the version of its tables.
constexpr int kApplicationId = 0x52564C47;
constexpr int kSchemaVersion = 1;

// runs: a row per run, its head; series: the run's samples, apart, so that
// a listing reads no series. counters: the log's next number.
const char* const kSchema = "CREATE TABLE IF NOT EXISTS runs ("
                            " id INTEGER PRIMARY KEY," // the run's number
                            " name TEXT NOT NULL,"
                            " head TEXT NOT NULL,"       // the run as JSON, number, name and series left out
                            " samples INTEGER NOT NULL," // samples of each series
                            " powered INTEGER NOT NULL," // how many of them are of the powered flight
                            " fingerprint BLOB NOT NULL);" // SHA-256 of head and series: the same run twice
                            "CREATE INDEX IF NOT EXISTS runs_by_fingerprint ON runs (fingerprint);"
                            "CREATE TABLE IF NOT EXISTS series ("
                            " id INTEGER PRIMARY KEY," // the run's number
                            " data BLOB NOT NULL);"    // series_bytes() of run_record.h
                            "CREATE TABLE IF NOT EXISTS counters ("
                            " name TEXT PRIMARY KEY,"
                            " value INTEGER NOT NULL);"
                            "INSERT OR IGNORE INTO counters (name, value) VALUES ('next_id', 1);"
                            "PRAGMA application_id = 1381387335;" // kApplicationId
                            "PRAGMA user_version = 1;";           // kSchemaVersion
static_assert(kApplicationId == 1381387335);

// A prepared statement, finalized when it goes. Every value goes in as a
// bound parameter.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, std::int64_t value) {
        if (rc_ == SQLITE_OK) rc_ = sqlite3_bind_int64(st_, i, value);
        return *this;
    }
    Statement& bind(int i, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_text64(st_, i, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    Statement& bind_blob(int i, const QByteArray& bytes) {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_blob64(st_, i, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                      SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return rc_ != SQLITE_OK ? rc_ : sqlite3_step(st_); }
    // Steps once: SQLITE_OK when it ran to its end or gave a row.
    int run() {
        const int rc = step();
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }
    void reset() {
        if (st_) {
            sqlite3_reset(st_);
            sqlite3_clear_bindings(st_);
        }
    }

    std::int64_t integer(int column) const { return sqlite3_column_int64(st_, column); }
    QString text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(st_, column));
    }
    bool is_null(int column) const { return sqlite3_column_type(st_, column) == SQLITE_NULL; }
    QByteArray blob(int column) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, column));
        return QByteArray::fromRawData(p, sqlite3_column_bytes(st_, column));
    }

  private:
    sqlite3_stmt* st_ = nullptr;
    int rc_;
};

LogFailure sqlite_failure(sqlite3* db, int rc) {
    return {rc, db ? sqlite3_system_errno(db) : 0, {}, {}};
}

LogFailure run_sql(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? LogFailure{} : sqlite_failure(db, rc);
}

LogFailure damage(const QString& reason) {
    return {SQLITE_CORRUPT, 0, reason, {}};
}

bool is_damage(const LogFailure& f) {
    const int primary = f.rc & 0xff;
    return f.rc > 0 && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

bool is_busy(const LogFailure& f) {
    const int primary = f.rc & 0xff;
    return f.rc > 0 && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

// What went wrong, in words for the notice.
QString reason_of(const LogFailure& f) {
    if (!f.reason.isEmpty()) return f.reason;
    const int primary = f.rc & 0xff;
    switch (primary) {
    case SQLITE_FULL:
        return system_error_reason(f.sys == EDQUOT ? EDQUOT : ENOSPC);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (f.sys != 0) return system_error_reason(f.sys);
        return primary == SQLITE_IOERR ? system_error_reason(EIO) : QStringLiteral("開けません");
    case SQLITE_READONLY:
        return f.sys == EROFS ? system_error_reason(EROFS) : QStringLiteral("読み取り専用です");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return system_error_reason(EACCES);
    case SQLITE_NOMEM:
        return system_error_reason(ENOMEM);
    case SQLITE_TOOBIG:
        return QStringLiteral("記録が大きすぎます");
    case SQLITE_CORRUPT:
        return QStringLiteral("データベースが壊れています");
    case SQLITE_NOTADB:
        return QStringLiteral("データベースではありません");
    default:
        break;
    }
    return QStringLiteral("SQLite のエラー %1: %2").arg(f.rc).arg(QString::fromUtf8(sqlite3_errstr(f.rc)));
}

// The log's next number.
LogFailure read_next(sqlite3* db, std::int64_t& next) {
    Statement s(db, "SELECT value FROM counters WHERE name = ?1");
    s.bind(1, QStringLiteral("next_id"));
    const int rc = s.step();
    if (rc == SQLITE_ROW) {
        next = std::max<std::int64_t>(s.integer(0), 1);
        return {};
    }
    if (rc == SQLITE_DONE) return damage(QStringLiteral("次の番号がありません"));
    return sqlite_failure(db, rc);
}

LogFailure write_next(sqlite3* db, std::int64_t next) {
    Statement s(db, "UPDATE counters SET value = ?2 WHERE name = ?1");
    s.bind(1, QStringLiteral("next_id")).bind(2, next);
    const int rc = s.run();
    return rc == SQLITE_OK ? LogFailure{} : sqlite_failure(db, rc);
}

// A run as the database keeps it: its head (the number and the name, which
// have their own columns, left out), its series and its fingerprint.
struct Stored {
    QByteArray head, series, fingerprint;
};

Stored stored(const RunRecord& run) {
    RunRecord head = head_of(run);
    head.id = 0;
    head.name.clear();
    Stored s;
    s.head = QJsonDocument(to_json(head)).toJson(QJsonDocument::Compact);
    s.series = series_bytes(run.series);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(s.head);
    hash.addData(s.series);
    s.fingerprint = hash.result();
    return s;
}

// The run of a row: its number, name and head, and its series when
// `series` is given. Nothing, with the reason, for a row that does not hold
// a run.
std::optional<RunRecord> run_of(std::int64_t id, const QString& name, const QByteArray& head,
                                std::int64_t samples, std::int64_t powered, const QByteArray* series,
                                QString& why) {
    why = QStringLiteral("記録 %1 が読めません").arg(id);
    const QJsonDocument doc = QJsonDocument::fromJson(head);
    if (!doc.isObject() || samples < 0 || powered < 0 || powered > samples) return std::nullopt;
    QJsonObject o = doc.object();
    o[QStringLiteral("id")] = static_cast<qint64>(id);
    o[QStringLiteral("name")] = name;
    QString detail; // not shown: the message names the run, as set above
    std::optional<RunRecord> run = from_json(o, detail);
    if (!run) return std::nullopt;
    if (series) {
        std::optional<Series> s =
            series_from_bytes(*series, static_cast<std::size_t>(samples), static_cast<std::size_t>(powered));
        if (!s) return std::nullopt;
        run->series = std::move(*s);
    }
    return run;
}

// Adds `run` under its number (or replaces the one there: `replace`).
LogFailure write_run(sqlite3* db, const RunRecord& run, bool replace) {
    const Stored s = stored(run);
    Statement head(db, replace ? "UPDATE runs SET head = ?2, samples = ?3, powered = ?4, fingerprint = ?5 "
                                 "WHERE id = ?1"
                               : "INSERT INTO runs (id, head, samples, powered, fingerprint, name) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    head.bind(1, run.id)
        .bind(2, QString::fromUtf8(s.head))
        .bind(3, static_cast<std::int64_t>(run.series.size()))
        .bind(4, static_cast<std::int64_t>(run.series.powered))
        .bind_blob(5, s.fingerprint);
    if (!replace) head.bind(6, run.name);
    if (const int rc = head.run(); rc != SQLITE_OK) return sqlite_failure(db, rc);
    Statement series(db, "INSERT OR REPLACE INTO series (id, data) VALUES (?1, ?2)");
    series.bind(1, run.id).bind_blob(2, s.series);
    if (const int rc = series.run(); rc != SQLITE_OK) return sqlite_failure(db, rc);
    return {};
}

// The name of a run in the log, or nothing.
std::optional<QString> name_in_log(sqlite3* db, std::int64_t id, LogFailure& f) {
    Statement s(db, "SELECT name FROM runs WHERE id = ?1");
    s.bind(1, id);
    const int rc = s.step();
    if (rc == SQLITE_ROW) return s.text(0);
    if (rc != SQLITE_DONE) f = sqlite_failure(db, rc);
    return std::nullopt;
}

// A name beside `path` for a file set aside, not yet taken:
// ruvo_log.damaged-20261213-094512.db, then ...-2.db and so on.
QString aside_name(const QString& path, const QString& why) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + QLatin1Char('.') + why + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = info.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = info.dir().filePath(stem + QLatin1Char('-') + QString::number(n) + suffix);
    return name;
}

bool exists_at(const QByteArray& native, struct stat* st = nullptr) {
    struct stat here {};
    return ::lstat(native.constData(), st ? st : &here) == 0;
}

// Adds the notice of `more` to `into`.
void add(LogResult& into, const LogResult& more) {
    into.ok = into.ok && more.ok;
    if (!more.notice.isEmpty()) {
        into.notice =
            into.notice.isEmpty() ? more.notice : into.notice + QStringLiteral("\r\n") + more.notice;
        if (into.notice == more.notice || more.icon == MsgIcon::Exclamation) into.icon = more.icon;
    }
    if (into.aside.isEmpty()) into.aside = more.aside;
}

} // namespace

bool is_database_file(const QString& path) {
    FileHandle file;
    if (open_regular_file(path, file) != 0) return false;
    char head[16] = {};
    return ::read(file.fd(), head, sizeof head) == sizeof head &&
           QByteArrayView(head, sizeof head) == QByteArrayView("SQLite format 3\0", 16);
}

ExperimentLog::ExperimentLog(QString path, QString old_json, Access access)
    : path_(std::move(path)), old_json_(std::move(old_json)), access_(access) {}

ExperimentLog::~ExperimentLog() {
    close();
}

void ExperimentLog::set_busy_wait(int ms) {
    busy_wait_ms_ = ms;
    if (db_) sqlite3_busy_timeout(db_, ms);
}

void ExperimentLog::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    inode_ = 0;
    has_tables_ = false;
}

const RunRecord* ExperimentLog::find(std::int64_t id) const {
    for (const RunRecord& r : runs_)
        if (r.id == id) return &r;
    return nullptr;
}

LogFailure ExperimentLog::connect() {
    const QString name = QFileInfo(path_).fileName();
    const QByteArray native = QFile::encodeName(path_);
    // A pipe, a device, a link or a folder under the log's names: not
    // opened, since SQLite would read, write or wait on it as on its file.
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        struct stat st {};
        if (!exists_at(native + side, &st) || S_ISREG(st.st_mode)) continue;
        const QString odd = QFileInfo(path_ + QLatin1String(side)).fileName();
        QString notice = QStringLiteral("実験記録ファイル %1 を開けません。%2 が普通のファイルではありません "
                                        "(パイプ、装置、リンクかフォルダー)。")
                             .arg(name, odd);
        if (access_ == Access::Keep)
            notice += QStringLiteral("%1 を取り除くまで、実験記録は保存されません。").arg(odd);
        return {kOddFile, 0, {}, notice};
    }
    if (access_ == Access::ReadOnly && !exists_at(native)) return {SQLITE_CANTOPEN, ENOENT, {}, {}};

    const int flags =
        SQLITE_OPEN_NOFOLLOW |
        (access_ == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    if (const int rc = sqlite3_open_v2(native.constData(), &db, flags, nullptr); rc != SQLITE_OK) {
        const LogFailure f = sqlite_failure(db, rc);
        sqlite3_close_v2(db);
        return f;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_wait_ms_);

    // Ours, a new one, a newer version's, or no log at all.
    const auto read_int = [&](const char* sql, std::int64_t& out) {
        Statement s(db_, sql);
        const int rc = s.step();
        if (rc == SQLITE_ROW) out = s.integer(0);
        return rc == SQLITE_ROW ? SQLITE_OK : rc;
    };
    // The three marks are read in one read transaction: another program
    // making the same log at this moment is seen either before its tables
    // or after them, never half way (an application id of 0 with version 1
    // would look like someone else's database and be set aside).
    std::int64_t app = 0, version = 0, tables = 0;
    if (LogFailure f = run_sql(db_, "BEGIN"); !f.ok()) return f;
    for (const auto& [sql, out] : {std::pair<const char*, std::int64_t*>{"PRAGMA application_id", &app},
                                   {"PRAGMA user_version", &version},
                                   {"SELECT count(*) FROM sqlite_schema", &tables}}) {
        if (const int rc = read_int(sql, *out); rc != SQLITE_OK) {
            const LogFailure f = sqlite_failure(db_, rc);
            run_sql(db_, "ROLLBACK");
            return f;
        }
    }
    if (LogFailure f = run_sql(db_, "COMMIT"); !f.ok()) return f;
    const bool ours = app == kApplicationId && version == kSchemaVersion;
    const bool fresh = app == 0 && version == 0 && tables == 0;
    if (app == kApplicationId && version > kSchemaVersion)
        return {kNewerLog,
                0,
                {},
                QStringLiteral("実験記録ファイル %1 は、このプログラムより新しい版のものです。"
                               "このプログラムでは読み書きしません。")
                    .arg(name)};
    if (!ours && !fresh) return damage(QStringLiteral("実験記録のデータベースではありません"));
    has_tables_ = ours;
    if (access_ == Access::ReadOnly) return {};

    // Write-ahead logging: readers never wait for a writer, and a writer
    // killed mid-change leaves the log as it was before the change.
    {
        Statement wal(db_, "PRAGMA journal_mode = WAL");
        if (const int rc = wal.run(); rc != SQLITE_OK) return sqlite_failure(db_, rc);
    }
    if (fresh) {
        // Another program may be making the same log: the tables are made
        // once, in one transaction.
        if (LogFailure f = run_sql(db_, "BEGIN IMMEDIATE"); !f.ok()) return f;
        LogFailure f = run_sql(db_, kSchema);
        if (f.ok()) f = run_sql(db_, "COMMIT");
        if (!f.ok()) {
            run_sql(db_, "ROLLBACK");
            return f;
        }
        has_tables_ = true;
    }
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) inode_ = static_cast<unsigned long long>(st.st_ino);
    return {};
}

LogResult ExperimentLog::open() {
    if (db_) {
        // Still the file under the log's name? Another program may have set
        // a damaged log aside and put a new one there.
        struct stat st {};
        if (::stat(QFile::encodeName(path_).constData(), &st) == 0 &&
            static_cast<unsigned long long>(st.st_ino) == inode_)
            return {};
        close();
    }
    LogResult result;
    // SQLite answers "busy" at once, without its wait, where waiting could
    // deadlock: while another program is making the same new log or turning
    // it to write-ahead logging. Opening is tried again for as long as the
    // busy wait would have waited.
    int waited_ms = 0;
    for (int attempt = 0;; ++attempt) {
        const LogFailure f = connect();
        if (f.ok()) break;
        close();
        if (is_busy(f) && waited_ms < busy_wait_ms_) {
            constexpr int kRetryMs = 20;
            ::usleep(kRetryMs * 1000);
            waited_ms += kRetryMs;
            --attempt;
            continue;
        }
        if (is_damage(f) && access_ == Access::Keep && attempt == 0) {
            add(result, set_aside_damaged(reason_of(f)));
            if (!result.ok) return result;
            continue;
        }
        add(result, failed(f, Kind::Open));
        return result;
    }
    // An old log that cannot be imported now is told; the log opens all the
    // same, and the next opening tries again.
    if (access_ == Access::Keep && !old_json_.isEmpty()) {
        const bool opened = result.ok;
        add(result, import_old_json());
        result.ok = opened;
    }
    return result;
}

LogResult ExperimentLog::failed(const LogFailure& f, Kind kind) const {
    LogResult r;
    r.ok = false;
    const QString name = QFileInfo(path_).fileName();
    if (!f.notice.isEmpty()) {
        r.notice = f.notice;
    } else if (is_busy(f)) {
        r.notice =
            kind == Kind::Write
                ? QStringLiteral(
                      "実験記録ファイル %1 を他のプログラムが使用中のため、記録を保存できませんでした。")
                      .arg(name)
                : QStringLiteral("実験記録ファイル %1 を他のプログラムが使用中のため、読めませんでした。")
                      .arg(name);
    } else if (is_damage(f)) {
        r.notice =
            QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。").arg(name, reason_of(f));
    } else if (kind == Kind::Write) {
        r.notice =
            QStringLiteral("実験記録ファイル %1 に書き込めませんでした (%2)。").arg(name, reason_of(f));
    } else if (kind == Kind::Open) {
        r.notice = QStringLiteral("実験記録ファイル %1 を開けません (%2)。").arg(name, reason_of(f));
    } else {
        r.notice = QStringLiteral("実験記録ファイル %1 を読めません (%2)。").arg(name, reason_of(f));
    }
    return r;
}

template <typename Body> LogResult ExperimentLog::transaction(Kind kind, Body&& body) {
    LogResult result = open();
    if (!result.ok) return result;
    for (int attempt = 0;; ++attempt) {
        if (!has_tables_) {
            // A read-only look at an empty file: a log without runs.
            const LogFailure none = body(false);
            if (!none.ok()) add(result, failed(none, kind));
            return result;
        }
        LogFailure f = run_sql(db_, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
        if (f.ok()) f = body(true);
        if (f.ok()) f = run_sql(db_, "COMMIT");
        if (f.ok()) return result;
        run_sql(db_, "ROLLBACK");
        if (is_damage(f) && access_ == Access::Keep) {
            add(result, set_aside_damaged(reason_of(f)));
            // Once more on the new log, unless runs were handed out already
            // (they would be handed out twice) or the new log failed too.
            if (result.ok && kind != Kind::ReadOnce && attempt == 0) {
                add(result, open());
                if (result.ok) continue;
            }
            result.ok = false;
            return result;
        }
        add(result, failed(f, kind));
        return result;
    }
}

LogResult ExperimentLog::set_aside_damaged(const QString& why) {
    const QString name = QFileInfo(path_).fileName();
    const QByteArray native = QFile::encodeName(path_);
    // The readable runs into a new database beside the log: forward in
    // number order up to the first damage, and back from the highest
    // number down to it.
    const QString fresh_path = path_ + QLatin1Char('.') +
                               QString::number(QRandomGenerator::global()->generate64(), 36) +
                               QStringLiteral(".tmp");
    const QByteArray fresh_native = QFile::encodeName(fresh_path);
    int saved = 0;
    LogFailure made;
    sqlite3* fresh = nullptr;
    if (const int rc =
            sqlite3_open_v2(fresh_native.constData(), &fresh,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        rc != SQLITE_OK) {
        made = sqlite_failure(fresh, rc);
    } else {
        made = run_sql(fresh, "BEGIN");
        if (made.ok()) made = run_sql(fresh, kSchema);
    }
    if (made.ok() && db_ && has_tables_) {
        std::int64_t next = 1, highest = 0;
        read_next(db_, next);
        const auto copy_from = [&](const char* sql, std::int64_t from) {
            Statement s(db_, sql);
            s.bind(1, from);
            std::int64_t last = from;
            while (made.ok() && s.step() == SQLITE_ROW) {
                const std::int64_t id = s.integer(0);
                last = id;
                Statement data(db_, "SELECT data FROM series WHERE id = ?1");
                data.bind(1, id);
                if (data.step() != SQLITE_ROW) continue;
                const QByteArray series = data.blob(0);
                QString problem;
                const std::optional<RunRecord> run =
                    run_of(id, s.text(1), s.blob(2), s.integer(3), s.integer(4), &series, problem);
                if (!run) continue;
                Statement there(fresh, "SELECT 1 FROM runs WHERE id = ?1");
                there.bind(1, id);
                if (there.step() == SQLITE_ROW) continue;
                made = write_run(fresh, *run, false);
                if (made.ok()) ++saved;
                highest = std::max(highest, id);
            }
            return last;
        };
        const std::int64_t reached =
            copy_from("SELECT id, name, head, samples, powered FROM runs WHERE id > ?1 ORDER BY id", 0);
        copy_from("SELECT id, name, head, samples, powered FROM runs WHERE id > ?1 ORDER BY id DESC",
                  reached);
        if (made.ok()) made = write_next(fresh, std::max(next, highest + 1));
    }
    if (made.ok()) made = run_sql(fresh, "COMMIT");
    sqlite3_close_v2(fresh);
    close();

    LogResult r;
    r.ok = false;
    const auto drop_fresh = [&] {
        ::unlink(fresh_native.constData());
        ::unlink(fresh_native + "-journal");
    };
    if (!made.ok()) {
        drop_fresh();
        r.notice = QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。"
                                  "新しい実験記録も作れませんでした (%3)。実験記録は保存されません。")
                       .arg(name, why, reason_of(made));
        return r;
    }
    // The damaged file aside with its write-ahead log and journal; the
    // shared-memory index is SQLite's scratch and goes.
    const QString aside = aside_name(path_, QStringLiteral("damaged"));
    const QByteArray aside_native = QFile::encodeName(aside);
    if (::rename(native.constData(), aside_native.constData()) != 0) {
        const int err = errno;
        drop_fresh();
        r.notice = QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。"
                                  "別の名前に変えることもできなかったので (%3)、実験記録は保存されません。")
                       .arg(name, why, system_error_reason(err));
        return r;
    }
    for (const char* side : {"-wal", "-journal"})
        if (exists_at(native + side)) ::rename(native + side, aside_native + side);
    ::unlink(native + "-shm");
    if (::rename(fresh_native.constData(), native.constData()) != 0) {
        const int err = errno;
        drop_fresh();
        r.notice = QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。元のファイルは %3 "
                                  "として残しましたが、新しい実験記録を置けませんでした (%4)。")
                       .arg(name, why, QFileInfo(aside).fileName(), system_error_reason(err));
        return r;
    }
    r.ok = true;
    r.aside = aside;
    r.notice = saved > 0 ? QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。\r\n"
                                          "元のファイルは %3 として残し、読めた %4 件の記録を新しい実験記録に"
                                          "移しました。")
                               .arg(name, why, QFileInfo(aside).fileName())
                               .arg(saved)
                         : QStringLiteral("実験記録ファイル %1 が壊れているため読めません (%2)。\r\n"
                                          "元のファイルは %3 として残し、新しい実験記録を始めます。")
                               .arg(name, why, QFileInfo(aside).fileName());
    return r;
}

LogResult ExperimentLog::import_old_json() {
    const QByteArray native = QFile::encodeName(old_json_);
    if (!exists_at(native)) return {};
    const QString name = QFileInfo(old_json_).fileName();
    ImportCount count;
    QString problem;
    LogResult r = transaction(Kind::Write, [&](bool) { return import_runs(old_json_, count, problem); });
    if (!problem.isEmpty()) {
        // Not a log: set aside as earlier versions did, never overwritten.
        LogResult damaged;
        const QString aside = aside_name(old_json_, QStringLiteral("damaged"));
        if (::rename(native.constData(), QFile::encodeName(aside).constData()) != 0) {
            damaged.ok = false;
            damaged.notice = QStringLiteral("以前の実験記録ファイル %1 が壊れているため読めません (%2)。"
                                            "別の名前に変えることもできませんでした (%3)。")
                                 .arg(name, problem, system_error_reason(errno));
            return damaged;
        }
        damaged.aside = aside;
        damaged.notice = QStringLiteral("以前の実験記録ファイル %1 が壊れているため読めません (%2)。\r\n"
                                        "元のファイルは %3 として残しています。")
                             .arg(name, problem, QFileInfo(aside).fileName());
        return damaged;
    }
    if (!r.ok) return r; // tried again at the next opening
    const QString aside = aside_name(old_json_, QStringLiteral("imported"));
    if (::rename(native.constData(), QFile::encodeName(aside).constData()) != 0) {
        // Imported, but left under its name: the next opening finds its runs
        // in the log already and adds none.
        return r;
    }
    r.icon = MsgIcon::Information;
    r.notice = QStringLiteral("以前の実験記録ファイル %1 の %2 件の記録を、実験記録 %3 に移しました。\r\n"
                              "元のファイルは %4 として残しています。")
                   .arg(name)
                   .arg(count.added)
                   .arg(QFileInfo(path_).fileName(), QFileInfo(aside).fileName());
    return r;
}

LogFailure ExperimentLog::import_runs(const QString& file, ImportCount& count, QString& problem) {
    count = {};
    std::int64_t start = 1;
    if (LogFailure f = read_next(db_, start); !f.ok()) return f;
    bool fresh = start == 1;
    if (fresh) {
        Statement any(db_, "SELECT 1 FROM runs LIMIT 1");
        const int rc = any.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return sqlite_failure(db_, rc);
        fresh = rc == SQLITE_DONE;
    }
    std::int64_t next = start;
    LogFailure failure;
    const auto each = [&](RunRecord&& run) {
        const Stored s = stored(run);
        Statement same(db_, "SELECT 1 FROM runs WHERE fingerprint = ?1");
        same.bind_blob(1, s.fingerprint);
        const int rc = same.step();
        if (rc == SQLITE_ROW) {
            ++count.already;
            return true;
        }
        if (rc != SQLITE_DONE) {
            failure = sqlite_failure(db_, rc);
            return false;
        }
        if (!fresh) {
            const bool taken = name_in_log(db_, run.id, failure).has_value();
            if (!failure.ok()) return false;
            if (run.id < start || taken) run.id = next;
        }
        if (run.name.isEmpty()) run.name = to_qstring(default_name(run.kind, run.id, run.launch));
        failure = write_run(db_, run, false);
        if (!failure.ok()) return false;
        next = std::max(next, run.id + 1);
        ++count.added;
        return true;
    };
    const QString name = QFileInfo(file).fileName();
    std::int64_t file_next = 1;
    bool read = false;
    QString why;
    if (is_database_file(file)) {
        struct stat a {
        }, b{};
        if (::stat(QFile::encodeName(file).constData(), &a) == 0 &&
            ::stat(QFile::encodeName(path_).constData(), &b) == 0 && a.st_ino == b.st_ino &&
            a.st_dev == b.st_dev) {
            problem = QStringLiteral("%1 はこの実験記録そのものです").arg(name);
            return {kFileProblem, 0, {}, problem};
        }
        ExperimentLog source(file, {}, Access::ReadOnly);
        const LogResult r = source.read_all(each);
        read = r.ok;
        why = r.notice;
        file_next = source.next_id();
    } else {
        read = read_log_file(file, each, why, &file_next);
        if (!read && failure.ok()) why = QStringLiteral("%1 を取り込めません (%2)。").arg(name, why);
    }
    if (!failure.ok()) return failure;
    if (!read) {
        problem = why;
        return {kFileProblem, 0, {}, why};
    }
    // A log that has given no number takes the file's numbering whole.
    if (fresh) next = std::max(next, file_next);
    return write_next(db_, next);
}

LogResult ExperimentLog::load() {
    std::vector<RunRecord> heads;
    std::int64_t next = 1;
    LogResult r = transaction(Kind::Read, [&](bool tables) -> LogFailure {
        heads.clear();
        next = 1;
        if (!tables) return {};
        // Once per object, for the log it keeps: some 0.5 s per 1000 full
        // runs. A reader of another's log meets damage where it reads.
        if (!checked_ && access_ == Access::Keep) {
            Statement check(db_, "PRAGMA quick_check");
            const int rc = check.step();
            if (rc != SQLITE_ROW) return sqlite_failure(db_, rc);
            if (check.text(0) != QLatin1String("ok"))
                return damage(QStringLiteral("整合性の検査で問題が見つかりました"));
        }
        if (LogFailure f = read_next(db_, next); !f.ok()) return f;
        Statement s(db_, "SELECT id, name, head, samples, powered FROM runs ORDER BY id");
        int rc;
        while ((rc = s.step()) == SQLITE_ROW) {
            QString why;
            std::optional<RunRecord> run =
                run_of(s.integer(0), s.text(1), s.blob(2), s.integer(3), s.integer(4), nullptr, why);
            if (!run) return damage(why);
            heads.push_back(std::move(*run));
        }
        if (rc != SQLITE_DONE) return sqlite_failure(db_, rc);
        // Every run's series there at its length, checked from the lengths
        // the rows record: no series is read.
        Statement series(db_, "SELECT r.id FROM runs r LEFT JOIN series s ON s.id = r.id "
                              "WHERE s.data IS NULL OR length(s.data) != r.samples * ?1 LIMIT 1");
        Series one;
        one.time.push_back(0);
        series.bind(1, static_cast<std::int64_t>(series_bytes(one).size()));
        rc = series.step();
        if (rc == SQLITE_ROW)
            return damage(QStringLiteral("記録 %1 の系列が読めません").arg(series.integer(0)));
        return rc == SQLITE_DONE ? LogFailure{} : sqlite_failure(db_, rc);
    });
    if (r.ok) checked_ = true;
    runs_ = std::move(heads);
    next_id_ = std::max(next, runs_.empty() ? 1 : runs_.back().id + 1);
    return r;
}

LogResult ExperimentLog::put(RunRecord& run) {
    const RunRecord before = head_of(run);
    LogResult r = transaction(Kind::Write, [&](bool) -> LogFailure {
        run.id = before.id;
        run.name = before.name;
        std::int64_t next = 1;
        if (LogFailure f = read_next(db_, next); !f.ok()) return f;
        LogFailure f;
        if (run.id > 0) {
            // Kept again (at its end after its burnout): the name the user
            // may have given it meanwhile stays.
            if (std::optional<QString> name = name_in_log(db_, run.id, f)) {
                run.name = *name;
                return write_run(db_, run, true);
            }
            if (!f.ok()) return f;
        } else {
            run.id = next;
        }
        // A new run without a name is named after the number it has just got.
        if (run.name.isEmpty()) run.name = to_qstring(default_name(run.kind, run.id, run.launch));
        run.name = capped_name(run.name);
        if (f = write_run(db_, run, false); !f.ok()) return f;
        return write_next(db_, std::max(next, run.id + 1));
    });
    if (!r.ok) {
        run.id = before.id;
        run.name = before.name;
    }
    return r;
}

LogResult ExperimentLog::replace(const RunRecord& run, bool& found) {
    found = false;
    return transaction(Kind::Write, [&](bool) -> LogFailure {
        LogFailure f;
        found = name_in_log(db_, run.id, f).has_value();
        if (!f.ok() || !found) return f;
        return write_run(db_, run, true);
    });
}

LogResult ExperimentLog::rename(std::int64_t id, const QString& name) {
    const QString capped = capped_name(name);
    return transaction(Kind::Write, [&](bool) -> LogFailure {
        Statement s(db_, "UPDATE runs SET name = ?2 WHERE id = ?1");
        s.bind(1, id).bind(2, capped);
        if (const int rc = s.run(); rc != SQLITE_OK) return sqlite_failure(db_, rc);
        if (sqlite3_changes(db_) == 0)
            return {kNoSuchRun, 0, {}, QStringLiteral("実験記録に番号 %1 の記録がありません。").arg(id)};
        return {};
    });
}

LogResult ExperimentLog::remove(const std::vector<std::int64_t>& ids) {
    return transaction(Kind::Write, [&](bool) -> LogFailure {
        for (const char* sql : {"DELETE FROM runs WHERE id = ?1", "DELETE FROM series WHERE id = ?1"}) {
            Statement s(db_, sql);
            for (const std::int64_t id : ids) {
                s.bind(1, id);
                if (const int rc = s.run(); rc != SQLITE_OK) return sqlite_failure(db_, rc);
                s.reset();
            }
        }
        return {};
    });
}

LogResult ExperimentLog::import_file(const QString& file, ImportCount& count) {
    QString problem;
    const LogResult r = transaction(Kind::Write, [&](bool) { return import_runs(file, count, problem); });
    if (!r.ok) count = {}; // rolled back: nothing was added
    return r;
}

LogResult ExperimentLog::read_runs(const std::vector<std::int64_t>& ids,
                                   const std::function<bool(RunRecord&&)>& each) {
    return transaction(Kind::ReadOnce, [&](bool tables) -> LogFailure {
        if (!tables) return {};
        Statement s(db_, "SELECT r.name, r.head, r.samples, r.powered, s.data FROM runs r "
                         "LEFT JOIN series s ON s.id = r.id WHERE r.id = ?1");
        for (const std::int64_t id : ids) {
            s.bind(1, id);
            const int rc = s.step();
            if (rc == SQLITE_ROW) {
                const QByteArray series = s.blob(4);
                QString why;
                std::optional<RunRecord> run = run_of(id, s.text(0), s.blob(1), s.integer(2), s.integer(3),
                                                      s.is_null(4) ? nullptr : &series, why);
                if (!run || s.is_null(4)) return damage(why);
                if (!each(std::move(*run))) return {};
            } else if (rc != SQLITE_DONE) {
                return sqlite_failure(db_, rc);
            }
            s.reset();
        }
        return {};
    });
}

LogResult ExperimentLog::read_all(const std::function<bool(RunRecord&&)>& each) {
    return transaction(Kind::ReadOnce, [&](bool tables) -> LogFailure {
        next_id_ = 1;
        if (!tables) return {};
        if (LogFailure f = read_next(db_, next_id_); !f.ok()) return f;
        Statement s(db_, "SELECT r.id, r.name, r.head, r.samples, r.powered, s.data FROM runs r "
                         "LEFT JOIN series s ON s.id = r.id ORDER BY r.id");
        int rc;
        while ((rc = s.step()) == SQLITE_ROW) {
            const QByteArray series = s.blob(5);
            QString why;
            std::optional<RunRecord> run = run_of(s.integer(0), s.text(1), s.blob(2), s.integer(3),
                                                  s.integer(4), s.is_null(5) ? nullptr : &series, why);
            if (!run || s.is_null(5)) return damage(why);
            next_id_ = std::max(next_id_, run->id + 1);
            if (!each(std::move(*run))) return {};
        }
        return rc == SQLITE_DONE ? LogFailure{} : sqlite_failure(db_, rc);
    });
}

RunSource log_source(ExperimentLog& log, std::vector<std::int64_t> ids) {
    return [&log, ids = std::move(ids)](const std::function<bool(RunRecord &&)>& each, QString& why) {
        const LogResult r = ids.empty() ? log.read_all(each) : log.read_runs(ids, each);
        if (!r.ok) why = r.notice;
        return r.ok;
    };
}

} // namespace ruvo::record
