#pragma once
// The simulator's version: 2.8, revision 0.

#include <QString>

namespace ruvo::update {

constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 8;
constexpr int kVersionRevision = 0;

// "2.8": major, ".", minor, as the update index lists program versions.
inline QString version_major_minor() {
    return QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor);
}

} // namespace ruvo::update
