#pragma once
// The view point window's logic: the check of its three longitude boxes and
// what a click on the globe, set and reset do. The window (ui/frm_v_point.h)
// holds the boxes and the picture and calls these.
#include "mesh.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include "base/ports.h"

#include <array>
#include <cstdint>
#include <string>

namespace ruvo::globe {

// Texts of the degree, minute and second boxes.
using LonBoxes = std::array<std::string, 3>; // UTF-8

// The window's form variables, cleared whenever the window is loaded.
struct VPointForm {
    double VPointLon = 0; // deg: the last checked longitude plus the later clicks' turns
    double VPointDeg = 0; // its degree part, turned with it
    double VPointMin = 0;
    double VPointSec = 0;
    std::int16_t VPointError = 0; // 1 when the last check failed
};

// Checks the three boxes: degrees d in [-180, 180], minutes m and seconds s in
// [0, 60), and the longitude d + m/60 + s/3600 (d - m/60 - s/3600 when d < 0;
// the sign comes from the degree value alone, so -0 with 30 minutes is +0.5)
// in [-180, 180]. On success writes the four outputs and error 0; on failure
// leaves them, shows "経度が不正です。" and sets error to 1.
void vp_lon_chk(const LonBoxes& boxes, Messages& messages, double& lon, double& d, double& m, double& s,
                std::int16_t& error);

// The globe and both markers on a picture: wframe (clear flag 1, mode flags 0,
// grey edges), then oo00 and myhome, all with the same view. Without
// `redraw` the wire frame stays as it is and only the markers move (a trace
// tick that keeps its globe).
void draw_globe(GlobeMesh& mesh, sim::SimState& s, const sim::Screen& screen, std::int16_t code, double vlat,
                double vlon, bool redraw = true);

// Text of a degree, minute or second value written into a box: "##0" for a
// whole number; a value with a fraction keeps it (59.9 stays 59.9, not 60),
// so that what is written reads back as the same value.
std::string lon_box_text(double v);

// Click on the globe: checks the boxes into the form, turns the longitude and
// its degree part 5 degrees east (past 180 they go on from -180), redraws
// picture 0 at (ViewLat, degree part) and shows the degree part in boxes[0].
// Returns false (nothing changed) when the check fails.
bool vpoint_click(VPointForm& form, LonBoxes& boxes, sim::SimState& s, GlobeMesh& mesh,
                  const sim::Screen& screen, Messages& messages);

// Set: checks the boxes into the form, makes ViewLon the checked longitude and
// fills `param_boxes` (the parameter window's view longitude) with the degree,
// minute and second values. Returns false (nothing changed) when refused.
bool vpoint_set(VPointForm& form, const LonBoxes& boxes, sim::ViewPoint& view, Messages& messages,
                LonBoxes& param_boxes);

// Reset: shows ViewLon and 0, 0 in the boxes and redraws picture 0 at
// (ViewLat, ViewLon).
void vpoint_reset(LonBoxes& boxes, sim::SimState& s, GlobeMesh& mesh, const sim::Screen& screen);

// The window's texts (UTF-8), for the desktop's window and the browser page.
struct VPointTexts {
    std::string picture_tip;             // the globe's tooltip
    std::string longitude_label;         // left of the three boxes
    std::array<std::string, 3> box_tips; // degree, minute and second box
    std::string help_tip;                // the help box's tooltip
    std::string help;                    // the help: eleven lines, each ended by CR LF
};
const VPointTexts& vpoint_texts();

} // namespace ruvo::globe
