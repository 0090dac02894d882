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
#include "sim/record/run_reader.h"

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

// ---- Reading a run of the log's JSON, checked as the desktop checks one
// (sim/record/run_reader.h).

// A script value as the run reader walks it.
class ScriptJsonView {
  public:
    explicit ScriptJsonView(val v) : v_(std::move(v)) {}
    bool is_object() const {
        return v_.typeOf().as<std::string>() == "object" && !v_.isNull() && !is_array();
    }
    bool is_null() const { return v_.isNull(); }
    bool is_string() const { return v_.isString(); }
    std::string string() const { return v_.as<std::string>(); }
    bool is_array() const { return val::global("Array").call<bool>("isArray", v_); }
    std::size_t size() const { return v_["length"].as<std::size_t>(); }
    ScriptJsonView at(std::size_t i) const { return ScriptJsonView(v_[i]); }
    bool number(double& out) const {
        if (v_.typeOf().as<std::string>() != "number") return false;
        out = v_.as<double>();
        return std::isfinite(out);
    }
    // Undefined for a member of anything but an object, as a missing one.
    ScriptJsonView member(const char* key) const {
        return ScriptJsonView(is_object() ? v_[key] : val::undefined());
    }

  private:
    val v_;
};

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

struct PageRun {
    record::ReadRun run;
    record::StartedTime started;
};

std::optional<PageRun> read_run(const val& o, std::string& why) {
    const ScriptJsonView view(o);
    if (!view.is_object()) {
        why = "記録でない項目があります";
        return std::nullopt;
    }
    PageRun out;
    const auto started_ok = [&out](const std::string& text) {
        const auto t = started_of(text);
        if (t) out.started = *t;
        return t.has_value();
    };
    std::optional<record::ReadRun> run = record::read_run(view, started_ok, why);
    if (!run) return std::nullopt;
    out.run = std::move(*run);
    return out;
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
    const std::optional<PageRun> read = read_run(o, why);
    if (!read) return val::null();
    const record::ReadRun& run = read->run;
    const auto cells = record::run_cells(run.flight, run.id, run.name, read->started);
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
        const std::optional<PageRun> read = read_run(runs[i], why);
        if (!read) continue;
        const record::ReadRun& run = read->run;
        table += record::csv_row_utf8(run.flight, run.id, run.name, read->started);
        series += record::series_csv_rows_utf8(run.flight, run.id, run.name);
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
