#pragma once
// The fonts of the simulator's windows: the Japanese Gothic faces by their
// usual names first, then the IPA faces installed here.
#include <QFont>

namespace ruvo::sim {

// "ＭＳ ゴシック" (fixed pitch), falling back to IPA Gothic.
QFont gothic_font(int points, bool bold);
// "ＭＳ Ｐゴシック" (proportional), falling back to IPA P Gothic.
QFont pgothic_font(int points, bool bold);

} // namespace ruvo::sim
