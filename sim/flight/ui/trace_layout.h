#pragma once
// Layout helpers of the trace, 3D zoom and satellite-view windows: the sizes
// and places of their pictures, and the sunken picture boxes whose interior is
// the drawing.
#include "base/twips.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/state/sim_state.h"

#include <QFrame>
#include <QRect>

namespace ruvo::flight {

// A picture box's 3D border, px on each side: its interior, where drawings go
// and the screen geometry is measured, is the outer size less twice this.
constexpr int kPictureBorder = 2;

// Interior sizes, px, of the drawing pictures.
constexpr int kMapW = twips_px(9135) - 2 * kPictureBorder;     // picMap, picMapR: 605
constexpr int kMapH = twips_px(4575) - 2 * kPictureBorder;     // 301
constexpr int kPic3DW = twips_px(4575) - 2 * kPictureBorder;   // pic3D: 301
constexpr int kPic2DW = twips_px(4455) - 2 * kPictureBorder;   // pic2D: 293
constexpr int kPic2DH = twips_px(3375) - 2 * kPictureBorder;   // 221
constexpr int kZoomW = twips_px(3015) - 2 * kPictureBorder;    // pic3DZoom: 197
constexpr int kSatViewW = twips_px(3015) - 2 * kPictureBorder; // picSatView: 197

// Fills in the sizes of the trace, zoom and satellite-view pictures for the
// screen geometry; the view point picture is left as it is.
void add_trace_picture_sizes(sim::PictureSizes& sizes);

// A sunken picture box at an outer rectangle, px, on `parent`; the
// returned picture is its interior.
PictureWidget* make_picture_box(QWidget* parent, const QRect& outer_px, const QColor& back,
                                QFrame** frame = nullptr);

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
