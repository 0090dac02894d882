#include "view_button.h"

#include "base/ui/window_places.h"

#include <QLineEdit>
#include <QPushButton>

namespace ruvo::app {

ViewButton::ViewButton(params::FrmParameter& parameter, sim::SimState& state, globe::GlobeMesh& mesh,
                       sim::Screen& screen)
    : parameter_(parameter), state_(state), mesh_(mesh), screen_(screen) {
    parameter_.on_view = [this] { clicked(); };
}

void ViewButton::clicked() {
    // The button is disabled while the window is open; should a click come
    // through all the same, the open window is brought forward.
    if (window_) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    if (parameter_.para_chk() == 1) return;

    auto* w = new globe::FrmVPoint(state_, mesh_, screen_, parameter_.messages(), &parameter_);
    window_ = w;
    w->set_longitude_texts({parameter_.txtVLongitude(0)->text(), parameter_.txtVLongitude(1)->text(),
                            parameter_.txtVLongitude(2)->text()});
    w->draw_view();

    parameter_.hold_buttons(params::ButtonHolder::View, true);
    w->on_set = [this](const globe::LonBoxes& texts) {
        for (int i = 0; i < 3; ++i)
            parameter_.txtVLongitude(i)->setText(texts[static_cast<size_t>(i)]);
    };
    w->on_close = [this] { parameter_.hold_buttons(params::ButtonHolder::View, false); };
    // Beside the parameter window, clear of it.
    place_window_beside(*w, parameter_, {Side::Right, Side::Left, Side::Below, Side::Above}, {&parameter_});
    w->show();
}

} // namespace ruvo::app
