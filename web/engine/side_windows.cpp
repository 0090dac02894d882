/*
 * Runs the page's side windows over one WebSession: the thrust window with its chart, markers and
 * slider marks, the jet experiment in slices, the azimuth and elevation indicators, the view point
 * window and the version box. Every action reads and writes the session's SimState and queues its
 * boxes on the session's messages. The thrust window's redraw refreshes a ThrustView that the page
 * reads back. open_thrust saves the rocket for thrust_cancel to restore, and while an experiment
 * runs the sliders and OK are ignored. An experiment flies a copy of the state with its own
 * Recorder; once it has flown, its record is kept until the next experiment starts.
 */
#include "side_windows.h"

#include "base/palette.h"
#include "sim/flight/presenter.h"
#include "sim/params/defaults.h"
#include "sim/params/indicators.h"
#include "sim/params/para_chk.h"
#include "sim/thrust/thrustset.h"
#include "sim/update/version_text.h"

#include <cmath>
#include <tuple>

namespace ruvo::web {

namespace {

using thrust::Slider;

// The three chart markers' colour, used for border and fill alike.
constexpr Rgb kRed = rgb(255, 0, 0);

bool valid_slider(int slider) {
    return slider >= 0 && slider < thrust::kSliderCount;
}

} // namespace

// Maps a browser key name to the character the slider step takes. Arrows become '+' or '-', and
// PageUp and PageDown become '*' and '/'. A single ASCII character maps to itself and a single
// non-ASCII character to '\0'. Anything else gives nullopt, which slider_key reports as not
// handled: for example "Shift" is ASCII but longer than one byte.
std::optional<char> typed_key(const std::string& key) {
    if (key == "ArrowRight" || key == "ArrowUp") return '+';
    if (key == "ArrowLeft" || key == "ArrowDown") return '-';
    if (key == "PageUp") return '*';
    if (key == "PageDown") return '/';
    if (key.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(key[0]);
    if (lead < 0x80) return key.size() == 1 ? std::optional<char>(key[0]) : std::nullopt;
    // One character of UTF-8: its lead byte tells its length.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A continuation byte (0x80 to 0xBF) as lead gives nullopt. So does a length that does not
    // match the string: "é" followed by "a" is 3 bytes against the lead's 2.
    if (length == 0 || key.size() != length) return std::nullopt;
    // Every such character becomes '\0', which counts as a typed key but carries no ASCII meaning.
    return '\0';
}

SideWindows::SideWindows(WebSession& session) : session_(session) {
    pictures_[static_cast<size_t>(SidePicture::Chart)] =
        std::make_unique<CanvasPicture>(kChartWidth, kChartHeight);
    for (SidePicture id : {SidePicture::Azimuth, SidePicture::Elevation})
        pictures_[static_cast<size_t>(id)] = std::make_unique<CanvasPicture>(kIndicatorSize, kIndicatorSize);
    for (auto& m : markers_)
        m = std::make_unique<PageShape>(kMarkerSize, kRed, kRed);
    // Marks are created kMarkWidth wide and stretched to the slider's height. They stay visible
    // for the object's life, unlike the chart markers, which show only while the thrust window is
    // open.
    for (auto& m : marks_) {
        m = std::make_unique<PageShape>(kMarkWidth, thrust::kSliderMark, thrust::kSliderMark);
        m->resize(kMarkWidth, kSliderHeight);
        m->set_visible(true);
    }
}

SideWindows::~SideWindows() {
    if (jet_) jet_->cancel();
}

// ---------------------------------------------------------------- thrust window

bool SideWindows::open_thrust() {
    // A second open neither rechecks the altitude nor saves the rocket again, so Cancel still
    // restores the rocket from the first opening.
    if (thrust_open_) return true;
    sim::SimState& s = session_.state();
    // An absent altitude field is checked as empty text; on a refusal the window stays shut.
    if (!params::check_thrust_altitude(s, session_.field("txtAltitude").value_or(""), session_.messages()))
        return false;
    thrust_open_ = true;
    for (auto& m : markers_)
        m->set_visible(true);
    // Saved before the first redraw, so thrust_cancel can return the state to the rocket as it was
    // on opening.
    thrust::save_rocket(s);
    thrustset();
    return true;
}

void SideWindows::accelerationset() {
    sim::SimState& s = session_.state();
    params::accelerationset(s, s, &session_);
}

// Redraws through the core with accelerationset as its callback. It then fills view_ with the
// label texts, and for each slider its unrounded value, travel span and mark edge as the core left
// them.
void SideWindows::thrustset() {
    sim::SimState& s = session_.state();
    thrust::ChartControls c{
        &picture(SidePicture::Chart), markers_[0].get(), markers_[1].get(), markers_[2].get(), {}};
    for (size_t i = 0; i < marks_.size(); ++i)
        c.marks[i] = marks_[i].get();
    const thrust::ChartReadout out = thrust::thrustset(s, s, c, [this] { accelerationset(); });
    const thrust::Rocket r = thrust::rocket_of(s);
    view_.values = out.values;
    for (Slider sl : thrust::kSliders) {
        const auto i = static_cast<size_t>(sl);
        view_.raw[i] = thrust::value_of(r, sl);
        std::tie(view_.min[i], view_.max[i]) = thrust::slider_span(r, sl);
        view_.marks[i] = marks_[i]->left();
    }
    view_.at = out.at;
    view_.ag = out.ag;
    view_.et = out.et;
}

// Returns false only for keys typed_key rejects. Any typable key is consumed even when the window
// is shut, an experiment runs or the index is out of range.
bool SideWindows::slider_key(int slider, const std::string& key) {
    const std::optional<char> typed = typed_key(key);
    if (!typed) return false;
    // The sliders are disabled while an experiment runs.
    if (!thrust_open_ || jet_ || !valid_slider(slider)) return true;
    sim::SimState& s = session_.state();
    thrust::Rocket r = thrust::rocket_of(s);
    const bool redraw = thrust::step_key(r, static_cast<Slider>(slider), *typed, session_.messages());
    // The rocket goes back into the state whatever step_key answers; only the redraw depends on
    // its answer.
    thrust::store_rocket(s, r);
    if (redraw) thrustset();
    return true;
}

void SideWindows::slider_drag(int slider, double fraction) {
    // A NaN or infinite fraction is dropped before it reaches drag_to.
    if (!thrust_open_ || jet_ || !valid_slider(slider) || !std::isfinite(fraction)) return;
    sim::SimState& s = session_.state();
    thrust::Rocket r = thrust::rocket_of(s);
    const bool redraw = thrust::drag_to(r, static_cast<Slider>(slider), fraction);
    thrust::store_rocket(s, r);
    if (redraw) thrustset();
}

void SideWindows::thrust_ok() {
    if (!thrust_open_ || jet_) return;
    const thrust::RocketFieldTexts t = thrust::field_texts(thrust::rocket_of(session_.state()));
    session_.set_field("txtMass", t.mass);
    session_.set_field("txtMassRatio", t.mass_ratio);
    session_.set_field("txtMassFlow", t.mass_flow);
    session_.set_field("txtExhaustVelocity", t.exhaust_velocity);
    session_.set_field("txtElevation", t.elevation);
    close_thrust();
}

// Returns true when the window is, or already was, closed, and false when the press only stopped
// an experiment and the window stays open.
bool SideWindows::thrust_cancel() {
    if (!thrust_open_) return true;
    if (jet_) {
        // Cancel stops a running experiment; a second cancel closes the window.
        jet_->cancel();
        // The experiment flew a copy, so dropping the copy and its recorder leaves the session's
        // state untouched and keeps no record.
        jet_.reset();
        jet_record_.reset();
        jet_state_.reset();
        return false;
    }
    // Restored first, so accelerationset recomputes from the rocket as it was on opening.
    thrust::restore_rocket(session_.state());
    accelerationset();
    close_thrust();
    return true;
}

void SideWindows::close_thrust() {
    thrust_open_ = false;
    for (auto& m : markers_)
        m->set_visible(false);
}

// ---------------------------------------------------------------- jet experiment

bool SideWindows::jet_start() {
    if (!thrust_open_ || jet_) return false;
    // A copy: the parameter window stays usable meanwhile, and a preset
    // chosen there must not change the rocket in flight.
    jet_state_ = std::make_unique<sim::SimState>(session_.state());
    jet_ = std::make_unique<flight::JetFlight>(*jet_state_);
    jet_record_ = std::make_unique<record::Recorder>(record::RunKind::Jet, jet_state_->launch(), *jet_state_);
    jet_->set_tick_observer([rec = jet_record_.get()](const sim::SimState& s) { rec->jet_tick(s); });
    // Any record kept from an earlier experiment is dropped as this one starts.
    jet_kept_.reset();
    return true;
}

// Returns false while the experiment is still running after this slice of kJetSlice, and true once
// it has ended or when none runs. On the end it finishes the record, queues the end's box and
// takes the flight's state into the session.
bool SideWindows::jet_slice() {
    if (!jet_) return true;
    if (!jet_->run(kJetSlice)) return false;
    jet_record_->jet_end(*jet_state_, jet_->result());
    // A record that has flown moves to jet_kept_; otherwise the reset below drops it.
    if (jet_record_->has_flown()) jet_kept_ = std::move(jet_record_);
    jet_record_.reset();
    flight::show_jet_end(jet_->result(), session_.messages());
    // This must come before jet_state_ is reset, because it reads from that copy.
    flight::take_jet_flight_state(session_.state(), *jet_state_);
    jet_.reset();
    jet_state_.reset();
    return true;
}

// ---------------------------------------------------------------- indicators

bool SideWindows::azimuth() {
    sim::SimState& s = session_.state();
    if (!params::check_azimuth(s, session_.field("txtAzimuth").value_or(""), session_.messages()))
        return false;
    indicator(SidePicture::Azimuth, true);
    return true;
}

bool SideWindows::elevation() {
    sim::SimState& s = session_.state();
    if (!params::check_elevation(s, session_.field("txtElevation").value_or(""), session_.messages()))
        return false;
    indicator(SidePicture::Elevation, false);
    return true;
}

void SideWindows::indicator(SidePicture id, bool azimuth) {
    const sim::SimState& s = session_.state();
    CanvasPicture& p = picture(id);
    const double m = kIndicatorSize / 2.0;
    // The compass ring's border is 2 px; the needle of the elevation is the
    // horizon line's length.
    const double ring = params::kCompassRing;
    const params::ElevationFigure& f = params::kElevationFigure;
    const params::Needle n =
        azimuth ? params::azimuth_needle(m, ring / 2, s.Azimuth)
                : params::elevation_needle(f.site_x, f.site_y, f.horizon_end - f.site_x, s.Elevation);
    const Rgb needle = params::kIndicatorNeedle, figure = params::kIndicatorFigure;
    p.clear();
    p.set_line_width(2);
    p.set_fill_color(needle);
    p.filled_circle(n.x0, n.y0, 2, needle);
    p.line(n.x0, n.y0, n.x1, n.y1, needle);
    // The fixed figure lies above the needle, as the desktop's shapes lie on
    // its picture. A circle is given by its stroke's middle, a pixel's
    // centre half a pixel in (canvas_ports.h): a box of `size` px at `left`
    // has its middle at left + size / 2 - 0.5.
    if (azimuth) {
        p.circle(m - 0.5, m - 0.5, ring / 2 - 1, figure);
    } else {
        const double earth = f.earth_size;
        p.set_line_width(1);
        p.set_fill_color(figure);
        // With a 1 px stroke the circle's middle sits half a pixel inside the box. For example, a
        // 10 px earth at left 0 is centred at 4.5 with radius 4.5.
        p.filled_circle(f.earth_left + earth / 2 - 0.5, f.earth_top + earth / 2 - 0.5, earth / 2 - 0.5,
                        figure);
        p.line(f.site_x, f.up_top, f.site_x, f.up_bottom, figure);
        p.line(f.site_x, f.site_y, f.horizon_end, f.site_y, figure);
    }
}

// ---------------------------------------------------------------- view point window

bool SideWindows::open_vpoint() {
    if (vpoint_open_) return true;
    sim::SimState& s = session_.state();
    std::int16_t status = 0;
    params::para_chk(s, session_.fields(), session_.messages(), status, &session_);
    // A status of 1 from para_chk is a refusal, and the window stays shut.
    if (status == 1) return false;
    // The boxes are seeded from the session's txtVLongitude0, txtVLongitude1 and following fields,
    // with absent ones as empty text.
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i] = session_.field("txtVLongitude" + std::to_string(i)).value_or("");
    // A window loaded anew: its form variables cleared.
    form_ = {};
    globe::draw_globe(session_.mesh(), s, session_.screen(), sim::kPicVPoint, s.ViewLat, s.ViewLon);
    vpoint_open_ = true;
    return true;
}

void SideWindows::set_vpoint_box(int index, const std::string& text) {
    // An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(boxes_.size())) boxes_[static_cast<size_t>(index)] = text;
}

bool SideWindows::vpoint_click() {
    if (!vpoint_open_) return false;
    return globe::vpoint_click(form_, boxes_, session_.state(), session_.mesh(), session_.screen(),
                               session_.messages());
}

bool SideWindows::vpoint_set() {
    if (!vpoint_open_) return false;
    globe::LonBoxes out;
    if (!globe::vpoint_set(form_, boxes_, session_.state(), session_.messages(), out)) return false;
    // On success the results are written back into the session's longitude fields.
    for (size_t i = 0; i < out.size(); ++i)
        session_.set_field("txtVLongitude" + std::to_string(i), out[i]);
    return true;
}

void SideWindows::vpoint_reset() {
    if (!vpoint_open_) return;
    globe::vpoint_reset(boxes_, session_.state(), session_.mesh(), session_.screen());
}

// ---------------------------------------------------------------- version

void SideWindows::version() {
    update::show_version(session_.messages());
}

} // namespace ruvo::web
