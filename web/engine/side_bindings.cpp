// The side windows as the page's script sees them (WebAssembly only): the
// thrust window, the indicators, the view point window and the version box
// on a Session, their texts and layout from the core, drawings as typed
// arrays in the session's drawing list (canvas_ports.h).
#include "script_values.h"
#include "side_windows.h"

#include "sim/globe/vpoint.h"
#include "sim/thrust/rocket_sliders.h"
#include "sim/thrust/thrust_chart.h"
#include "sim/thrust/thrustset.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace ruvo::web {

namespace {

using emscripten::val;

// Converted through thrust_view_of, which copies the window's current readout into script values.
val thrust_view(const SideWindows& w) {
    return thrust_view_of(w.thrust_view());
}

val take_ops(SideWindows& w, int id) {
    // An id outside 0 .. Count - 1, for example -1 or Count itself, gets an empty array instead of
    // a picture.
    if (id < 0 || id >= static_cast<int>(SidePicture::Count)) return numbers(nullptr, 0);
    // Taking empties the picture's list, so a second call with no drawing in between returns an
    // empty array.
    return take_drawings(w.picture(static_cast<SidePicture>(id)));
}

// The chart's markers (shaMR, shaEV, shaEL), as the session's shapes.
val markers(const SideWindows& w) {
    // Seven numbers per marker, for markers 0, 1 and 2 in turn, giving 21 numbers in all.
    return shape_states(std::array{&w.marker(0), &w.marker(1), &w.marker(2)});
}

val vpoint_boxes(const SideWindows& w) {
    return strings(w.vpoint_boxes());
}

// The thrust window's fixed texts and layout, UTF-8 and px.
val thrust_layout() {
    // Built from the core's constants alone, so the page can call it before any SideWindows
    // exists.
    val o = val::object();
    val sliders = val::array();
    for (thrust::Slider s : thrust::kSliders) {
        val row = val::object();
        row.set("caption", thrust::slider_caption(s));
        row.set("tooltip", thrust::slider_tooltip(s));
        row.set("valueTip", thrust::value_tooltip(s));
        sliders.call<void>("push", row);
    }
    o.set("sliders", sliders);
    const thrust::ChartAreaTexts& t = thrust::chart_area_texts();
    o.set("pictureTip", t.picture_tip);
    o.set("axisCaptions", strings(t.axes));
    o.set("accelerationFrame", t.acceleration_frame);
    o.set("burnFrame", t.burn_frame);
    o.set("atTip", t.at_tip);
    o.set("agTip", t.ag_tip);
    o.set("etTip", t.et_tip);
    o.set("jetTip", thrust::jet_button_tip());
    // The axis lines of chart i: horizontal then vertical, x1 y1 x2 y2 each.
    std::vector<double> axes;
    // Three charts, chart 0 first; with four coordinates per line, as noted above, that is 24
    // numbers in all.
    for (size_t i = 0; i < 3; ++i) {
        for (int v : thrust::twips::kLinH[i])
            axes.push_back(v / static_cast<double>(kTwipsPerPixel));
        for (int v : thrust::twips::kLinV[i])
            axes.push_back(v / static_cast<double>(kTwipsPerPixel));
    }
    o.set("axes", numbers(axes.data(), axes.size()));
    // These are the same constants the SideWindows constructor sizes its chart picture and slider
    // marks with, so the page's elements match the drawings.
    o.set("chart", size_of(SideWindows::kChartWidth, SideWindows::kChartHeight));
    o.set("slider", size_of(SideWindows::kSliderWidth, SideWindows::kSliderHeight));
    o.set("markWidth", SideWindows::kMarkWidth);
    return o;
}

// The view point window's fixed texts, likewise independent of any session.
val vpoint_texts() {
    const globe::VPointTexts& t = globe::vpoint_texts();
    val o = val::object();
    o.set("pictureTip", t.picture_tip);
    o.set("longitudeLabel", t.longitude_label);
    o.set("boxTips", strings(t.box_tips));
    o.set("helpTip", t.help_tip);
    o.set("help", t.help);
    return o;
}

int indicator_size() {
    return SideWindows::kIndicatorSize;
}

} // namespace

// Free functions hand out the fixed layout. The SideWindows class binds the session's methods
// directly where their results are plain values, and goes through the wrappers above where
// drawings, views or string lists must become script values.
EMSCRIPTEN_BINDINGS(ruvo_web_side) {
    using namespace emscripten;
    function("thrustLayout", &thrust_layout);
    function("vpointTexts", &vpoint_texts);
    function("indicatorSize", &indicator_size);
    // The script constructs a SideWindows on an existing WebSession, and every call then acts on
    // that session's state, fields and messages.
    class_<SideWindows>("SideWindows")
        .constructor<WebSession&>()
        .function("openThrust", &SideWindows::open_thrust)
        .function("thrustOpen", &SideWindows::thrust_open)
        .function("thrustView", &thrust_view)
        .function("sliderKey", &SideWindows::slider_key)
        .function("sliderDrag", &SideWindows::slider_drag)
        .function("thrustOk", &SideWindows::thrust_ok)
        .function("thrustCancel", &SideWindows::thrust_cancel)
        .function("jetStart", &SideWindows::jet_start)
        .function("jetRunning", &SideWindows::jet_running)
        .function("jetSlice", &SideWindows::jet_slice)
        .function("azimuth", &SideWindows::azimuth)
        .function("elevation", &SideWindows::elevation)
        .function("openVPoint", &SideWindows::open_vpoint)
        .function("vpointOpen", &SideWindows::vpoint_open)
        .function("vpointBoxes", &vpoint_boxes)
        .function("setVPointBox", &SideWindows::set_vpoint_box)
        .function("vpointClick", &SideWindows::vpoint_click)
        .function("vpointSet", &SideWindows::vpoint_set)
        .function("vpointReset", &SideWindows::vpoint_reset)
        .function("closeVPoint", &SideWindows::close_vpoint)
        .function("version", &SideWindows::version)
        .function("takeOps", &take_ops)
        .function("markers", &markers);
}

} // namespace ruvo::web
