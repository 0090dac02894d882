// The preset file: any bytes are read as orbit_p7.csv, then every listed
// preset is applied to the parameter fields and the launch values.
#include "base/items.h"
#include "sim/params/parameter_fields.h"
#include "sim/params/preset_file.h"
#include "sim/state/sim_state.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ruvo::sim::SimState s;
    ruvo::params::PresetTable table;
    ruvo::ItemReader reader;
    reader.open_bytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ruvo::params::load_presets(table, reader);
    if (table.PresetCount < 0 || table.PresetCount > ruvo::params::kMaxPresets) __builtin_trap();
    if (static_cast<int>(ruvo::params::preset_names(table).size()) != table.PresetCount) __builtin_trap();
    (void)ruvo::params::preset_tooltip(table.PresetCount);
    for (int r = 1; r <= table.PresetCount; ++r) {
        ruvo::params::ParameterFields f;
        ruvo::params::apply_preset(table, r, s, s, f);
    }
    return 0;
}
