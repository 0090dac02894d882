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

// The per-user folder of the windowed programs, the same for ruvo_sat,
// vexaro and ruvo_obt whatever name each gives itself: "ruvo" in the user's
// data folder of the XDG rule, $XDG_DATA_HOME when that is an absolute path
// (a relative one is ignored, as the rule asks), else ~/.local/share. The
// home folder is $HOME when it is an absolute path, else the account's entry
// in the password database (a session started with HOME empty). "/" counts
// as none, as either folder, so that no folder is ever made at the root:
// with no home and no usable $XDG_DATA_HOME the answer is empty. Nothing is
// created; the path is cleaned.
QString user_data_dir();

} // namespace ruvo
