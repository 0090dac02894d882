#pragma once
// frmSatView: the globe seen from the satellite, centred on the sub-satellite
// point and redrawn each coast tick while open, with the radio range, the
// speed and the altitude.
#include "globe_view_window.h"

namespace ruvo::flight {

class FrmSatView : public GlobeViewWindow {
    Q_OBJECT
  public:
    // Registers its picture and markers in `screen` for as long as it lives;
    // hidden until open() (the trace window's "sat view", SatViewOn = 1);
    // close_view() sets SatViewOn = 0.
    FrmSatView(sim::SimState& state, sim::Screen& screen, QWidget* parent = nullptr);

    // The satellite's speed and altitude.
    void show_velocity(const QString& text) { upper_line_->set_value(text); }
    void show_altitude(const QString& text) { lower_line_->set_value(text); }

    struct Ui {
        PictureWidget* picSatView;
        ShapeWidget* shaMH;
        ShapeWidget* shaOO;
        ValueLabel* lblSatVelocity;
        ValueLabel* lblSatAltitude;
        QPushButton* cmdClose;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  private:
    Ui ui_;
};

} // namespace ruvo::flight
