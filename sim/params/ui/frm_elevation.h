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

namespace ruvo::params {

class FrmElevation : public QWidget {
    Q_OBJECT
  public:
    explicit FrmElevation(QWidget* parent = nullptr);

    // Clears the last needle and draws the one for `elevation` degrees, then
    // (re)starts the three-second timer.
    void draw(double elevation);

    // The timer's tick: switches it off and closes (unloads) the window.
    void tick();

    struct Ui {
        PictureWidget* picElevation = nullptr;
        ShapeWidget* shaElevation = nullptr;
        LineWidget* linElevation1 = nullptr;
        LineWidget* linElevation2 = nullptr;
        QTimer* tmrElevation = nullptr;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  private:
    Ui ui_;
};

} // namespace ruvo::params
