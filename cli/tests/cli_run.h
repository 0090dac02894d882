#pragma once
// Runs `ruvo` with the words given, as the program would, into strings.
#include "cli/commands.h"

#include <sstream>
#include <string>

namespace ruvo::cli::tests {

struct Result {
    int status;
    std::string out, err;
};

inline Result run(const QStringList& args) {
    std::ostringstream out, err;
    CliIo io{out, err};
    const int status = run_cli(args, io);
    return {status, out.str(), err.str()};
}

} // namespace ruvo::cli::tests
