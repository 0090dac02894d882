#pragma once
// A shared state with the program's constants and the default launch, as the
// start routine and init leave it.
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
    s.LaunchLat = 35;
    s.LaunchLon = 137;
    s.Altitude = 0;
    s.Velocity = 0;
    s.Mass = 20000;
    s.MassRatio = 0.1;
    s.MassFlow = 50;
    s.ExhaustVelocity = 5550;
    s.Azimuth = 30;
    s.Elevation = 85;
    s.ViewLat = 15;
    s.ViewLon = 90;
    return s;
}

} // namespace ruvo::flight::testing
