#pragma once
// frmSatellite, "Ruvo SAT (terra)": the second splash window, the Earth seen
// from space with the count-down marker.
#include <QWidget>

namespace ruvo {
class PictureWidget;
class ShapeWidget;
} // namespace ruvo

namespace ruvo::app {

class FrmSatellite : public QWidget {
    Q_OBJECT
  public:
    explicit FrmSatellite(QWidget* parent = nullptr);

    // The count-down marker that frmLaunch's ticks move.
    ShapeWidget* count_down_marker() const { return ui_.shaCDWN; }

    struct Ui {
        PictureWidget* picSatellite = nullptr;
        ShapeWidget* shaCDWN = nullptr;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  private:
    Ui ui_;
};

} // namespace ruvo::app
