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

} // namespace ruvo
