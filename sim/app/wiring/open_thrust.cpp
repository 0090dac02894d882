/*
 * Opens the thrust window as its own top-level window beside the parameter window and wires its
 * hooks back to the parameter window. Through them the thrust window recomputes acceleration,
 * writes its rocket texts into the parameter fields and, when it closes, releases the thrust hold
 * on the parameter window's buttons. connect_thrust_window makes the parameter window's thrust
 * button open such a window on each click.
 */
#include "open_thrust.h"

#include "sim/params/ui/frm_parameter.h"
#include "sim/thrust/ui/frm_thrust.h"

#include "base/ui/window_places.h"

#include <QPushButton>

namespace ruvo::app {

thrust::FrmThrust* open_thrust_window(params::FrmParameter& parameter, KeepRun keep_run) {
    params::FrmParameter* p = &parameter;
    thrust::ThrustHooks hooks;
    hooks.accelerationset = [p] { p->accelerationset(); };
    // Only these five fields of f are filled from the window's texts; the rest of f keeps its
    // defaults.
    hooks.write_back = [p](const thrust::RocketFieldTexts& t) {
        params::ParameterFields f;
        f.Mass = t.mass;
        f.MassRatio = t.mass_ratio;
        f.MassFlow = t.mass_flow;
        f.ExhaustVelocity = t.exhaust_velocity;
        f.Elevation = t.elevation;
        p->set_rocket_fields(f);
    };
    // Without this release the parameter window's buttons would stay disabled after the thrust
    // window closes.
    hooks.closed = [p] { p->hold_buttons(params::ButtonHolder::Thrust, false); };
    hooks.record_run = std::move(keep_run);
    // Its own top-level window, beside the parameter window; it goes with it.
    auto* w = new thrust::FrmThrust(parameter.state(), parameter.messages(), std::move(hooks), &parameter);
    // Parented to the parameter window but shown as a separate window; the Qt::Window flag keeps
    // it from being drawn inside its parent.
    w->setWindowFlag(Qt::Window);
    // The sides are tried in this order, right first, and the window must keep clear of the
    // parameter window's frame.
    place_window_beside(*w, parameter, {Side::Right, Side::Left, Side::Below, Side::Above}, {&parameter});
    w->show();
    return w;
}

void connect_thrust_window(params::FrmParameter& parameter, KeepRun keep_run) {
    params::FrmParameter* p = &parameter;
    // keep_run is copied into the lambda, so each click opens a fresh thrust window with the same
    // run hook.
    parameter.on_thrust = [p, keep_run] { open_thrust_window(*p, keep_run); };
}

} // namespace ruvo::app
