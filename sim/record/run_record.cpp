#include "run_record.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "sim/record/recorder.h"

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
    return QLatin1String(tag_of(names, value));
}

template <typename E, std::size_t N>
std::optional<E> value_of(const std::pair<E, const char*> (&names)[N], const QString& name) {
    return value_of_tag(names, name.toStdString());
}

template <typename T, typename Fields> QJsonObject fields_to_json(const T& from, const Fields& fields) {
    QJsonObject o;
    for (const auto& f : fields)
        o[QLatin1String(f.key)] = from.*(f.value);
    return o;
}

// Reading: each step names what it read when it fails.
class Reader {
  public:
    explicit Reader(QString& why) : why_(why) {}

    bool fail(const QString& what) {
        why_ = what;
        return false;
    }

    bool number(const QJsonObject& o, const char* key, double& out, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            return fail(QStringLiteral("%1 の %2 が数値ではありません。").arg(where, QLatin1String(key)));
        out = v.toDouble();
        return true;
    }

    template <typename T, typename Fields>
    bool fields(const QJsonValue& v, T& to, const Fields& fields, const QString& where) {
        if (!v.isObject()) return fail(QStringLiteral("%1 がありません。").arg(where));
        const QJsonObject o = v.toObject();
        for (const auto& f : fields)
            if (!number(o, f.key, to.*(f.value), where)) return false;
        return true;
    }

  private:
    QString& why_;
};

} // namespace

RunRecord record_of(const Recorder& recorder) {
    RunRecord run;
    static_cast<RunFlight&>(run) = recorder.run();
    run.started = QDateTime::fromMSecsSinceEpoch(recorder.started_ms());
    return run;
}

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
    o[QStringLiteral("started")] = run.started.toString(Qt::ISODateWithMs);
    o[QStringLiteral("end")] = name_of(flight::kEndTags, run.end);
    o[QStringLiteral("launch")] = fields_to_json(run.launch, kLaunchFields);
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
    Reader r(why);
    RunRecord run;
    const QString where = QStringLiteral("記録");
    const QJsonValue id = o.value(QStringLiteral("id"));
    if (!id.isDouble() || id.toDouble() < 1 || id.toDouble() != std::floor(id.toDouble()) ||
        id.toDouble() > 1e15) {
        r.fail(QStringLiteral("記録の番号 (id) が 1 以上の整数ではありません。"));
        return std::nullopt;
    }
    run.id = static_cast<std::int64_t>(id.toDouble());
    const QString at = QStringLiteral("記録 %1").arg(run.id);
    const QJsonValue name = o.value(QStringLiteral("name"));
    if (!name.isString()) {
        r.fail(at + QStringLiteral(" の名前 (name) がありません。"));
        return std::nullopt;
    }
    run.name = name.toString();
    const auto kind = value_of(kKindTags, o.value(QStringLiteral("kind")).toString());
    const auto end = value_of(flight::kEndTags, o.value(QStringLiteral("end")).toString());
    if (!kind || !end) {
        r.fail(at + QStringLiteral(" の種類 (kind) か終わり方 (end) が不明です。"));
        return std::nullopt;
    }
    run.kind = *kind;
    run.end = *end;
    run.started = QDateTime::fromString(o.value(QStringLiteral("started")).toString(), Qt::ISODateWithMs);
    if (!run.started.isValid()) {
        r.fail(at + QStringLiteral(" の日時 (started) が読めません。"));
        return std::nullopt;
    }
    if (!r.fields(o.value(QStringLiteral("launch")), run.launch, kLaunchFields,
                  at + QStringLiteral(" の launch")))
        return std::nullopt;
    const QJsonValue burnout = o.value(QStringLiteral("burnout"));
    if (!burnout.isNull()) {
        if (!r.fields(burnout, run.burnout.emplace(), kBurnoutFields, at + QStringLiteral(" の burnout")))
            return std::nullopt;
    }
    const QJsonValue elements = o.value(QStringLiteral("elements"));
    if (!elements.isNull()) {
        if (!r.fields(elements, run.elements.emplace(), kElementFields, at + QStringLiteral(" の elements")))
            return std::nullopt;
    }

    const QJsonValue series = o.value(QStringLiteral("series"));
    if (!series.isObject()) {
        r.fail(at + QStringLiteral(" の系列 (series) がありません。"));
        return std::nullopt;
    }
    const QJsonObject so = series.toObject();
    std::optional<qsizetype> length;
    for (const SeriesField& f : kSeriesFields) {
        const QJsonValue v = so.value(QLatin1String(f.key));
        const QJsonArray a = v.toArray();
        if (!v.isArray() || (length && a.size() != *length)) {
            r.fail(at +
                   QStringLiteral(" の系列 %1 がないか、長さが他と違います。").arg(QLatin1String(f.key)));
            return std::nullopt;
        }
        length = a.size();
        std::vector<double>& values = run.series.*(f.values);
        values.reserve(static_cast<std::size_t>(a.size()));
        for (const QJsonValue& x : a) {
            if (!x.isDouble() || !std::isfinite(x.toDouble())) {
                r.fail(at +
                       QStringLiteral(" の系列 %1 に数値でない値があります。").arg(QLatin1String(f.key)));
                return std::nullopt;
            }
            values.push_back(x.toDouble());
        }
    }
    const QJsonValue powered = so.value(QStringLiteral("powered"));
    if (!powered.isDouble() || powered.toDouble() < 0 ||
        powered.toDouble() != std::floor(powered.toDouble()) ||
        powered.toDouble() > static_cast<double>(run.series.size())) {
        r.fail(at + QStringLiteral(" の動力飛行の点の数 (powered) が正しくありません。"));
        return std::nullopt;
    }
    run.series.powered = static_cast<std::size_t>(powered.toDouble());
    return run;
}

} // namespace ruvo::record
