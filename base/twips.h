#pragma once
// The windows' design rectangles, in twips (base/twips_px.h), as pixels.
#include "twips_px.h"

#include <QRect>

namespace ruvo {

// A rectangle of a window design, given in twips, in pixels.
constexpr QRect twips_rect(int left, int top, int width, int height) {
    return QRect(twips_px(left), twips_px(top), twips_px(width), twips_px(height));
}

} // namespace ruvo
