/*
 * Builds the satellite view wholly from GlobeViewWindow, adding no controls of its own.
 */
#include "frm_satview.h"

#include "trace_layout.h"

namespace ruvo::flight {

// Ui follows its field order: upper_line_ is lblSatVelocity, lower_line_ is lblSatAltitude.
FrmSatView::FrmSatView(sim::SimState& state, sim::Screen& screen, QWidget* parent)
    : GlobeViewWindow(
          state, screen, sim::kPicSatView, &sim::SimState::SatViewOn,
          QStringLiteral("Ruvo SAT (satellite view)"), kSatViewWindowY,
          QStringLiteral("衛星からの眺め、地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、白円は衛星"
                         "電波の有効範囲"),
          parent),
      ui_{picture_, shaMH_, shaOO_, upper_line_, lower_line_, cmdClose_} {}

} // namespace ruvo::flight
