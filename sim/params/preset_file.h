#pragma once
// The preset file orbit_p7.csv read into the preset table (sim/params/presets.h).
#include "base/items.h"
#include "presets.h"

#include <QString>

namespace ruvo::params {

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
// The same from a reader already opened (tests, fuzzing).
inline void load_presets(PresetTable& table, ItemReader& reader) {
    load_presets(table, reader.items());
}

} // namespace ruvo::params
