#pragma once
// frm3DZoom: the globe of the 3D panel enlarged to +-10000 km, redrawn each
// coast tick while open, with the satellite, its radius line, its point
// projected onto the globe, the radio range and the covered area.
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace ruvo::flight {

class Frm3DZoom : public QWidget {
    Q_OBJECT
  public:
    // Registers its picture, markers, satellite and radius line in `screen`
    // for as long as it lives; hidden until open().
    Frm3DZoom(sim::SimState& state, sim::Screen& screen, QWidget* parent = nullptr);
    ~Frm3DZoom() override;

    // The trace window's "3D zoom": shows the window without blocking, ZoomOn = 1.
    void open();
    // Its own "close": hides it (the drawing stays), ZoomOn = 0.
    void close_view();

    PictureWidget* pic3DZoom = nullptr;
    ShapeWidget* sha3Z = nullptr;
    LineWidget* linR = nullptr;
    ShapeWidget* shaMH = nullptr;
    ShapeWidget* shaOO = nullptr;
    QLabel* lblRArea = nullptr;
    QLabel* lblARatio = nullptr;
    QPushButton* cmdClose = nullptr;

  protected:
    // The frame's close box acts as the close button: the window hides and
    // ZoomOn drops to 0, so no tick draws into a window no one sees.
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the default button ("close") unless a focused button takes it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    sim::SimState& s_;
    sim::Screen& screen_;
};

} // namespace ruvo::flight
