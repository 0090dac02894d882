#pragma once
// frmThrust: the thrust window of the simulator. Five sliders step the rocket
// values of the shared state in place, the chart follows every step; "jet exp"
// flies the rocket once, "OK" writes the values into the parameter window and
// "cancel" puts back the values the window opened with.
#include "base/ports.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/state/sim_state.h"
#include "sim/thrust/thrustset.h"
#include "slider_box.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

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
    // values left as they were), which runs when this is empty.
    std::function<void()> jet_experiment;
};

class FrmThrust : public QDialog {
    Q_OBJECT
  public:
    // Loads the window: the five values go into their saved copies and the
    // chart is drawn. Message boxes go to `messages`.
    FrmThrust(sim::SimState& state, Messages& messages, ThrustHooks hooks, QWidget* parent = nullptr);

    // The redraw of the chart, the slider marks and the labels.
    void thrustset();

    // ---- Controls, under their names.
    PictureWidget* picThrust() const { return picThrust_; }
    SliderBox* slider(Slider s) const { return sliders_[index(s)]; }
    QLabel* caption(Slider s) const { return captions_[index(s)]; }
    QLabel* value_label(Slider s) const { return values_[index(s)]; }
    ShapeWidget* shaMR() const { return shaMR_; }
    ShapeWidget* shaEV() const { return shaEV_; }
    ShapeWidget* shaEL() const { return shaEL_; }
    QLabel* lblH(int i) const { return lblH_.at(static_cast<size_t>(i)); }
    LineWidget* linH(int i) const { return linH_.at(static_cast<size_t>(i)); }
    LineWidget* linV(int i) const { return linV_.at(static_cast<size_t>(i)); }
    QGroupBox* fraAcceleration() const { return fraAcceleration_; }
    QGroupBox* fraExhaustTime() const { return fraExhaustTime_; }
    QLabel* lblAT() const { return lblAT_; }
    QLabel* lblAG() const { return lblAG_; }
    QLabel* lblET() const { return lblET_; }
    QPushButton* cmdJet() const { return cmdJet_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdOK() const { return cmdOK_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    static size_t index(Slider s) { return static_cast<size_t>(s); }
    void build();
    void slider_clicked(Slider s);
    void slider_typed(Slider s, QChar key);
    void ok_clicked();
    void cancel_clicked();
    void jet_clicked();
    void cancel_values();
    void finish();

    sim::SimState& state_;
    Messages& messages_;
    ThrustHooks hooks_;
    bool finished_ = false;

    PictureWidget* picThrust_ = nullptr;
    std::array<LineWidget*, 3> linH_{}, linV_{};
    std::array<QLabel*, 3> lblH_{};
    ShapeWidget *shaMR_ = nullptr, *shaEV_ = nullptr, *shaEL_ = nullptr;
    QGroupBox *fraAcceleration_ = nullptr, *fraExhaustTime_ = nullptr;
    QLabel *lblAT_ = nullptr, *lblAG_ = nullptr, *lblET_ = nullptr;
    std::array<QLabel*, kSliderCount> captions_{}, values_{};
    std::array<SliderBox*, kSliderCount> sliders_{};
    QPushButton *cmdJet_ = nullptr, *cmdCancel_ = nullptr, *cmdOK_ = nullptr;
};

} // namespace ruvo::thrust
