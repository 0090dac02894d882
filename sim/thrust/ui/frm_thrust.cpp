#include "frm_thrust.h"

#include "base/qt_text.h"
#include "base/ui/look.h"

#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"
#include "sim/record/recorder.h"
#include "sim/record/run_record.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ruvo::thrust {

namespace {

constexpr Rgb kBlue = rgb(0, 0, 255);

// Row tops of the five sliders, twips.
constexpr std::array<int, kSliderCount> kRowTop = {4800, 5040, 5280, 5520, 5760};

} // namespace

FrmThrust::FrmThrust(sim::SimState& state, Messages& messages, ThrustHooks hooks, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), hooks_(std::move(hooks)) {
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    save_rocket(state_);
    thrustset();
}

void FrmThrust::build() {
    setWindowTitle(QStringLiteral("Ruvo SAT (thrust)"));
    setFixedSize(twips_px(4470), twips_px(6720));
    setFont(pgothic_font(9, true));

    // The chart area and what lies on it.
    ui_.chart = build_chart_area(this, 120);

    // The five slider rows.
    const QFont value_font = pgothic_font(6.75, true);
    for (Slider s : kSliders) {
        const size_t i = index(s);
        const int top = kRowTop[i];
        ui_.captions[i] = new QLabel(to_qstring(slider_caption(s)), this);
        ui_.captions[i]->setGeometry(twips_rect(240, top, 1215, 255));
        ui_.captions[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        ui_.sliders[i] = new SliderBox(twips_px(twips::kSliderWidth), twips_px(twips::kSliderHeight),
                                       twips_px(twips::kMarkWidth), twips_px(twips::kMarkLeft), this);
        ui_.sliders[i]->move(twips_px(1560), twips_px(top));
        ui_.sliders[i]->setToolTip(to_qstring(slider_tooltip(s)));
        connect(ui_.sliders[i], &SliderBox::clicked, this, [this, s] { slider_clicked(s); });
        connect(ui_.sliders[i], &SliderBox::typed, this, [this, s](char key) { slider_typed(s, key); });
        connect(ui_.sliders[i], &SliderBox::dragged, this, [this, s](double f) { slider_dragged(s, f); });
        connect(ui_.sliders[i], &SliderBox::focus_lost, this,
                [this, i] { ui_.sliders[i]->set_back_color(kSliderBlue); });

        ui_.values[i] =
            box_label(this, twips_rect(3480, top, 735, 210), kBlue, value_font, to_qstring(value_tooltip(s)));
    }

    auto button = [this](const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(twips_rect(left, 6120, 1095, 375));
        return b;
    };
    ui_.cmdJet = button(QStringLiteral("jet exp"), 240);
    ui_.cmdJet->setToolTip(to_qstring(jet_button_tip()));
    ui_.cmdCancel = button(QStringLiteral("cancel"), 1680);
    ui_.cmdOK = button(QStringLiteral("OK"), 3120);
    ui_.cmdOK->setDefault(true);
    connect(ui_.cmdJet, &QPushButton::clicked, this, &FrmThrust::jet_clicked);
    connect(ui_.cmdCancel, &QPushButton::clicked, this, &FrmThrust::cancel_clicked);
    connect(ui_.cmdOK, &QPushButton::clicked, this, &FrmThrust::ok_clicked);

    jet_timer_ = new QTimer(this);
    jet_timer_->setSingleShot(true);
    jet_timer_->setInterval(0);
    connect(jet_timer_, &QTimer::timeout, this, &FrmThrust::jet_slice);
}

FrmThrust::~FrmThrust() = default;

void FrmThrust::thrustset() {
    ChartControls c{ui_.chart.picThrust, ui_.chart.shaMR, ui_.chart.shaEV, ui_.chart.shaEL, {}};
    for (Slider s : kSliders)
        c.marks[index(s)] = &ui_.sliders[index(s)]->mark();
    const ChartReadout out = thrust::thrustset(state_, state_, c, hooks_.accelerationset);
    for (Slider s : kSliders)
        ui_.values[index(s)]->set_value(to_qstring(out.values[index(s)]));
    ui_.chart.lblAT->set_value(to_qstring(out.at));
    ui_.chart.lblAG->set_value(to_qstring(out.ag));
    ui_.chart.lblET->set_value(to_qstring(out.et));
}

void FrmThrust::slider_clicked(Slider s) {
    SliderBox* box = ui_.sliders[index(s)];
    if (slider_click(box->back_color()) == ClickAction::FocusAway) {
        // The focus loss turns it blue.
        ui_.cmdOK->setFocus(Qt::OtherFocusReason);
        return;
    }
    box->set_back_color(kSliderRed);
    box->setFocus(Qt::MouseFocusReason);
}

void FrmThrust::slider_typed(Slider s, char key) {
    Rocket r = rocket_of(state_);
    const bool redraw = step_key(r, s, key, messages_);
    store_rocket(state_, r);
    if (redraw) thrustset();
}

void FrmThrust::slider_dragged(Slider s, double fraction) {
    // A drag selects the slider as a click does, then moves its value.
    SliderBox* box = ui_.sliders[index(s)];
    if (box->back_color() != kSliderRed) {
        box->set_back_color(kSliderRed);
        box->setFocus(Qt::MouseFocusReason);
    }
    Rocket r = rocket_of(state_);
    const bool redraw = drag_to(r, s, fraction);
    store_rocket(state_, r);
    if (redraw) thrustset();
}

void FrmThrust::ok_clicked() {
    if (hooks_.write_back) hooks_.write_back(field_texts(rocket_of(state_)));
    finish();
}

void FrmThrust::cancel_clicked() {
    if (jet_) {
        // Cancel stops a running experiment; a second cancel closes the window.
        if (!in_slice_) jet_done(false);
        return;
    }
    cancel_values();
    finish();
}

void FrmThrust::cancel_values() {
    restore_rocket(state_);
    if (hooks_.accelerationset) hooks_.accelerationset();
}

void FrmThrust::finish() {
    finished_ = true;
    close();
    if (hooks_.closed) hooks_.closed();
}

void FrmThrust::jet_clicked() {
    if (jet_) return;
    ui_.cmdJet->setEnabled(false);
    ui_.cmdOK->setEnabled(false);
    if (hooks_.jet_experiment) {
        // A stand-in runs to its end inside this click, cancel disabled too.
        ui_.cmdCancel->setEnabled(false);
        hooks_.jet_experiment();
        ui_.cmdJet->setEnabled(true);
        ui_.cmdCancel->setEnabled(true);
        ui_.cmdOK->setEnabled(true);
        return;
    }
    for (SliderBox* b : ui_.sliders)
        b->setEnabled(false);
    // A copy: the parameter window stays usable meanwhile, and a preset
    // chosen there must not change the rocket in flight.
    jet_state_ = std::make_unique<sim::SimState>(state_);
    jet_ = std::make_unique<flight::JetFlight>(*jet_state_);
    if (hooks_.record_run) {
        // The entries as the user gave them: the shared state's, which the
        // flight on the copy leaves alone.
        jet_record_ = std::make_unique<record::Recorder>(record::RunKind::Jet, state_.launch(), *jet_state_);
        jet_->set_tick_observer([rec = jet_record_.get()](const sim::SimState& s) { rec->jet_tick(s); });
    }
    jet_slice();
}

void FrmThrust::jet_slice() {
    if (!jet_ || in_slice_) return;
    in_slice_ = true;
    const bool ended = jet_->run(kJetSlice);
    if (ended && jet_record_) {
        // Kept before the report, whose boxes are modal.
        jet_record_->jet_end(*jet_state_, jet_->result());
        if (jet_record_->has_flown()) {
            record::RunRecord run = record::record_of(*jet_record_);
            hooks_.record_run(run);
        }
    }
    // How it ended is told inside the slice: its boxes are modal.
    if (ended) flight::show_jet_end(jet_->result(), messages_);
    in_slice_ = false;
    if (ended)
        jet_done(true);
    else
        jet_timer_->start();
}

void FrmThrust::jet_done(bool completed) {
    jet_timer_->stop();
    if (completed)
        flight::take_jet_flight_state(state_, *jet_state_);
    else
        jet_->cancel();
    jet_.reset();
    jet_record_.reset();
    jet_state_.reset();
    for (SliderBox* b : ui_.sliders)
        b->setEnabled(true);
    ui_.cmdJet->setEnabled(true);
    ui_.cmdCancel->setEnabled(true);
    ui_.cmdOK->setEnabled(true);
}

// Closing from the title bar acts as "cancel": the values from the moment of
// opening come back and the parameter window's commands are enabled again,
// instead of leaving them disabled with no way back.
void FrmThrust::closeEvent(QCloseEvent* event) {
    if (in_slice_) {
        // A message of the experiment is open: it ends first.
        event->ignore();
        return;
    }
    if (jet_) jet_done(false);
    if (!finished_) {
        cancel_values();
        finished_ = true;
        if (hooks_.closed) hooks_.closed();
    }
    event->accept();
}

// Escape has no command here: the window has no cancel key.
void FrmThrust::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmThrust::reject() {
    close();
}

} // namespace ruvo::thrust
