#pragma once
// frmLaunch, "Ruvo SAT (galaxy)": the first splash window, a picture of a
// galaxy with the program's name; its timer drives the whole splash.
#include "base/ui/shape_widget.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace ruvo {
class PictureWidget;
} // namespace ruvo

namespace ruvo::app {

class FrmLaunch : public QWidget {
    Q_OBJECT
  public:
    explicit FrmLaunch(QWidget* parent = nullptr);

    // The count-down marker it moves (frmSatellite's shaCDWN) and what runs
    // when the splash has closed (the update check, then the parameter window).
    void set_marker(ShapeWidget* marker) { marker_ = marker; }
    std::function<void()> on_close_splash;
    std::function<void()> on_finished;

    // The program's name and version under the galaxy.
    void set_satellite_text(const QString& text);
    // Starts tmrLaunch, one tick a second.
    void start_count_down();
    // One tick of tmrLaunch: ticks 1..9 move the marker 12 px to the right
    // (the ninth also makes it a light red square); the tenth ends the splash.
    void tick();
    // The ticks so far.
    int ticks() const { return ticks_; }

    struct Ui {
        PictureWidget* picLaunch = nullptr;
        QLabel* lblSatellite = nullptr;
        QTimer* tmrLaunch = nullptr;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  protected:
    // Closing this window from its title bar ends the splash at once, as its
    // tenth tick would: with its timer gone, nothing else would ever show the
    // parameter window, and the program would run on with no window at all.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Stops the timer, closes the splash and runs what follows it, once.
    void end_splash();

    Ui ui_;
    int ticks_ = 0;
    // Held weakly: frmSatellite may be closed (and so deleted) from its title
    // bar while the timer still runs; the count-down then has no marker.
    QPointer<ShapeWidget> marker_;
    bool ended_ = false;
};

} // namespace ruvo::app
