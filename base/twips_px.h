#pragma once
// Twips, the unit the window designs are measured in, and pixels: 15 twips to
// the pixel. Every design value of the windows is a whole number of pixels (a
// multiple of 15 twips); a value that is not would be rounded to the nearest
// pixel. Standard C++ only; base/twips.h adds the rectangles of the windows.

namespace ruvo {

inline constexpr int kTwipsPerPixel = 15;

// Twips of a window design to pixels, rounded to the nearest pixel (half a
// pixel cannot occur: 15 is odd).
constexpr int twips_px(int twips) {
    constexpr int half = kTwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((half - twips) / kTwipsPerPixel);
}

// The 3D border of a picture box, px on each side: its interior, where the
// drawings go (and the screen geometry is measured), is the outer size less
// twice this.
inline constexpr int kPictureBoxBorder = 2;

// The interior, px, of a picture box `twips` wide (or high) in the design.
constexpr int picture_interior(int twips) {
    return twips_px(twips) - 2 * kPictureBoxBorder;
}

} // namespace ruvo
