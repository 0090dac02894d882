#pragma once
// The orbit presets of orbit_p7.csv: a name and fourteen launch entries a
// record, at most 30 named records.
#include "base/items.h"
#include "parameter_fields.h"
#include "sim/state/sim_state.h"

#include <QStringList>

#include <array>

namespace ruvo::params {

constexpr int kMaxPresets = 30;  // records listed at most
constexpr int kPresetItems = 15; // items of a record: the name and fourteen entries

// The presets as read: Presets[n] is record n (1..PresetCount, at most 30),
// its fifteen items as text; row 0 is unused. Owned by the parameter window,
// whose list shows them.
struct PresetTable {
    std::array<std::array<QString, kPresetItems>, kMaxPresets + 1> Presets{};
    int PresetCount = 0;
};

inline const QString kPresetFile = QStringLiteral("orbit_p7.csv");

// The largest preset file read, bytes: 30 records of fifteen short items take
// some 3 KB (the shipped file is under 1 KB), so 64 KiB leaves room for long
// names and anything after the thirtieth record. A larger file is not read:
// it lists nothing, like a missing one.
constexpr qint64 kMaxPresetFileBytes = 64 * 1024;

// Reads the presets into the table. Returns kFileOk or the open error (53,
// 70, 75: also a pipe, a device or a file beyond kMaxPresetFileBytes); on an
// error the table is empty.
int load_presets(PresetTable& table, const QString& path);
void load_presets(PresetTable& table, ItemReader& reader);

// The names of the listed presets, entry i being record i + 1.
QStringList preset_names(const PresetTable& table);

// The preset list's tooltip, e.g. "衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(12件)".
QString preset_tooltip(int count);

// The warning when no preset is listed.
QString no_presets_message();

// Applies record `record` (1..PresetCount): every non-empty item 1..14 is
// formatted into its field of `f`, and Altitude, Mass, MassRatio, MassFlow,
// ExhaustVelocity and Elevation take their item's value. Nothing is checked.
// A record that sets the mass or the mass ratio also sets the flight's
// PresetDryMass, the empty mass at which a run that is under way ends the burn.
void apply_preset(const PresetTable& table, int record, sim::LaunchParams& launch, sim::FlightState& flight,
                  ParameterFields& f);

} // namespace ruvo::params
