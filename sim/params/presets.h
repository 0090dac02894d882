#pragma once
// The orbit presets of orbit_p7.csv: a name and fourteen launch entries a
// record, at most 30 named records. The table read from the file's decoded
// text; the file itself is sim/params/preset_file.h.
#include "base/item_text.h"
#include "parameter_fields.h"
#include "sim/state/sim_state.h"

#include <array>
#include <string>
#include <vector>

namespace ruvo::params {

constexpr int kMaxPresets = 30;  // records listed at most
constexpr int kPresetItems = 15; // items of a record: the name and fourteen entries

// The presets as read: Presets[n] is record n (1..PresetCount, at most 30),
// its fifteen items as text (UTF-8); row 0 is unused. Owned by the parameter
// window, whose list shows them.
struct PresetTable {
    std::array<std::array<std::string, kPresetItems>, kMaxPresets + 1> Presets{};
    int PresetCount = 0;
};

// Reads the presets from the items of a decoded text into the table.
void load_presets(PresetTable& table, ItemText& items);

// The names of the listed presets, entry i being record i + 1.
std::vector<std::string> preset_names(const PresetTable& table);

// The preset list's tooltip, e.g. "衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(12件)".
std::string preset_tooltip(int count);

// The warning when no preset is listed.
std::string no_presets_message();

// Applies record `record` (1..PresetCount): every non-empty item 1..14 is
// formatted into its field of `f`, and Altitude, Mass, MassRatio, MassFlow,
// ExhaustVelocity and Elevation take their item's value. Nothing is checked.
// A record that sets the mass or the mass ratio also sets the flight's
// PresetDryMass, the empty mass at which a run that is under way ends the burn.
void apply_preset(const PresetTable& table, int record, sim::LaunchParams& launch, sim::FlightState& flight,
                  ParameterFields& f);

} // namespace ruvo::params
