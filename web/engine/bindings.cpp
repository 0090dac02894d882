// The session as the page's script sees it (WebAssembly only): texts as
// strings, actions and boxes as plain objects, drawings as typed arrays.
#include "script_values.h"
#include "web_session.h"

#include "sim/flight/jet.h"
#include "sim/params/default_launch.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace ruvo::web {

namespace {

using emscripten::val;

// Gives the string the script receives as "kind". The return after the switch covers a value
// outside the enum.
const char* kind_name(PageAction::Kind kind) {
    switch (kind) {
    case PageAction::Kind::Text:
        return "text";
    case PageAction::Kind::Show:
        return "show";
    case PageAction::Kind::Notice:
        return "notice";
    case PageAction::Kind::Engine:
        return "engine";
    case PageAction::Kind::Ended:
        return "ended";
    case PageAction::Kind::Keep:
        return "keep";
    }
    return "text";
}

val take_boxes(WebSession& s) {
    return boxes_of(s.take_boxes());
}

// Runs one session tick and turns each action into {kind, name, text}, keeping the order the
// session returned. Only notices also get icon and title.
val tick(WebSession& s) {
    val out = val::array();
    for (const PageAction& a : s.tick()) {
        val o = val::object();
        o.set("kind", std::string(kind_name(a.kind)));
        o.set("name", a.name);
        o.set("text", a.text);
        if (a.kind == PageAction::Kind::Notice) {
            o.set("icon", std::string(icon_name(a.icon)));
            o.set("title", a.title);
        }
        out.call<void>("push", o);
    }
    return out;
}

// The script's number is taken directly as a PictureId and that picture is passed to
// take_drawings.
val take_ops(WebSession& s, int id) {
    return take_drawings(s.picture(static_cast<PictureId>(id)));
}

// Collects every shape in ShapeId order, so a shape's index in the script's array is its ShapeId
// number.
val shapes(WebSession& s) {
    std::vector<const PageShape*> all;
    for (int i = 0; i < static_cast<int>(ShapeId::Count); ++i)
        all.push_back(&s.shape(static_cast<ShapeId>(i)));
    return shape_states(all);
}

// Per radius line: x1, y1, x2, y2 (px), visible, colour.
val lines(WebSession& s) {
    std::vector<double> v;
    for (int i = 0; i < static_cast<int>(LineId::Count); ++i) {
        const PageLine& l = s.line(static_cast<LineId>(i));
        v.insert(v.end(), {l.ends()[0], l.ends()[1], l.ends()[2], l.ends()[3], l.visible() ? 1.0 : 0.0,
                           colour_number(l.color())});
    }
    return numbers(v.data(), v.size());
}

val trajectory(const WebSession& s) {
    return bytes(s.trajectory());
}

val picture_size_of(int id) {
    const PictureSize z = picture_size(static_cast<PictureId>(id));
    return size_of(z.width, z.height);
}

val preset_names(const WebSession& s) {
    return strings(s.preset_names());
}

// A name the session has no value for reads as an empty string.
std::string field(const WebSession& s, const std::string& name) {
    return s.field(name).value_or("");
}

bool load_mesh(WebSession& s, const std::string& text) {
    return s.load_mesh(text);
}

// The default jet experiment on a state of its own, as engine_bench flies it
// natively: the page's benchmark (bench/page_bench.mjs) times the two.
double default_jet_experiment() {
    // The defaults are assigned onto the LaunchParams and ViewPoint parts of the state. The step
    // count comes back as a double for the script.
    sim::SimState s;
    static_cast<sim::LaunchParams&>(s) = params::kDefaultLaunch;
    static_cast<sim::ViewPoint&>(s) = params::kDefaultView;
    return static_cast<double>(flight::jet_experiment(s).steps);
}

} // namespace

// Functions whose results need converting to script values are bound through the wrappers above,
// and the others are bound directly.
EMSCRIPTEN_BINDINGS(ruvo_web) {
    using namespace emscripten;
    function("pictureSize", &picture_size_of);
    function("benchDefaultJetExperiment", &default_jet_experiment);
    class_<WebSession>("Session")
        .constructor<>()
        .function("loadPresets", &WebSession::load_presets)
        .function("presetNames", &preset_names)
        .function("presetTooltip", &WebSession::preset_tooltip)
        .function("loadMesh", &load_mesh)
        .function("meshProblem", &WebSession::mesh_problem)
        .function("field", &field)
        .function("setField", &WebSession::set_field)
        .function("indicator", &WebSession::indicator)
        .function("reset", &WebSession::reset)
        .function("applyPreset", &WebSession::apply_preset)
        .function("ok", &WebSession::ok)
        .function("runOpen", &WebSession::run_open)
        .function("setRunOptions", &WebSession::set_run_options)
        .function("setViewOptions", &WebSession::set_view_options)
        .function("tickMs", &WebSession::tick_ms)
        .function("start", &WebSession::start)
        .function("tick", &tick)
        .function("end", &WebSession::end)
        .function("setZoomOpen", &WebSession::set_zoom_open)
        .function("setSatViewOpen", &WebSession::set_sat_view_open)
        .function("trajectory", &trajectory)
        .function("takeBoxes", &take_boxes)
        .function("takeOps", &take_ops)
        .function("shapes", &shapes)
        .function("lines", &lines);
}

} // namespace ruvo::web
