#pragma once
// A shared state with the program's constants and the default launch, as the
// start routine and init leave it.
#include "sim/params/defaults.h"
#include "sim/state/sim_state.h"

namespace ruvo::flight::testing {

inline sim::SimState default_launch() {
    sim::SimState s;
    sim::set_constants(s);
    sim::set_screen_geometry(s, {.vpoint_w = 400,
                                 .pic3d_w = 300,
                                 .pic2d_w = 297,
                                 .pic2d_h = 225,
                                 .map_w = 609,
                                 .map_h = 305,
                                 .zoom_w = 201,
                                 .satview_w = 201});
    sim::init(s, nullptr);
    return s;
}

} // namespace ruvo::flight::testing
