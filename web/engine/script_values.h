#pragma once
// The engine's values as the page's script takes them (WebAssembly only):
// numbers and bytes as typed arrays of the script's own, texts as arrays of
// strings, a picture's drawings and the markers' states as lists of numbers
// (canvas_ports.h). Shared by the session's and the side windows' bindings.
#include "canvas_ports.h"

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

} // namespace ruvo::web
