/*
 * Draws ShapeWidget and LineWidget as child widgets that let mouse events through to the picture
 * beneath. ShapeWidget keeps its position and size as doubles and rounds them into its geometry.
 * LineWidget sizes its geometry to the line's padded bounding box and draws the line in its own
 * coordinates.
 */
#include "shape_widget.h"

#include "picture_widget.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ruvo {

ShapeWidget::ShapeWidget(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::set_solid_fill(bool solid) {
    solid_ = solid;
    update();
}

void ShapeWidget::set_border_width(int px) {
    border_width_ = std::max(1, px);
    update();
}

void ShapeWidget::move(double left, double top) {
    // Non-finite positions are ignored, and the last position stays.
    if (!std::isfinite(left) || !std::isfinite(top)) return;
    left_ = left;
    top_ = top;
    // The geometry is at least 1 × 1 even when the stored size rounds to 0 (w_ = 0.4 gives 1),
    // while width() still reports 0.4.
    setGeometry(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                std::max(1, static_cast<int>(std::lround(w_))),
                std::max(1, static_cast<int>(std::lround(h_))));
}

void ShapeWidget::resize(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height)) return;
    // Negative sizes become 0.
    w_ = std::max(0.0, width);
    h_ = std::max(0.0, height);
    // Reapplies the stored position with the new size.
    move(left_, top_);
}

void ShapeWidget::set_border_color(Rgb color) {
    border_ = color;
    update();
}

void ShapeWidget::set_fill_color(Rgb color) {
    fill_ = color;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Inset by half the pen, so the border, which is centred on the path, stays inside the widget:
    // a pen of 3 on a 20 × 10 widget gives a 17 × 7 rectangle at (1.5, 1.5).
    const qreal half = border_width_ / 2.0;
    QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    if (kind_ == Kind::Square || kind_ == Kind::Circle) {
        // Square and Circle take the shorter side, centred: that 17 × 7 becomes a 7 × 7 square in
        // its middle.
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    p.setPen(QPen(to_qcolor(border_), border_width_));
    p.setBrush(solid_ ? QBrush(to_qcolor(fill_)) : Qt::NoBrush);
    if (kind_ == Kind::Oval || kind_ == Kind::Circle) {
        // Only the round kinds are antialiased.
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(r);
    } else {
        p.drawRect(r);
    }
}

LineWidget::LineWidget(QWidget* parent, QPointF from, QPointF to, Rgb color, Qt::PenStyle style, int width)
    : QWidget(parent), from_(from), to_(to), color_(color), style_(style), width_(width) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void LineWidget::set_ends(QPointF from, QPointF to) {
    // Non-finite ends leave the line where it was.
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
        !std::isfinite(to.y()))
        return;
    from_ = from;
    to_ = to;
    place();
}

void LineWidget::set_color(Rgb color) {
    color_ = color;
    update();
}

void LineWidget::place() {
    // The pen width plus one on each side, so the ends of a wide pen are not clipped at the
    // widget's edges.
    const int pad = width_ + 1;
    // A width-1 line from (10, 5) to (40, 5) has an empty-height box; padding by 2 gives a 34 × 4
    // widget at (8, 3).
    QRect box = QRectF(from_, to_).normalized().toAlignedRect().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(to_qcolor(color_), width_, style_));
    // The ends are kept in the parent's coordinates, and subtracting the widget's top left turns
    // them into its own.
    const QPointF o = geometry().topLeft();
    p.drawLine(from_ - o, to_ - o);
}

} // namespace ruvo
