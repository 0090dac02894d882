#pragma once
// PageView: the pages of the document viewer, one under another, as QPdfView
// shows them, plus what the reader needs to keep their place:
// - a zoom (or a resize in a fitting mode) keeps the page and the point of it
//   under the reading line where they were: QPdfView alone keeps the scroll
//   bar's value, so that zooming out on page 12 showed page 6;
// - a rectangle of a page (a search hit) is scrolled into view;
// - marks over the pages (search hits), drawn here since QPdfView of Qt 6.4
//   draws none.
//
// The reading line lies 40 % down the view: QPdfView takes the page under it
// as the current page (its page navigator, the window's page counter), so a
// place kept there keeps the counter too.
//
// Page coordinates are PDF points from the page's top left corner (as
// QPdfLink's rectangles); view coordinates pixels of the viewport.
#include <QList>
#include <QPdfView>
#include <QRectF>

#include <vector>

namespace ruvo::update {

class PageView : public QPdfView {
    Q_OBJECT
  public:
    explicit PageView(QWidget* parent = nullptr);

    // A point of a page: the page (0-based) and the point on it, pt.
    struct Place {
        int page = -1;
        QPointF point;
    };
    // A search hit (or any rectangles of a page) to draw over the page.
    struct Mark {
        int page = 0;
        QList<QRectF> rects; // pt
    };

    // Where page `page` lies in the scrolled area, px (the viewport's origin
    // sits at the scroll bars' values); empty for no such page.
    QRect page_rect(int page) const;
    // The place under a point of the viewport, px, and back.
    Place place_at(QPointF at) const;
    QPointF view_point(const Place& place) const;
    // The point of the viewport on the reading line, across the middle.
    QPointF reading_point() const;

    // The zoom shown: pixels of the current page per point, over the
    // screen's pixels per point (zoomFactor() of QPdfView keeps the last
    // custom factor in the fitting modes).
    qreal shown_zoom() const;

    // Sets the zoom, keeping the place under the reading line where it was.
    void set_zoom(ZoomMode mode, qreal factor = 1.0);
    // Puts the top of `page` at the top of the view, as far as the scroll
    // range allows.
    void show_page_top(int page);
    // Scrolls `rect` (pt) of `page` into view when it is not all in view:
    // its middle onto the reading line, and across into view.
    void bring_into_view(int page, const QRectF& rect);

    // The marks drawn over the pages, `current` (an index into `marks`, or
    // -1) the one drawn stronger.
    void set_marks(const QList<Mark>& marks, int current = -1);
    const QList<Mark>& marks() const { return marks_; }
    int current_mark() const { return current_mark_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The pages' rectangles for a viewport of `viewport` px, laid out the way
    // QPdfView does it in multi-page mode.
    std::vector<QRect> layout_for(QSize viewport) const;
    const std::vector<QRect>& layout() const;
    Place place_in(const std::vector<QRect>& pages, QPointF at, QPoint scroll) const;
    void restore(const Place& place, QPointF at);

    qreal screen_resolution_; // px per pt at zoom 1, as QPdfView takes it
    QList<Mark> marks_;
    int current_mark_ = -1;

    // The layout for the current viewport, zoom and document.
    struct Cached {
        QSize viewport;
        ZoomMode mode = ZoomMode::Custom;
        qreal factor = 0;
        const void* document = nullptr;
        int pages = -1;
        std::vector<QRect> rects;
    };
    mutable Cached cached_;
};

} // namespace ruvo::update
