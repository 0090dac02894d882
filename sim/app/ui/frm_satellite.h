#pragma once
// frmSatellite, "Ruvo SAT (terra)": the second splash window, the Earth seen
// from space with the count-down marker.
#include <QWidget>

namespace ruvo {
class PictureWidget;
class ShapeWidget;
} // namespace ruvo

namespace ruvo::sim {

class FrmSatellite : public QWidget {
    Q_OBJECT
  public:
    explicit FrmSatellite(QWidget* parent = nullptr);

    PictureWidget* picSatellite() const { return picSatellite_; }
    ShapeWidget* shaCDWN() const { return shaCDWN_; }

  private:
    PictureWidget* picSatellite_;
    ShapeWidget* shaCDWN_;
};

} // namespace ruvo::sim
