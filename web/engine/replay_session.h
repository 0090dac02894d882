#pragma once
// The browser page's trajectory replay: frmOrbit's flight, picture and
// markers on the replay's core, as the desktop's window holds them
// (replay/ui/frm_orbit.cpp). The page owns the controls, the replay clock
// and the boxes; it hands over the decoded text of a trajectory file and
// shows what the session gives back: the picture's drawings (canvas_ports.h),
// the two markers' states, the seven label texts and the wait before the
// next row. Standard C++ only: compiled to WebAssembly for the page and
// natively for the tests.
#include "canvas_ports.h"
#include "replay/replay_state.h"
#include "replay/replay_tick.h"

#include <string>

namespace ruvo::web {

class ReplaySession {
  public:
    // picOrbit's interior, px.
    static constexpr int kPictureSize = 305;
    // shaSAT1 and shaSAT2: 5 px circles, both at the launch site as the window opens.
    static constexpr double kMarkerSize = 5;
    static constexpr double kMarkerStart = 278;

    ReplaySession();

    // A trajectory file's text (UTF-8, decoded by the page as the desktop
    // decodes files), read aside: on success it replaces the flight on show,
    // the replay stopped, the markers and labels as the window opened and the
    // ascent plotted; returns 0. On a failure (62, 9) the flight on show stays
    // as it was, nothing is drawn, and the error number is returned.
    int load(const std::string& text);

    // The start button: from the first row. False when there is nothing to
    // replay (no file yet, or a file of the header alone): the clock stays off.
    bool start();
    // A tick of the replay clock: the next row (see replay::replay_tick).
    replay::TickResult tick();

    int row() const { return row_; }
    int row_count() const { return st_.RowCount; }
    CanvasPicture& picture() { return picture_; }
    const PageShape& sat1() const { return sat1_; }
    const PageShape& sat2() const { return sat2_; }

  private:
    replay::ReplayState st_;
    int row_ = 0; // the row shown last, 0 before the first
    CanvasPicture picture_{kPictureSize, kPictureSize};
    PageShape sat1_, sat2_;
};

} // namespace ruvo::web
