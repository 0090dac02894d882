#pragma once
// The shared state of the simulator: every value under its one name, the one
// instance made by the start routine and handed to every window and routine.
//
// Units: angles in degrees (turned into radians at each use by rad(),
// base/pi.h), lengths in km, speeds in km/s, times in s; the rocket's data in kg,
// kg/s and m/s, accelerations in m/s^2. Flags are 0 or 1.
#include "base/pi.h"
#include "base/twips_px.h"

#include <array>
#include <cstdint>

namespace ruvo::sim {

// ---- Constants of the simulator's Earth and clock (the program's own values,
// which every printed figure depends on).
inline constexpr double kEarthRadius = 6378;                    // km
inline constexpr double kSurfaceGravity = 9.8;                  // m/s^2
inline constexpr double kEarthMu = 398600.528335;               // km^3/s^2, not the common 398600.4418
inline constexpr double kSiderealDay = 86160;                   // s, not 86164
inline constexpr int kStepsPerTick = 718;                       // integration steps per trace tick
inline constexpr double kEquatorSpeed = 2 * kPi * 6378 / 86160; // km/s, about 0.46511
inline constexpr double kGlobeRadius = kEarthRadius;            // km, the drawn globe
inline constexpr double kGeoRadius = 42164;                     // km, the geostationary radius

// The state is made of the groups below. Each group is a base of SimState, so
// every value keeps its one name (s.LaunchLat, s.PosX) and a routine can take
// just the group it reads or writes (const LaunchParams&, OrbitElements&).

// The ten launch values the user enters, which OK commits and the end of a run
// puts back (defaults by init).
struct LaunchParams {
    double LaunchLat = 0;       // deg
    double LaunchLon = 0;       // deg
    double Altitude = 0;        // km; 0 is a ground launch
    double Velocity = 0;        // km/s
    double Mass = 0;            // kg
    double MassRatio = 0;       // mass left after the burn / lift-off mass
    double MassFlow = 0;        // kg/s
    double ExhaustVelocity = 0; // m/s
    double Azimuth = 0;         // deg, from east toward north
    double Elevation = 0;       // deg, above the local horizontal
};

// Derived from the launch values and shown by the parameter window.
struct LaunchDerived {
    double EarthSpin = 0;    // km/s
    double ThrustAccel = 0;  // m/s^2
    double GravityAccel = 0; // m/s^2
};

// The point the globes are seen from.
struct ViewPoint {
    double ViewLat = 0; // deg
    double ViewLon = 0; // deg
};

// Half sizes (px) and scales (px per km) of the pictures, from their interior sizes.
struct ScreenGeometry {
    double VPointHalf = 0, VPointScale = 0;                // view point globe, +-10000 km
    double Pic3DHalf = 0, Pic3DScale = 0;                  // 3D panel, +-45000 km
    double Pic2DHalfW = 0, Pic2DHalfH = 0, Pic2DScale = 0; // side view, +-90000 km across
    double MapHalfW = 0, MapHalfH = 0;                     // world map
    double ZoomHalf = 0, ZoomScale = 0;                    // 3D zoom, +-10000 km
    double SatViewHalf = 0, SatViewScale = 0;              // satellite view, +-10000 km
};

// The flight: launch frame while the engine burns, orbit plane frame after.
struct FlightState {
    double StepMs = 0;                             // ms, 10 once OK or a jet experiment has run
    double PosX = 0, PosY = 0, PosZ = 0;           // km
    double VelX = 0, VelY = 0, VelZ = 0;           // km/s, inertial
    double OrbitRadius = 0;                        // km
    double Speed = 0;                              // km/s
    double RadiusVector = 0;                       // km
    double OriginX = 0, OriginY = 0, OriginZ = 0;  // km, the launch point in the launch frame
    double FlightAzimuth = 0, FlightElevation = 0; // deg, thrust direction
    double BurnTime = 0;                           // s left
    int BurnOver = 0;                              // 0 powered phase, 1 coast phase
    double FlightTime = 0;                         // s
    double EarthAngle = 0;                         // deg, [0, 360)
    double BurnEarthAngle = 0;                     // deg, [0, 360)

    // Bounds of a powered flight, which end a burn that its burn time alone
    // would not end in sensible time or on a positive mass.
    // Powered steps of 10 ms a flight may run: 10^8 steps are 11.6 days of
    // burn. A flight that reaches it ends with a message, not a burnout.
    // vexaro's search needs no such cap: its grid flies masses of at most
    // 100000 kg, mass ratios of at least 0.05 and flows of at least 10 kg/s,
    // so no burn of it lasts over 9500 s (950001 steps), and its mass stays
    // above 5 % of the lift-off mass.
    std::int64_t MaxBurnSteps = 100000000;
    std::int64_t BurnSteps = 0; // powered steps accepted since OK or the jet experiment's start
    // kg: the empty mass (mass x mass ratio) of a rocket that a preset put in
    // during the run; 0 while the rocket committed at OK flies, whose burn
    // time ends its burn. The burn also ends at the step that takes Mass to
    // this value or below, so a flight never runs on a mass of zero or less.
    double PresetDryMass = 0;
};

// The orbit burnout left.
struct OrbitElements {
    double SemiLatusRectum = 0; // km
    double Eccentricity = 0;
    double TrueAnomaly = 0;                          // deg, 0..180
    double SemiMajorAxis = 0, SemiMinorAxis = 0;     // km
    double ApogeeDistance = 0;                       // km, 0 for an open orbit
    double OrbitPeriod = 0;                          // s, 0 for an open orbit
    double Inclination = 0;                          // deg
    double AscendingNode = 0;                        // deg
    double PerigeeArg = 0;                           // deg
    double BurnoutX = 0, BurnoutY = 0, BurnoutZ = 0; // km, the burnout point in the Earth frame
};

// Where the coast stands on its orbit, and the last point conversions.
struct CoastValues {
    double SweptAngle = 0;                   // deg, 0..360
    double FlightPathAngle = 0;              // deg, 0..90
    double CoastAzimuth = 0;                 // deg
    double InertialLat = 0, InertialLon = 0; // deg
    double PointLat = 0, PointLon = 0;       // deg, the last point conversion
};

// Working vectors of the track plotter and the markers.
// Marker tables: [column 0..2][coordinate x, y, z].
struct TrackVectors {
    std::array<double, 3> EarthPos{};
    std::array<double, 3> ViewPos{};
    std::array<double, 3> AheadPos{};
    std::array<std::array<double, 3>, 3> OriginMarkerVec{};
    std::array<std::array<double, 3>, 3> SiteMarkerVec{};
};

// Which of the coast's extra views are open (0 or 1).
struct ViewFlags {
    int SatViewOn = 0;
    int ZoomOn = 0;
};

struct SimState : LaunchParams,
                  LaunchDerived,
                  ViewPoint,
                  ScreenGeometry,
                  FlightState,
                  OrbitElements,
                  CoastValues,
                  TrackVectors,
                  ViewFlags {
    // The launch values OK committed, put back at the end of a run.
    LaunchParams committed;

    LaunchParams& launch() { return *this; }
    const LaunchParams& launch() const { return *this; }
};

// km/s: EarthSpin, the eastward speed of the ground at LaunchLat for a ground
// launch; 0 for a launch from altitude, which starts from its own speed alone.
double earth_spin(const LaunchParams& launch);

// Interior sizes in pixels of the drawing pictures.
struct PictureSizes {
    int vpoint_w = 0;             // frmVPoint.picVPoint
    int pic3d_w = 0;              // frmTrace.pic3D
    int pic2d_w = 0, pic2d_h = 0; // frmTrace.pic2D
    int map_w = 0, map_h = 0;     // frmTrace.picMap
    int zoom_w = 0;               // frm3DZoom.pic3DZoom
    int satview_w = 0;            // frmSatView.picSatView
};

// The pictures as the windows are designed: each picture box of the design
// (twips) less its border. The desktop's windows, the browser page and the
// documents' figures lay their pictures out at these sizes.
inline constexpr PictureSizes kDesignPictureSizes{
    .vpoint_w = picture_interior(3015), // 197
    .pic3d_w = picture_interior(4575),  // 301
    .pic2d_w = picture_interior(4455),
    .pic2d_h = picture_interior(3375), // 293 x 221
    .map_w = picture_interior(9135),
    .map_h = picture_interior(4575),     // 605 x 301
    .zoom_w = picture_interior(3015),    // 197
    .satview_w = picture_interior(3015), // 197
};

// The screen geometry: half sizes and px-per-km scales of the pictures.
void set_screen_geometry(ScreenGeometry& g, const PictureSizes& sizes);

} // namespace ruvo::sim
