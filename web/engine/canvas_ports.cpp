#include "canvas_ports.h"

#include <cmath>

namespace ruvo::web {

void CanvasPicture::put(DrawOp op, std::initializer_list<double> operands) {
    ops_.push_back(static_cast<double>(op));
    ops_.insert(ops_.end(), operands);
}

void CanvasPicture::clear() {
    // The pen and the fill colour outlive a clear: they are sent again after it.
    ops_.clear();
    put(DrawOp::Clear, {});
    put(DrawOp::Fill, {colour_number(fill_)});
    put(DrawOp::Width, {static_cast<double>(line_width_)});
}

void CanvasPicture::pset(double x, double y, Rgb color) {
    // The desktop's picture: the pixel the point rounds to, nothing outside.
    const double px = std::round(x), py = std::round(y);
    if (!(px >= 0 && py >= 0 && px < width_ && py < height_)) return;
    put(DrawOp::Pset, {px, py, colour_number(color)});
}

void CanvasPicture::line(double x1, double y1, double x2, double y2, Rgb color) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    put(DrawOp::Line, {x1, y1, x2, y2, colour_number(color)});
}

void CanvasPicture::circle(double cx, double cy, double radius, Rgb outline) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return;
    put(DrawOp::Circle, {cx, cy, radius, colour_number(outline)});
}

void CanvasPicture::filled_circle(double cx, double cy, double radius, Rgb outline) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return;
    put(DrawOp::Disc, {cx, cy, radius, colour_number(outline)});
}

void CanvasPicture::set_fill_color(Rgb color) {
    fill_ = color;
    put(DrawOp::Fill, {colour_number(color)});
}

void CanvasPicture::set_line_width(int px) {
    line_width_ = px < 1 ? 1 : px; // a pen is at least a pixel wide
    put(DrawOp::Width, {static_cast<double>(line_width_)});
}

} // namespace ruvo::web
