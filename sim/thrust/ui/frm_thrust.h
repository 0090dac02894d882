#pragma once
// frmThrust: the thrust window of the simulator. Five sliders step the rocket
// values of the shared state in place, the chart follows every step; "jet exp"
// flies the rocket once, "OK" writes the values into the parameter window and
// "cancel" puts back the values the window opened with.
#include "base/ports.h"
#include "base/ui/look.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "chart_area.h"
#include "sim/state/sim_state.h"
#include "sim/thrust/thrustset.h"
#include "slider_box.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace ruvo::flight {
class JetFlight;
}

namespace ruvo::record {
class Recorder;
struct RunRecord;
} // namespace ruvo::record

namespace ruvo::thrust {

// What the window reaches outside itself. Empty hooks are skipped, except
// as said for jet_experiment.
struct ThrustHooks {
    // The parameter window's acceleration model (ThrustAccel, GravityAccel
    // and its two labels), run by every redraw and by cancel.
    std::function<void()> accelerationset;
    // OK: the five texts into txtMass, txtMassRatio, txtMassFlow,
    // txtExhaustVelocity and txtElevation.
    std::function<void(const RocketFieldTexts&)> write_back;
    // After OK, cancel or the frame's close: enable the parameter window's
    // view, reset, OK and thrust.
    std::function<void()> closed;
    // "jet exp" in place of the engine's jet experiment (one flight with the
    // current values, reported through the window's Messages, the rocket
    // values left as they were), which runs when this is empty. It runs to
    // its end inside the click, with jet exp, cancel and OK disabled.
    std::function<void()> jet_experiment;
    // The engine's jet experiment as recorded tick by tick
    // (sim/record/recorder.h), handed out for the experiment log when it
    // has ended, before its report. A cancelled experiment, or one with
    // nothing to burn, is not. Empty: nothing is recorded.
    std::function<void(record::RunRecord&)> record_run;
};

class FrmThrust : public QDialog {
    Q_OBJECT
  public:
    // Loads the window: the five values go into their saved copies and the
    // chart is drawn. Message boxes go to `messages`.
    FrmThrust(sim::SimState& state, Messages& messages, ThrustHooks hooks, QWidget* parent = nullptr);
    ~FrmThrust() override;

    // The redraw of the chart, the slider marks and the labels.
    void thrustset();

    // ---- Controls, under their names.
    struct Ui {
        ChartArea chart; // the chart area and what lies on it
        std::array<QLabel*, kSliderCount> captions{};
        std::array<ValueLabel*, kSliderCount> values{};
        std::array<SliderBox*, kSliderCount> sliders{};
        QPushButton *cmdJet = nullptr, *cmdCancel = nullptr, *cmdOK = nullptr;

        SliderBox* slider(Slider s) const { return sliders[static_cast<size_t>(s)]; }
        QLabel* caption(Slider s) const { return captions[static_cast<size_t>(s)]; }
        ValueLabel* value_label(Slider s) const { return values[static_cast<size_t>(s)]; }
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

    // The engine's jet experiment flies a copy of the shared state in slices
    // of kJetSlice steps: the first inside the click, so that an ordinary
    // flight (tens of thousands of steps) reports at once, the rest from the
    // event loop, so that a burn of up to MaxBurnSteps steps never blocks the
    // windows. Meanwhile jet exp, OK and the sliders are disabled and cancel
    // stops the experiment (no report; the window stays open). At its end
    // the flight state it left is copied into the shared state.
    static constexpr std::int64_t kJetSlice = 200000;
    bool jet_running() const { return jet_ != nullptr; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    static size_t index(Slider s) { return static_cast<size_t>(s); }
    void build();
    void slider_clicked(Slider s);
    void slider_typed(Slider s, char key);
    void slider_dragged(Slider s, double fraction);
    void ok_clicked();
    void cancel_clicked();
    void jet_clicked();
    void jet_slice();
    void jet_done(bool completed);
    void cancel_values();
    void finish();

    sim::SimState& state_;
    Messages& messages_;
    ThrustHooks hooks_;
    bool finished_ = false;

    Ui ui_;

    // The experiment in progress: the state it flies and the flight.
    std::unique_ptr<sim::SimState> jet_state_;
    std::unique_ptr<flight::JetFlight> jet_;
    std::unique_ptr<record::Recorder> jet_record_; // while an experiment runs, when record_run is set
    QTimer* jet_timer_ = nullptr;
    bool in_slice_ = false; // a slice (and perhaps its message box) is running
};

} // namespace ruvo::thrust
