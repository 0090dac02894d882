#pragma once
// What every window of the programs shares in its look: the twips of the
// window designs turned into pixels, the Japanese Gothic fonts, coloured text
// and the small bordered value boxes.
#include "../palette.h"

#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace ruvo {

// Twips of a window design to pixels, 15 twips to the pixel, rounded.
int twips_px(int twips);
QRect twips_rect(int left, int top, int width, int height);

// "ＭＳ ゴシック" (fixed pitch) and "ＭＳ Ｐゴシック" (proportional) by their usual
// names first, then the IPA and Noto faces installed here.
QFont gothic_font(double points, bool bold);
QFont pgothic_font(double points, bool bold);

void set_text_color(QWidget* widget, Rgb color);

// A bordered, centred, read-only value box.
QLabel* box_label(QWidget* parent, const QRect& geometry, Rgb text, const QFont& font);

} // namespace ruvo
