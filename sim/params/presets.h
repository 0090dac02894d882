#pragma once
// The orbit presets of orbit_p7.csv: a name and fourteen launch entries a
// record, at most 30 named records.
#include "base/items.h"
#include "parameter_fields.h"
#include "sim/state/sim_state.h"

#include <QStringList>

namespace ruvo::sim {

inline const QString kPresetFile = QStringLiteral("orbit_p7.csv");

// The largest preset file read, bytes: 30 records of fifteen short items take
// some 3 KB (the shipped file is under 1 KB), so 64 KiB leaves room for long
// names and anything after the thirtieth record. A larger file is not read:
// it lists nothing, like a missing one.
constexpr qint64 kMaxPresetFileBytes = 64 * 1024;

// Reads the presets into Presets (rows 1..30) and PresetCount. Returns
// kFileOk or the open error (53, 70, 75: also a pipe, a device or a file
// beyond kMaxPresetFileBytes); on an error the table is empty.
int load_presets(SimState& s, const QString& path);
void load_presets(SimState& s, ItemReader& reader);

// The names of the listed presets, entry i being record i + 1.
QStringList preset_names(const SimState& s);

// The preset list's tooltip, e.g. "衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(12件)".
QString preset_tooltip(int count);

// The warning when no preset is listed.
QString no_presets_message();

// Applies record `record` (1..PresetCount): every non-empty item 1..14 is
// formatted into its field of `f`, and Altitude, Mass, MassRatio, MassFlow,
// ExhaustVelocity and Elevation take their item's value. Nothing is checked.
// A record that sets the mass or the mass ratio also sets PresetDryMass, the
// empty mass at which a run that is under way ends the burn.
void apply_preset(SimState& s, int record, ParameterFields& f);

} // namespace ruvo::sim
