/*
 * Holds one trajectory replay for the page. load reads a file into a separate ReplayState and
 * swaps it in only on success, then resets both markers, derives the columns, sets the scale and
 * plots the ascent. start and tick hand that state, the row counter and both markers to the replay
 * core.
 */
#include "replay_session.h"

#include "base/item_text.h"
#include "base/palette.h"
#include "replay/orbit_plot.h"
#include "replay/orbit_rows.h"

#include <utility>

namespace ruvo::web {

ReplaySession::ReplaySession()
    : sat1_(kMarkerSize, qbcolor(15), qbcolor(15)), sat2_(kMarkerSize, qbcolor(12), qbcolor(12)) {
    sat1_.move(kMarkerStart, kMarkerStart);
    sat1_.set_visible(true);
    sat2_.move(kMarkerStart, kMarkerStart);
}

int ReplaySession::load(const std::string& text) {
    // Read aside: a file that fails leaves the flight on show as it was.
    replay::ReplayState next;
    ItemText items(text);
    if (const int rc = replay::read_orbit_rows(next, items); rc != kFileOk) return rc;
    st_ = std::move(next);
    row_ = 0;
    sat1_.move(kMarkerStart, kMarkerStart);
    sat1_.set_visible(true);
    sat2_.move(kMarkerStart, kMarkerStart);
    // Hidden here too, so every successful load returns both markers to their opening state.
    sat2_.set_visible(false);
    replay::derive_columns(st_);
    replay::set_scale(st_);
    replay::plot_flight(st_, picture_);
    return kFileOk;
}

bool ReplaySession::start() {
    return replay::start_replay(st_, row_);
}

replay::TickResult ReplaySession::tick() {
    return replay::replay_tick(st_, row_, sat1_, sat2_);
}

} // namespace ruvo::web
