#pragma once
// frm3DZoom: the globe of the 3D panel enlarged to +-10000 km, redrawn each
// coast tick while open, with the satellite, its radius line, its point
// projected onto the globe, the radio range and the covered area.
#include "globe_view_window.h"

namespace ruvo::flight {

class Frm3DZoom : public GlobeViewWindow {
    Q_OBJECT
  public:
    // Registers its picture, markers, satellite and radius line in `screen`
    // for as long as it lives; hidden until open() (the trace window's
    // "3D zoom", ZoomOn = 1); close_view() sets ZoomOn = 0.
    Frm3DZoom(sim::SimState& state, sim::Screen& screen, QWidget* parent = nullptr);
    ~Frm3DZoom() override;

    PictureWidget* const pic3DZoom = picture;
    LineWidget* const linR;
    ShapeWidget* const sha3Z;
    ValueLabel* const lblRArea = upper_line;
    ValueLabel* const lblARatio = lower_line;
};

} // namespace ruvo::flight
