#pragma once
// frmVPoint, the view point window: a small globe on which the user tries out
// view longitudes. Each click on the globe turns the trial longitude 5 degrees
// east; set stores it into ViewLon and the parameter window, reset goes back
// to ViewLon, close closes. Made by the parameter window's view button and
// deleted when it closes (an unloaded window comes back in its design state).
#include "sim/globe/mesh.h"
#include "sim/globe/vpoint.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include "base/ports.h"
#include "base/twips.h"
#include "base/ui/picture_widget.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ruvo::globe {

class FrmVPoint : public QWidget {
    Q_OBJECT
  public:
    // Interior width and height of picVPoint in px: what the screen geometry
    // (VPointHalf, VPointScale) is worked out from.
    static constexpr int kPictureSize = sim::kDesignPictureSizes.vpoint_w; // 197

    // Registers picVPoint as globe picture 0 of `screen` for the window's
    // lifetime. `messages` shows the refusals of the longitude check.
    FrmVPoint(sim::SimState& state, GlobeMesh& mesh, sim::Screen& screen, Messages& messages,
              QWidget* parent = nullptr);

    // Called by set with the degree, minute and second texts for the parameter
    // window's view longitude boxes.
    std::function<void(const LonBoxes&)> on_set;
    // Called when the window closes, by its close button or by its frame: the
    // parameter window enables its view, reset and OK buttons again.
    std::function<void()> on_close;

    void set_longitude_texts(const LonBoxes& texts);
    LonBoxes longitude_texts() const;
    // The globe and markers for (ViewLat, ViewLon) on picVPoint.
    void draw_view();

    const VPointForm& form() const { return form_; }

    // The help text: eleven lines, each ended by CR LF.
    static QString help_text();

    struct Ui {
        PictureWidget* picVPoint = nullptr;
        QLabel* lblLongitude = nullptr;
        std::array<QLineEdit*, 3> txtLongitude{};
        QPushButton* cmdSet = nullptr;
        QPushButton* cmdReset = nullptr;
        QPushButton* cmdClose = nullptr;
        QPlainTextEdit* txtComment = nullptr;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void picture_click();
    void set_click();
    void reset_click();

    sim::SimState& state_;
    GlobeMesh& mesh_;
    sim::Screen& screen_;
    sim::ScreenRegistration registration_; // picVPoint
    Messages& messages_;
    VPointForm form_;
    bool closed_ = false;

    Ui ui_;
};

} // namespace ruvo::globe
