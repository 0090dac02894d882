#pragma once
// The start of vexaro: its command line of launch mass and elevation.
#include "lab_state.h"

#include "base/ports.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ruvo::lab {

// The command line as one text: the words after the program name joined by
// one blank (the shell has already split them).
QString command_text(const QStringList& args_after_program);

enum class StartMode {
    Interactive,  // no command line: the range 80 to 90, the window waits for "jet exp"
    OneElevation, // mass and elevation given: the window searches that elevation at once
    Refused,      // a refused command line: its message has been shown, the program ends
};

// Steps 2 to 4 of the start. A non-empty command line must split into two
// words, a mass of 10000 to 100000 kg and an elevation of 1 to 90 degrees;
// the first failing check shows its "critical" message through `messages`
// and refuses. An accepted line sets Mass and ElevationFrom = ElevationTo; an
// empty one sets Mass 20000 and the range 80 to 90.
//
// The maker's version checker, due for an empty command line, is outside this
// system and is not started.
StartMode read_command_line(LabState& s, const QString& command, Messages& messages);

// The check alone, for the command line tool: nothing when accepted, else
// the message of the first failing check.
std::optional<QString> check_mass_elevation(const QString& mass_text, const QString& elevation_text,
                                            double& mass, double& elevation);

} // namespace ruvo::lab
