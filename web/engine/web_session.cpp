/*
 * The browser page's simulator: the constructor builds the canvas pictures, markers and radius
 * lines, lends them to the shared Screen and fills the entries with the default launch. ok()
 * checks the entries with para_chk and, once accepted, commits the state and creates a TraceRun
 * that writes trajectory rows into rows_. The page must call ok(), then set_run_options() and
 * start(), then tick() on each timer until an Ended action arrives; end() or the destructor stops
 * a run early. During tick() only, actions_ points at that tick's vector, so text(),
 * range_overlay() and notices are collected there; at any other time their output is dropped.
 * Message boxes from checks and preset loading queue in messages_ until take_boxes().
 */
#include "web_session.h"

#include "base/item_text.h"
#include "sim/flight/presenter.h"
#include "sim/flight/run.h"
#include "sim/globe/vpoint.h"
#include "sim/params/defaults.h"
#include "sim/params/para_chk.h"
#include "sim/state/coast_elevations.h"

#include <algorithm>
#include <utility>

namespace ruvo::web {

namespace {

// The pictures' interior sizes, px: the windows' design.
constexpr sim::PictureSizes kDesign = sim::kDesignPictureSizes;
// Entries follow PictureId's order, because both picture_size() and the constructor index this
// table by the enum's value.
constexpr std::array<PictureSize, static_cast<size_t>(PictureId::Count)> kSizes{{
    {kDesign.map_w, kDesign.map_h},         // picMap
    {kDesign.map_w, kDesign.map_h},         // picMapR
    {kDesign.pic2d_w, kDesign.pic2d_h},     // pic2D
    {kDesign.pic3d_w, kDesign.pic3d_w},     // pic3D
    {kDesign.zoom_w, kDesign.zoom_w},       // pic3DZoom
    {kDesign.satview_w, kDesign.satview_w}, // picSatView
    {kDesign.vpoint_w, kDesign.vpoint_w},   // picVPoint
}};

// The engine indicator after the count-down and after burnout.
constexpr std::string_view kOn = "1", kOff = "0";

// Icon stays None and title stays empty; Notice callers fill those in afterwards.
PageAction action(PageAction::Kind kind, std::string name = {}, std::string text = {}) {
    PageAction a;
    a.kind = kind;
    a.name = std::move(name);
    a.text = std::move(text);
    return a;
}

// Where each entry's text lives in the fields.
std::string* field_slot(params::ParameterFields& f, const std::string& name) {
    // An array entry is named by its prefix plus one digit 0..2, so "txtLatitude1" maps to
    // Latitude[1]; any other final character, as in "txtLatitude3", gives nullptr.
    struct Array {
        std::string_view prefix;
        std::array<std::string, 3> params::ParameterFields::*member;
    };
    static constexpr Array arrays[] = {
        {"txtLatitude", &params::ParameterFields::Latitude},
        {"txtLongitude", &params::ParameterFields::Longitude},
        {"txtVLatitude", &params::ParameterFields::VLatitude},
        {"txtVLongitude", &params::ParameterFields::VLongitude},
    };
    for (const Array& a : arrays)
        if (name.size() == a.prefix.size() + 1 && name.starts_with(a.prefix)) {
            const char digit = name.back();
            // A name of the right length and prefix with a bad digit returns here without trying
            // the singles; none of them has that form.
            if (digit < '0' || digit > '2') return nullptr;
            return &(f.*a.member)[static_cast<size_t>(digit - '0')];
        }
    struct Single {
        std::string_view name;
        std::string params::ParameterFields::*member;
    };
    static constexpr Single singles[] = {
        {"txtAltitude", &params::ParameterFields::Altitude},
        {"txtVelocity", &params::ParameterFields::Velocity},
        {"txtMass", &params::ParameterFields::Mass},
        {"txtMassRatio", &params::ParameterFields::MassRatio},
        {"txtMassFlow", &params::ParameterFields::MassFlow},
        {"txtExhaustVelocity", &params::ParameterFields::ExhaustVelocity},
        {"txtAzimuth", &params::ParameterFields::Azimuth},
        {"txtElevation", &params::ParameterFields::Elevation},
    };
    // Singles need an exact match; an unknown name ends as nullptr, which set_field() turns into
    // false and field() into nullopt.
    for (const Single& s : singles)
        if (name == s.name) return &(f.*s.member);
    return nullptr;
}

} // namespace

// Looks the size up by the enum's value in the same table the constructor uses.
PictureSize picture_size(PictureId id) {
    return kSizes[static_cast<size_t>(id)];
}

// Builds the owned pictures, markers and lines first, then lends raw pointers to screen_, sets the
// geometry, and calls reset() last, so params::init receives a session whose labels and screen
// already exist.
WebSession::WebSession() {
    for (size_t i = 0; i < pictures_.size(); ++i)
        pictures_[i] = std::make_unique<CanvasPicture>(kSizes[i].width, kSizes[i].height);
    // The markers as the desktop's windows make them: size px, border, fill.
    struct Marker {
        double size;
        int border, fill;
    };
    // Rows follow ShapeId's order: marker size in px, then border and fill as qbcolor indices.
    static constexpr std::array<Marker, static_cast<size_t>(ShapeId::Count)> markers{{
        {7, 12, 12}, // shaMap: the satellite on the map, light red
        {7, 9, 9},   // shaMap2: the predicted track's point, light blue
        {7, 12, 12}, // shaMapR: on the range overlay
        {7, 12, 12}, // sha3D
        {5, 0, 10},  // shaOO of pic3D: latitude 0, longitude 0
        {5, 0, 12},  // shaMH of pic3D: the launch site
        {4, 12, 12}, // sha2D
        {7, 12, 12}, // sha3Z
        {7, 0, 10},  // shaOO of the zoom
        {7, 0, 12},  // shaMH of the zoom
        {7, 0, 10},  // shaOO of the satellite view
        {7, 0, 12},  // shaMH of the satellite view
    }};
    for (size_t i = 0; i < shapes_.size(); ++i)
        shapes_[i] = std::make_unique<PageShape>(markers[i].size, qbcolor(markers[i].border),
                                                 qbcolor(markers[i].fill));
    // Both radius lines use qbcolor(12), the same index as the light-red markers.
    for (auto& l : lines_)
        l = std::make_unique<PageLine>(qbcolor(12));

    // screen_ borrows these pointers; the unique_ptrs keep ownership for the session's lifetime,
    // and copying is deleted so no copy can share them.
    auto pic = [this](PictureId id) { return pictures_[static_cast<size_t>(id)].get(); };
    auto sha = [this](ShapeId id) { return shapes_[static_cast<size_t>(id)].get(); };
    screen_.picMap = pic(PictureId::Map);
    screen_.picMapR = pic(PictureId::MapR);
    screen_.pic2D = pic(PictureId::Side);
    screen_.globe[sim::kPic3D] = pic(PictureId::Globe3D);
    screen_.globe[sim::kPic3DZoom] = pic(PictureId::Zoom);
    screen_.globe[sim::kPicSatView] = pic(PictureId::SatView);
    screen_.globe[sim::kPicVPoint] = pic(PictureId::VPoint);
    screen_.shaMap = sha(ShapeId::Map);
    screen_.shaMap2 = sha(ShapeId::Map2);
    screen_.shaMapR = sha(ShapeId::MapR);
    screen_.sha3D = sha(ShapeId::Sat3D);
    screen_.shaOO[sim::kPic3D] = sha(ShapeId::Origin3D);
    screen_.shaMH[sim::kPic3D] = sha(ShapeId::Site3D);
    screen_.sha2D = sha(ShapeId::Side);
    screen_.sha3Z = sha(ShapeId::SatZoom);
    screen_.shaOO[sim::kPic3DZoom] = sha(ShapeId::OriginZoom);
    screen_.shaMH[sim::kPic3DZoom] = sha(ShapeId::SiteZoom);
    screen_.shaOO[sim::kPicSatView] = sha(ShapeId::OriginSatView);
    screen_.shaMH[sim::kPicSatView] = sha(ShapeId::SiteSatView);
    screen_.linR3D = lines_[static_cast<size_t>(LineId::Radius3D)].get();
    screen_.linRZoom = lines_[static_cast<size_t>(LineId::RadiusZoom)].get();
    // The trace window's design: the satellite view in perspective.
    screen_.options = {.chkRange = false, .chkShrink = true};

    sim::set_screen_geometry(s_, kDesign);
    reset();
}

// A run still held is told to end before the members go away.
WebSession::~WebSession() {
    if (run_) run_->end();
}

// ---------------------------------------------------------------- data

void WebSession::load_presets(const std::string& text) {
    // Empty text leaves PresetCount at 0 and queues exactly one Exclamation box.
    ItemText items(text);
    params::load_presets(presets_, items);
    if (presets_.PresetCount == 0)
        messages_.show(params::no_presets_message(), MsgIcon::Exclamation, "exclamation");
}

std::vector<std::string> WebSession::preset_names() const {
    return params::preset_names(presets_);
}

std::string WebSession::preset_tooltip() const {
    return params::preset_tooltip(presets_.PresetCount);
}

// True only for MeshStatus::Loaded; every other status reports false.
bool WebSession::load_mesh(std::string_view bytes) {
    return mesh_.load_bytes(bytes) == globe::MeshStatus::Loaded;
}

std::string WebSession::mesh_problem() const {
    return mesh_.problem();
}

// ---------------------------------------------------------------- parameter window

std::optional<std::string> WebSession::field(const std::string& name) const {
    // The cast lets the one non-const field_slot serve both accessors; this path only reads the
    // slot.
    auto& f = const_cast<params::ParameterFields&>(fields_);
    if (const std::string* slot = field_slot(f, name)) return *slot;
    return std::nullopt;
}

bool WebSession::set_field(const std::string& name, const std::string& text) {
    std::string* slot = field_slot(fields_, name);
    // Any text is stored as given; checking waits until ok().
    if (!slot) return false;
    *slot = text;
    return true;
}

// Any other name gives an empty string.
std::string WebSession::indicator(const std::string& name) const {
    if (name == "lblVE") return lblVE_;
    if (name == "lblAT") return lblAT_;
    if (name == "lblAG") return lblAG_;
    return {};
}

void WebSession::show_accelerations(const std::string& thrust_text, const std::string& gravity_text) {
    lblAT_ = thrust_text;
    lblAG_ = gravity_text;
}

void WebSession::reset() {
    // Every entry comes back from the state, and lblVE is recomputed from the same state.
    fields_ = params::init(s_, this);
    lblVE_ = params::earth_spin_text(s_);
}

void WebSession::apply_preset(int index) {
    // Out-of-range indexes are ignored; params::apply_preset counts from 1, so page index 0
    // becomes preset 1.
    if (index < 0 || index >= presets_.PresetCount) return;
    params::apply_preset(presets_, index + 1, s_, s_, fields_);
}

// While a run is open this returns 1 without checking the entries or queueing a box.
int WebSession::ok() {
    // OK is disabled for the length of a run; a second run never overlaps.
    if (run_open()) return 1;
    std::int16_t status = 0;
    params::para_chk(s_, fields_, messages_, status, this);
    // A refusal leaves run_ unchanged; the refused entry's box is already queued in messages_.
    if (status != 0) return status;

    // lblVE is recomputed after the commit so it reflects the committed state; the new TraceRun
    // replaces and destroys any ended one.
    flight::commit_run(s_);
    lblVE_ = params::earth_spin_text(s_);
    run_ = std::make_unique<flight::TraceRun>(s_, rows_);
    run_->set_observer(&recording_);
    // A run's windows start from their design state: markers hidden, the
    // zoom and satellite views empty.
    for (auto& sh : shapes_)
        sh->set_visible(false);
    for (auto& l : lines_)
        l->set_visible(false);
    picture(PictureId::Zoom).clear();
    picture(PictureId::SatView).clear();

    // The start's drawing; the range overlay, a new window's on the desktop,
    // is emptied too.
    display::draw_run_start(screen_, s_, *this);
    // Cleared after draw_run_start, so whatever the start drew on the range overlay is wiped.
    picture(PictureId::MapR).clear();
    return 0;
}

// ---------------------------------------------------------------- run

void WebSession::set_run_options(bool orbit_cont, int opt_el, bool orbit_data) {
    // Before ok() there is no run, so options given then are lost; callers set them after ok().
    if (!run_) return;
    flight::RunSettings& r = run_->settings();
    r.chkOrbitCont = orbit_cont;
    // Clamped to the table, e.g. -3 becomes 0 and any value past the end becomes size minus one.
    r.optEL = std::clamp(opt_el, 0, static_cast<int>(sim::kCoastElevations.size()) - 1);
    // What the trajectory holds is settled at start.
    if (!run_->started()) r.chkOrbitData = orbit_data;
}

void WebSession::set_view_options(bool range, bool shrink) {
    screen_.options = {.chkRange = range, .chkShrink = shrink};
}

// Runs at most once per run: a started or ended run, or none, is ignored.
void WebSession::start() {
    if (!run_ || run_->started() || run_->ended()) return;
    // The file is made anew at the start, as the desktop's is; without the
    // box the last run's file stays.
    if (run_->settings().chkOrbitData) {
        // Without the box, rows_ and has_trajectory_ keep the previous run's file for
        // trajectory().
        rows_.reset();
        has_trajectory_ = true;
    }
    run_->start();
}

std::vector<PageAction> WebSession::tick() {
    std::vector<PageAction> actions;
    // No run, an unstarted run or an ended one gives an empty vector, as after a collision.
    if (!run_ || !run_->started() || run_->ended()) return actions;
    // Points at the local vector only for this call and is reset before returning, so no pointer
    // outlives the tick.
    actions_ = &actions;
    const flight::TickOutcome out = run_->tick();
    // The burn's end and the run's end are kept before their notices, so
    // that nothing of the burn is lost while one is open.
    if (out.result != flight::FlightEnd::Flying) actions.push_back(action(PageAction::Kind::Keep));
    // Drawing comes first, then events in their order, then either Ended or the coast texts.
    display::draw_tick(screen_, s_, out.plot, *this);
    for (flight::TickEvent e : out.events)
        apply(e, out);
    // The final tick ends with Ended and sends no coast texts.
    if (flight::run_ended(out.result)) {
        finish_run();
        actions.push_back(action(PageAction::Kind::Ended));
    } else if (out.coast_values) {
        const flight::CoastTexts t = flight::coast_texts(*out.coast_values);
        map_point(t.latitude, t.longitude);
        text("txtVelocity", t.velocity);
        text("txtAltitude", t.altitude);
        text("txtR", t.radius);
        text("txtAngle", t.angle);
        text("txtFPA", t.fpa);
        text("txtAZM", t.azm);
        text("txtTime", t.time);
        split_time("txtT", t.t);
    }
    actions_ = nullptr;
    return actions;
}

// No-op without a run or once it has ended.
void WebSession::end() {
    if (!run_ || run_->ended()) return;
    run_->end();
    finish_run();
}

// Both view windows count as closed afterwards, so the next run starts without them.
void WebSession::finish_run() {
    s_.ZoomOn = 0;
    s_.SatViewOn = 0;
}

void WebSession::apply(flight::TickEvent e, const flight::TickOutcome& out) {
    switch (e) {
    case flight::TickEvent::Reached: {
        // Engine "0" precedes the attainment texts; the tests read this action as the burnout's
        // tick.
        actions_->push_back(action(PageAction::Kind::Engine, {}, std::string(kOff)));
        const flight::ReachedTexts t = flight::reached_texts(*out.burnout);
        text("txtAttainV", t.txtAttainV);
        text("txtAttainA", t.txtAttainA);
        text("txtShootT", t.txtShootT);
        text("txtIsp", t.txtIsp);
        break;
    }
    case flight::TickEvent::Elements: {
        // Also read from out.burnout; the period's hours, minutes and seconds go to txtP0..txtP2.
        const flight::ElementTexts t = flight::element_texts(*out.burnout);
        text("txtE", t.txtE);
        text("txtA", t.txtA);
        text("txtB", t.txtB);
        text("txtL", t.txtL);
        text("txtINC", t.txtINC);
        text("txtLAN", t.txtLAN);
        text("txtPER", t.txtPER);
        text("txtPeriod", t.txtPeriod);
        split_time("txtP", t.txtP);
        map_point(t.lblLatitude, t.lblLongitude);
        text("txtFPA", t.txtFPA);
        text("txtAZM", t.txtAZM);
        break;
    }
    case flight::TickEvent::PredictedOrbit:
        display::draw_predicted_orbit(screen_, s_, out.plot);
        break;
    case flight::TickEvent::ShapeNotice:
    case flight::TickEvent::BurnoutNotice:
    case flight::TickEvent::EndNotice:
        // An event that yields no notice adds nothing; one that does carries its icon and title.
        if (const auto n = flight::tick_notice(e, out)) {
            PageAction a = action(PageAction::Kind::Notice, {}, n->text);
            a.icon = n->icon;
            a.title = n->title;
            actions_->push_back(std::move(a));
        }
        break;
    }
}

void WebSession::map_point(const std::string& latitude, const std::string& longitude) {
    // The map and its range overlay show the same point.
    for (const char* name : {"lblLatitude", "lblLatitudeR"})
        text(name, latitude);
    for (const char* name : {"lblLongitude", "lblLongitudeR"})
        text(name, longitude);
}

// For "txtT" and {h, m, s} this sends txtT0, txtT1 and txtT2 in that order.
void WebSession::split_time(const std::string& name, const std::array<std::string, 3>& hms) {
    for (size_t i = 0; i < 3; ++i)
        text(name + std::to_string(i), hms[i]);
}

void WebSession::text(const std::string& name, std::string value) {
    if (actions_) actions_->push_back(action(PageAction::Kind::Text, name, std::move(value)));
}

// ---------------------------------------------------------------- views

void WebSession::globe(int code, double vlat, double vlon, bool redraw) {
    // Draws straight onto the lent pictures through the mesh; it produces no PageAction.
    globe::draw_globe(mesh_, s_, screen_, static_cast<std::int16_t>(code), vlat, vlon, redraw);
}

// Sends fraMapR as "1" or "0"; outside a tick the change is dropped.
void WebSession::range_overlay(bool shown) {
    if (actions_)
        actions_->push_back(action(PageAction::Kind::Show, "fraMapR", std::string(shown ? kOn : kOff)));
}

void WebSession::zoom_coverage(const display::Coverage& c) {
    text("lblRArea", flight::area_text(c.area));
    text("lblARatio", flight::ratio_text(c.ratio));
}

void WebSession::sat_view_values(const sim::FlightState& flight) {
    text("lblSatVelocity", flight::sat_velocity_text(flight));
    text("lblSatAltitude", flight::sat_altitude_text(flight));
}

std::vector<PageBox> WebSession::take_boxes() {
    // Hands over the queued boxes and leaves the queue empty, so an immediate second call returns
    // none.
    return std::exchange(messages_.boxes, {});
}

} // namespace ruvo::web
