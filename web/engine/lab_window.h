#pragma once
// vexaro's window for the browser page (thrustlab/ui/frm_thrust.cpp on the
// desktop), on a state of its own: the chart and the five sliders (only the
// mass steps; the other four show what the search sets), the version box,
// and the search's side that stays on the page's main thread: it hands out
// the parts of the flying order, merges what the workers give back by the
// core's rule (lab::beats), fills the winner's record and builds the report.
// The flights themselves are LabRange's, one in each worker.
//
// The page owns the controls, the workers and the dialogs; boxes are queued
// (take_boxes), drawings recorded on a CanvasPicture. Standard C++ only, so
// that the same code runs in the page and in the native tests.
#include "canvas_ports.h"
#include "side_windows.h"
#include "thrustlab/lab_state.h"
#include "thrustlab/search.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ruvo::web {

// How a search ended, for the page.
struct LabEnd {
    enum class Kind { Cancelled, NoLiftOff, Report } kind = Kind::Cancelled;
    std::string file_name; // ###_vexaro_<from>_<to>.txt
    std::string bytes;     // the report file: Shift_JIS, CR LF, as the desktop writes it
};

class LabWindow {
  public:
    // The window's load: the program's constants, altitude 0 and the default
    // rocket of 20000 kg, the range 80 to 90; the chart drawn.
    LabWindow();

    // ---- The window.
    const ThrustView& view() const { return view_; }
    CanvasPicture& chart() { return *chart_; }
    const PageShape& marker(int i) const { return *markers_[static_cast<size_t>(i)]; }
    // A key on the mass slider (`slider` 0), as SideWindows::slider_key takes
    // it; the other four sliders are disabled here. A refusal queues its box.
    bool slider_key(int slider, const std::string& key);
    void slider_drag(int slider, double fraction);
    // version: the desktop's box, queued.
    void version();
    std::vector<PageBox> take_boxes();

    const lab::LabState& state() const { return state_; }
    // The elevations of the next search (the range, or one elevation as a
    // copy of Multi Task or a command line searches it).
    void set_range(double from, double to);

    // ---- The search (one at a time).
    // jet exp: the setup from the window's mass and range; false while one runs.
    bool search_start();
    bool searching() const { return setup_ != nullptr; }
    const lab::SearchSetup& setup() const { return *setup_; }
    std::int64_t total() const { return setup_ ? static_cast<std::int64_t>(setup_->grid.size()) : 0; }
    // The first positions of the flying order (the strong rockets): handed
    // out before the rest, so that the rest is flown against a high record.
    std::int64_t lead() const { return lead_; }
    // A part's result from a worker: merged by lab::beats.
    void search_take(const lab::RangeResult& part);
    // The highest altitude flown so far, km (lab::kNoRecord before any):
    // handed out with the next part, so that a worker leaves flights early.
    double record() const { return best_.accepted ? best_.altitude : lab::kNoRecord; }
    std::int64_t finished() const { return finished_; }
    // The progress: finished / the estimate N, as the bar's tooltip writes it
    // ("0.000%"), and as a fraction of the bar (at most 1).
    std::string progress_text() const;
    double progress() const;
    // The end: cancelled (the rocket from before the search again, nothing
    // shown), no flight lifted off ("離陸不可!!!" queued, the rocket from
    // before), or the winner set into the window and its report box queued,
    // with the report file's name and bytes.
    LabEnd search_end(bool cancelled);

  private:
    void thrustset();

    lab::LabState state_;
    QueuedMessages messages_;
    std::unique_ptr<CanvasPicture> chart_;
    std::array<std::unique_ptr<PageShape>, 3> markers_;
    std::array<std::unique_ptr<PageShape>, thrust::kSliderCount> marks_;
    ThrustView view_;

    std::unique_ptr<lab::SearchSetup> setup_;
    std::int64_t lead_ = 0;
    lab::Peak best_;
    std::int64_t finished_ = 0;
    thrust::Rocket before_{};
};

// One worker's share of a search: the setup rebuilt from the same three
// numbers and the same flying order, so that positions and combination
// numbers mean the same on both sides.
class LabRange {
  public:
    LabRange(double mass, double elevation_from, double elevation_to);
    std::int64_t total() const { return static_cast<std::int64_t>(order_.size()); }
    // Flies positions begin .. end - 1 of the order against `record` (km).
    lab::RangeResult fly(std::int64_t begin, std::int64_t end, double record) const;

  private:
    lab::SearchSetup setup_;
    std::vector<std::int64_t> order_;
};

} // namespace ruvo::web
