/*
 * Fills the orbital elements in stages. The first stage takes eccentricity and semi-latus rectum
 * and gives the axes, the apogee and the period. The second takes the burnout point and azimuth
 * and gives the ascending node and the angle from that node to burnout. PERset reads Inclination,
 * which must already be set.
 */
#include "elements.h"

#include "angles.h"

#include <cmath>

namespace ruvo::geo {

OrbitShape ABQPSset(sim::OrbitElements& s) {
    const double e = s.Eccentricity, p = s.SemiLatusRectum;
    if (e < 1) {
        // e = 0.5, p = 10000: a = 10000 / 0.75 = 13333.3, b = 10000 / sqrt(0.75) = 11547.0, apogee
        // 13333.3 * 1.5 = 20000.
        s.SemiMajorAxis = p / (1 - e * e);
        s.SemiMinorAxis = p / std::sqrt(1 - e * e);
        s.ApogeeDistance = s.SemiMajorAxis * (1 + e);
        const double a = s.SemiMajorAxis;
        s.OrbitPeriod = std::sqrt(4 * kPi * kPi * a * a * a / sim::kEarthMu);
        return OrbitShape::Ellipse;
    }
    if (e > 1) {
        s.SemiMajorAxis = p / (e * e - 1);
        s.SemiMinorAxis = s.SemiMajorAxis * std::sqrt(e * e - 1);
        s.ApogeeDistance = 0;
        s.OrbitPeriod = 0;
        return OrbitShape::Hyperbola;
    }
    // Reached only for e exactly 1, where both 1 - e*e and e*e - 1 are zero and the formulas above
    // would divide by zero.
    s.SemiMajorAxis = 0;
    s.SemiMinorAxis = 0;
    s.ApogeeDistance = 0;
    s.OrbitPeriod = 0;
    return OrbitShape::Parabola;
}

void LANset(const sim::LaunchParams& s, sim::OrbitElements& e) {
    if (e.Eccentricity >= 1) {
        e.AscendingNode = 0;
        return;
    }
    const double az = s.Azimuth, lat = s.LaunchLat, lon = s.LaunchLon;
    double node = 0;
    // Due north (90) and due south (270) set the node directly. Any other azimuth goes through b =
    // atan(hz / hx) and is then shifted by the quadrant of the azimuth.
    if (az == 90) {
        node = lon;
    } else if (az == 270) {
        node = lon >= 0 ? lon - 180 : lon + 180;
    } else {
        // The angular momentum's direction (-sin Az, cos Az, 0) of the launch
        // frame turned by Rx(-lat): its X and Z parts.
        const double hx = -std::sin(rad(az));
        const double hz = -std::cos(rad(az)) * std::sin(rad(lat));
        double b = 0;
        if (hx != 0) {
            b = deg(std::atan(hz / hx));
        } else {
            b = lat > 0 ? 90 : lat < 0 ? -90 : 0;
        }
        // lat 35, lon 137, azimuth 0: hx = 0, so b = 90 and node = 137 - 90 = 47.
        if (az >= 0 && az <= 180) {
            node = lon - b;
        } else if (az > 180 && az <= 270) {
            node = lat > 0 ? lon + 180 - b : lon - 180 - b;
        } else {
            node = lat >= 0 ? lon - 180 - b : lon + 180 - b;
        }
    }
    if (node < 0) node += 360;
    e.AscendingNode = node;
}

void PERset(const sim::LaunchParams& s, sim::OrbitElements& e) {
    const double lat = s.LaunchLat, inc = e.Inclination, az = s.Azimuth;
    // The argument of latitude, worked out only where used (i = 0 would divide by 0).
    auto u = [&] { return deg(Asin(std::sin(rad(lat)) / std::sin(rad(inc)))); };
    const bool north_east = az >= 0 && az <= 90;
    const bool south_west = az >= 180 && az <= 270;
    double r = 0;
    // lat 30, inc 60: u = asin(0.5 / 0.866) = 35.264. A north-east azimuth keeps 35.264 and any
    // other gives 144.736. At lat -30, u is -35.264, and these become 324.736 and 215.264.
    if (lat >= 0) {
        if (inc == 0) {
            r = 0;
        } else if (inc <= 90) {
            r = north_east ? u() : 180 - u();
        } else {
            r = south_west ? 180 - u() : u();
        }
    } else {
        if (inc == 0) {
            r = 360;
        } else if (inc <= 90) {
            r = north_east ? 360 + u() : 180 - u();
        } else {
            r = south_west ? 180 - u() : 360 + u();
        }
    }
    e.PerigeeArg = r;
}

} // namespace ruvo::geo
