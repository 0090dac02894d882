#pragma once
// frmLaunch, "Ruvo SAT (galaxy)": the first splash window, a picture of a
// galaxy with the program's name; its timer drives the whole splash.
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace ruvo {
class PictureWidget;
class ShapeWidget;
} // namespace ruvo

namespace ruvo::sim {

struct SimState;

class FrmLaunch : public QWidget {
    Q_OBJECT
public:
    FrmLaunch(SimState& state, QWidget* parent = nullptr);

    // The count-down marker it moves (frmSatellite's shaCDWN) and what runs
    // when the splash has closed (the update check, then the parameter window).
    void set_marker(ShapeWidget* marker) { marker_ = marker; }
    std::function<void()> on_close_splash;
    std::function<void()> on_finished;

    // One tick of tmrLaunch: ticks 1..9 move the marker 12 px to the right
    // (the ninth also makes it a light red square); the tenth ends the splash.
    void tick();

    PictureWidget* picLaunch() const { return picLaunch_; }
    QLabel* lblSatellite() const { return lblSatellite_; }
    QTimer* tmrLaunch() const { return tmrLaunch_; }

private:
    SimState& state_;
    PictureWidget* picLaunch_;
    QLabel* lblSatellite_;
    QTimer* tmrLaunch_;
    ShapeWidget* marker_ = nullptr;
};

} // namespace ruvo::sim
