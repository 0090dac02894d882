#include "window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <limits>

namespace ruvo {

namespace {

// `r` moved (not resized) so that it lies on `screen` as far as it can; a
// window larger than the screen keeps its top left corner on it.
QRect moved_onto(QRect r, const QRect& screen) {
    if (r.right() > screen.right()) r.moveRight(screen.right());
    if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
    if (r.left() < screen.left()) r.moveLeft(screen.left());
    if (r.top() < screen.top()) r.moveTop(screen.top());
    return r;
}

QRect on_side(const QRect& anchor, const QSize& size, Side side) {
    switch (side) {
    case Side::Right:
        return QRect(QPoint(anchor.right() + 1, anchor.top()), size);
    case Side::Left:
        return QRect(QPoint(anchor.left() - size.width(), anchor.top()), size);
    case Side::Below:
        return QRect(QPoint(anchor.left(), anchor.bottom() + 1), size);
    case Side::Above:
        return QRect(QPoint(anchor.left(), anchor.top() - size.height()), size);
    }
    return QRect(anchor.topLeft(), size);
}

long long covered(const QRect& r, const QList<QRect>& keep_clear) {
    long long area = 0;
    for (const QRect& k : keep_clear) {
        const QRect i = r.intersected(k);
        if (!i.isEmpty()) area += static_cast<long long>(i.width()) * i.height();
    }
    return area;
}

QRect available_area(const QWidget& window) {
    const QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

} // namespace

QRect place_beside(const QRect& screen, const QRect& anchor, const QSize& size,
                   std::initializer_list<Side> sides, const QList<QRect>& keep_clear) {
    QRect best = moved_onto(QRect(anchor.topLeft(), size), screen);
    long long best_cover = std::numeric_limits<long long>::max();
    QList<QRect> anchors{anchor};
    anchors.append(keep_clear);
    for (const QRect& a : anchors) {
        for (Side side : sides) {
            const QRect r = moved_onto(on_side(a, size, side), screen);
            const long long c = covered(r, keep_clear);
            if (c == 0 && screen.contains(r)) return r;
            if (c < best_cover) {
                best = r;
                best_cover = c;
            }
        }
    }
    return best;
}

QMargins frame_margins(const QWidget& window) {
    const QRect f = window.frameGeometry(), g = window.geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

void place_at_top_left(QWidget& window) {
    // For a top-level window, move() places its frame.
    window.move(available_area(window).topLeft());
}

QRect place_window_beside(QWidget& window, const QWidget& anchor, std::initializer_list<Side> sides,
                          std::initializer_list<const QWidget*> keep_clear) {
    QList<QRect> clear;
    for (const QWidget* w : keep_clear)
        if (w && w->isVisible()) clear.push_back(w->frameGeometry());
    // Framed windows give their own margins; one not framed yet will get
    // those of the anchor, made by the same window system.
    QMargins m = frame_margins(window);
    if (m.isNull() || !window.isVisible()) m = frame_margins(anchor);
    const QSize size = window.size().grownBy(m);
    const QRect frame = place_beside(available_area(anchor), anchor.frameGeometry(), size, sides, clear);
    window.move(frame.topLeft());
    return frame;
}

} // namespace ruvo
