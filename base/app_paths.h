#pragma once
// Where the programs find what is shipped with them.
#include <QString>

namespace ruvo {

// The folder of the shipped data (presets, globe mesh, maps, pictures, help
// texts) and, in its `docs/` subfolder, the documents: `share/ruvo` beside the
// `bin` folder of the running program. The build tree has the same shape
// (`build/bin`, `build/share/ruvo`), so one rule serves a build and an
// installed copy. Needs a QCoreApplication; the path is cleaned but not
// checked for existence.
QString shared_data_dir();

} // namespace ruvo
