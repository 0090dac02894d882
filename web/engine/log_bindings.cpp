// The experiment log as the page's script sees it (WebAssembly only): a run
// just flown as an object of the log's JSON (the desktop's ruvo_log.json
// members: id, name, kind, started, end, launch, burnout, elements, series),
// the check of such an object read from a file, the default names, the
// table's cells and the CSV bytes, all from the core, so that the page keeps,
// shows and writes runs as the desktop does. The page stores the objects in
// the browser's own storage.
#include "script_values.h"
#include "side_windows.h"
#include "web_session.h"

#include "sim/record/recorder.h"
#include "sim/record/run_columns.h"
#include "sim/record/run_flight.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace ruvo::web {

namespace {

using emscripten::val;
using record::RunFlight;

template <typename T, typename Fields> val fields_object(const T& from, const Fields& fields) {
    val o = val::object();
    for (const auto& f : fields)
        o.set(f.key, from.*(f.value));
    return o;
}

// A run's members as the log's JSON holds them, less its number, name and
// start, which the page gives.
val flight_object(const RunFlight& run) {
    val o = val::object();
    o.set("kind", std::string(record::tag_of(record::kKindTags, run.kind)));
    o.set("end", std::string(record::tag_of(flight::kEndTags, run.end)));
    o.set("launch", fields_object(run.launch, record::kLaunchFields));
    o.set("burnout", run.burnout ? fields_object(*run.burnout, record::kBurnoutFields) : val::null());
    o.set("elements", run.elements ? fields_object(*run.elements, record::kElementFields) : val::null());
    val series = val::object();
    series.set("powered", static_cast<double>(run.series.powered));
    for (const record::SeriesField& f : record::kSeriesFields) {
        const std::vector<double>& v = run.series.*(f.values);
        series.set(f.key, val::global("Array").call<val>("from", numbers(v.data(), v.size())));
    }
    o.set("series", series);
    return o;
}

val recorded(const record::Recorder* r) {
    if (!r) return val::null();
    val o = flight_object(r->run());
    o.set("startedMs", static_cast<double>(r->started_ms()));
    return o;
}

// The record of the session's run, once it has flown; null before.
val session_run(WebSession& session) {
    return recorded(session.run_record());
}

// The record of the jet experiment that has just ended, once; null else.
val jet_run(SideWindows& side) {
    return recorded(side.take_jet_record().get());
}

// ---- Reading a run of the log's JSON, checked as the desktop checks one.

bool is_number(const val& v) {
    return v.typeOf().as<std::string>() == "number" && std::isfinite(v.as<double>());
}

// "YYYY-MM-DDTHH:MM:SS", then optionally ".mmm" and an offset: the start's
// wall-clock time as the desktop wrote it.
std::optional<record::StartedTime> started_of(const std::string& t) {
    auto digits = [&](std::size_t at, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    record::StartedTime s;
    if (t.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    if (!digits(0, 4, s.year) || !digits(5, 2, s.month) || !digits(8, 2, s.day) || !digits(11, 2, s.hour) ||
        !digits(14, 2, s.minute) || !digits(17, 2, s.second))
        return std::nullopt;
    if (s.month < 1 || s.month > 12 || s.day < 1 || s.day > 31 || s.hour > 23 || s.minute > 59 ||
        s.second > 59)
        return std::nullopt;
    return s;
}

struct ReadRun {
    RunFlight flight;
    std::int64_t id = 0;
    std::string name;
    record::StartedTime started;
};

class Reader {
  public:
    explicit Reader(std::string& why) : why_(why) {}
    bool fail(std::string what) {
        why_ = std::move(what);
        return false;
    }
    template <typename T, typename Fields>
    bool fields(const val& v, T& to, const Fields& fields, const std::string& where) {
        if (v.typeOf().as<std::string>() != "object" || v.isNull()) return fail(where + " がありません。");
        for (const auto& f : fields) {
            const val x = v[f.key];
            if (!is_number(x)) return fail(where + " の " + f.key + " が数値ではありません。");
            to.*(f.value) = x.as<double>();
        }
        return true;
    }

  private:
    std::string& why_;
};

std::optional<ReadRun> read_run(const val& o, std::string& why) {
    Reader r(why);
    ReadRun run;
    if (o.typeOf().as<std::string>() != "object" || o.isNull()) {
        r.fail("記録でない項目があります");
        return std::nullopt;
    }
    const val id = o["id"];
    if (!is_number(id) || id.as<double>() < 1 || id.as<double>() != std::floor(id.as<double>()) ||
        id.as<double>() > 1e15) {
        r.fail("記録の番号 (id) が 1 以上の整数ではありません。");
        return std::nullopt;
    }
    run.id = static_cast<std::int64_t>(id.as<double>());
    const std::string at = "記録 " + std::to_string(run.id);
    const val name = o["name"];
    if (!name.isString()) {
        r.fail(at + " の名前 (name) がありません。");
        return std::nullopt;
    }
    run.name = name.as<std::string>();
    const val kind = o["kind"], end = o["end"];
    const auto k =
        kind.isString() ? record::value_of_tag(record::kKindTags, kind.as<std::string>()) : std::nullopt;
    const auto e =
        end.isString() ? record::value_of_tag(flight::kEndTags, end.as<std::string>()) : std::nullopt;
    if (!k || !e) {
        r.fail(at + " の種類 (kind) か終わり方 (end) が不明です。");
        return std::nullopt;
    }
    run.flight.kind = *k;
    run.flight.end = *e;
    const val started = o["started"];
    const auto when = started.isString() ? started_of(started.as<std::string>()) : std::nullopt;
    if (!when) {
        r.fail(at + " の日時 (started) が読めません。");
        return std::nullopt;
    }
    run.started = *when;
    if (!r.fields(o["launch"], run.flight.launch, record::kLaunchFields, at + " の launch"))
        return std::nullopt;
    if (const val b = o["burnout"]; !b.isNull())
        if (!r.fields(b, run.flight.burnout.emplace(), record::kBurnoutFields, at + " の burnout"))
            return std::nullopt;
    if (const val el = o["elements"]; !el.isNull())
        if (!r.fields(el, run.flight.elements.emplace(), record::kElementFields, at + " の elements"))
            return std::nullopt;
    const val series = o["series"];
    if (series.typeOf().as<std::string>() != "object" || series.isNull()) {
        r.fail(at + " の系列 (series) がありません。");
        return std::nullopt;
    }
    std::optional<std::size_t> length;
    const val is_array = val::global("Array")["isArray"];
    for (const record::SeriesField& f : record::kSeriesFields) {
        const val a = series[f.key];
        if (!is_array(a).as<bool>() || (length && a["length"].as<std::size_t>() != *length)) {
            r.fail(at + " の系列 " + f.key + " がないか、長さが他と違います。");
            return std::nullopt;
        }
        length = a["length"].as<std::size_t>();
        std::vector<double>& values = run.flight.series.*(f.values);
        values.reserve(*length);
        for (std::size_t i = 0; i < *length; ++i) {
            const val x = a[i];
            if (!is_number(x)) {
                r.fail(at + " の系列 " + f.key + " に数値でない値があります。");
                return std::nullopt;
            }
            values.push_back(x.as<double>());
        }
    }
    const val powered = series["powered"];
    if (!is_number(powered) || powered.as<double>() < 0 ||
        powered.as<double>() != std::floor(powered.as<double>()) ||
        powered.as<double>() > static_cast<double>(run.flight.series.size())) {
        r.fail(at + " の動力飛行の点の数 (powered) が正しくありません。");
        return std::nullopt;
    }
    run.flight.series.powered = static_cast<std::size_t>(powered.as<double>());
    return run;
}

// {ok, why}: whether `o` holds a run the log can keep, and why not.
val check_run(const val& o) {
    std::string why;
    const bool ok = read_run(o, why).has_value();
    val out = val::object();
    out.set("ok", ok);
    out.set("why", why);
    return out;
}

// The default name of a run: "打上げ 3 (仰角 80.0°)".
std::string default_run_name(const val& run, double id) {
    record::RunKind kind = record::RunKind::Trace;
    if (const auto k = record::value_of_tag(record::kKindTags, run["kind"].as<std::string>())) kind = *k;
    sim::LaunchParams launch;
    for (const record::LaunchField& f : record::kLaunchFields)
        launch.*(f.value) = run["launch"][f.key].as<double>();
    return record::default_name(kind, static_cast<std::int64_t>(id), launch);
}

// The 実験記録 table's columns: [{head, tip}], and a run's cells in them.
val table_columns() {
    val out = val::array();
    for (const record::RunColumnHead& h : record::kTableColumns) {
        val c = val::object();
        c.set("head", std::string(h.table));
        c.set("tip", std::string(h.tip));
        out.call<void>("push", c);
    }
    return out;
}

val table_cells(const val& o) {
    std::string why;
    const std::optional<ReadRun> run = read_run(o, why);
    if (!run) return val::null();
    const auto cells = record::run_cells(run->flight, run->id, run->name, run->started);
    val out = val::array();
    for (const record::RunColumnHead& h : record::kTableColumns)
        out.call<void>("push", cells[static_cast<std::size_t>(h.column)]);
    return out;
}

// {runs, series}: the CSV of `runs` and their series CSV, the desktop's bytes.
// A run that does not check is left out (the page keeps only checked ones).
val csv_files(const val& runs) {
    std::string table = record::csv_header_utf8(), series = record::series_csv_header_utf8();
    const std::size_t n = runs["length"].as<std::size_t>();
    for (std::size_t i = 0; i < n; ++i) {
        std::string why;
        const std::optional<ReadRun> run = read_run(runs[i], why);
        if (!run) continue;
        table += record::csv_row_utf8(run->flight, run->id, run->name, run->started);
        series += record::series_csv_rows_utf8(run->flight, run->id, run->name);
    }
    val out = val::object();
    out.set("runs", bytes(table));
    out.set("series", bytes(series));
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(ruvo_log) {
    using namespace emscripten;
    function("sessionRun", &session_run);
    function("jetRun", &jet_run);
    function("checkRun", &check_run);
    function("defaultRunName", &default_run_name);
    function("tableColumns", &table_columns);
    function("tableCells", &table_cells);
    function("csvFiles", &csv_files);
}

} // namespace ruvo::web
