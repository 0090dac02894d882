/*
 * Builds the version box's text from the version constants and two fixed notice lines, and shows
 * it as an information box through a Messages port.
 */
#include "version_text.h"

namespace ruvo::update {

std::string version_box_text() {
    const std::string title = "Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) " + std::to_string(kVersionMajor) + '.' +
                              std::to_string(kVersionMinor) + std::to_string(kVersionRevision);
    return title + "\r\n教育用の人工衛星打ち上げシミュレーター" + "\r\n計算結果は学習のための近似値です。";
}

void show_version(Messages& msg) {
    msg.show(version_box_text(), MsgIcon::Information, "version");
}

} // namespace ruvo::update
