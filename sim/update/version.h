#pragma once
// The simulator's version as Qt's windows and the update check use it; the
// numbers and the version box's text are the core's (version_text.h).
#include "version_text.h"

#include <QString>

namespace ruvo::update {

// "2.8": major, ".", minor, as the update index lists program versions.
inline QString version_major_minor() {
    return QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor);
}

} // namespace ruvo::update
