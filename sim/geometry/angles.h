#pragma once
// Angle functions, frames and rotations. Every angle passed in or out is in
// degrees except the results of Asin and Acos, which are radians.
//
// Frames (all centred on the Earth's centre, lengths in km):
//   Earth frame:  +X lat 0 / lon 90 E, +Y the north pole, +Z lat 0 / lon 0.
//   launch frame: +X east, +Y north, +Z up at the reference point.
//   view frame:   +X screen right, +Y screen up, +Z toward the viewer.
#include "base/pi.h"

#include <cmath>

namespace ruvo::geo {

using ruvo::deg;
using ruvo::rad;

struct Vec3 {
    double x = 0, y = 0, z = 0;
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

inline double length(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Arcsine and arccosine built on the arctangent, clamping arguments that
// rounding pushed past +-1: Asin gives [-Pi/2, Pi/2], Acos [0, Pi].
double Asin(double x);
double Acos(double x);

// Latitude (angle above the X-Z plane) and longitude (from +Z toward +X) of a
// position, in degrees: latitude in [-90, 90], longitude in (-180, 180].
void XYZ2LATLON(double x, double y, double z, double& lat, double& lon);

// Elementary rotations by t degrees.
Vec3 Rx(const Vec3& p, double t);
Vec3 Ry(const Vec3& p, double t);
Vec3 Rz(const Vec3& p, double t);

// Launch frame of a reference point at (lat, lon) to the Earth frame: Rx(-lat), then Ry(lon).
Vec3 launch_to_earth(const Vec3& p, double lat, double lon);
// A point fixed in space seen after the Earth turned by s degrees: Ry(-s).
Vec3 earth_turn(const Vec3& p, double s);
// Earth frame to the view frame of a view point at (vlat, vlon): Ry(-vlon), then Rx(vlat).
Vec3 earth_to_view(const Vec3& p, double vlat, double vlon);

} // namespace ruvo::geo
