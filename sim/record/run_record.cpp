#include "run_record.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "sim/params/default_launch.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <utility>

namespace ruvo::record {

double specific_energy(double speed, double radius) {
    return speed * speed / 2 - sim::kEarthMu / radius;
}

namespace {

// ---- Names in the file.

constexpr std::pair<RunKind, const char*> kKinds[] = {{RunKind::Trace, "trace"}, {RunKind::Jet, "jet"}};

template <typename E, std::size_t N> QString name_of(const std::pair<E, const char*> (&names)[N], E value) {
    for (const auto& [v, n] : names)
        if (v == value) return QLatin1String(n);
    return {};
}

template <typename E, std::size_t N>
std::optional<E> value_of(const std::pair<E, const char*> (&names)[N], const QString& name) {
    for (const auto& [v, n] : names)
        if (name == QLatin1String(n)) return v;
    return std::nullopt;
}

// The launch entries in the file, in the parameter window's order.
struct LaunchField {
    const char* key;
    double sim::LaunchParams::*value;
};
constexpr LaunchField kLaunchFields[] = {
    {"latitude", &sim::LaunchParams::LaunchLat}, {"longitude", &sim::LaunchParams::LaunchLon},
    {"altitude", &sim::LaunchParams::Altitude},  {"velocity", &sim::LaunchParams::Velocity},
    {"azimuth", &sim::LaunchParams::Azimuth},    {"elevation", &sim::LaunchParams::Elevation},
    {"mass", &sim::LaunchParams::Mass},          {"mass_ratio", &sim::LaunchParams::MassRatio},
    {"mass_flow", &sim::LaunchParams::MassFlow}, {"exhaust_velocity", &sim::LaunchParams::ExhaustVelocity},
};

struct BurnoutField {
    const char* key;
    double BurnoutValues::*value;
};
constexpr BurnoutField kBurnoutFields[] = {
    {"speed", &BurnoutValues::speed},
    {"altitude", &BurnoutValues::altitude},
    {"burn_time", &BurnoutValues::burn_time},
    {"isp", &BurnoutValues::isp},
    {"latitude", &BurnoutValues::latitude},
    {"longitude", &BurnoutValues::longitude},
    {"flight_path_angle", &BurnoutValues::flight_path_angle},
    {"flight_azimuth", &BurnoutValues::flight_azimuth},
    {"energy", &BurnoutValues::energy},
};

struct ElementField {
    const char* key;
    double ElementValues::*value;
};
constexpr ElementField kElementFields[] = {
    {"eccentricity", &ElementValues::eccentricity},
    {"semi_major_axis", &ElementValues::semi_major_axis},
    {"semi_minor_axis", &ElementValues::semi_minor_axis},
    {"semi_latus_rectum", &ElementValues::semi_latus_rectum},
    {"inclination", &ElementValues::inclination},
    {"ascending_node", &ElementValues::ascending_node},
    {"perigee_angle", &ElementValues::perigee_angle},
    {"period", &ElementValues::period},
    {"true_anomaly", &ElementValues::true_anomaly},
};

struct SeriesField {
    const char* key;
    std::vector<double> Series::*values;
};
constexpr SeriesField kSeriesFields[] = {
    {"time", &Series::time},
    {"altitude", &Series::altitude},
    {"speed", &Series::speed},
    {"flight_path_angle", &Series::flight_path_angle},
    {"ground_distance", &Series::ground_distance},
    {"latitude", &Series::latitude},
    {"longitude", &Series::longitude},
    {"energy", &Series::energy},
};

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

QString entry_text(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

flight::BurnoutState burnout_state(const RunRecord& run) {
    flight::BurnoutState s;
    if (!run.burnout) return s;
    const BurnoutValues& b = *run.burnout;
    s.speed = b.speed;
    s.altitude = b.altitude;
    s.burn_time = b.burn_time;
    s.isp = b.isp;
    s.latitude = b.latitude;
    s.longitude = b.longitude;
    s.flight_path_angle = b.flight_path_angle;
    s.flight_azimuth = b.flight_azimuth;
    if (const std::optional<ElementValues>& e = run.elements) {
        s.elements.Eccentricity = e->eccentricity;
        s.elements.SemiMajorAxis = e->semi_major_axis;
        s.elements.SemiMinorAxis = e->semi_minor_axis;
        s.elements.SemiLatusRectum = e->semi_latus_rectum;
        s.elements.Inclination = e->inclination;
        s.elements.AscendingNode = e->ascending_node;
        s.elements.PerigeeArg = e->perigee_angle;
        s.elements.OrbitPeriod = e->period;
        s.elements.TrueAnomaly = e->true_anomaly;
    }
    return s;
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

Series thinned(const Series& series, std::size_t max_points) {
    const std::size_t n = series.size();
    max_points = std::max<std::size_t>(max_points, 4);
    if (n <= max_points) return series;
    // Room for the kept ends: the stride leaves two places free.
    const std::size_t stride = (n + max_points - 3) / (max_points - 2);
    Series out;
    const auto take = [&](std::size_t i) {
        for (const SeriesField& f : kSeriesFields)
            (out.*(f.values)).push_back((series.*(f.values))[i]);
        if (i < series.powered) ++out.powered;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const bool burnout = series.powered > 0 && i == series.powered - 1;
        if (i % stride == 0 || burnout || i == n - 1) take(i);
    }
    return out;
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
    o[QStringLiteral("kind")] = name_of(kKinds, run.kind);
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
    const auto kind = value_of(kKinds, o.value(QStringLiteral("kind")).toString());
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

QString kind_text(RunKind kind) {
    return kind == RunKind::Jet ? QStringLiteral("噴射実験") : QStringLiteral("打上げ");
}

namespace {

// An angle as its three entries show it: degrees, minutes and seconds with
// "##0" each; minutes and seconds only when not zero ("130°58′", "-35°30′15″").
QString dms_text(double degrees) {
    const double a = std::fabs(degrees);
    long long total = std::llround(a * 3600); // whole seconds, as the seconds entry rounds
    const long long d = total / 3600, m = total / 60 % 60, sec = total % 60;
    QString t = (degrees < 0 && total > 0 ? QStringLiteral("-") : QString()) +
                qformat_number(static_cast<double>(d), "##0") + QStringLiteral("°");
    if (m != 0 || sec != 0) t += qformat_number(static_cast<double>(m), "##0") + QStringLiteral("′");
    if (sec != 0) t += qformat_number(static_cast<double>(sec), "##0") + QStringLiteral("″");
    return t;
}

} // namespace

QString default_name(RunKind kind, std::int64_t id, const sim::LaunchParams& launch) {
    // The entries that differ from the parameter window's defaults, with the
    // label, the entry's own number pattern (null: degrees, minutes and
    // seconds) and the unit of each, so that a name reads as the entry did.
    struct Entry {
        const char* label;
        double sim::LaunchParams::*value;
        const char* pattern;
        const char* unit;
    };
    static constexpr Entry kEntries[] = {
        {"緯度", &sim::LaunchParams::LaunchLat, nullptr, ""},
        {"経度", &sim::LaunchParams::LaunchLon, nullptr, ""},
        {"高度", &sim::LaunchParams::Altitude, "#####0.0", " km"},
        {"速度", &sim::LaunchParams::Velocity, "##0.000", " km/s"},
        {"方位角", &sim::LaunchParams::Azimuth, "##0.0", "°"},
        {"仰角", &sim::LaunchParams::Elevation, "##0.0", "°"},
        {"質量", &sim::LaunchParams::Mass, "#####0.0", " kg"},
        {"噴射後質量比", &sim::LaunchParams::MassRatio, "0.00", ""},
        {"流量", &sim::LaunchParams::MassFlow, "####0.0", " kg/s"},
        {"排気速度", &sim::LaunchParams::ExhaustVelocity, "###0.0", " m/s"},
    };
    QStringList differ;
    for (const Entry& e : kEntries) {
        const double v = launch.*(e.value);
        if (v == params::kDefaultLaunch.*(e.value)) continue;
        const QString shown = e.pattern ? qformat_number(v, e.pattern) : dms_text(v);
        differ << QString::fromUtf8(e.label) + QLatin1Char(' ') + shown + QString::fromUtf8(e.unit);
    }
    QString what;
    if (differ.isEmpty()) {
        what = QStringLiteral("既定値");
    } else {
        const bool more = differ.size() > 3;
        what = QStringList(differ.mid(0, 3)).join(QStringLiteral(", "));
        if (more) what += QStringLiteral(", …");
    }
    return QStringLiteral("%1 %2 (%3)").arg(kind_text(kind)).arg(id).arg(what);
}

} // namespace ruvo::record
