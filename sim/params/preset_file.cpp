#include "preset_file.h"

namespace ruvo::params {

int load_presets(PresetTable& table, const QString& path) {
    ItemReader reader;
    const int err = reader.open(path, kMaxPresetFileBytes);
    if (err != kFileOk) {
        // An absent or unreadable file lists nothing, like an empty one.
        table = {};
        return err;
    }
    load_presets(table, reader);
    return kFileOk;
}

} // namespace ruvo::params
