// Makes the two pictures of the simulator's splash windows:
//   make_splash galaxy OUT.png   a spiral galaxy, drawn from a fixed seed
//   make_splash earth EARTH.jpg OUT.png
//                                the Earth seen from space over Japan, an
//                                orthographic view of an equirectangular map
//                                (NASA Visible Earth, longitude -180 at the
//                                left edge, latitude 90 at the top)
// The sizes are the interiors of the splash windows, in pixels.
#include "base/pi.h"

#include <QCoreApplication>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using ruvo::deg;
using ruvo::kPi;
using ruvo::rad;

constexpr int kGalaxyW = 315, kGalaxyH = 271; // frmLaunch's interior
constexpr int kEarthW = 196, kEarthH = 255;   // frmSatellite's interior

// Adds a colour to the pixel that (x, y) rounds to and drops points outside the picture. Each
// channel saturates at 255, so overlapping stars brighten toward white instead of wrapping: a
// channel at 250 plus 16 stays 255.
void add(QImage& img, double x, double y, double r, double g, double b) {
    const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    if (ix < 0 || iy < 0 || ix >= img.width() || iy >= img.height()) return;
    // Reading the scan line as QRgb relies on the picture being Format_RGB32, as both galaxy and
    // earth create theirs.
    QRgb* px = reinterpret_cast<QRgb*>(img.scanLine(iy)) + ix;
    auto ch = [](int c, double d) { return std::min(255, c + static_cast<int>(d)); };
    *px = qRgb(ch(qRed(*px), r), ch(qGreen(*px), g), ch(qBlue(*px), b));
}

// Scatters count grey points anywhere in the picture, with brightness from 60 to 255 and blue
// scaled by 0.9 to 1.1 for a slight tint.
void background_stars(QImage& img, QRandomGenerator& rng, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.bounded(img.width()), y = rng.bounded(img.height());
        const double v = 60 + rng.bounded(196);
        add(img, x, y, v, v, v * (0.9 + rng.bounded(0.2)));
    }
}

QImage galaxy() {
    QImage img(kGalaxyW, kGalaxyH, QImage::Format_RGB32);
    img.fill(qRgb(2, 2, 8));
    // A fixed seed draws the same galaxy on every run.
    QRandomGenerator rng(20260315);
    background_stars(img, rng, 260);
    // The centre sits 18 px above the middle of the picture.
    const double cx = kGalaxyW / 2.0, cy = kGalaxyH / 2.0 - 18;
    const double tilt = 0.5, turn = rad(25.0);
    auto plot = [&](double r, double a, double red, double green, double blue) {
        // A disc seen at a slant, turned in the picture.
        const double x = r * std::cos(a), y = r * std::sin(a) * tilt;
        add(img, cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn),
            red, green, blue);
    };
    // Two logarithmic arms of young blue stars with a haze of fainter ones.
    auto gauss = [&rng] { return rng.generateDouble() + rng.generateDouble() + rng.generateDouble() - 1.5; };
    // The even and odd stars alternate between the two arms, which are half a turn apart. Because
    // t = u^0.8 is never below u, stars lean slightly outward, with radii from 10 to 125. The
    // angle grows with log(r/10)·2.4, from 0 at r = 10 to about 6.06 rad at r = 125, close to one
    // full turn. Stars spread wider and fade from 16 to 4.8 toward the rim.
    for (int i = 0; i < 60000; ++i) {
        const int arm = i % 2;
        const double t = std::pow(rng.generateDouble(), 0.8);
        const double r = 10 + t * 115;
        const double a = arm * kPi + std::log(r / 10) * 2.4 + gauss() * (0.35 + 0.35 * t);
        const double v = 16 * (1 - 0.7 * t);
        plot(r + gauss() * 10, a, v * 0.75, v * 0.85, v * 1.2);
    }
    // Places 60 clumps of 12 reddish points each, set on the arm spiral with a much tighter
    // scatter than the stars.
    for (int i = 0; i < 60; ++i) { // glowing nebulae along the arms
        const int arm = i % 2;
        const double r = 25 + rng.generateDouble() * 90;
        const double a = arm * kPi + std::log(r / 10) * 2.4 + gauss() * 0.2;
        for (int k = 0; k < 12; ++k)
            plot(r + gauss() * 2, a + gauss() * 0.03, 40, 12, 22);
    }
    // The old yellow bulge.
    for (int i = 0; i < 30000; ++i) {
        // A product of two uniforms packs radii toward the centre. Brightness falls from 20 at the
        // centre to about 1.8 at r = 50.
        const double r = std::abs(rng.generateDouble() * rng.generateDouble()) * 50;
        const double a = rng.generateDouble() * 2 * kPi;
        const double v = 20 * (1 - r / 55);
        plot(r, a, v * 1.2, v * 1.05, v * 0.7);
    }
    return img;
}

// Bilinear sample of the equirectangular map. The −0.5 puts each pixel's centre at its own
// coordinate. Columns wrap around, so lon 180 blends with the left edge, and rows clamp at the
// poles. The four weights always sum to 1, and the result is truncated to whole channels.
QRgb sample(const QImage& map, double lat, double lon) {
    const double u = (lon + 180) / 360 * map.width() - 0.5;
    const double v = (90 - lat) / 180 * map.height() - 0.5;
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    auto at = [&](int x, int y) {
        x = ((x % map.width()) + map.width()) % map.width();
        y = std::clamp(y, 0, map.height() - 1);
        return map.pixel(x, y);
    };
    double c[3] = {0, 0, 0};
    const QRgb p[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
    const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    for (int k = 0; k < 4; ++k) {
        c[0] += w[k] * qRed(p[k]);
        c[1] += w[k] * qGreen(p[k]);
        c[2] += w[k] * qBlue(p[k]);
    }
    return qRgb(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]));
}

// An orthographic globe centred on lat0/lon0 with radius 82 px, drawn over a star field. Each
// pixel takes 3×3 subsamples, and each subsample inside the disc is turned back into latitude and
// longitude by the inverse orthographic formulas.
QImage earth(const QImage& map) {
    QImage img(kEarthW, kEarthH, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 6));
    QRandomGenerator rng(19690720);
    background_stars(img, rng, 90);
    const double lat0 = rad(30.0), lon0 = rad(135.0); // over Japan
    const double cx = kEarthW / 2.0, cy = 112, radius = 82;
    // Sunlight from the upper left, slightly in front.
    const double sun[3] = {-0.55, 0.45, 0.70};
    constexpr int kSub = 3; // samples a pixel side, for a smooth limb
    for (int py = 0; py < kEarthH; ++py) {
        for (int px = 0; px < kEarthW; ++px) {
            double acc[3] = {0, 0, 0};
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double x = (px + (sx + 0.5) / kSub - cx) / radius;
                    const double y = (cy - (py + (sy + 0.5) / kSub)) / radius;
                    const double rho = std::hypot(x, y);
                    // Subsamples beyond the limb add nothing, and inside counts how many of them
                    // fell on the globe.
                    if (rho >= 1) continue;
                    ++inside;
                    const double z = std::sqrt(1 - rho * rho);
                    const double c = std::asin(rho);
                    double lat = lat0, lon = lon0;
                    // At rho = 0 the formulas divide by zero, so the exact centre keeps lat0/lon0.
                    if (rho > 0) {
                        lat =
                            std::asin(std::cos(c) * std::sin(lat0) + y * std::sin(c) * std::cos(lat0) / rho);
                        lon = lon0 + std::atan2(x * std::sin(c), rho * std::cos(c) * std::cos(lat0) -
                                                                     y * std::sin(c) * std::sin(lat0));
                    }
                    double lond = deg(lon);
                    // lon0 plus atan2 can leave −180..180, but sample expects that range.
                    while (lond > 180)
                        lond -= 360;
                    while (lond < -180)
                        lond += 360;
                    const QRgb s = sample(map, deg(lat), lond);
                    // A Lambert term against the unnormalised sun vector, plus 0.25 ambient,
                    // clamped to 0.12..1.1, so the night side stays faintly visible.
                    const double light =
                        std::clamp(0.25 + 0.9 * (x * sun[0] + y * sun[1] + z * sun[2]), 0.12, 1.1);
                    // A thin blue haze toward the limb.
                    const double haze = std::pow(1 - z, 3) * 0.8;
                    acc[0] += (qRed(s) * light) * (1 - haze) + 90 * haze;
                    acc[1] += (qGreen(s) * light) * (1 - haze) + 150 * haze;
                    acc[2] += (qBlue(s) * light) * (1 - haze) + 255 * haze;
                }
            }
            // Pixels wholly off the globe keep their star background.
            if (inside == 0) continue;
            const double n = kSub * kSub, cover = inside / n;
            const QRgb bg = img.pixel(px, py);
            // Averages the inside subsamples and weights them by coverage against the background.
            // With 4 of 9 inside, the pixel is 44% globe and 56% of what was there.
            auto mix = [&](double v, int b) {
                return std::clamp(static_cast<int>(v / inside * cover + b * (1 - cover)), 0, 255);
            };
            img.setPixel(px, py,
                         qRgb(mix(acc[0], qRed(bg)), mix(acc[1], qGreen(bg)), mix(acc[2], qBlue(bg))));
        }
    }
    return img;
}

} // namespace

// Exits with 0 on success, 1 when the map cannot be read or the image cannot be saved, and 2 on
// any other argument list.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "galaxy") return galaxy().save(args[2]) ? 0 : 1;
    if (args.size() == 4 && args[1] == "earth") {
        const QImage map(args[2]);
        if (map.isNull()) {
            std::fprintf(stderr, "make_splash: cannot read %s\n", qPrintable(args[2]));
            return 1;
        }
        // The map is converted to RGB32 before it is sampled.
        return earth(map.convertToFormat(QImage::Format_RGB32)).save(args[3]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: make_splash galaxy OUT.png | make_splash earth EARTH.jpg OUT.png\n");
    return 2;
}
