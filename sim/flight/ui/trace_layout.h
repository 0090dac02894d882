#pragma once
// Layout of the trace, 3D zoom and satellite-view windows: the interior sizes
// and places of their pictures (sunken picture boxes, make_picture_box of
// base/ui/picture_widget.h) and their markers.
#include "base/twips.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/state/sim_state.h"

#include <QRect>

namespace ruvo::flight {

// Interior sizes, px, of the drawing pictures.
constexpr int kMapW = sim::kDesignPictureSizes.map_w;         // picMap, picMapR: 605
constexpr int kMapH = sim::kDesignPictureSizes.map_h;         // 301
constexpr int kPic3DW = sim::kDesignPictureSizes.pic3d_w;     // pic3D: 301
constexpr int kPic2DW = sim::kDesignPictureSizes.pic2d_w;     // pic2D: 293
constexpr int kPic2DH = sim::kDesignPictureSizes.pic2d_h;     // 221
constexpr int kZoomW = sim::kDesignPictureSizes.zoom_w;       // pic3DZoom: 197
constexpr int kSatViewW = sim::kDesignPictureSizes.satview_w; // picSatView: 197

// Fills in the sizes of the trace, zoom and satellite-view pictures for the
// screen geometry; the view point picture is left as it is.
void add_trace_picture_sizes(sim::PictureSizes& sizes);

// A small filled circle (a marker shape) of `size` px on `parent`, hidden.
ShapeWidget* make_marker(QWidget* parent, int size, Rgb border, Rgb fill);

// Where the 3D zoom and satellite-view windows first appear: beside the
// trace window's right edge, one above the other.
constexpr int kSideWindowX = twips_px(5490) + twips_px(9375) + 8;
constexpr int kZoomWindowY = twips_px(450);
constexpr int kSatViewWindowY = twips_px(450) + twips_px(4065) + 40;

// The pale blue of the zoom and satellite-view pictures.
inline QColor pale_blue() {
    return QColor(192, 192, 255);
}

} // namespace ruvo::flight
