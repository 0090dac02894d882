/*
 * Runs vexaro's window for the page and the search behind it. LabWindow holds the lab state, the
 * chart picture, three markers and the slider marks, and every change to the rocket ends in
 * thrustset, which redraws the chart and refreshes view_ for the page to read. A search goes
 * search_start, then search_take once per finished part, then search_end. A non-null setup_ marks
 * a search in progress and makes set_range and a second search_start do nothing. LabRange is the
 * workers' side: it rebuilds the same setup from the mass and elevations and flies slices of the
 * search order. Boxes wait in messages_ until take_boxes.
 */
#include "lab_window.h"

#include "base/numfmt.h"
#include "sim/thrust/thrust_chart.h"
#include "thrustlab/report_sjis.h"
#include "thrustlab/report_text.h"
#include "thrustlab/version_text.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ruvo::web {

namespace {

using thrust::Slider;

constexpr Rgb kRed = rgb(255, 0, 0);

} // namespace

LabWindow::LabWindow() {
    // The chart and all shapes must exist before thrustset, which hands them to draw_thrust_chart.
    chart_ = std::make_unique<CanvasPicture>(SideWindows::kChartWidth, SideWindows::kChartHeight);
    for (auto& m : markers_) {
        m = std::make_unique<PageShape>(SideWindows::kMarkerSize, kRed, kRed);
        m->set_visible(true);
    }
    for (auto& m : marks_) {
        m = std::make_unique<PageShape>(SideWindows::kMarkWidth, thrust::kSliderMark, thrust::kSliderMark);
        m->resize(SideWindows::kMarkWidth, SideWindows::kSliderHeight);
        m->set_visible(true);
    }
    // Constants and defaults go into the state before the first drawing.
    lab::set_constants(state_);
    lab::load_defaults(state_);
    thrustset();
}

// Draws the chart from the state, then reads back what the page shows. For each slider it records
// the raw value, its span and the left edge the drawing gave its mark. marks_ is indexed by slider
// number.
void LabWindow::thrustset() {
    const thrust::ChartInputs in = chart_inputs(state_);
    thrust::ChartControls c{chart_.get(), markers_[0].get(), markers_[1].get(), markers_[2].get(), {}};
    for (size_t i = 0; i < marks_.size(); ++i)
        c.marks[i] = marks_[i].get();
    const thrust::ChartReadout out = thrust::draw_thrust_chart(in, thrust::standard_geometry(), c);
    view_.values = out.values;
    for (Slider sl : thrust::kSliders) {
        const auto i = static_cast<size_t>(sl);
        view_.raw[i] = thrust::value_of(in.rocket, sl);
        std::tie(view_.min[i], view_.max[i]) = thrust::slider_span(in.rocket, sl);
        view_.marks[i] = marks_[i]->left();
    }
    view_.at = out.at;
    view_.ag = out.ag;
    view_.et = out.et;
}

bool LabWindow::slider_key(int slider, const std::string& key) {
    const std::optional<char> typed = typed_key(key);
    if (!typed) return false;
    // Any recognised key on another slider is accepted but changes nothing. Only the mass slider
    // steps.
    if (slider != static_cast<int>(Slider::Mass)) return true;
    // A search in progress flies from its own launch mass; a step here only
    // changes what the window shows until the search ends.
    thrust::Rocket r = rocket_of(state_);
    const bool redraw = thrust::step_key(r, Slider::Mass, *typed, messages_);
    store_rocket(state_, r);
    if (redraw) thrustset();
    return true;
}

void LabWindow::slider_drag(int slider, double fraction) {
    // Non-finite fractions and sliders other than mass are ignored.
    if (slider != static_cast<int>(Slider::Mass) || !std::isfinite(fraction)) return;
    thrust::Rocket r = rocket_of(state_);
    const bool redraw = thrust::drag_to(r, Slider::Mass, fraction);
    store_rocket(state_, r);
    if (redraw) thrustset();
}

void LabWindow::version() {
    messages_.show(lab::version_box_text(), MsgIcon::Information, "version");
}

std::vector<PageBox> LabWindow::take_boxes() {
    std::vector<PageBox> out;
    // The swap hands over the queued boxes and leaves the queue empty, so each box is delivered
    // once.
    out.swap(messages_.boxes);
    return out;
}

void LabWindow::set_range(double from, double to) {
    // During a search the range stays that of the running search.
    if (setup_) return;
    state_.ElevationFrom = from;
    state_.ElevationTo = to;
}

bool LabWindow::search_start() {
    // Returns false while a search is already running. before_ keeps the rocket to restore if the
    // search finds nothing or is cancelled.
    if (setup_) return false;
    state_.Altitude = 0;
    before_ = rocket_of(state_);
    setup_ = std::make_unique<lab::SearchSetup>(lab::setup_of(state_));
    lead_ = lab::search_lead(*setup_);
    best_ = {};
    finished_ = 0;
    return true;
}

void LabWindow::search_take(const lab::RangeResult& part) {
    // Parts arriving after search_end are dropped. finished_ is capped at total(), and lab::beats
    // decides whether a part's best replaces the current one.
    if (!setup_) return;
    finished_ = std::min(finished_ + part.flown, total());
    if (lab::beats(part.best, best_)) best_ = part.best;
}

std::string LabWindow::progress_text() const {
    // Progress is measured against the setup's estimate. The text is not capped, but progress()
    // stops at 1, so finishing 3000 against an estimate of 2000 gives progress 1.0 and passes 1.5
    // to the text.
    return format_number(setup_ ? static_cast<double>(finished_) / setup_->estimate : 0, "0.000%");
}

double LabWindow::progress() const {
    return setup_ ? std::min(1.0, static_cast<double>(finished_) / setup_->estimate) : 0;
}

LabEnd LabWindow::search_end(bool cancelled) {
    LabEnd end;
    if (!setup_) return end;
    // Moving setup_ out ends the search on every return path, so a new search_start is allowed
    // afterwards.
    const std::unique_ptr<lab::SearchSetup> setup = std::move(setup_);
    // A part out of range (a broken message) cannot name a combination.
    const bool found = !cancelled && best_.accepted && best_.index >= 1 &&
                       best_.index <= static_cast<std::int64_t>(setup->grid.size());
    if (!found) {
        // After a cancelled search or one without lift-off the window shows
        // the rocket from before the search again, with its launch mass.
        store_rocket(state_, before_);
        thrustset();
        if (cancelled) return end;
        messages_.show("離陸不可!!!", MsgIcon::Information, "information");
        end.kind = LabEnd::Kind::NoLiftOff;
        return end;
    }
    // The best combination's record is written back into the state fields that the chart reads,
    // then the chart is redrawn.
    lab::BestRecord b{};
    lab::fill_record(*setup, best_.index, best_.step, b);
    state_.Mass = b[lab::slot::LaunchMass];
    state_.MassRatio = b[lab::slot::MassRatio];
    state_.MassFlow = b[lab::slot::MassFlow];
    state_.ExhaustVelocity = b[lab::slot::ExhaustVelocity];
    state_.Elevation = b[lab::slot::Elevation];
    thrustset();
    const std::vector<std::string> lines = lab::report_lines(*setup, b);
    end.kind = LabEnd::Kind::Report;
    end.file_name = lab::report_name(setup->elevation_from, setup->elevation_to);
    end.bytes = lab::report_file_sjis(lines);
    // The box names the file under the report, as the desktop's names the
    // file it writes; here the file is the download that follows the box.
    messages_.show(lab::report_box_text(lines) + "\n\n報告ファイル: " + end.file_name, MsgIcon::Information,
                   "information");
    return end;
}

// The same constants, mass and elevations as the window's state give the same setup. The order is
// computed once, and every const fly call reads it.
LabRange::LabRange(double mass, double elevation_from, double elevation_to) {
    lab::LabState s;
    lab::set_constants(s);
    s.Mass = mass;
    s.ElevationFrom = elevation_from;
    s.ElevationTo = elevation_to;
    setup_ = lab::setup_of(s);
    order_ = lab::search_order(setup_);
}

// begin and end are positions in order_, and record is the altitude a part must beat.
lab::RangeResult LabRange::fly(std::int64_t begin, std::int64_t end, double record) const {
    return lab::fly_range(setup_, order_, begin, end, record);
}

} // namespace ruvo::web
