#pragma once
// What the logic draws on and reads from the windows: the pictures, marker
// shapes and lines, and the trace window's options. Windows fill in what they
// own when they are created and reset it to null when they go; the logic skips
// whatever is null (a window that is not open).
#include "base/ports.h"

#include <array>

namespace ruvo::sim {

// Globe picture codes.
enum PictureCode : int { kPicVPoint = 0, kPic3D = 1, kPic3DZoom = 2, kPicSatView = 3 };

// The trace window's check boxes and option buttons that the flight reads.
struct TraceOptions {
    bool chkOrbitCont = true;  // coast elevation from optEL (else the elevation reached)
    int optEL = 0;             // index 0..4 of the ticked button: 0, 5, 10, 15, 20 degrees
    bool chkOrbitData = false; // write orb_data.csv
    bool chkRange = false;     // radio range on the map overlay
    bool chkShrink = false;    // perspective of the satellite view
};

struct Screen {
    // Globe pictures by picture code: picVPoint, pic3D, pic3DZoom, picSatView.
    std::array<Picture*, 4> globe{};
    // Origin (green) and site (red) marker shapes by picture code; code 0 has
    // none (its markers are drawn on the picture).
    std::array<Shape*, 4> shaOO{};
    std::array<Shape*, 4> shaMH{};

    // Trace window.
    Picture* picMap = nullptr;  // world map
    Picture* picMapR = nullptr; // the map overlay with the radio range
    Picture* pic2D = nullptr;   // side view
    Shape* shaMap = nullptr;    // current point, light red
    Shape* shaMap2 = nullptr;   // current point of the predicted track, light blue
    Shape* shaMapR = nullptr;   // current point on the overlay
    Shape* sha3D = nullptr;     // the point in space on pic3D
    Line* linR3D = nullptr;     // its radius line on pic3D
    Shape* sha2D = nullptr;     // the point on the side view

    // 3D zoom window.
    Shape* sha3Z = nullptr;
    Line* linRZoom = nullptr;

    TraceOptions options;
};

} // namespace ruvo::sim
