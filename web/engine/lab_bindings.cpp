// vexaro's window and its search as the page's script sees them
// (WebAssembly only): LabWindow on the page's main thread, LabRange in each
// of the search's workers; texts as strings, drawings and the report's
// bytes as typed arrays.
#include "lab_window.h"
#include "script_values.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>

namespace ruvo::web {

namespace {

using emscripten::val;

val view(const LabWindow& w) {
    return thrust_view_of(w.view());
}

val take_ops(LabWindow& w) {
    return take_drawings(w.chart());
}

val markers(const LabWindow& w) {
    return shape_states(std::array{&w.marker(0), &w.marker(1), &w.marker(2)});
}

val take_boxes(LabWindow& w) {
    return boxes_of(w.take_boxes());
}

// {mass, from, to}: the launch mass and the elevations of the next search.
val range(const LabWindow& w) {
    val o = val::object();
    o.set("mass", w.state().Mass);
    o.set("from", w.state().ElevationFrom);
    o.set("to", w.state().ElevationTo);
    return o;
}

// A part's result as a worker posts it: {accepted, altitude, index, step,
// flown, pruned}.
val part_of(const lab::RangeResult& r) {
    val o = val::object();
    o.set("accepted", r.best.accepted);
    o.set("altitude", r.best.altitude);
    o.set("index", static_cast<double>(r.best.index));
    o.set("step", static_cast<double>(r.best.step));
    o.set("flown", static_cast<double>(r.flown));
    o.set("pruned", static_cast<double>(r.pruned));
    return o;
}

// A part's result back from a worker's message; missing or wrong fields
// read as a part that found nothing.
void search_take(LabWindow& w, val part) {
    const auto number = [&](const char* name) {
        const val v = part[name];
        return v.isNumber() ? v.as<double>() : 0.0;
    };
    lab::RangeResult r;
    r.best.accepted = part["accepted"].isTrue();
    r.best.altitude = r.best.accepted ? number("altitude") : lab::kNoRecord;
    r.best.index = static_cast<std::int64_t>(number("index"));
    r.best.step = static_cast<std::int64_t>(number("step"));
    r.flown = static_cast<std::int64_t>(number("flown"));
    r.pruned = static_cast<std::int64_t>(number("pruned"));
    w.search_take(r);
}

const char* end_kind(LabEnd::Kind k) {
    switch (k) {
    case LabEnd::Kind::Cancelled:
        return "cancelled";
    case LabEnd::Kind::NoLiftOff:
        return "noLiftOff";
    case LabEnd::Kind::Report:
        return "report";
    }
    return "cancelled";
}

// {kind, fileName, bytes}: "cancelled", "noLiftOff" or "report" with the
// report file's name and bytes.
val search_end(LabWindow& w, bool cancelled) {
    const LabEnd end = w.search_end(cancelled);
    val o = val::object();
    o.set("kind", std::string(end_kind(end.kind)));
    o.set("fileName", end.file_name);
    o.set("bytes", bytes(end.bytes));
    return o;
}

double total(const LabWindow& w) {
    return static_cast<double>(w.total());
}
double lead(const LabWindow& w) {
    return static_cast<double>(w.lead());
}
double finished(const LabWindow& w) {
    return static_cast<double>(w.finished());
}

// The worker's side: positions as numbers, NaN and beyond the order clipped.
val fly(const LabRange& r, double begin, double end, double record) {
    const auto position = [&](double v) {
        return std::isfinite(v)
                   ? static_cast<std::int64_t>(std::clamp(v, 0.0, static_cast<double>(r.total())))
                   : std::int64_t{0};
    };
    return part_of(r.fly(position(begin), position(end), std::isfinite(record) ? record : lab::kNoRecord));
}

double range_total(const LabRange& r) {
    return static_cast<double>(r.total());
}

} // namespace

EMSCRIPTEN_BINDINGS(ruvo_web_lab) {
    using namespace emscripten;
    class_<LabWindow>("LabWindow")
        .constructor<>()
        .function("view", &view)
        .function("takeOps", &take_ops)
        .function("markers", &markers)
        .function("sliderKey", &LabWindow::slider_key)
        .function("sliderDrag", &LabWindow::slider_drag)
        .function("version", &LabWindow::version)
        .function("takeBoxes", &take_boxes)
        .function("range", &range)
        .function("setRange", &LabWindow::set_range)
        .function("searchStart", &LabWindow::search_start)
        .function("searching", &LabWindow::searching)
        .function("total", &total)
        .function("lead", &lead)
        .function("record", &LabWindow::record)
        .function("finished", &finished)
        .function("progressText", &LabWindow::progress_text)
        .function("progress", &LabWindow::progress)
        .function("searchTake", &search_take)
        .function("searchEnd", &search_end);
    class_<LabRange>("LabRange")
        .constructor<double, double, double>()
        .function("total", &range_total)
        .function("fly", &fly);
}

} // namespace ruvo::web
