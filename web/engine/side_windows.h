#pragma once
// The parameter window's side windows for the browser page, on the session's
// state, messages, entries and screen, as the desktop's windows hold them:
//   - the thrust window (sim/thrust/ui/frm_thrust.cpp, opened as
//     FrmParameter::thrust_clicked and app/wiring/open_thrust.cpp do): five
//     sliders stepping the rocket of the shared state, the chart drawn by
//     thrustset, the jet experiment, OK and cancel;
//   - the azimuth and elevation indicators (sim/params/ui/frm_azimuth.cpp,
//     frm_elevation.cpp);
//   - the view point window (sim/globe/ui/frm_v_point.cpp, opened as
//     app/wiring/view_button.cpp does), drawn on the session's picture VPoint;
//   - the version box.
// The page owns the controls, the timers and the dialogs; boxes the logic
// shows are queued on the session (WebSession::take_boxes), drawings are
// recorded on CanvasPictures. Which parameter window buttons an open window
// holds is the page's (ParameterWindow.hold), as the desktop's hooks do.
// Standard C++ only, as the session.
#include "base/twips_px.h"
#include "canvas_ports.h"
#include "sim/flight/jet.h"
#include "sim/globe/vpoint.h"
#include "sim/params/indicators.h"
#include "sim/record/recorder.h"
#include "sim/thrust/rocket_sliders.h"
#include "sim/thrust/thrust_chart.h"
#include "web_session.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ruvo::web {

// A redraw of the thrust window, for the page.
struct ThrustView {
    std::array<std::string, thrust::kSliderCount> values;  // lblMass(1) .. lblElevation(1)
    std::array<double, thrust::kSliderCount> raw{};        // the unrounded values the labels show
    std::array<double, thrust::kSliderCount> min{}, max{}; // the values at the ends of each slider's travel
    std::array<double, thrust::kSliderCount> marks{};      // px, left edge of each slider's mark
    std::string at, ag, et;                                // lblAT, lblAG, lblET of the chart
};

// The page's key names, as the slider boxes of the desktop take them: the
// arrows and Page Up / Down stand for the four step keys; one character is
// typed as it is, or as '\0' beyond ASCII; any other key is not the slider's.
std::optional<char> typed_key(const std::string& key);

// The indicators' pictures and the thrust chart's.
enum class SidePicture : int { Chart, Azimuth, Elevation, Count };

class SideWindows {
  public:
    // Sizes, px: the thrust chart's picture, a slider and its mark, the
    // chart's markers, the indicators' pictures.
    static constexpr int kChartWidth = twips_px(thrust::twips::kChartWidth),
                         kChartHeight = twips_px(thrust::twips::kChartHeight);
    static constexpr int kSliderWidth = twips_px(thrust::twips::kSliderWidth);
    static constexpr int kSliderHeight = twips_px(thrust::twips::kSliderHeight);
    static constexpr int kMarkWidth = twips_px(thrust::twips::kMarkWidth);
    static constexpr int kMarkerSize = twips_px(thrust::twips::kMarkerSize);
    static constexpr int kIndicatorSize = params::kIndicatorPicture;
    // The jet experiment's slice, steps: the desktop window's, so that an
    // ordinary burn reports within the click and a long one never blocks.
    static constexpr std::int64_t kJetSlice = 200000;

    explicit SideWindows(WebSession& session);
    SideWindows(const SideWindows&) = delete;
    SideWindows& operator=(const SideWindows&) = delete;
    ~SideWindows();

    // ---- The thrust window.
    // The thrust button: the altitude entry must read 0 (else its box is
    // queued and false). Then the five values are saved for cancel and the
    // chart drawn; the parameter window's acceleration labels follow.
    bool open_thrust();
    bool thrust_open() const { return thrust_open_; }
    // The last redraw.
    const ThrustView& thrust_view() const { return view_; }
    // A key on slider `slider` (0 mass .. 4 elevation), as the page's
    // KeyboardEvent.key names it: one character is typed (step_key: "+",
    // "-", "*", "/" step, any other puts the value back within its bounds;
    // beyond ASCII as '\0'); the arrows and Page Up / Down stand for the four
    // keys as on the desktop's slider boxes. False for a key the slider does
    // not take (Enter, Tab, Shift ...), which the page handles as its own.
    bool slider_key(int slider, const std::string& key);
    // A drag of slider `slider` to `fraction` of its travel (drag_to).
    void slider_drag(int slider, double fraction);
    // OK: the five values into the parameter window's entries (rounded as
    // the desktop writes them); the window closes.
    void thrust_ok();
    // cancel: a running experiment stops (the window stays, false); else the
    // values from the opening come back, the labels follow, the window
    // closes (true).
    bool thrust_cancel();

    // ---- The jet experiment: a copy of the state flown in slices.
    // jet exp: false while one runs or no window is open.
    bool jet_start();
    bool jet_running() const { return jet_ != nullptr; }
    // One slice. True once the flight has ended: its boxes (the orbit's shape,
    // the report, or the collision, divergence or step-limit notice) are
    // queued and what the flight left is taken into the shared state.
    bool jet_slice();
    // The record of the experiment that has just ended, for the experiment
    // log, once (then null): none for one cancelled or that burnt nothing.
    std::unique_ptr<record::Recorder> take_jet_record() { return std::move(jet_kept_); }

    // ---- The indicators: AZ and EL. The entry is checked (a refusal queues
    // its box, false), then the picture drawn: the fixed figure and the
    // needle.
    bool azimuth();
    bool elevation();

    // ---- The view point window.
    // The view button: para_chk (a refusal queues its box, false); else the
    // parameter window's view longitude into the window's boxes and the globe
    // drawn for (ViewLat, ViewLon) on the session's picture VPoint.
    bool open_vpoint();
    bool vpoint_open() const { return vpoint_open_; }
    const globe::LonBoxes& vpoint_boxes() const { return boxes_; }
    // A box's text as typed (0 degrees, 1 minutes, 2 seconds).
    void set_vpoint_box(int index, const std::string& text);
    // A click on the globe: 5 degrees east. False when the boxes are refused.
    bool vpoint_click();
    // set: the checked longitude into ViewLon and the parameter window's
    // view longitude entries. False when refused.
    bool vpoint_set();
    void vpoint_reset();
    void close_vpoint() { vpoint_open_ = false; }

    // ---- version: the desktop's box, queued.
    void version();

    CanvasPicture& picture(SidePicture id) { return *pictures_[static_cast<size_t>(id)]; }
    // The chart's markers shaMR, shaEV, shaEL.
    const PageShape& marker(int i) const { return *markers_[static_cast<size_t>(i)]; }

  private:
    void thrustset();
    void accelerationset();
    void close_thrust();
    void indicator(SidePicture id, bool azimuth);

    WebSession& session_;
    std::array<std::unique_ptr<CanvasPicture>, static_cast<size_t>(SidePicture::Count)> pictures_;
    std::array<std::unique_ptr<PageShape>, 3> markers_;
    std::array<std::unique_ptr<PageShape>, thrust::kSliderCount> marks_;

    bool thrust_open_ = false;
    ThrustView view_;
    std::unique_ptr<sim::SimState> jet_state_; // the state the experiment flies
    std::unique_ptr<flight::JetFlight> jet_;
    std::unique_ptr<record::Recorder> jet_record_; // while an experiment runs
    std::unique_ptr<record::Recorder> jet_kept_;   // the last one's, until taken

    bool vpoint_open_ = false;
    globe::VPointForm form_;
    globe::LonBoxes boxes_;
};

} // namespace ruvo::web
