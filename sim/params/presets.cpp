#include "presets.h"

#include "base/numfmt.h"

#include <string_view>

namespace ruvo::params {

// Items are taken fifteen at a time. The reader gives no item for a line of
// blanks, so blank lines anywhere in the file are passed over and never shift
// the records. A last record cut short by the end of the file keeps the items
// it has and reads the missing ones as empty: named, it is listed, and
// applying it changes only the fields its items give (an empty item leaves
// its field alone).
void load_presets(PresetTable& table, ItemText& reader) {
    table.Presets = {};
    int n = 1;
    while (!reader.eof()) {
        auto& row = table.Presets[n];
        row = {};
        for (auto& item : row) {
            if (reader.eof()) break;
            reader.next(item);
        }
        if (!row[0].empty()) {
            ++n;
            if (n > kMaxPresets) break;
        }
    }
    // A trailing unnamed record is not listed; leave no trace of it.
    if (n <= kMaxPresets) table.Presets[n] = {};
    table.PresetCount = n - 1;
}

std::vector<std::string> preset_names(const PresetTable& table) {
    std::vector<std::string> names;
    for (int i = 1; i <= table.PresetCount; ++i)
        names.push_back(table.Presets[i][0]);
    return names;
}

std::string preset_tooltip(int count) {
    return "衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(" + std::to_string(count) + "件)";
}

std::string no_presets_message() {
    return "衛星軌道設定ﾊﾟﾗﾒｰﾀｰがありません。";
}

void apply_preset(const PresetTable& table, int record, sim::LaunchParams& launch, sim::FlightState& flight,
                  ParameterFields& f) {
    if (record < 1 || record > table.PresetCount) return;
    const auto& row = table.Presets[record];
    struct Item {
        std::string* field;
        std::string_view pattern;
        double* shared; // the state value the item also sets, or null
    };
    const Item items[kPresetItems - 1] = {
        {&f.Latitude[0], "##0", nullptr},
        {&f.Latitude[1], "##0", nullptr},
        {&f.Latitude[2], "##0", nullptr},
        {&f.Longitude[0], "##0", nullptr},
        {&f.Longitude[1], "##0", nullptr},
        {&f.Longitude[2], "##0", nullptr},
        {&f.Altitude, "#####0.0", &launch.Altitude},
        {&f.Velocity, "##0.000", nullptr},
        {&f.Mass, "#####0.0", &launch.Mass},
        {&f.MassRatio, "0.00", &launch.MassRatio},
        {&f.MassFlow, "####0.0", &launch.MassFlow},
        {&f.ExhaustVelocity, "###0.0", &launch.ExhaustVelocity},
        {&f.Azimuth, "##0.0", nullptr},
        {&f.Elevation, "##0.0", &launch.Elevation},
    };
    bool new_rocket = false;
    for (int k = 1; k < kPresetItems; ++k) {
        const std::string& text = row[k];
        if (text.empty()) continue;
        const double v = leading_value(text);
        const Item& it = items[k - 1];
        *it.field = format_number(v, it.pattern);
        if (it.shared) *it.shared = v;
        new_rocket = new_rocket || it.shared == &launch.Mass || it.shared == &launch.MassRatio;
    }
    // Chosen during a run, the preset's rocket flies from the next step on
    // with the burn time that is left, which may outlast its propellant: the
    // flight ends the burn at the preset rocket's empty mass. OK sets this
    // back to 0 for the rocket it commits.
    if (new_rocket) flight.PresetDryMass = launch.Mass * launch.MassRatio;
}

} // namespace ruvo::params
