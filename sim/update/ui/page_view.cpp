#include "page_view.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace ruvo::update {

namespace {

// The reading line, as a share of the viewport's height from its top.
constexpr qreal kReadingLine = 0.4;
// A rectangle closer than this to the viewport's edge, px, is not "in view".
constexpr int kViewMargin = 8;

// The marks: every hit lightly, the current one stronger and outlined.
const QColor kMarkFill(255, 220, 0, 70);
const QColor kCurrentFill(255, 200, 0, 70);
const QColor kCurrentEdge(230, 90, 0);

} // namespace

PageView::PageView(QWidget* parent) : QPdfView(parent) {
    // QPdfView's own scale of a page at zoom 1: the primary screen's logical
    // dots per point, taken when the view is made.
    const QScreen* screen = QGuiApplication::primaryScreen();
    screen_resolution_ = screen ? screen->logicalDotsPerInch() / 72.0 : 96.0 / 72.0;
}

std::vector<QRect> PageView::layout_for(QSize viewport) const {
    // QPdfView of Qt 6.4 in multi-page mode: each page at its size for the
    // zoom mode (sizes rounded as it rounds them), one under another from the
    // top margin with the page spacing between, each centred across the wider
    // of the widest page with the side margins and the viewport.
    std::vector<QRect> rects;
    const QPdfDocument* doc = document();
    if (!doc || doc->status() != QPdfDocument::Status::Ready) return rects;
    const QMargins m = documentMargins();
    const int n = doc->pageCount();
    rects.reserve(size_t(std::max(n, 0)));
    int widest = 0;
    for (int page = 0; page < n; ++page) {
        const QSizeF points = doc->pagePointSize(page);
        QSize size;
        switch (zoomMode()) {
        case ZoomMode::Custom:
            size = (points * screen_resolution_ * zoomFactor()).toSize();
            break;
        case ZoomMode::FitToWidth: {
            size = (points * screen_resolution_).toSize();
            if (size.width() > 0)
                size *= qreal(viewport.width() - m.left() - m.right()) / qreal(size.width());
            break;
        }
        case ZoomMode::FitInView:
            size = (points * screen_resolution_)
                       .toSize()
                       .scaled(viewport + QSize(-m.left() - m.right(), -pageSpacing()), Qt::KeepAspectRatio);
            break;
        }
        widest = std::max(widest, size.width());
        rects.emplace_back(QPoint(0, 0), size);
    }
    const int total_width = widest + m.left() + m.right();
    int y = m.top();
    for (QRect& r : rects) {
        r.moveTopLeft(QPoint((std::max(total_width, viewport.width()) - r.width()) / 2, y));
        y += r.height() + pageSpacing();
    }
    return rects;
}

const std::vector<QRect>& PageView::layout() const {
    const QSize viewport_size = viewport()->size();
    const QPdfDocument* doc = document();
    const int pages = doc && doc->status() == QPdfDocument::Status::Ready ? doc->pageCount() : -1;
    if (cached_.viewport != viewport_size || cached_.mode != zoomMode() || cached_.factor != zoomFactor() ||
        cached_.document != doc || cached_.pages != pages) {
        cached_ = {viewport_size, zoomMode(), zoomFactor(), doc, pages, layout_for(viewport_size)};
    }
    return cached_.rects;
}

QRect PageView::page_rect(int page) const {
    const auto& rects = layout();
    return page >= 0 && size_t(page) < rects.size() ? rects[size_t(page)] : QRect();
}

PageView::Place PageView::place_in(const std::vector<QRect>& pages, QPointF at, QPoint scroll) const {
    if (pages.empty()) return {};
    const QPointF pos = at + QPointF(scroll);
    // The page under the point; in a gap or a margin, the page above it.
    size_t i = 0;
    while (i + 1 < pages.size() && pos.y() >= pages[i + 1].top())
        ++i;
    const QRect& r = pages[i];
    const QSizeF points = document()->pagePointSize(int(i));
    if (r.isEmpty() || points.isEmpty()) return {int(i), QPointF()};
    const qreal x = std::clamp((pos.x() - r.left()) / r.width(), 0.0, 1.0) * points.width();
    const qreal y = std::clamp((pos.y() - r.top()) / r.height(), 0.0, 1.0) * points.height();
    return {int(i), QPointF(x, y)};
}

PageView::Place PageView::place_at(QPointF at) const {
    return place_in(layout(), at, QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

QPointF PageView::view_point(const Place& place) const {
    const QRect r = page_rect(place.page);
    const QSizeF points = r.isEmpty() ? QSizeF() : document()->pagePointSize(place.page);
    if (points.isEmpty()) return {};
    const QPointF in_area(r.left() + place.point.x() * r.width() / points.width(),
                          r.top() + place.point.y() * r.height() / points.height());
    return in_area - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPointF PageView::reading_point() const {
    return QPointF(viewport()->width() / 2.0, viewport()->height() * kReadingLine);
}

qreal PageView::shown_zoom() const {
    const int page = std::max(pageNavigator()->currentPage(), 0);
    const QRect r = page_rect(page);
    const qreal natural = document() ? document()->pagePointSize(page).width() * screen_resolution_ : 0;
    return r.isEmpty() || natural <= 0 ? zoomFactor() : r.width() / natural;
}

void PageView::restore(const Place& place, QPointF at) {
    if (place.page < 0) return;
    const QPointF now = view_point(place);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(now.x() - at.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(now.y() - at.y()));
}

void PageView::set_zoom(ZoomMode mode, qreal factor) {
    const QPointF at = reading_point();
    const Place keep = place_at(at);
    // A scroll bar that comes or goes on the way resizes the viewport; the
    // resize keeps the place as well (resizeEvent).
    if (mode == ZoomMode::Custom) setZoomFactor(factor);
    setZoomMode(mode);
    restore(keep, reading_point());
}

void PageView::show_page_top(int page) {
    const QRect r = page_rect(page);
    if (!r.isEmpty()) verticalScrollBar()->setValue(r.top());
}

void PageView::bring_into_view(int page, const QRectF& rect) {
    const QPointF a = view_point({page, rect.topLeft()});
    const QPointF b = view_point({page, rect.bottomRight()});
    if (page_rect(page).isEmpty()) return;
    const QRectF in_view = QRectF(a, b).normalized();
    const QRectF room =
        QRectF(viewport()->rect()).adjusted(kViewMargin, kViewMargin, -kViewMargin, -kViewMargin);
    if (in_view.top() < room.top() || in_view.bottom() > room.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                      qRound(in_view.center().y() - reading_point().y()));
    if (in_view.left() < room.left() || in_view.right() > room.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                        qRound(in_view.center().x() - reading_point().x()));
}

void PageView::set_marks(const QList<Mark>& marks, int current) {
    marks_ = marks;
    current_mark_ = current >= 0 && current < marks.size() ? current : -1;
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent* event) {
    QPdfView::paintEvent(event);
    if (marks_.isEmpty()) return;
    // The pages in view: a search for a common word can mark every page.
    const auto& pages = layout();
    const QRect visible = viewport()->rect();
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    auto in_view = [&](int page) {
        return page >= 0 && size_t(page) < pages.size() &&
               pages[size_t(page)].translated(-scroll).intersects(visible);
    };
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    auto draw = [&](const Mark& m, bool current) {
        // The library gives a hit as pieces of text (a word or even a
        // letter each): one box a line, so that the words stay readable.
        std::vector<QRectF> lines;
        for (const QRectF& r : m.rects) {
            const QRectF box =
                QRectF(view_point({m.page, r.topLeft()}), view_point({m.page, r.bottomRight()})).normalized();
            // Lines of text do not overlap; a piece that reaches into a box
            // (an underscore below the letters) is of its line.
            const auto same_line = [&](const QRectF& l) {
                return std::min(l.bottom(), box.bottom()) > std::max(l.top(), box.top());
            };
            if (auto it = std::find_if(lines.begin(), lines.end(), same_line); it != lines.end())
                *it = it->united(box);
            else
                lines.push_back(box);
        }
        for (const QRectF& line : lines) {
            p.setPen(current ? QPen(kCurrentEdge, 2) : Qt::NoPen);
            p.setBrush(current ? kCurrentFill : kMarkFill);
            p.drawRoundedRect(line.adjusted(-2, -2, 2, 2), 2, 2);
        }
    };
    for (int i = 0; i < marks_.size(); ++i)
        if (i != current_mark_ && in_view(marks_[i].page)) draw(marks_[i], false);
    // The current hit last, over any other.
    if (current_mark_ >= 0 && in_view(marks_[current_mark_].page)) draw(marks_[current_mark_], true);
}

void PageView::resizeEvent(QResizeEvent* event) {
    // The place under the reading line of the viewport as it was, found in
    // the pages as they were laid out for it.
    const QSize old_size = event->oldSize();
    Place keep;
    QPointF at;
    if (old_size.isValid() && !old_size.isEmpty()) {
        at = QPointF(old_size.width() / 2.0, old_size.height() * kReadingLine);
        keep = place_in(layout_for(old_size), at,
                        QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    }
    QPdfView::resizeEvent(event);
    restore(keep, reading_point());
}

} // namespace ruvo::update
