#pragma once
// The browser page's simulator: the parameter window's entries and OK, and
// the trace window's run, on one shared state, as the desktop's windows hold
// them (sim/params/ui/frm_parameter.cpp, sim/flight/ui/frm_trace.cpp). The
// page owns the controls, the timers and the dialogs; it asks the session,
// and shows what the session hands back:
//   - texts for named controls (the desktop's control names: "txtE",
//     "lblLatitude", "txtT1" ...), in the order the desktop sets them;
//   - the modal boxes the logic showed, in their order (take_boxes());
//   - the drawings of each picture, to replay on its canvas (canvas_ports.h),
//     and the markers' and radius lines' states.
// Standard C++ only: compiled to WebAssembly for the page and natively for
// the tests, which fly the session the way the page does.
#include "canvas_ports.h"
#include "sim/display/trace_display.h"
#include "sim/flight/trace_run.h"
#include "sim/flight/trajectory_rows.h"
#include "sim/globe/mesh.h"
#include "sim/params/parameter_fields.h"
#include "sim/params/presets.h"
#include "sim/record/recorder.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::web {

// The pictures, by the page's numbers.
enum class PictureId : int { Map, MapR, Side, Globe3D, Zoom, SatView, VPoint, Count };
// The markers: the map's three, the 3D panel's satellite, origin and site,
// the side view's point, the zoom's satellite, origin and site, the
// satellite view's origin and site.
enum class ShapeId : int {
    Map,
    Map2,
    MapR,
    Sat3D,
    Origin3D,
    Site3D,
    Side,
    SatZoom,
    OriginZoom,
    SiteZoom,
    OriginSatView,
    SiteSatView,
    Count
};
enum class LineId : int { Radius3D, RadiusZoom, Count };

// The desktop's picture sizes, px of the interior: the page lays its
// canvases out at these sizes, so that every drawing lands on the same pixel.
struct PictureSize {
    int width, height;
};
PictureSize picture_size(PictureId id);

// What the page does after a call, in order.
struct PageAction {
    enum class Kind {
        Text,   // control `name` shows `text`
        Show,   // control `name` shown (text "1") or hidden ("0")
        Notice, // a modal box: text, icon, title; the page waits for it to close
        Engine, // the engine indicator burning ("1") or off ("0")
        Ended,  // the run is over: the trace window closes, the buttons come back
        Keep,   // the run's record is worth keeping now (burnout, end): run_record()
    };
    Kind kind = Kind::Text;
    std::string name;
    std::string text;
    MsgIcon icon = MsgIcon::None;
    std::string title;
};

class WebSession final : public params::AccelerationLabels, public display::TraceViews {
  public:
    // The program's start: the constants, the pictures' geometry and the
    // default launch in the entries.
    WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;
    ~WebSession() override;

    // ---- Data the page hands over once.
    // orb_data's presets as decoded text (UTF-8). With none listed, the
    // warning box is queued, as the desktop shows it.
    void load_presets(const std::string& text);
    std::vector<std::string> preset_names() const;
    std::string preset_tooltip() const;
    // The globe mesh's bytes (planets2.csv). False with the reason in
    // mesh_problem(); the globes then stay empty, as on the desktop.
    bool load_mesh(std::string_view bytes);
    std::string mesh_problem() const;

    // ---- The parameter window.
    // The entry `name` (txtLatitude0..2, txtLongitude0..2, txtAltitude,
    // txtVelocity, txtMass, txtMassRatio, txtMassFlow, txtExhaustVelocity,
    // txtAzimuth, txtElevation, txtVLatitude0..2, txtVLongitude0..2); nothing
    // (false) for a name that is none of them.
    std::optional<std::string> field(const std::string& name) const;
    bool set_field(const std::string& name, const std::string& text);
    // lblVE, lblAT, lblAG.
    std::string indicator(const std::string& name) const;
    // reset: the default launch in every entry and indicator.
    void reset();
    // The preset list's entry `index` (0-based) into the entries.
    void apply_preset(int index);
    // OK: the entries checked (a refusal queues its box; status 1). Accepted
    // (status 0): the run committed, its trace window's pictures drawn for
    // the start, a run ready for start().
    int ok();

    // ---- The trace window's run.
    bool run_open() const { return run_ != nullptr && !run_->ended(); }
    // The check boxes the run and the views read.
    void set_run_options(bool orbit_cont, int opt_el, bool orbit_data);
    void set_view_options(bool range, bool shrink);
    // The timer's interval, ms.
    double tick_ms() const { return s_.StepMs; }
    // The start button: the trajectory rows begin when their box is ticked.
    void start();
    // One timer tick: the flight, the drawings, then what the page shows.
    std::vector<PageAction> tick();
    // The close button (or the page going away): the run ends.
    void end();
    // The 3D zoom and satellite-view windows opened or closed.
    void set_zoom_open(bool open) { s_.ZoomOn = open ? 1 : 0; }
    void set_sat_view_open(bool open) { s_.SatViewOn = open ? 1 : 0; }
    // The trajectory file orb_data.csv as the last run that wrote one left
    // it, up to its last tick (Shift_JIS, CR LF); empty when none did.
    std::string trajectory() const { return has_trajectory_ ? rows_.bytes() : std::string(); }
    // The record of the last run (the experiment log's), once it has flown a
    // tick; null before. Kept by the page at its burnout and again at its
    // end, as the desktop keeps it.
    const record::Recorder* run_record() {
        const record::Recorder* r = recording_.recorder();
        return r && r->has_flown() ? r : nullptr;
    }

    // ---- What the page shows.
    std::vector<PageBox> take_boxes();
    CanvasPicture& picture(PictureId id) { return *pictures_[static_cast<size_t>(id)]; }
    PageShape& shape(ShapeId id) { return *shapes_[static_cast<size_t>(id)]; }
    PageLine& line(LineId id) { return *lines_[static_cast<size_t>(id)]; }

    sim::SimState& state() { return s_; }
    globe::GlobeMesh& mesh() { return mesh_; }
    sim::Screen& screen() { return screen_; }
    QueuedMessages& messages() { return messages_; }
    const params::ParameterFields& fields() const { return fields_; }

  private:
    // AccelerationLabels: lblAT and lblAG.
    void show_accelerations(const std::string& thrust_text, const std::string& gravity_text) override;
    // TraceViews: what the trace window draws and shows of its own.
    void globe(int code, double vlat, double vlon, bool redraw) override;
    void range_overlay(bool shown) override;
    void zoom_coverage(const display::Coverage& c) override;
    void sat_view_values(const sim::FlightState& flight) override;

    void text(const std::string& name, std::string value);
    // lblLatitude(R) and lblLongitude(R).
    void map_point(const std::string& latitude, const std::string& longitude);
    // The hours, minutes and seconds boxes name0..name2.
    void split_time(const std::string& name, const std::array<std::string, 3>& hms);
    void apply(flight::TickEvent e, const flight::TickOutcome& out);
    void finish_run();

    sim::SimState s_{};
    sim::Screen screen_{};
    globe::GlobeMesh mesh_;
    params::PresetTable presets_{};
    params::ParameterFields fields_{};
    std::string lblVE_, lblAT_, lblAG_;
    QueuedMessages messages_;

    std::array<std::unique_ptr<CanvasPicture>, static_cast<size_t>(PictureId::Count)> pictures_;
    std::array<std::unique_ptr<PageShape>, static_cast<size_t>(ShapeId::Count)> shapes_;
    std::array<std::unique_ptr<PageLine>, static_cast<size_t>(LineId::Count)> lines_;

    flight::TrajectoryRows rows_;
    std::unique_ptr<flight::TraceRun> run_;
    record::RunRecording recording_;             // the run's observer: its record
    bool has_trajectory_ = false;                // a run has written rows_
    std::vector<PageAction>* actions_ = nullptr; // those of the tick under way
};

} // namespace ruvo::web
