#pragma once
// ruvo search: vexaro's thrust parameter search on the command line.
#include "cli_io.h"

#include <QStringList>

namespace ruvo::cli {

extern const char* const kSearchUsage;
extern const char* const kSearchHelp; // the options with unit and default, and an example

// Options: --mass KG (10000 to 100000, default 20000), --elevation DEG or
// --from DEG --to DEG (1 to 90, default 80 to 90), --threads N (default one
// per core). Prints the report, or "離陸不可!!!" when no flight lifts off;
// refusals go to standard error with exit status 2. The progress goes to
// standard error, and only when it is a terminal.
int run_search(const QStringList& args, CliIo& io);

} // namespace ruvo::cli
