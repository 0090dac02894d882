#pragma once
// The text of the search report: 21 lines, shown in the message box and
// written to the report file (thrustlab/report.h). Standard C++ only: UTF-8.
#include "search.h"

#include <string>
#include <vector>

namespace ruvo::lab {

// The 21 lines of the report of a finished search.
std::vector<std::string> report_lines(const SearchSetup& setup, const BestRecord& best);

// The text of the message box: the lines joined by line ends.
std::string report_box_text(const std::vector<std::string>& lines);

// The report file's name: "###_vexaro_" + from + "_" + to + ".txt", the
// elevations as plain numbers (###_vexaro_80_90.txt for the default search).
std::string report_name(double elevation_from, double elevation_to);

} // namespace ruvo::lab
