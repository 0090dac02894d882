#pragma once
// Reading one run of the log's JSON (run_flight.h names its members): the one
// set of checks, and the one set of reasons, for the desktop's log files
// (QJsonValue) and the browser edition's (the script's objects). Standard
// C++: the reader walks a view of a JSON value, `V`, which gives
//   bool is_object() const;   // an object, not an array, not null
//   bool is_null() const;     // null (a missing member is not null)
//   bool is_string() const;  std::string string() const;  // UTF-8
//   bool is_array() const;   std::size_t size() const;  V at(std::size_t) const;
//   bool number(double& out) const;  // a finite number
//   V member(const char* key) const;  // undefined when missing
#include "sim/record/run_flight.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace ruvo::record {

// A run as read: what it flew, with its number, name and start as written.
struct ReadRun {
    RunFlight flight;
    std::int64_t id = 0;
    std::string name;    // UTF-8
    std::string started; // as written (local time, ISO 8601)
};

namespace detail {

template <typename V> bool read_whole(const V& v, double& out) {
    return v.number(out) && out == std::floor(out);
}

template <typename V, typename T, typename Fields>
bool read_fields(const V& v, T& to, const Fields& fields, const std::string& where, std::string& why) {
    if (!v.is_object()) {
        why = where + " がありません。";
        return false;
    }
    for (const auto& f : fields) {
        if (!v.member(f.key).number(to.*(f.value))) {
            why = where + " の " + f.key + " が数値ではありません。";
            return false;
        }
    }
    return true;
}

} // namespace detail

// The run `o` holds, every member checked (types, finite numbers, series
// of equal lengths, powered within them), the start by `started_ok` (the
// front-end's own reading of a date); nothing, with the reason in `why`
// (Japanese), for an object that does not hold a run.
template <typename V, typename StartedOk>
std::optional<ReadRun> read_run(const V& o, StartedOk started_ok, std::string& why) {
    ReadRun run;
    double id = 0;
    if (!detail::read_whole(o.member("id"), id) || id < 1 || id > 1e15) {
        why = "記録の番号 (id) が 1 以上の整数ではありません。";
        return std::nullopt;
    }
    run.id = static_cast<std::int64_t>(id);
    const std::string at = "記録 " + std::to_string(run.id);
    const V name = o.member("name");
    if (!name.is_string()) {
        why = at + " の名前 (name) がありません。";
        return std::nullopt;
    }
    run.name = name.string();
    const V kind = o.member("kind"), end = o.member("end");
    const auto k = kind.is_string() ? value_of_tag(kKindTags, kind.string()) : std::nullopt;
    const auto e = end.is_string() ? value_of_tag(flight::kEndTags, end.string()) : std::nullopt;
    if (!k || !e) {
        why = at + " の種類 (kind) か終わり方 (end) が不明です。";
        return std::nullopt;
    }
    run.flight.kind = *k;
    run.flight.end = *e;
    const V started = o.member("started");
    run.started = started.is_string() ? started.string() : std::string();
    if (!started.is_string() || !started_ok(run.started)) {
        why = at + " の日時 (started) が読めません。";
        return std::nullopt;
    }
    if (!detail::read_fields(o.member("launch"), run.flight.launch, kLaunchFields, at + " の launch", why))
        return std::nullopt;
    if (const V b = o.member("burnout"); !b.is_null())
        if (!detail::read_fields(b, run.flight.burnout.emplace(), kBurnoutFields, at + " の burnout", why))
            return std::nullopt;
    if (const V el = o.member("elements"); !el.is_null())
        if (!detail::read_fields(el, run.flight.elements.emplace(), kElementFields, at + " の elements", why))
            return std::nullopt;

    const V series = o.member("series");
    if (!series.is_object()) {
        why = at + " の系列 (series) がありません。";
        return std::nullopt;
    }
    std::optional<std::size_t> length;
    for (const SeriesField& f : kSeriesFields) {
        const V a = series.member(f.key);
        if (!a.is_array() || (length && a.size() != *length)) {
            why = at + " の系列 " + f.key + " がないか、長さが他と違います。";
            return std::nullopt;
        }
        length = a.size();
        std::vector<double>& values = run.flight.series.*(f.values);
        values.resize(*length);
        for (std::size_t i = 0; i < *length; ++i) {
            if (!a.at(i).number(values[i])) {
                why = at + " の系列 " + f.key + " に数値でない値があります。";
                return std::nullopt;
            }
        }
    }
    double powered = 0;
    if (!detail::read_whole(series.member("powered"), powered) || powered < 0 ||
        powered > static_cast<double>(run.flight.series.size())) {
        why = at + " の動力飛行の点の数 (powered) が正しくありません。";
        return std::nullopt;
    }
    run.flight.series.powered = static_cast<std::size_t>(powered);
    return run;
}

} // namespace ruvo::record
