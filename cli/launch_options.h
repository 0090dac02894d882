#pragma once
// The launch options shared by `ruvo jet` and `ruvo fly`: parsing, the
// defaults of the parameter window and the checks of its validation.
#include "sim/params/default_launch.h"
#include "sim/state/sim_state.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace ruvo::cli {

struct OptionSpec {
    const char* name; // without the leading "--"
    bool takes_value;
};

// "--name VALUE", "--name=VALUE" and flags. Values by name (flags map to "").
// An option never takes another option as its value: "--mass --json" lacks
// the mass, while "--longitude -3" is a value (only a word that begins with
// "--", or "-h", is an option). False and the reason in `error` (one line,
// without the command's name) for an unknown option, a missing value, a
// value given to a flag or a word that is not an option.
bool parse_options(const QStringList& args, std::span<const OptionSpec> specs,
                   std::map<QString, QString>& values, QString& error);

// The options of the launch, as texts; the parameter window's defaults.
// Angles are decimal degrees.
struct LaunchTexts {
    QString latitude = QString::number(params::kDefaultLaunch.LaunchLat);
    QString longitude = QString::number(params::kDefaultLaunch.LaunchLon);
    QString altitude = QString::number(params::kDefaultLaunch.Altitude);   // km
    QString velocity = QString::number(params::kDefaultLaunch.Velocity);   // km/s
    QString azimuth = QString::number(params::kDefaultLaunch.Azimuth);     // deg
    QString elevation = QString::number(params::kDefaultLaunch.Elevation); // deg
    QString mass = QString::number(params::kDefaultLaunch.Mass);           // kg
    QString ratio = QString::number(params::kDefaultLaunch.MassRatio);
    QString flow = QString::number(params::kDefaultLaunch.MassFlow);           // kg/s
    QString exhaust = QString::number(params::kDefaultLaunch.ExhaustVelocity); // m/s
};
// The help lines of the launch options (jet and fly), unit and default of
// each; a macro so that each command's help is one literal.
// The launch options' help. A default in braces, {name} for --name, is the
// default launch's value, put in when the help is printed (fill_defaults).
#define RUVO_LAUNCH_OPTIONS_HELP                                                                                             \
    "  --latitude DEG    打上げ地点の緯度 (度、10進、南は負、-90～90)。既定値 {latitude}\n"             \
    "  --altitude KM     打上げ地点の高度 (km、0～50000、0 は地上発射)。既定値 {altitude}\n"             \
    "  --velocity KM/S   初速度 (km/s、0 以上、地上発射では 0)。既定値 {velocity}\n"                        \
    "  --azimuth DEG     方位角 (度、東から北へ数える、-360～360)。既定値 {azimuth}\n"                    \
    "  --elevation DEG   仰角 (度、水平から上へ、1～90)。既定値 {elevation}\n"                               \
    "  --mass KG         質量 (kg、打上げ時、10000～100000)。既定値 {mass}\n"                                   \
    "  --ratio R         噴射後質量比 (噴射後の質量 / 打上げ時の質量、0.05～0.5)。既定値 {ratio}\n" \
    "  --flow KG/S       流量 (kg/s、0 より大きく、質量 x (1 - 噴射後質量比) 未満)。既定値 {flow}\n"  \
    "  --exhaust M/S     排気速度 (m/s、1000～8000)。既定値 {exhaust}\n"                                           \
    "  --max-steps N     噴射のステップ (0.01 s) 数の上限 (1～1000000000000)。既定値 100000000\n"            \
    "                    これを超える噴射は始める前に断ります (終了コード 2)。\n"

extern const OptionSpec kLaunchOptions[10]; // without --longitude; with --max-steps
void take_launch_options(const std::map<QString, QString>& values, LaunchTexts& texts);

// A state with the program's constants and the default view point.
sim::SimState fresh_state();

// The checks of the parameter validation in its order (latitude, longitude,
// altitude, velocity, mass, mass ratio, flow, exhaust velocity, azimuth,
// elevation), the values stored into `s` as they pass. The first refused
// field's message, or nothing when all pass.
std::optional<QString> check_launch(sim::SimState& s, const LaunchTexts& texts);

// --max-steps N: the cap on the powered steps of a flight (MaxBurnSteps),
// 10^8 unless given; a whole number from 1 to kMaxStepsCeiling. False and the
// reason in `error` for another value.
constexpr std::int64_t kMaxStepsCeiling = 1000000000000; // 10^12 steps, hours of computing
bool take_max_steps(const std::map<QString, QString>& values, sim::SimState& s, QString& error);

// The checks before a flight, in their order: the parameter validation
// (check_launch, its values stored into `s`), the thrust test of a ground
// launch when `thrust_test` (`ruvo fly`, like OK; `ruvo jet` has none, as in
// the thrust window, where a rocket too weak to lift off collides), and the
// burn's length against s.MaxBurnSteps, so that a flight that would not end
// in sensible time is refused before it starts. The first refusal's message
// (the burn's: how many steps, the cap, and how to raise it), or nothing.
std::optional<QString> refuse_launch(sim::SimState& s, const LaunchTexts& texts, bool thrust_test);

} // namespace ruvo::cli
