// The trajectory replay as the page's script sees it (WebAssembly only): a
// Replay on the replay session (replay_session.h), its picture's drawings
// and the markers' states as typed arrays (canvas_ports.h), the labels as
// strings.
#include "replay_session.h"
#include "script_values.h"

#include "replay/orbit_rows.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>

namespace ruvo::web {

namespace {

using emscripten::val;

val take_ops(ReplaySession& r) {
    return take_drawings(r.picture());
}

// shaSAT1 then shaSAT2: left, top, width, height, visible, border, fill.
val markers(const ReplaySession& r) {
    return shape_states(std::array{&r.sat1(), &r.sat2()});
}

// {shown, more, interval (ms), labels: lblT, lblY, lblA, lblX, lblV, lblE, lblEL}.
val tick(ReplaySession& r) {
    const replay::TickResult t = r.tick();
    val o = val::object();
    o.set("shown", t.shown);
    o.set("more", t.more);
    o.set("interval", t.interval_ms);
    const replay::RowLabels& l = t.labels;
    o.set("labels", strings(std::array{l.T, l.Y, l.A, l.X, l.V, l.E, l.EL}));
    return o;
}

std::string failure_text(int error) {
    return replay::failure_text(error);
}

double max_file_bytes() {
    return static_cast<double>(replay::kMaxOrbitFileBytes);
}

} // namespace

EMSCRIPTEN_BINDINGS(ruvo_web_replay) {
    using namespace emscripten;
    function("replayFailureText", &failure_text);
    function("replayMaxFileBytes", &max_file_bytes);
    class_<ReplaySession>("Replay")
        .constructor<>()
        .class_property("pictureSize", &ReplaySession::kPictureSize)
        .function("load", &ReplaySession::load)
        .function("start", &ReplaySession::start)
        .function("tick", &tick)
        .function("rowCount", &ReplaySession::row_count)
        .function("takeOps", &take_ops)
        .function("markers", &markers);
}

} // namespace ruvo::web
