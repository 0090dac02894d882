/*
 * Converts kept runs between the recorder, the table's cells, the log's JSON and a packed binary
 * form of the series, with Qt types. record_of takes a RunRecord from a recorder. to_json writes
 * it under the keys of the field tables. from_json passes the JSON object through QtJsonView to
 * the shared run reader, so the desktop keeps the reader's checks and its Japanese reason.
 * series_bytes and series_from_bytes pack and unpack the series as little-endian doubles, one
 * block per field. head_of copies a run without its series.
 */
#include "run_record.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "sim/record/recorder.h"
#include "sim/record/run_reader.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <utility>

namespace ruvo::record {

namespace {

// ---- Names in the file.

template <typename E, std::size_t N> QString name_of(const std::pair<E, const char*> (&names)[N], E value) {
    // An unknown value gives an empty text, since tag_of returns "" for it.
    return QLatin1String(tag_of(names, value));
}

template <typename E, std::size_t N>
std::optional<E> value_of(const std::pair<E, const char*> (&names)[N], const QString& name) {
    // The name is converted to UTF-8 and matched against the tags; an unknown name gives nothing.
    return value_of_tag(names, name.toStdString());
}

// One JSON number per field of the table, keyed by the table's key.
template <typename T, typename Fields> QJsonObject fields_to_json(const T& from, const Fields& fields) {
    QJsonObject o;
    for (const auto& f : fields)
        o[QLatin1String(f.key)] = from.*(f.value);
    return o;
}

// A JSON value of Qt as the run reader walks it (run_reader.h).
class QtJsonView {
  public:
    explicit QtJsonView(QJsonValue v) : v_(std::move(v)) {}
    bool is_object() const { return v_.isObject(); }
    bool is_null() const { return v_.isNull(); }
    bool is_string() const { return v_.isString(); }
    std::string string() const { return v_.toString().toStdString(); }
    bool is_array() const { return v_.isArray(); }
    std::size_t size() const { return static_cast<std::size_t>(v_.toArray().size()); }
    QtJsonView at(std::size_t i) const { return QtJsonView(v_.toArray().at(static_cast<qsizetype>(i))); }
    bool number(double& out) const {
        out = v_.toDouble();
        return v_.isDouble() && std::isfinite(out);
    }
    // A missing key gives an undefined QJsonValue, which is not null, as the reader expects; on a
    // non-object, toObject is empty, so every member is undefined.
    QtJsonView member(const char* key) const { return QtJsonView(v_.toObject().value(QLatin1String(key))); }

  private:
    QJsonValue v_;
};

} // namespace

RunRecord record_of(const Recorder& recorder) {
    RunRecord run;
    // Only the RunFlight part is copied from the recorder; the start comes from its milliseconds
    // since the epoch.
    static_cast<RunFlight&>(run) = recorder.run();
    run.started = QDateTime::fromMSecsSinceEpoch(recorder.started_ms());
    return run;
}

// Whole seconds only: the milliseconds of the start are dropped.
StartedTime started_time(const QDateTime& started) {
    const QDate d = started.date();
    const QTime t = started.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::array<QString, kRunColumnCount> run_cells(const RunRecord& run) {
    const std::array<std::string, kRunColumnCount> cells =
        run_cells(run, run.id, run.name.toStdString(), started_time(run.started));
    std::array<QString, kRunColumnCount> out;
    for (std::size_t i = 0; i < cells.size(); ++i)
        out[i] = to_qstring(cells[i]);
    return out;
}

RunRecord head_of(const RunRecord& run) {
    RunRecord head;
    head.id = run.id;
    head.name = run.name;
    head.kind = run.kind;
    head.started = run.started;
    head.end = run.end;
    head.launch = run.launch;
    head.burnout = run.burnout;
    head.elements = run.elements;
    return head;
}

// Layout: kSeriesFields in order, n doubles each, so sample i of field f starts at byte (f·n +
// i)·8. For example, 100 samples of 8 fields take 6400 bytes. A field shorter than time is padded
// with 0.
QByteArray series_bytes(const Series& series) {
    const std::size_t n = series.size();
    QByteArray bytes(static_cast<qsizetype>(n * std::size(kSeriesFields) * sizeof(double)),
                     Qt::Uninitialized);
    char* at = bytes.data();
    for (const SeriesField& f : kSeriesFields) {
        const std::vector<double>& values = series.*(f.values);
        for (std::size_t i = 0; i < n; ++i, at += sizeof(double))
            qToLittleEndian(i < values.size() ? values[i] : 0.0, at);
    }
    return bytes;
}

std::optional<Series> series_from_bytes(QByteArrayView bytes, std::size_t samples, std::size_t powered) {
    // Nothing is returned for powered beyond samples, a byte count that is not exactly
    // samples·fields·8, or any non-finite value.
    if (powered > samples ||
        static_cast<std::size_t>(bytes.size()) != samples * std::size(kSeriesFields) * sizeof(double))
        return std::nullopt;
    Series series;
    const char* at = bytes.data();
    for (const SeriesField& f : kSeriesFields) {
        std::vector<double>& values = series.*(f.values);
        values.resize(samples);
        for (std::size_t i = 0; i < samples; ++i, at += sizeof(double)) {
            values[i] = qFromLittleEndian<double>(at);
            if (!std::isfinite(values[i])) return std::nullopt;
        }
    }
    series.powered = powered;
    return series;
}

QString capped_name(const QString& name) {
    // kMaxNameLength counts UTF-16 units. If the last kept unit is a high surrogate, it is dropped
    // too, so the name ends one unit shorter.
    if (name.size() <= kMaxNameLength) return name;
    // Cut between characters, never inside a surrogate pair.
    qsizetype cut = kMaxNameLength;
    if (name.at(cut - 1).isHighSurrogate()) --cut;
    return name.left(cut);
}

QJsonObject to_json(const RunRecord& run) {
    QJsonObject o;
    o[QStringLiteral("id")] = static_cast<qint64>(run.id);
    o[QStringLiteral("name")] = run.name;
    o[QStringLiteral("kind")] = name_of(kKindTags, run.kind);
    // Written with milliseconds, in the form that from_json reads back.
    o[QStringLiteral("started")] = run.started.toString(Qt::ISODateWithMs);
    o[QStringLiteral("end")] = name_of(flight::kEndTags, run.end);
    o[QStringLiteral("launch")] = fields_to_json(run.launch, kLaunchFields);
    // A run without burnout or elements writes null, which the reader skips.
    o[QStringLiteral("burnout")] =
        run.burnout ? QJsonValue(fields_to_json(*run.burnout, kBurnoutFields)) : QJsonValue();
    o[QStringLiteral("elements")] =
        run.elements ? QJsonValue(fields_to_json(*run.elements, kElementFields)) : QJsonValue();
    QJsonObject series;
    series[QStringLiteral("powered")] = static_cast<qint64>(run.series.powered);
    for (const SeriesField& f : kSeriesFields) {
        QJsonArray a;
        for (double v : run.series.*(f.values))
            a.append(v);
        series[QLatin1String(f.key)] = a;
    }
    o[QStringLiteral("series")] = series;
    return o;
}

std::optional<RunRecord> from_json(const QJsonObject& o, QString& why) {
    QDateTime started;
    // Captures started, so the date that passed the reader's check is the one kept.
    const auto read_started = [&started](const std::string& text) {
        started = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
        return started.isValid();
    };
    std::string reason;
    std::optional<ReadRun> read = read_run(QtJsonView(o), read_started, reason);
    if (!read) {
        why = QString::fromStdString(reason);
        return std::nullopt;
    }
    RunRecord run;
    static_cast<RunFlight&>(run) = std::move(read->flight);
    run.id = read->id;
    run.name = o.value(QStringLiteral("name")).toString(); // as written, not through UTF-8
    run.started = started;
    return run;
}

} // namespace ruvo::record
