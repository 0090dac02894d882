#include "window_places.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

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

void place_at_top_left(QWidget& window, int slot) {
    // For a top-level window, move() places its frame.
    const QRect screen = available_area(window);
    window.move(slot == 0 ? screen.topLeft() : cascade_place(screen, window.frameGeometry().size(), slot));
}

bool scroll_when_too_large(QWidget& window, const QRect& screen, const QMargins& margins) {
    const QSize design = window.size();
    const QSize room = screen.size().shrunkBy(margins);
    if (design.width() <= room.width() && design.height() <= room.height()) return false;
    // Every control moves onto one contents widget of the design size;
    // windows of their own (child windows) stay where they are.
    auto* contents = new QWidget;
    contents->setFixedSize(design);
    for (QObject* o : window.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        const bool shown = !w->isHidden();
        const QPoint at = w->pos();
        w->setParent(contents);
        w->move(at);
        if (shown) w->show();
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("windowScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(contents);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    // The scroll bars' room, so that a window only too tall does not also
    // scroll sideways.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = design;
    if (size.height() > room.height()) size = QSize(size.width() + bar, room.height());
    if (size.width() > room.width()) size = QSize(room.width(), std::min(size.height() + bar, room.height()));
    window.setMinimumSize(0, 0);
    window.setMaximumSize(design + QSize(bar, bar));
    window.resize(size);
    // The view begins at the foot, where the buttons a run is driven by
    // (start, stop, close) and the result boxes are; the top of the map is
    // what scrolls out. Once the window is shown and the bars know their range.
    QTimer::singleShot(0, area,
                       [area] { area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum()); });
    return true;
}

void place_at_bottom_right(QWidget& window, int slot) {
    QMargins m = frame_margins(window);
    if (m.isNull()) m = QMargins(0, kGuessedTitle, 0, 0);
    const QRect screen = available_area(window);
    QRect frame(QPoint(), window.size().grownBy(m));
    frame.moveBottomRight(screen.bottomRight() - QPoint(slot * kCascadeStep, slot * kCascadeStep));
    window.move(moved_onto(frame, screen).topLeft());
}

QPoint cascade_place(const QRect& screen, const QSize& size, int slot) {
    const int rows = std::max(1, (screen.height() - size.height()) / kCascadeStep + 1);
    const QPoint p = screen.topLeft() + QPoint(slot * kCascadeStep, (slot % rows) * kCascadeStep);
    return moved_onto(QRect(p, size), screen).topLeft();
}

int claim_cascade_slot(const QString& program, const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // Held for the life of the process: the place is the copy's while it runs.
    static std::vector<std::unique_ptr<QLockFile>> held;
    for (int slot = 0; slot < 64; ++slot) {
        auto lock = std::make_unique<QLockFile>(
            QDir(dir).filePath(QStringLiteral("ruvo-%1-window-%2.lock").arg(program).arg(slot)));
        lock->setStaleLockTime(0); // a lock is stale only when its process is gone
        if (lock->tryLock(0)) {
            held.push_back(std::move(lock));
            return slot;
        }
        if (lock->error() != QLockFile::LockFailedError) return 0; // no folder to lock in
    }
    return 0;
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
