/*
 * Reads and writes the JSON experiment log and builds the CSV exports. A JSON file is mapped
 * read-only by MappedFile, its shape is walked by Scanner, and read_log_text hands each run,
 * parsed by QJsonDocument and from_json, to a callback, so memory stays that of one run.
 * LogJsonWriter writes the same bytes log_bytes() would, one run at a time, through a
 * FileReplacement. write_log_json and write_csv_files pull runs from a RunSource and commit only
 * when both the writing and the reading succeeded, so a failure leaves existing files untouched.
 */
#include "log_exchange.h"
#include "run_columns.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "sim/flight/presenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>

#include <sys/mman.h>
#include <sys/stat.h>

namespace ruvo::record {

namespace {

// Checked on reading and written by both log_bytes and LogJsonWriter; a file with a different
// version number is refused.
const QString kFormat = QStringLiteral("ruvo-experiment-log");
constexpr int kVersion = 1;

// ---- Reading a JSON log by its structure.
//
// The text is walked only as far as its shape: the members of the outer
// object and the items of its "runs" list, each found by matching brackets
// outside strings. Each item and each member used is then parsed whole by
// QJsonDocument, which checks it. Memory stays that of one run.
class Scanner {
  public:
    // Holds only a view, so the text must outlive the Scanner and every slice taken from it.
    explicit Scanner(QByteArrayView text) : t_(text) {}

    qsizetype size() const { return t_.size(); }
    void skip_blanks(qsizetype& at) const {
        while (at < t_.size() && (t_[at] == ' ' || t_[at] == '\t' || t_[at] == '\n' || t_[at] == '\r'))
            ++at;
    }
    bool is(qsizetype at, char c) const { return at < t_.size() && t_[at] == c; }
    // One past the string beginning at `at` (on its quote), or -1.
    qsizetype string_end(qsizetype at) const {
        // A backslash skips the character after it, so in "a\"b" the escaped quote does not end
        // the string.
        for (qsizetype i = at + 1; i < t_.size(); ++i) {
            if (t_[i] == '\\')
                ++i;
            else if (t_[i] == '"')
                return i + 1;
        }
        return -1;
    }
    // One past the value beginning at `at`, or -1 when the text ends in it.
    qsizetype value_end(qsizetype at) const {
        // Strings end at their closing quote, objects and lists at the bracket that brings the
        // depth back to zero, and scalars at a delimiter; both kinds of bracket share one depth,
        // because the slice is checked later by QJsonDocument.
        if (at >= t_.size()) return -1;
        const char c = t_[at];
        if (c == '"') return string_end(at);
        if (c == '{' || c == '[') {
            int depth = 0;
            for (qsizetype i = at; i < t_.size(); ++i) {
                const char x = t_[i];
                if (x == '"') {
                    i = string_end(i);
                    if (i < 0) return -1;
                    // string_end returned one past the quote; stepping back lets the loop's ++i
                    // land just after the string.
                    --i;
                } else if (x == '{' || x == '[') {
                    ++depth;
                } else if ((x == '}' || x == ']') && --depth == 0) {
                    return i + 1;
                }
            }
            return -1;
        }
        qsizetype i = at;
        while (i < t_.size() && !ends_scalar(t_[i]))
            ++i;
        // No characters before a delimiter (a comma where a value belongs) is not a value.
        return i == at ? -1 : i;
    }
    QByteArray slice(qsizetype from, qsizetype to) const {
        // fromRawData copies nothing: the array points into the mapped text.
        return QByteArray::fromRawData(t_.data() + from, to - from);
    }

  private:
    static bool ends_scalar(char c) {
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }
    QByteArrayView t_;
};

QString bad_json(qsizetype offset) {
    return QStringLiteral("JSON として読めません: %1 バイト目").arg(offset);
}

// A scalar or string member's value, parsed.
QJsonValue scalar(const Scanner& s, qsizetype from, qsizetype to) {
    // The slice is wrapped as the single item of an array so a bare scalar parses; on failure
    // Undefined gives an empty toString() and toInt(-1) gives -1.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + s.slice(from, to) + "]");
    return doc.isArray() ? doc.array().at(0) : QJsonValue(QJsonValue::Undefined);
}

// First notes where the format, version, next_id and runs members lie (a repeated key keeps its
// last value, unknown keys are skipped), then checks them, then parses the runs one at a time.
bool read_log_text(QByteArrayView text, const std::function<bool(RunRecord&&)>& each, QString& why,
                   std::int64_t* next_id) {
    const auto fail = [&](const QString& what) {
        why = what;
        return false;
    };
    const Scanner s(text);
    qsizetype at = 0;
    s.skip_blanks(at);
    if (!s.is(at, '{')) {
        // Valid JSON of another shape is not a log; anything else is not JSON.
        constexpr qsizetype kParsedWhole = 16 * 1024 * 1024;
        if (s.size() > kParsedWhole || !QJsonDocument::fromJson(s.slice(0, s.size())).isNull())
            return fail(QStringLiteral("実験記録のファイルではありません"));
        return fail(bad_json(at));
    }
    // The members of the outer object: where each value lies.
    struct Span {
        qsizetype from = -1, to = -1;
    };
    Span format, version, next, runs;
    ++at;
    s.skip_blanks(at);
    if (s.is(at, '}')) {
        ++at;
    } else {
        for (;;) {
            s.skip_blanks(at);
            const qsizetype key_end = s.is(at, '"') ? s.string_end(at) : -1;
            if (key_end < 0) return fail(bad_json(at));
            const QJsonValue key = scalar(s, at, key_end);
            at = key_end;
            s.skip_blanks(at);
            if (!s.is(at, ':')) return fail(bad_json(at));
            ++at;
            s.skip_blanks(at);
            const qsizetype end = s.value_end(at);
            // The text ended inside the value, so the offset reported is the end of the file.
            if (end < 0) return fail(bad_json(s.size()));
            const QString name = key.toString();
            Span* span = name == QLatin1String("format")    ? &format
                         : name == QLatin1String("version") ? &version
                         : name == QLatin1String("next_id") ? &next
                         : name == QLatin1String("runs")    ? &runs
                                                            : nullptr;
            if (span) *span = {at, end};
            at = end;
            s.skip_blanks(at);
            if (s.is(at, ',')) {
                ++at;
                continue;
            }
            if (!s.is(at, '}')) return fail(bad_json(at));
            ++at;
            break;
        }
    }
    s.skip_blanks(at);
    if (at != s.size()) return fail(bad_json(at));

    if (format.from < 0 || scalar(s, format.from, format.to).toString() != kFormat)
        return fail(QStringLiteral("実験記録のファイルではありません"));
    // A missing version gets the same message as a wrong one.
    if (version.from < 0 || scalar(s, version.from, version.to).toInt(-1) != kVersion)
        return fail(QStringLiteral("この版のプログラムでは読めない形式です"));
    if (runs.from < 0 || !s.is(runs.from, '[')) return fail(QStringLiteral("記録の一覧 (runs) がありません"));
    std::int64_t next_number = 1;
    if (next.from >= 0) {
        const QJsonValue v = scalar(s, next.from, next.to);
        // Accepted only as a number from 1 to 1e15, cut to a whole number (7.9 gives 7); anything
        // else leaves 1.
        if (v.isDouble() && v.toDouble() >= 1 && v.toDouble() <= 1e15)
            next_number = static_cast<std::int64_t>(v.toDouble());
    }
    // The file's next number is raised by the runs' numbers as they come.
    QSet<std::int64_t> ids;
    at = runs.from + 1;
    s.skip_blanks(at);
    if (s.is(at, ']')) {
        // An empty list still reports the file's next number.
        if (next_id) *next_id = next_number;
        return true;
    }
    for (;;) {
        s.skip_blanks(at);
        const qsizetype end = s.value_end(at);
        if (end < 0) return fail(bad_json(s.size()));
        QJsonParseError error;
        const QJsonDocument item = QJsonDocument::fromJson(s.slice(at, end), &error);
        // The parser's offset is within the item; adding `at` makes it an offset in the file.
        if (error.error != QJsonParseError::NoError) return fail(bad_json(at + error.offset));
        QString problem;
        std::optional<RunRecord> run = item.isObject() ? from_json(item.object(), problem) : std::nullopt;
        if (!run) return fail(problem.isEmpty() ? QStringLiteral("記録でない項目があります") : problem);
        // A repeated number fails the whole reading, though the runs before it have already been
        // handed to `each`.
        if (ids.contains(run->id)) return fail(QStringLiteral("番号 %1 の記録が二つあります").arg(run->id));
        ids.insert(run->id);
        // Next number 3 with runs 5 and 2 gives 6.
        next_number = std::max(next_number, run->id + 1);
        run->name = capped_name(run->name);
        // A stop by `each` returns false without setting `why`, leaving whatever `each` put there.
        if (!each(std::move(*run))) return false;
        at = end;
        s.skip_blanks(at);
        if (s.is(at, ',')) {
            ++at;
            continue;
        }
        if (!s.is(at, ']')) return fail(bad_json(at));
        break;
    }
    if (next_id) *next_id = next_number;
    return true;
}

// A file mapped into memory for reading, unmapped when the object goes.
class MappedFile {
  public:
    ~MappedFile() {
        if (data_) ::munmap(data_, static_cast<size_t>(size_));
    }
    // 0, or the error number of open_regular_file (too large: 75 and `too_large`).
    int open(const QString& path, qint64 max_bytes, bool& too_large) {
        too_large = false;
        FileHandle file;
        if (const int rc = open_regular_file(path, file); rc != 0) return rc;
        struct stat st {};
        if (::fstat(file.fd(), &st) != 0) return 75;
        if (st.st_size > max_bytes) {
            too_large = true;
            return 75;
        }
        size_ = st.st_size;
        // A zero-length mapping is not made; the view is then empty and read_log_text reports the
        // text as not JSON.
        if (size_ == 0) return 0;
        void* p = ::mmap(nullptr, static_cast<size_t>(size_), PROT_READ, MAP_PRIVATE, file.fd(), 0);
        if (p == MAP_FAILED) return 75;
        data_ = p;
        return 0;
    }
    QByteArrayView view() const { return {static_cast<const char*>(data_), size_}; }

  private:
    void* data_ = nullptr;
    qint64 size_ = 0;
};

} // namespace

// Next number 0 with runs 4 and 9 gives 10: it is at least 1 and past the highest number.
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
    // QJsonObject keeps keys by name, so the order is format, next_id, runs, version, the order
    // LogJsonWriter writes.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<RunRecord>> parse_log(const QByteArray& bytes, QString& why,
                                                std::int64_t* next_id) {
    std::vector<RunRecord> runs;
    if (!read_log_text(
            bytes,
            [&](RunRecord&& run) {
                runs.push_back(std::move(run));
                return true;
            },
            why, next_id))
        return std::nullopt;
    return runs;
}

bool read_log_file(const QString& path, const std::function<bool(RunRecord&&)>& each, QString& why,
                   std::int64_t* next_id) {
    MappedFile file;
    bool too_large = false;
    if (const int rc = file.open(path, kMaxJsonLogBytes, too_large); rc != 0) {
        why = read_file_problem(rc, too_large, kMaxJsonLogBytes);
        return false;
    }
    return read_log_text(file.view(), each, why, next_id);
}

// next_id is written as given, at least 1, and is not raised by the runs added later, so the
// caller passes one past the highest number.
LogJsonWriter::LogJsonWriter(const QString& path, std::int64_t next_id)
    : file_(path), next_id_(std::max<std::int64_t>(next_id, 1)) {}

bool LogJsonWriter::open() {
    // The members in the order QJsonDocument writes them: by name.
    return file_.open() && file_.write("{\"format\":\"" + kFormat.toUtf8() + "\",\"next_id\":" +
                                       QByteArray::number(static_cast<qint64>(next_id_)) + ",\"runs\":[");
}

bool LogJsonWriter::add(const RunRecord& run) {
    const QByteArray bytes = QJsonDocument(to_json(run)).toJson(QJsonDocument::Compact);
    // A comma goes before every run but the first; first_ is cleared even when the write fails.
    const bool ok = (first_ || file_.write(",", 1)) && file_.write(bytes);
    first_ = false;
    return ok;
}

bool LogJsonWriter::commit() {
    // Nothing appears at `path` until the FileReplacement commit renames the new file over it.
    return file_.write("],\"version\":" + QByteArray::number(kVersion) + "}") && file_.commit();
}

QString csv_text_cell(const QString& text) {
    return to_qstring(record::csv_text_cell(text.toStdString()));
}

QByteArray csv_header() {
    return QByteArray::fromStdString(csv_header_utf8());
}

QByteArray csv_row(const RunRecord& r) {
    return QByteArray::fromStdString(csv_row_utf8(r, r.id, r.name.toStdString(), started_time(r.started)));
}

QByteArray csv_bytes(const std::vector<RunRecord>& runs) {
    QByteArray bytes = csv_header();
    for (const RunRecord& r : runs)
        bytes += csv_row(r);
    return bytes;
}

QByteArray series_csv_header() {
    return QByteArray::fromStdString(series_csv_header_utf8());
}

QByteArray series_csv_rows(const RunRecord& run) {
    return QByteArray::fromStdString(series_csv_rows_utf8(run, run.id, run.name.toStdString()));
}

// "runs.csv" gives runs_series.csv, a name without a suffix gets .csv, and "a.b.csv" gives
// a.b_series.csv.
QString series_csv_path(const QString& csv_path) {
    const QFileInfo info(csv_path);
    const QString suffix =
        info.suffix().isEmpty() ? QStringLiteral(".csv") : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_series") + suffix);
}

bool write_log_json(const QString& path, std::int64_t next_id, const RunSource& source, QString& why) {
    LogJsonWriter out(path, next_id);
    bool wrote = out.open();
    // A failed add sets `wrote` false and returns false, which stops the source.
    const bool read = wrote && source([&](RunRecord&& run) { return wrote = out.add(run); }, why);
    if (wrote && read && out.commit()) return true;
    // When only the source failed, `why` keeps the source's reason; otherwise it takes the
    // writer's.
    if (!wrote || read) why = out.why();
    return false;
}

bool write_csv_files(const QString& csv_path, const RunSource& source, QString& why) {
    FileReplacement runs(csv_path), samples(series_csv_path(csv_path));
    bool wrote =
        runs.open() && samples.open() && runs.write(csv_header()) && samples.write(series_csv_header());
    const bool read =
        wrote && source(
                     [&](RunRecord&& run) {
                         // Both files are written for each run, so a failure in either stops the
                         // source.
                         return wrote = runs.write(csv_row(run)) && samples.write(series_csv_rows(run));
                     },
                     why);
    // The series first: a CSV of the runs never stands beside an old series.
    if (wrote && read && samples.commit() && runs.commit()) return true;
    // The series file's reason is preferred when both have one.
    if (!wrote || read) why = samples.why().isEmpty() ? runs.why() : samples.why();
    return false;
}

} // namespace ruvo::record
