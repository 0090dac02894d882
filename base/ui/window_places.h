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
#include <QString>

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

// Moves a top-level window to the top left of its screen's available area,
// `slot` steps of the cascade (cascade_place()) down and to the right.
void place_at_top_left(QWidget& window, int slot = 0);

// A window of a fixed design size that its screen's free area cannot hold
// (the trace window on a 1920 x 1080 screen at 150 %, 1280 x 720 pixels of
// the design): its contents go into a scroll area and the window is made as
// large as the free area allows, `margins` (the window frame's) included.
// The controls keep their places and sizes; nothing changes on a screen
// that holds the window. The view starts at the window's foot (its buttons).
// True when the window now scrolls.
bool scroll_when_too_large(QWidget& window, const QRect& screen, const QMargins& margins);

// Moves a top-level window to the bottom right corner of its screen's
// available area, `slot` steps of the cascade up and to the left: where a
// program started beside ruvo_sat's windows (ruvo_obt from the trace
// window's orbit button) covers the least of them, the parameter window at
// the top left, the trace window beside it and the globe views beside that.
// A window not framed yet is taken to get a title bar of kGuessedTitle px.
void place_at_bottom_right(QWidget& window, int slot = 0);
inline constexpr int kGuessedTitle = 30;

// ---- Copies of a program side by side

// px between the corners of two cascaded windows: a title bar and a little
// more, so that each title can be read.
inline constexpr int kCascadeStep = 32;

// Where the frame of size `size` of the copy in `slot` goes on `screen`:
// `slot` steps down and to the right of the top left; a step that would
// take it past the bottom starts a new column one step further right.
QPoint cascade_place(const QRect& screen, const QSize& size, int slot);

// The place in the cascade of this copy of `program` among the copies the
// user is running: 0 for the first, 1 for a second started while the first
// runs (a second ruvo_sat, the eleven copies of vexaro's Multi Task), the
// lowest free one. Each place is a lock file in `folder` (by default the
// user's runtime folder, else the temporary one), held until the process
// ends; a copy that ended, even by a crash, frees its place. 0 when no lock
// can be had.
int claim_cascade_slot(const QString& program, const QString& folder = {});

// Moves `window` (shown or not) beside `anchor`, a shown window, on the
// anchor's screen, clear of `keep_clear` (windows that are not visible are
// left out). A window not framed yet is taken to get the anchor's frame.
// Returns the frame it is given.
QRect place_window_beside(QWidget& window, const QWidget& anchor, std::initializer_list<Side> sides,
                          std::initializer_list<const QWidget*> keep_clear);

} // namespace ruvo
