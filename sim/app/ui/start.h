#pragma once
// The module start: Main, the routine the simulator begins with. It starts
// the index downloader, lists the presets, sets the constants, the screen
// geometry and the defaults, and shows the splash; the splash's last tick
// runs the update check and shows the parameter window.
#include "base/ports.h"
#include "frm_launch.h"
#include "frm_satellite.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace ruvo::params {
class FrmParameter;
}

namespace ruvo::app {

class Start {
  public:
    // `messages` null: real message boxes. Files (orbit_p7.csv, dim.csv) are
    // looked for in `folder`, the current folder of the program.
    Start(sim::SimState& state, sim::Screen& screen, Launcher& launcher, Messages* messages = nullptr,
          const QString& folder = QStringLiteral("."));
    ~Start();

    // Step 5: creates the hidden windows with drawing pictures (view point,
    // trace, 3D zoom, satellite view) and gives their interior sizes. Until
    // set, placeholder sizes of the designed pictures are used.
    std::function<sim::PictureSizes()> create_hidden_windows;
    // Called once the parameter window exists, before Main goes on: the place
    // where the other windows hook into its buttons (on_ok, on_view, on_thrust).
    std::function<void(params::FrmParameter&)> wire_parameter_window;
    // The parameter window's place in the cascade of this user's copies of
    // ruvo_sat (base/ui/window_places.h): 0 at the top left of the screen.
    int cascade_slot = 0;

    void Main();

    params::FrmParameter& frmParameter() { return *frmParameter_; }
    // The splash windows while they are open, else null.
    FrmLaunch* frmLaunch() const { return frmLaunch_; }
    FrmSatellite* frmSatellite() const { return frmSatellite_; }

    // The sizes used while no window gives its own: the designed pictures.
    static sim::PictureSizes placeholder_sizes();

  private:
    void end_splash();

    sim::SimState& state_;
    sim::Screen& screen_;
    Launcher& launcher_;
    Messages* messages_;
    QString folder_;
    std::unique_ptr<params::FrmParameter> frmParameter_;
    QPointer<FrmLaunch> frmLaunch_;
    QPointer<FrmSatellite> frmSatellite_;
};

} // namespace ruvo::app
