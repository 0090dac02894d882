/*
 * Launches one copy of this program for each whole elevation from 80 to 90, passing the mass as
 * plain text, and counts the copies that start.
 */
#include "multi_task.h"

#include <QString>
#include <QStringList>

namespace ruvo::lab {

int start_copies(const LabState& s, Launcher& launcher) {
    int started = 0;
    const QString mass = QString::fromStdString(plain_number(s.Mass));
    for (int elevation = 80; elevation <= 90; ++elevation) {
        if (launcher.start(QString::fromLatin1(kProgramName), QStringList{mass, QString::number(elevation)},
                           WindowState::Normal))
            ++started;
    }
    return started;
}

} // namespace ruvo::lab
