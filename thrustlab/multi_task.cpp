#include "multi_task.h"

namespace ruvo::lab {

int start_copies(const LabState& s, Launcher& launcher) {
    int started = 0;
    const QString mass = plain_number(s.Mass);
    for (int elevation = 80; elevation <= 90; ++elevation) {
        if (launcher.start(QString::fromLatin1(kProgramName), {mass, QString::number(elevation)},
                           WindowState::Normal))
            ++started;
    }
    return started;
}

} // namespace ruvo::lab
