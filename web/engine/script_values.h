#pragma once
// The engine's values as the page's script takes them (WebAssembly only):
// numbers and bytes as typed arrays of the script's own, texts as arrays of
// strings, a picture's drawings and the markers' states as lists of numbers
// (canvas_ports.h). Shared by the session's and the side windows' bindings.
#include "canvas_ports.h"
#include "side_windows.h"

#include <emscripten/val.h>

#include <string>

namespace ruvo::web {

// A copy in a typed array of the script's own: a view into the module's
// memory would move when the memory grows.
template <class T> emscripten::val copied(const char* type, const T* data, size_t n) {
    return emscripten::val::global(type)
        .new_(emscripten::typed_memory_view(n, data))
        .template call<emscripten::val>("slice");
}

inline emscripten::val numbers(const double* data, size_t n) {
    return copied("Float64Array", data, n);
}

inline emscripten::val bytes(const std::string& b) {
    return copied("Uint8Array", reinterpret_cast<const unsigned char*>(b.data()), b.size());
}

template <class Texts> emscripten::val strings(const Texts& list) {
    emscripten::val out = emscripten::val::array();
    for (const std::string& s : list)
        out.call<void>("push", s);
    return out;
}

// {width, height}, px.
inline emscripten::val size_of(int width, int height) {
    emscripten::val o = emscripten::val::object();
    o.set("width", width);
    o.set("height", height);
    return o;
}

// The picture's drawings since the page last took them; then none.
inline emscripten::val take_drawings(CanvasPicture& p) {
    emscripten::val out = numbers(p.ops().data(), p.ops().size());
    p.take_ops();
    return out;
}

// Per marker: left, top, width, height (px), visible, border, fill (0xRRGGBB).
template <class Shapes> emscripten::val shape_states(const Shapes& shapes) {
    std::vector<double> v;
    for (const PageShape* sh : shapes)
        v.insert(v.end(), {sh->left(), sh->top(), sh->width(), sh->height(), sh->visible() ? 1.0 : 0.0,
                           colour_number(sh->border()), colour_number(sh->fill())});
    return numbers(v.data(), v.size());
}

// The icon's name as the page's Box type spells it.
inline const char* icon_name(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return "critical";
    case MsgIcon::Question:
        return "question";
    case MsgIcon::Exclamation:
        return "exclamation";
    case MsgIcon::Information:
        return "information";
    case MsgIcon::None:
        break;
    }
    return "none";
}

// Message boxes as {text, icon, title} objects, in order.
inline emscripten::val boxes_of(std::vector<PageBox> boxes) {
    emscripten::val out = emscripten::val::array();
    for (const PageBox& b : boxes) {
        emscripten::val o = emscripten::val::object();
        o.set("text", b.text);
        o.set("icon", std::string(icon_name(b.icon)));
        o.set("title", b.title);
        out.call<void>("push", o);
    }
    return out;
}

// A thrust window's redraw: {values, raw, min, max, marks, at, ag, et}, the
// labels' texts, the unrounded values, the ends of the sliders' travel, the
// marks' left edges (px), the chart's three labels.
inline emscripten::val thrust_view_of(const ThrustView& v) {
    emscripten::val o = emscripten::val::object();
    o.set("values", strings(v.values));
    o.set("raw", numbers(v.raw.data(), v.raw.size()));
    o.set("min", numbers(v.min.data(), v.min.size()));
    o.set("max", numbers(v.max.data(), v.max.size()));
    o.set("marks", numbers(v.marks.data(), v.marks.size()));
    o.set("at", v.at);
    o.set("ag", v.ag);
    o.set("et", v.et);
    return o;
}

} // namespace ruvo::web
