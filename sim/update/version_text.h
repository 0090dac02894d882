#pragma once
// The simulator's version, 2.8 revision 0, and the text of its version box:
// one text for the desktop's version button and the browser page's. Standard
// C++ only.
#include "base/ports.h"

#include <string>

namespace ruvo::update {

constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 8;
constexpr int kVersionRevision = 0;

// The version box: "Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.80" (major, ".", minor and,
// with no separator, the revision) and two notice lines, joined by CR LF;
// UTF-8.
std::string version_box_text();
// The version button: that text in an information box titled "version".
void show_version(Messages& msg);

} // namespace ruvo::update
