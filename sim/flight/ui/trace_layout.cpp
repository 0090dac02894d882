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

PictureWidget* make_picture_box(QWidget* parent, const QRect& outer, const QColor& back, QFrame** frame) {
    auto* box = new QFrame(parent);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(kPictureBorder);
    box->setGeometry(outer);
    auto* pic =
        new PictureWidget(outer.width() - 2 * kPictureBorder, outer.height() - 2 * kPictureBorder, box);
    pic->move(kPictureBorder, kPictureBorder);
    pic->set_back_color(back);
    if (frame) *frame = box;
    return pic;
}

ShapeWidget* make_marker(QWidget* parent, int size, Rgb border, Rgb fill) {
    auto* s = new ShapeWidget(ShapeWidget::Kind::Circle, parent);
    s->set_solid_fill(true);
    s->set_border_color(border);
    s->set_fill_color(fill);
    s->resize(size, size);
    s->set_visible(false);
    return s;
}

} // namespace ruvo::flight
