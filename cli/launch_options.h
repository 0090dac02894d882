#pragma once
// The launch options shared by `ruvo jet` and `ruvo fly`: parsing, the
// defaults of the parameter window and the checks of its validation.
#include "sim/state/sim_state.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <span>

namespace ruvo::cli {

struct OptionSpec {
    const char* name; // without the leading "--"
    bool takes_value;
};

// "--name VALUE", "--name=VALUE" and flags. Values by name (flags map to "").
// False and the offending word in `bad` for an unknown option, a missing
// value, a value given to a flag or a word that is not an option.
bool parse_options(const QStringList& args, std::span<const OptionSpec> specs,
                   std::map<QString, QString>& values, QString& bad);

// The options of the launch, as texts; the parameter window's defaults.
// Angles are decimal degrees.
struct LaunchTexts {
    QString latitude = QStringLiteral("35");
    QString longitude = QStringLiteral("137");
    QString altitude = QStringLiteral("0");   // km
    QString velocity = QStringLiteral("0");   // km/s
    QString azimuth = QStringLiteral("30");   // deg
    QString elevation = QStringLiteral("85"); // deg
    QString mass = QStringLiteral("20000");   // kg
    QString ratio = QStringLiteral("0.1");
    QString flow = QStringLiteral("50");      // kg/s
    QString exhaust = QStringLiteral("5550"); // m/s
};
extern const OptionSpec kLaunchOptions[9]; // without --longitude
void take_launch_options(const std::map<QString, QString>& values, LaunchTexts& texts);

// A state with the program's constants and the default view point.
sim::SimState fresh_state();

// The checks of the parameter validation in its order (latitude, longitude,
// altitude, velocity, mass, mass ratio, flow, exhaust velocity, azimuth,
// elevation), the values stored into `s` as they pass. The first refused
// field's message, or nothing when all pass.
std::optional<QString> check_launch(sim::SimState& s, const LaunchTexts& texts);

// The thrust test of a ground launch: its two-line message when the rocket
// cannot lift off (thrust acceleration at most gravity at altitude 0).
std::optional<QString> thrust_test(sim::SimState& s);

} // namespace ruvo::cli
