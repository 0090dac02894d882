#pragma once
// Window placement of the splash: twips of the design in pixels, the
// interior being the outer size less a fixed frame and caption.
#include "base/twips.h"

#include <QRect>

namespace ruvo::app::splash {

constexpr int kFrameW = 6, kFrameH = 25; // px taken by a window's border and caption

// The interior rectangle of a window placed at (left, top) with the outer
// size (width, height), all in twips.
constexpr QRect interior(int left, int top, int width, int height) {
    return QRect(twips_px(left), twips_px(top), twips_px(width) - kFrameW, twips_px(height) - kFrameH);
}

} // namespace ruvo::app::splash
