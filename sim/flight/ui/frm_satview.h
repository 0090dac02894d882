#pragma once
// frmSatView: the globe seen from straight above the sub-satellite point,
// redrawn each coast tick while open, with the radio range and the
// satellite's speed and altitude.
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace ruvo::flight {

class FrmSatView : public QWidget {
    Q_OBJECT
  public:
    // Registers its picture and markers in `screen` for as long as it lives;
    // hidden until open().
    FrmSatView(sim::SimState& state, sim::Screen& screen, QWidget* parent = nullptr);
    ~FrmSatView() override;

    // The trace window's "sat view": shows the window without blocking, SatViewOn = 1.
    void open();
    // Its own "close": hides it (the drawing stays), SatViewOn = 0.
    void close_view();

    PictureWidget* picSatView = nullptr;
    ShapeWidget* shaMH = nullptr;
    ShapeWidget* shaOO = nullptr;
    QLabel* lblSatVelocity = nullptr;
    QLabel* lblSatAltitude = nullptr;
    QPushButton* cmdClose = nullptr;

  protected:
    // The frame's close box acts as the close button (hide, SatViewOn = 0).
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the default button ("close") unless a focused button takes it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    sim::SimState& s_;
    sim::Screen& screen_;
};

} // namespace ruvo::flight
