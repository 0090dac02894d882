#pragma once
// Pictures of the programs' real windows for the manual: each window class is
// built offscreen as the program builds it, driven through its own buttons
// and timers' ticks (a default run to mid-coast, the view point and thrust
// windows, the indicators, vexaro, a replay of the trajectory file the run
// wrote), and grabbed with QWidget::grab. Each picture gets a plain window
// frame with the window's caption, since offscreen windows have none.
#include <QHash>
#include <QImage>
#include <QString>

namespace ruvo::docs {

// The windows are drawn at this many pixels to one of the screen, so that
// their texts stay sharp in print; the page shows them at their screen size.
inline constexpr int kShotScale = 2;

// Names: splash, parameter, azimuth, elevation, vpoint, thrust, trace, zoom,
// satview, record (実験記録 after runs at elevations 85, 80 and 90), vexaro,
// replay. `tables` gets "trajectory_head", the first lines
// of the trajectory file the run wrote, and "run_messages", the notices the
// run showed. False with `error` set when a window could not be brought into
// the state the manual shows.
bool grab_windows(const QString& assets, QHash<QString, QImage>& shots, QHash<QString, QString>& tables,
                  QString& error);

} // namespace ruvo::docs
