#pragma once
// Where the windows of a program open, so that none hides another that the
// user still needs: the main window at the top left of the screen's
// available area, every other window beside the window it belongs to, inside
// the available area and clear of the windows it must not cover. All
// rectangles are window frames (title bar and borders included), in screen
// pixels.
#include <QList>
#include <QMargins>
#include <QRect>

#include <initializer_list>

class QWidget;

namespace ruvo {

enum class Side { Right, Left, Below, Above };

// The frame of a window of frame size `size` beside `anchor`, tried on the
// `sides` in order: to the right or left aligned with the anchor's top,
// below or above aligned with its left edge, each then moved into `screen`
// as far as needed. The first place that lies wholly on `screen` and covers
// none of `keep_clear` is taken. When the anchor has no such place, the
// same sides of the windows in `keep_clear` are tried in turn; when none has
// one, the place that covers the least area of them (the earliest on a tie).
QRect place_beside(const QRect& screen, const QRect& anchor, const QSize& size,
                   std::initializer_list<Side> sides, const QList<QRect>& keep_clear);

// ---- On the program's windows

// The frame's margins around a shown window's contents; none for a window
// the window system has not framed yet.
QMargins frame_margins(const QWidget& window);

// Moves a top-level window to the top left of its screen's available area.
void place_at_top_left(QWidget& window);

// Moves `window` (shown or not) beside `anchor`, a shown window, on the
// anchor's screen, clear of `keep_clear` (windows that are not visible are
// left out). A window not framed yet is taken to get the anchor's frame.
// Returns the frame it is given.
QRect place_window_beside(QWidget& window, const QWidget& anchor, std::initializer_list<Side> sides,
                          std::initializer_list<const QWidget*> keep_clear);

} // namespace ruvo
