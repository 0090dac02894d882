/*
 * Builds the enlarged globe window from GlobeViewWindow and adds what only it shows: a satellite
 * marker and a radius line, both registered in the Screen for the drawing code.
 */
#include "frm_3dzoom.h"

#include "trace_layout.h"

namespace ruvo::flight {

Frm3DZoom::Frm3DZoom(sim::SimState& state, sim::Screen& screen, QWidget* parent)
    : GlobeViewWindow(state, screen, sim::kPic3DZoom, &sim::SimState::ZoomOn,
                      QStringLiteral("Ruvo SAT (3D zoom)"), kZoomWindowY,
                      QStringLiteral("地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、黒円は衛星の射"
                                     "影点、白円は衛星電波の有効範囲、赤（青）線は動径"),
                      parent) {
    auto* linR = new LineWidget(picture_, {0, 0}, {0, 0}, qbcolor(12));
    // Same size and colours as the 3D panel's satellite marker sha3D.
    ShapeWidget* sha3Z = make_marker(picture_, 7, qbcolor(12), qbcolor(12));
    // The radius line under the satellite, both under the globe's markers.
    linR->hide();
    sha3Z->stackUnder(shaOO_);
    linR->stackUnder(sha3Z);
    registration_.put(registration_.screen().sha3Z, sha3Z);
    registration_.put(registration_.screen().linRZoom, linR);
    // In the order of Ui's fields, so upper_line_ serves as lblRArea and lower_line_ as lblARatio.
    ui_ = {picture_, shaMH_, shaOO_, sha3Z, linR, upper_line_, lower_line_, cmdClose_};
}

} // namespace ruvo::flight
