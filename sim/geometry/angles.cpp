/*
 * Inverse sines and cosines built on std::atan, latitude and longitude of a position, and the
 * elementary rotations that make up the launch, turning-Earth and view frame changes.
 * launch_to_earth and earth_to_view apply their rotations in opposite orders, so a site's own
 * radius lands on +Z of its view.
 */
#include "angles.h"

namespace ruvo::geo {

double Asin(double x) {
    if (x >= 1) return kPi / 2;
    if (x <= -1) return -kPi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

double Acos(double x) {
    // Zero is answered first because the quotient below divides by x. For x < 0 the arctangent
    // falls in (-Pi/2, 0), and adding Pi lifts it into (Pi/2, Pi): x = -0.5 gives -Pi/3 + Pi =
    // 2Pi/3.
    if (x == 0) return kPi / 2;
    if (x >= 1) return 0;
    if (x <= -1) return kPi;
    if (x > 0) return std::atan(std::sqrt(1 - x * x) / x);
    return std::atan(std::sqrt(1 - x * x) / x) + kPi;
}

void XYZ2LATLON(double x, double y, double z, double& lat, double& lon) {
    const double r = std::sqrt(x * x + y * y + z * z);
    lat = r != 0 ? deg(Asin(y / r)) : 0;
    if (z != 0) {
        const double t = deg(std::atan(x / z));
        // atan covers only (-90, 90), so a point with z < 0 is shifted by 180 toward the side of
        // x: (1, 0, -1) gives -45 + 180 = 135. A zero x, even -0.0, passes x >= 0, so the result
        // is 180 and never -180.
        if (x >= 0 && z < 0) {
            lon = t + 180;
        } else if (x < 0 && z < 0) {
            lon = t - 180;
        } else {
            lon = t;
        }
    } else {
        lon = x > 0 ? 90 : x < 0 ? -90 : 0;
    }
}

Vec3 Rx(const Vec3& p, double t) {
    const double c = std::cos(rad(t)), s = std::sin(rad(t));
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

Vec3 Ry(const Vec3& p, double t) {
    const double c = std::cos(rad(t)), s = std::sin(rad(t));
    return {p.z * s + p.x * c, p.y, p.z * c - p.x * s};
}

Vec3 Rz(const Vec3& p, double t) {
    const double c = std::cos(rad(t)), s = std::sin(rad(t));
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

Vec3 launch_to_earth(const Vec3& p, double lat, double lon) {
    return Ry(Rx(p, -lat), lon);
}

Vec3 earth_turn(const Vec3& p, double s) {
    return Ry(p, -s);
}

Vec3 earth_to_view(const Vec3& p, double vlat, double vlon) {
    return Rx(Ry(p, -vlon), vlat);
}

} // namespace ruvo::geo
