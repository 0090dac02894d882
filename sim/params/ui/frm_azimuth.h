#pragma once
// frmAzimuth: the launch azimuth as a needle on a compass card; the window
// closes itself three seconds after it was drawn.
#include <QWidget>

class QTimer;

namespace ruvo {
class PictureWidget;
class ShapeWidget;
} // namespace ruvo

namespace ruvo::params {

class FrmAzimuth : public QWidget {
    Q_OBJECT
  public:
    explicit FrmAzimuth(QWidget* parent = nullptr);

    // Clears the last needle and draws the one for `azimuth` degrees (from
    // east toward north), then (re)starts the three-second timer.
    void draw(double azimuth);

    // The timer's tick: switches it off and closes (unloads) the window.
    void tick();

    struct Ui {
        PictureWidget* picAzimuth = nullptr;
        ShapeWidget* shaAzimuth = nullptr;
        QTimer* tmrAzimuth = nullptr;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  private:
    Ui ui_;
};

} // namespace ruvo::params
