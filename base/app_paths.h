#pragma once
// Where the programs find what is shipped with them, and where each user's
// own copies live.
#include <QString>

namespace ruvo {

// The folder of the shipped data (presets, globe mesh, maps, pictures, help
// texts) and, in its `docs/` subfolder, the documents: `share/ruvo` beside the
// `bin` folder of the running program. The build tree has the same shape
// (`build/bin`, `build/share/ruvo`), so one rule serves a build and an
// installed copy. Needs a QCoreApplication; the path is cleaned but not
// checked for existence.
QString shared_data_dir();

// The per-user folder of the windowed programs: QStandardPaths'
// AppDataLocation of the application "ruvo" with no organization, so
// ~/.local/share/ruvo (or $XDG_DATA_HOME/ruvo) for ruvo_sat, vexaro and
// ruvo_obt alike, whatever name each program gives itself. Empty when the
// platform knows no such place (no home folder). Needs a QCoreApplication;
// nothing is created.
QString user_data_dir();

} // namespace ruvo
