#pragma once
// frmParameter, the main window of the simulator: the launch entries in three
// frames, the acceleration indicators, the preset list and the buttons that
// open every other window.
#include "base/ports.h"
#include "base/ui/look.h"
#include "frm_azimuth.h"
#include "frm_elevation.h"
#include "sim/params/parameter_fields.h"
#include "sim/params/preset_file.h"
#include "sim/state/sim_state.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ruvo::update {
class DocumentOpener;
}

namespace ruvo::params {

// The children that hold some of this window's buttons disabled while they
// are open: the view point window (view, reset, OK), the thrust window (view,
// reset, OK, thrust) and a run, from OK to its end (thrust, AZ, EL, view,
// reset, OK).
enum class ButtonHolder { View, Thrust, Run };

class FrmParameter : public QWidget, public AccelerationLabels {
    Q_OBJECT
  public:
    explicit FrmParameter(sim::SimState& state, QWidget* parent = nullptr);
    ~FrmParameter() override;

    sim::SimState& state() { return state_; }
    // Message boxes go here (tests hand in a recorder); the window's own
    // message boxes until then.
    void set_messages(Messages* messages);
    Messages& messages() { return *messages_; }
    // Where help and explan open their documents; the desktop's handler until set.
    void set_document_opener(update::DocumentOpener* opener);

    // Hooks of the buttons whose windows live elsewhere. OK and view: the
    // handler validates (para_chk()) and does the rest itself; thrust: called
    // after the altitude test and the disabling of view, reset, OK and thrust.
    // Until a hook is set the button opens nothing.
    std::function<void()> on_ok, on_view, on_thrust;
    // 実験記録: opens the experiment log's window (never held disabled: the
    // log can be looked at during a run).
    std::function<void()> on_record;
    // quit, and closing the window from its title bar: ends the program.
    std::function<void()> on_quit;
    // init writes the view longitude's three texts here as well (the view
    // point window's txtLongitude(0..2)).
    std::function<void(const std::array<QString, 3>&)> on_view_longitude_texts;

    // ---- Routines behind the buttons, callable by other windows.
    // Defaults into the state and the fields (the reset button).
    void init();
    // Validation of the current texts; lblAT and lblAG follow. 0 accepted, 1 refused.
    std::int16_t para_chk();
    // Recomputes ThrustAccel and GravityAccel and shows them.
    void accelerationset();
    // lblVE from EarthSpin.
    void show_earth_spin();
    // Loads orbit_p7.csv (or `path`) into the preset table and cmbOrbit with
    // its tooltip; warns when no preset is listed. Returns the file's open
    // error (0 when read).
    int load_presets(const QString& path);
    const PresetTable& presets() const { return presets_; }
    // Applies the preset of list entry `index` (0-based), as a click on it does.
    void apply_preset(int index);

    // The entry texts, and writing them all back.
    ParameterFields fields() const;
    void set_fields(const ParameterFields& f);

    // `holder` takes its buttons (disabled) or lets them go. A button is
    // enabled only while no holder has it: the end of one child never enables
    // a button that another child still needs disabled, so no run starts
    // while the view point or thrust window is open, and neither window's
    // close enables OK, view, reset or thrust in the middle of a run.
    void hold_buttons(ButtonHolder holder, bool hold);
    bool holds(ButtonHolder holder) const;

    // AccelerationLabels: lblAT and lblAG.
    void show_accelerations(const std::string& thrust_text, const std::string& gravity_text) override;

    // The view longitude's degree, minute and second texts (txtVLongitude(0..2)).
    std::array<QString, 3> view_longitude_texts() const;
    void set_view_longitude_texts(const std::array<QString, 3>& texts);
    // The thrust window's OK: the rocket's four entries and the elevation
    // (Mass, MassRatio, MassFlow, ExhaustVelocity, Elevation of `f`).
    void set_rocket_fields(const ParameterFields& f);

    // ---- Controls, under their names.
    struct Ui {
        QGroupBox *fraLocation = nullptr, *fraStage1 = nullptr, *fraView = nullptr;
        std::array<QLineEdit*, 3> txtLatitude{}, txtLongitude{}, txtVLatitude{}, txtVLongitude{};
        QLineEdit *txtAltitude = nullptr, *txtVelocity = nullptr, *txtMass = nullptr, *txtMassRatio = nullptr,
                  *txtMassFlow = nullptr, *txtExhaustVelocity = nullptr, *txtAzimuth = nullptr,
                  *txtElevation = nullptr;
        QComboBox* cmbOrbit = nullptr;
        ValueLabel *lblVE = nullptr, *lblAT = nullptr, *lblAG = nullptr;
        QPushButton *cmdThrust = nullptr, *cmdAzimuth = nullptr, *cmdElevation = nullptr,
                    *cmdExplan = nullptr, *cmdConfirm = nullptr, *cmdReset = nullptr, *cmdOK = nullptr,
                    *cmdHelp = nullptr, *cmdVersion = nullptr, *cmdQuit = nullptr;
        QPushButton* cmdRecord = nullptr; // 実験記録, in the free place between version and quit
        // help's menu (right click): the manual, as a click opens it, and the teacher's guide.
        QMenu* mnuHelp = nullptr;
        QAction *actManual = nullptr, *actGuide = nullptr;
    };
    // For tests: the buttons are enabled and disabled by hold_buttons() only.
    const Ui& ui() const { return ui_; }

    // The indicator windows while they are open, else null.
    FrmAzimuth* frmAzimuth() const { return frmAzimuth_; }
    FrmElevation* frmElevation() const { return frmElevation_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build();
    void thrust_clicked();
    void azimuth_clicked();
    void elevation_clicked();
    void help_clicked();
    void explan_clicked();
    void guide_clicked();
    void version_clicked();
    void quit();
    void fit_preset_list();

    sim::SimState& state_;
    PresetTable presets_; // what cmbOrbit lists, entry i being record i + 1
    std::unique_ptr<Messages> own_messages_;
    Messages* messages_ = nullptr;
    std::unique_ptr<update::DocumentOpener> own_opener_;
    update::DocumentOpener* opener_ = nullptr;
    bool quitting_ = false;
    std::array<bool, 3> held_{}; // by ButtonHolder

    Ui ui_;
    QPointer<FrmAzimuth> frmAzimuth_;
    QPointer<FrmElevation> frmElevation_;
};

} // namespace ruvo::params
