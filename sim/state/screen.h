#pragma once
// What the logic draws on and reads from the windows: the pictures, marker
// shapes and lines, and the trace window's options of what the views show. Windows fill in what they
// own through a ScreenRegistration when they are created, and it resets those
// entries to null when they go; the logic skips whatever is null (a window
// that is not open).
#include "base/ports.h"

#include <array>
#include <vector>

namespace ruvo::sim {

// Globe picture codes.
enum PictureCode : int { kPicVPoint = 0, kPic3D = 1, kPic3DZoom = 2, kPicSatView = 3 };

// The trace window's check boxes that the views read (what the run reads is
// the run's: flight::RunSettings).
struct ViewOptions {
    bool chkRange = false;  // radio range on the map overlay
    bool chkShrink = false; // perspective of the satellite view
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

    ViewOptions options;
};

// A window's entries in a Screen, for as long as the window lives: the window
// puts in what it owns once, and the registration's end clears exactly those
// entries that still hold what it put there. An entry that a newer window has
// taken over in the meantime (a run's window made before the last one was
// deleted) keeps the newer window's object.
class ScreenRegistration {
  public:
    explicit ScreenRegistration(Screen& screen) : screen_(screen) {}
    ~ScreenRegistration() {
        bool current = false;
        current |= clear(pictures_);
        current |= clear(shapes_);
        current |= clear(lines_);
        // The options go back to the design state with the window that set
        // them, unless a newer window holds the entries by now.
        if (owns_options_ && current) screen_.options = ViewOptions{};
    }
    ScreenRegistration(const ScreenRegistration&) = delete;
    ScreenRegistration& operator=(const ScreenRegistration&) = delete;

    // Sets `entry`, an entry of this registration's Screen, to `object`.
    void put(Picture*& entry, Picture* object) { put(pictures_, entry, object); }
    void put(Shape*& entry, Shape* object) { put(shapes_, entry, object); }
    void put(Line*& entry, Line* object) { put(lines_, entry, object); }
    // A globe picture with its origin and site markers (null: none).
    void put_globe(PictureCode code, Picture* picture, Shape* origin, Shape* site) {
        put(screen_.globe[code], picture);
        if (origin) put(screen_.shaOO[code], origin);
        if (site) put(screen_.shaMH[code], site);
    }
    // The options are the registering window's: they are reset when it goes.
    void own_options() { owns_options_ = true; }

    Screen& screen() { return screen_; }

  private:
    template <class T> struct Entry {
        T** slot;
        T* object;
    };
    template <class T> void put(std::vector<Entry<T>>& entries, T*& entry, T* object) {
        entry = object;
        entries.push_back({&entry, object});
    }
    // Whether any of the entries still held this registration's object.
    template <class T> static bool clear(const std::vector<Entry<T>>& entries) {
        bool current = false;
        for (const Entry<T>& e : entries)
            if (*e.slot == e.object) {
                *e.slot = nullptr;
                current = true;
            }
        return current;
    }

    Screen& screen_;
    std::vector<Entry<Picture>> pictures_;
    std::vector<Entry<Shape>> shapes_;
    std::vector<Entry<Line>> lines_;
    bool owns_options_ = false;
};

} // namespace ruvo::sim
