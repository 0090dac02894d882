#pragma once
// Window placement of the splash: twips of the design divided by 15, the
// interior being the outer size less a fixed frame and caption.
#include <QRect>

namespace ruvo::app::splash {

constexpr int kFrameW = 6, kFrameH = 25; // px taken by a window's border and caption

// The interior rectangle of a window placed at (left, top) with the outer
// size (width, height), all in twips.
constexpr QRect interior(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15 - kFrameW, height / 15 - kFrameH);
}

} // namespace ruvo::app::splash
