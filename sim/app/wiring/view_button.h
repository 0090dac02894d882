#pragma once
// The parameter window's view button: validates the entries and opens the
// view point window on the globe seen from (ViewLat, ViewLon).
#include "sim/globe/mesh.h"
#include "sim/globe/ui/frm_v_point.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QPointer>

namespace ruvo::app {

class ViewButton {
  public:
    // Installs itself as `parameter.on_view`; must outlive the parameter
    // window's use of it (main keeps both).
    ViewButton(params::FrmParameter& parameter, sim::SimState& state, globe::GlobeMesh& mesh,
               sim::Screen& screen);

    // The click: para_chk (stops on a refusal, whose message it showed); the
    // parameter window's three view longitude texts into the new window's
    // boxes; the globe and markers on picture 0; view, reset and OK disabled;
    // the window shown, not modal. Its set writes the parameter window's view
    // longitude boxes, its close enables the three buttons again.
    void clicked();

    // The view point window while it is open, else null.
    globe::FrmVPoint* window() const { return window_; }

  private:
    params::FrmParameter& parameter_;
    sim::SimState& state_;
    globe::GlobeMesh& mesh_;
    sim::Screen& screen_;
    QPointer<globe::FrmVPoint> window_;
};

} // namespace ruvo::app
