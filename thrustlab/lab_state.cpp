#include "lab_state.h"

#include "base/pi.h"

#include <cmath>

namespace ruvo::lab {

void set_constants(LabState& s) {
    s.GravConst = 6.67408e-11;
    s.EarthMass = 5.9726e24;
    s.EarthVolume = 1.083207e12;
    s.EarthRadius = std::pow(s.EarthVolume / (4.0 / 3.0 * kPi), 1.0 / 3.0);
    s.SurfaceGravity = s.GravConst * s.EarthMass / std::pow(s.EarthRadius * 1000, 2);
    s.EarthMu = s.GravConst * s.EarthMass / 1e9;
    s.EquatorSpeed = 2 * kPi * s.EarthRadius / 86160; // 86160 s: the sidereal day
}

void load_defaults(LabState& s) {
    s.Altitude = 0;
    s.MassRatio = 0.1;
    s.MassFlow = 50;
    s.ExhaustVelocity = 5550;
    s.Elevation = 85;
}

QString plain_number(double value) {
    // 15 significant digits, what the value carries; 'g' switches to an
    // exponent only far outside the masses and angles written here.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        text = QString::number(value, 'f', 15);
        while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
            text.chop(1);
    }
    return text;
}

} // namespace ruvo::lab
