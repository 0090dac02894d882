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

    PictureWidget* const picSatView = picture;
    ValueLabel* const lblSatVelocity = upper_line;
    ValueLabel* const lblSatAltitude = lower_line;
};

} // namespace ruvo::flight
