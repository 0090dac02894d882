#pragma once
// frmElevation: the launch elevation as a needle above the horizon of a
// launch site on a small Earth; closes itself three seconds after it was drawn.
#include <QWidget>

class QTimer;

namespace ruvo {
class PictureWidget;
class ShapeWidget;
class LineWidget;
} // namespace ruvo

namespace ruvo::sim {

class FrmElevation : public QWidget {
    Q_OBJECT
  public:
    explicit FrmElevation(QWidget* parent = nullptr);

    // Clears the last needle and draws the one for `elevation` degrees, then
    // (re)starts the three-second timer.
    void draw(double elevation, double pi);

    PictureWidget* picElevation() const { return picElevation_; }
    ShapeWidget* shaElevation() const { return shaElevation_; }
    LineWidget* linElevation1() const { return linElevation1_; }
    LineWidget* linElevation2() const { return linElevation2_; }
    QTimer* tmrElevation() const { return tmrElevation_; }
    // The timer's tick: switches it off and closes (unloads) the window.
    void tick();

  private:
    PictureWidget* picElevation_;
    ShapeWidget* shaElevation_;
    LineWidget* linElevation1_;
    LineWidget* linElevation2_;
    QTimer* tmrElevation_;
};

} // namespace ruvo::sim
