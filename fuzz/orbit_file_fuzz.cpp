// The trajectory file of the replay: any bytes are read as orb_data.csv, and
// the rows read are derived, scaled, plotted and replayed to the end.
#include "base/items.h"
#include "base/testing/recorders.h"
#include "replay/orbit_plot.h"
#include "replay/orbit_rows.h"
#include "replay/replay_state.h"
#include "replay/replay_tick.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ruvo::replay;
    auto st = std::make_unique<ReplayState>();
    ruvo::ItemReader items;
    items.open_bytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const int rc = read_orbit_rows(*st, items.items());
    if (rc != 0) {
        if (failure_text(rc).empty()) __builtin_trap();
        return 0;
    }
    derive_columns(*st);
    set_scale(*st);
    ruvo::testing::RecordingPicture pic(400, 300);
    plot_flight(*st, pic);
    int row = 0;
    if (!start_replay(*st, row)) return 0;
    ruvo::testing::RecordingShape sat1, sat2;
    for (int n = 0; n <= 1001; ++n) {
        const TickResult t = replay_tick(*st, row, sat1, sat2);
        if (t.interval_ms < 1) __builtin_trap();
        if (!t.more) return 0;
    }
    __builtin_trap(); // the replay must end after the last row
}
