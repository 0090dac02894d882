#pragma once
// frmTrace: a run. The world map with its radio-range overlay, the 3D panel,
// the side view, the result boxes, the options, the count-down and the 10 ms
// trace timer that flies the rocket. Opened by the parameter window's OK (the
// run commit) and closed, ending the run, by its close button, its frame's
// close box or a collision with the Earth.
#include "base/ports.h"
#include "base/ui/look.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/display/trace_display.h"
#include "sim/flight/trace_run.h"
#include "sim/flight/trajectory_file.h"
#include "sim/globe/mesh.h"
#include "sim/record/recorder.h"
#include "sim/record/run_record.h"
#include "sim/state/coast_elevations.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace ruvo::flight {

class Frm3DZoom;
class FrmSatView;

class FrmTrace : public QWidget, private display::TraceViews, private FlightObserver {
    Q_OBJECT
  public:
    // Registers its pictures, markers, lines and options in `screen` (and
    // those of its zoom and satellite-view windows, made with it, hidden) for
    // as long as it lives. `mesh` is the globe the coast redraws on the zoom
    // and satellite views; `messages` shows the notices raised in a tick;
    // `launcher` starts the replay program. The trajectory file is written to
    // `trajectory_path` (orb_data.csv in the current folder by default).
    FrmTrace(sim::SimState& state, sim::Screen& screen, globe::GlobeMesh& mesh, Messages& messages,
             Launcher& launcher, QString trajectory_path = TrajectoryFile::default_path(),
             QWidget* parent = nullptr);
    ~FrmTrace() override;

    // Called once when the run ends (close button, frame close, collision),
    // after the committed values are back: the parameter window enables its
    // six buttons again. The window then deletes itself.
    std::function<void()> on_run_end;
    // The run as recorded tick by tick (sim/record/recorder.h), handed out
    // for the experiment log when its burn ends and again when the run ends
    // (collision, close button, frame close, the window deleted at the
    // program's end): the keeper writes the run's number back into it, so
    // that the second replaces the first. A run that never ticked is not
    // handed out. Empty: nothing is recorded.
    std::function<void(record::RunRecord&)> on_record;

    // The run commit's part on this window, before it is shown: 3D zoom and
    // stop disabled, close enabled, the engine indicator off, the trace
    // timer's interval StepMs.
    void prepare_run();
    // ... and once it is shown: the map's drawings cleared (the map stays),
    // the globe with its markers on the 3D panel seen from the view point,
    // the Earth disc on the side view.
    void draw_run_start();

    // A window the zoom and satellite views must not cover when they open
    // (the parameter window).
    void set_keep_clear(QWidget* window) { keep_clear_ = window; }

    // The timers' ticks, public so that a test can drive them.
    void count_down_tick();
    void trace_tick();
    bool ended() const { return ended_; }

    // The controls, read by the tests and the manual's window pictures.
    struct Ui {
        PictureWidget* picMap = nullptr;
        PictureWidget* picMapR = nullptr;
        QFrame* fraMapR = nullptr; // the overlay's box: shown and hidden as a whole
        QLabel* lblCD = nullptr;
        ValueLabel* lblLatitude = nullptr;
        ValueLabel* lblLongitude = nullptr;
        ValueLabel* lblLatitudeR = nullptr;
        ValueLabel* lblLongitudeR = nullptr;
        std::array<LineWidget*, 12> linMap{};
        ShapeWidget* shaMap = nullptr;
        ShapeWidget* shaMap2 = nullptr;
        ShapeWidget* shaMapR = nullptr;

        PictureWidget* pic3D = nullptr;
        QLabel* lbl3D = nullptr;
        ShapeWidget* sha3D = nullptr;
        LineWidget* linR = nullptr;
        ShapeWidget* shaMH = nullptr;
        ShapeWidget* shaOO = nullptr;
        QLabel* lblFPA = nullptr;
        QLineEdit* txtFPA = nullptr;
        QLabel* lblAZM = nullptr;
        QLineEdit* txtAZM = nullptr;

        PictureWidget* pic2D = nullptr;
        QLabel* lbl2D = nullptr;
        ShapeWidget* shaEngine = nullptr;
        ShapeWidget* sha2D = nullptr;

        // Result boxes: red, written by the coast tick.
        QLineEdit* txtVelocity = nullptr;
        QLineEdit* txtAltitude = nullptr;
        QLineEdit* txtR = nullptr;
        QLineEdit* txtAngle = nullptr;
        QLineEdit* txtTime = nullptr;
        std::array<QLineEdit*, 3> txtT{};
        // Blue, written at burnout.
        QLineEdit* txtE = nullptr;
        QLineEdit* txtA = nullptr;
        QLineEdit* txtB = nullptr;
        QLineEdit* txtL = nullptr;
        QLineEdit* txtPeriod = nullptr;
        std::array<QLineEdit*, 3> txtP{};
        QLineEdit* txtINC = nullptr;
        QLineEdit* txtLAN = nullptr;
        QLineEdit* txtPER = nullptr;
        QLineEdit* txtAttainV = nullptr;
        QLineEdit* txtAttainA = nullptr;
        QLineEdit* txtShootT = nullptr;
        QLineEdit* txtIsp = nullptr;

        QCheckBox* chkOrbitCont = nullptr;
        QCheckBox* chkOrbitData = nullptr;
        std::array<QRadioButton*, sim::kCoastElevations.size()> optEL{};
        QCheckBox* chkRange = nullptr;
        QCheckBox* chkShrink = nullptr;
        QPushButton* cmdSatView = nullptr;
        QPushButton* cmd3DZoom = nullptr;
        QPushButton* cmdStart = nullptr;
        QPushButton* cmdStop = nullptr;
        QPushButton* cmdClose = nullptr;
        QPushButton* cmdOrbit = nullptr;
        QTimer* tmrCD = nullptr;
        QTimer* tmrTrace = nullptr;
    };
    const Ui& ui() const { return ui_; }

    Frm3DZoom* zoom() const { return zoom_; }
    FrmSatView* sat_view() const { return sat_view_; }
    const TrajectoryFile& trajectory() const { return *file_; }
    const TraceRun& run() const { return *run_; }

    // The button actions.
    void start_clicked();
    void stop_clicked();
    void close_clicked();
    void orbit_clicked();

  protected:
    // The frame's close box ends the run like the close button, so that the
    // committed values come back and the parameter window is usable again.
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the default button ("start") unless a focused button takes it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build_map();
    void build_3d();
    void build_2d();
    void build_results();
    void build_options();
    void register_screen();
    void sync_options();
    void end_run();
    // The run recorded so far to on_record, once it has flown a tick.
    void keep_record();
    // A tick's events, in their order (trace_tick.h): boxes, drawings and
    // the modal notices.
    void apply(TickEvent e, const TickOutcome& out);
    // The engine indicator on the side view, burning or off.
    void show_engine(bool burning);
    // The latitude and longitude labels of the map and of its overlay.
    void show_map_point(const QString& latitude, const QString& longitude);
    void show_reached(const BurnoutState& b);
    void show_elements(const BurnoutState& b);
    void show_coast(const CoastReport& c);

    // TraceViews: the parts of a tick's drawing that are this window's.
    void globe(int code, double vlat, double vlon, bool redraw) override;
    void range_overlay(bool shown) override;
    void zoom_coverage(const display::Coverage& c) override;
    void sat_view_values(const sim::FlightState& flight) override;

    // FlightObserver, after the recording: the run kept at its burnout and
    // at its end.
    void ticked(const sim::SimState& s, const TickOutcome& o) override;
    void closed(const sim::SimState& s) override;

    Ui ui_;
    sim::SimState& s_;
    sim::Screen& screen_;
    sim::ScreenRegistration registration_; // what register_screen() puts in screen_
    globe::GlobeMesh& mesh_;
    Messages& messages_;
    Launcher& launcher_;
    std::unique_ptr<TrajectoryFile> file_;
    std::unique_ptr<TraceRun> run_;                   // the launch OK committed, flown from start
    record::RunRecording recording_{this};            // the run's observer: its recorder, then this window
    const record::Recorder* kept_recorder_ = nullptr; // the run kept last, and its number in the log
    std::int64_t kept_id_ = 0;
    Frm3DZoom* zoom_ = nullptr;
    FrmSatView* sat_view_ = nullptr;
    QPointer<QWidget> keep_clear_;
    bool in_tick_ = false; // a tick is running or its events are being applied (a notice may be open)
    bool ended_ = false;
    // The run's state that the controls only show: the trace timer stopped
    // by "stop" (its caption then "resume"), and the count-down's second
    // (the label shows it: 3, 2, 1, 0; below 0 the flight starts).
    bool paused_ = false;
    int count_down_ = 0;
};

} // namespace ruvo::flight
