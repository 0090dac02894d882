/*
 * Builds the version box text: major, a point, minor and revision together, then two notice lines.
 */
#include "version_text.h"

namespace ruvo::lab {

std::string version_box_text() {
    return "vexaro " + std::to_string(kVersionMajor) + '.' + std::to_string(kVersionMinor) +
           std::to_string(kVersionRevision) +
           "\nロケットの噴射実験シミュレーション\nRuvo SAT 付属の教材プログラムです。";
}

} // namespace ruvo::lab
