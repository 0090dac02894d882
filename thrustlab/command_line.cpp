/*
 * Turns the start's command line into a LabState and a StartMode. An empty line restores the
 * default mass and elevations. Otherwise IT_split takes two words, which check_mass_elevation
 * parses and range-checks. Any failure shows a critical message and refuses the start.
 */
#include "command_line.h"

#include "base/qt_text.h"
#include "it_split.h"

#include "base/numfmt.h"

namespace ruvo::lab {

namespace {
const QString kTitle = QStringLiteral("critical");
} // namespace

QString command_text(const QStringList& args_after_program) {
    return args_after_program.join(u' ');
}

std::optional<QString> check_mass_elevation(const QString& mass_text, const QString& elevation_text,
                                            double& mass, double& elevation) {
    const auto m = parse_number(mass_text);
    // Both bounds are inclusive: 10000 and 100000 pass, 9999 is refused.
    if (!m || *m < 10000 || *m > 100000) return QStringLiteral("引数が不正です。(質量)");
    const auto e = parse_number(elevation_text);
    if (!e || *e < 1 || *e > 90) return QStringLiteral("引数が不正です。(仰角)");
    // The outputs are written only after both checks pass, so a refused line leaves mass and
    // elevation untouched.
    mass = *m;
    elevation = *e;
    return std::nullopt;
}

StartMode read_command_line(LabState& s, const QString& command, Messages& messages) {
    if (command.isEmpty()) {
        // The rocket's mass and the elevations as a new state has them.
        const LabState defaults;
        s.Mass = defaults.Mass;
        s.ElevationFrom = defaults.ElevationFrom;
        s.ElevationTo = defaults.ElevationTo;
        return StartMode::Interactive;
    }
    // IT_split stores words from index 1 and needs more slots than words, so three slots hold two
    // words and items[0] stays empty.
    QStringList items(3);
    std::int16_t status = 1;
    IT_split(2, command, QStringLiteral(" "), items, status);
    if (status != 0) {
        messages.show(QStringLiteral("引数が不正です。(item_split)"), MsgIcon::Critical, kTitle);
        return StartMode::Refused;
    }
    double mass = 0, elevation = 0;
    if (const auto refused = check_mass_elevation(items[1], items[2], mass, elevation)) {
        messages.show(*refused, MsgIcon::Critical, kTitle);
        return StartMode::Refused;
    }
    // A single elevation becomes a range of width zero.
    s.Mass = mass;
    s.ElevationFrom = elevation;
    s.ElevationTo = elevation;
    return StartMode::OneElevation;
}

} // namespace ruvo::lab
