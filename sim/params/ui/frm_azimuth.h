#pragma once
// frmAzimuth: the launch azimuth as a needle on a compass card; the window
// closes itself three seconds after it was drawn.
#include <QWidget>

class QTimer;

namespace ruvo {
class PictureWidget;
class ShapeWidget;
} // namespace ruvo

namespace ruvo::sim {

class FrmAzimuth : public QWidget {
    Q_OBJECT
  public:
    explicit FrmAzimuth(QWidget* parent = nullptr);

    // Clears the last needle and draws the one for `azimuth` degrees (from
    // east toward north), then (re)starts the three-second timer.
    void draw(double azimuth, double pi);

    PictureWidget* picAzimuth() const { return picAzimuth_; }
    ShapeWidget* shaAzimuth() const { return shaAzimuth_; }
    QTimer* tmrAzimuth() const { return tmrAzimuth_; }
    // The timer's tick: switches it off and closes (unloads) the window.
    void tick();

  private:
    PictureWidget* picAzimuth_;
    ShapeWidget* shaAzimuth_;
    QTimer* tmrAzimuth_;
};

} // namespace ruvo::sim
