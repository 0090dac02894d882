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

    // The radio range's area and its share of the Earth's surface.
    void show_area(const QString& text) { upper_line_->set_value(text); }
    void show_area_ratio(const QString& text) { lower_line_->set_value(text); }

    struct Ui {
        PictureWidget* pic3DZoom;
        ShapeWidget* shaMH;
        ShapeWidget* shaOO;
        ShapeWidget* sha3Z;
        LineWidget* linR;
        ValueLabel* lblRArea;
        ValueLabel* lblARatio;
        QPushButton* cmdClose;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  private:
    Ui ui_;
};

} // namespace ruvo::flight
