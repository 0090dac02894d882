/*
 * Builds a thrust window over a parameter window's state and messages, with hooks that call back
 * into that window, then places and shows it; connect_thrust_window makes each on_thrust call open
 * a new one.
 */
#include "open_thrust.h"

#include "frm_thrust.h"
#include "sim/params/ui/frm_parameter.h"

#include "base/ui/window_places.h"

#include <QPushButton>

namespace ruvo::thrust {

FrmThrust* open_thrust_window(sim::FrmParameter& parameter) {
    sim::FrmParameter* p = &parameter;
    ThrustHooks hooks;
    hooks.accelerationset = [p] { p->accelerationset(); };
    hooks.write_back = [p](const RocketFieldTexts& t) {
        sim::ParameterFields f;
        f.Mass = t.mass;
        f.MassRatio = t.mass_ratio;
        f.MassFlow = t.mass_flow;
        f.ExhaustVelocity = t.exhaust_velocity;
        f.Elevation = t.elevation;
        p->set_rocket_fields(f);
    };
    // Closing the thrust window releases the parameter window's hold on its buttons for the thrust
    // window.
    hooks.closed = [p] { p->hold_buttons(sim::ButtonHolder::Thrust, false); };
    // Its own top-level window, beside the parameter window; it goes with it.
    auto* w = new FrmThrust(parameter.state(), parameter.messages(), std::move(hooks), &parameter);
    // Without this flag a widget with a parent is drawn inside that parent.
    w->setWindowFlag(Qt::Window);
    place_window_beside(*w, parameter, {Side::Right, Side::Left, Side::Below, Side::Above}, {&parameter});
    w->show();
    return w;
}

void connect_thrust_window(sim::FrmParameter& parameter) {
    sim::FrmParameter* p = &parameter;
    parameter.on_thrust = [p] { open_thrust_window(*p); };
}

} // namespace ruvo::thrust
