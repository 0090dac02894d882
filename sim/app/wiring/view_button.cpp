#include "view_button.h"

#include "base/qt_text.h"
#include "base/ui/window_places.h"

#include <QPushButton>

namespace ruvo::app {

namespace {

// The parameter window's view longitude boxes and the view point window's,
// which speak UTF-8.
globe::LonBoxes lon_boxes(const std::array<QString, 3>& texts) {
    return {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString()};
}
std::array<QString, 3> box_texts(const globe::LonBoxes& boxes) {
    return {to_qstring(boxes[0]), to_qstring(boxes[1]), to_qstring(boxes[2])};
}

} // namespace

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
    w->set_longitude_texts(lon_boxes(parameter_.view_longitude_texts()));
    w->draw_view();

    parameter_.hold_buttons(params::ButtonHolder::View, true);
    w->on_set = [this](const globe::LonBoxes& texts) {
        parameter_.set_view_longitude_texts(box_texts(texts));
    };
    w->on_close = [this] { parameter_.hold_buttons(params::ButtonHolder::View, false); };
    // Beside the parameter window, clear of it.
    place_window_beside(*w, parameter_, {Side::Right, Side::Left, Side::Below, Side::Above}, {&parameter_});
    w->show();
}

} // namespace ruvo::app
