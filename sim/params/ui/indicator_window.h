#pragma once
// What the two direction indicators share: their size, their white picture
// and the blue of their fixed drawings.
#include "base/palette.h"
#include "base/twips.h"
#include "sim/params/indicators.h"

#include <QWidget>

class QLabel;

namespace ruvo {
class PictureWidget;
}

namespace ruvo::params::indicator {

constexpr int kPicture = kIndicatorPicture; // px
constexpr int kMargin = 5;                  // px around the picture
constexpr int kIntervalMs = 3000;           // the window closes itself after this
constexpr Rgb kNeedle = kIndicatorNeedle;
constexpr Rgb kBlue = kIndicatorFigure;

// Sets up the window (caption, fixed size, closed for good when it closes)
// and gives it its white picture, line width 2.
PictureWidget* set_up(QWidget* window, const QString& caption);
// A transparent blue label centred at (cx, cy) of the picture.
QLabel* blue_label(QWidget* picture, const QString& text, int cx, int cy);

} // namespace ruvo::params::indicator
