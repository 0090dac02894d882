#pragma once
// vexaro's version and the text of its version box: one text for the
// desktop's window and the browser page's. Standard C++ only.
#include <string>

namespace ruvo::lab {

// The program's version, 1.1 revision 0.
inline constexpr int kVersionMajor = 1, kVersionMinor = 1, kVersionRevision = 0;

// "vexaro 1.10" (major, point, minor and revision written together) and the
// two notice lines, joined by line feeds; UTF-8. Shown with the information
// icon under the title "version".
std::string version_box_text();

} // namespace ruvo::lab
