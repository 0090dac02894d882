/*
 * Fills the screen geometry's picture sizes from the layout constants and builds the small
 * circular marker shapes used on the globe pictures.
 */
#include "trace_layout.h"

namespace ruvo::flight {

void add_trace_picture_sizes(sim::PictureSizes& z) {
    z.pic3d_w = kPic3DW;
    z.pic2d_w = kPic2DW;
    z.pic2d_h = kPic2DH;
    z.map_w = kMapW;
    z.map_h = kMapH;
    z.zoom_w = kZoomW;
    z.satview_w = kSatViewW;
}

ShapeWidget* make_marker(QWidget* parent, int size, Rgb border, Rgb fill) {
    auto* s = new ShapeWidget(ShapeWidget::Kind::Circle, parent);
    s->set_solid_fill(true);
    s->set_border_color(border);
    s->set_fill_color(fill);
    s->resize(size, size);
    // The marker starts hidden; its owner places it and shows it when there is a point to mark.
    s->set_visible(false);
    return s;
}

} // namespace ruvo::flight
