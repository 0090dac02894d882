#pragma once
// The common body of the two windows that show the globe beside the trace
// window (3D zoom and satellite view): a picture of +-10000 km with the origin
// and site markers, two text lines under it and a close button. Open and
// close set the window's flag in the shared state (ZoomOn, SatViewOn); the
// drawings are made by the coast tick through the Screen it registers in.
#include "base/ui/look.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace ruvo::flight {

class GlobeViewWindow : public QWidget {
    Q_OBJECT
  public:
    ~GlobeViewWindow() override = default;

    // Shows the window without blocking and sets the flag to 1. The first
    // time, `place` (when set) puts it where it opens.
    void open();
    std::function<void()> place;
    // Its own "close": hides it (the drawing stays) and sets the flag to 0.
    void close_view();

    // The picture the coast draws its radio range on.
    Picture& drawing() { return *picture_; }

  protected:
    // `flag` is the shared state's ZoomOn or SatViewOn; `code` the picture code.
    GlobeViewWindow(sim::SimState& state, sim::Screen& screen, sim::PictureCode code,
                    int sim::SimState::*flag, const QString& title, int top, const QString& tooltip,
                    QWidget* parent);

    // The frame's close box acts as the close button: the window hides and
    // its flag drops to 0, so no tick draws into a window no one sees.
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the default button ("close") unless a focused button takes it.
    void keyPressEvent(QKeyEvent* event) override;

    PictureWidget* const picture_;
    ShapeWidget* const shaMH_;
    ShapeWidget* const shaOO_;
    // Two value lines ("caption = value"), fitted like every value box.
    ValueLabel* const upper_line_;
    ValueLabel* const lower_line_;
    QPushButton* const cmdClose_;

    sim::SimState& s_;
    // The picture and markers, and what a subclass adds, in the Screen.
    sim::ScreenRegistration registration_;

  private:
    int sim::SimState::*flag_;
    bool placed_ = false;
};

} // namespace ruvo::flight
