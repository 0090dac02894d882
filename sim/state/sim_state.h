#pragma once
// The shared state of the simulator: every value under its one name, the one
// instance made by the start routine and handed to every window and routine.
//
// Units: angles in degrees (turned into radians at each use as angle / 180 *
// Pi), lengths in km, speeds in km/s, times in s; the rocket's data in kg,
// kg/s and m/s, accelerations in m/s^2. Flags are 0 or 1.
#include <QString>

#include <array>
#include <cstdint>

namespace ruvo::sim {

constexpr int kMaxPresets = 30;
constexpr int kPresetItems = 15;

struct SimState {
    // ---- Constants (set by the start routine, then never changed; StepMs by OK
    // and the jet experiment).
    double Pi = 0;             // 4 * atan(1)
    double EarthRadius = 0;    // km, 6378
    double SurfaceGravity = 0; // m/s^2, 9.8
    double EarthMu = 0;        // km^3/s^2, 398600.528335
    double SiderealDay = 0;    // s, 86160
    int StepsPerTick = 0;      // 718 integration steps per trace tick
    double EquatorSpeed = 0;   // km/s, 2 * Pi * 6378 / 86160
    double GlobeRadius = 0;    // km, = EarthRadius
    double GeoRadius = 0;      // km, 42164
    double StepMs = 0;         // ms, 10 once OK or a jet experiment has run

    // ---- Screen geometry (px and px per km), from the pictures' interior sizes.
    double VPointHalf = 0, VPointScale = 0;                // view point globe, +-10000 km
    double Pic3DHalf = 0, Pic3DScale = 0;                  // 3D panel, +-45000 km
    double Pic2DHalfW = 0, Pic2DHalfH = 0, Pic2DScale = 0; // side view, +-90000 km across
    double MapHalfW = 0, MapHalfH = 0;                     // world map
    double ZoomHalf = 0, ZoomScale = 0;                    // 3D zoom, +-10000 km
    double SatViewHalf = 0, SatViewScale = 0;              // satellite view, +-10000 km

    // ---- Launch parameters (defaults by init).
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
    double ViewLat = 0;         // deg
    double ViewLon = 0;         // deg

    // ---- Derived from the launch parameters.
    double EarthSpin = 0;    // km/s
    double ThrustAccel = 0;  // m/s^2
    double GravityAccel = 0; // m/s^2

    // ---- Committed copies, taken by OK and put back at the end of a run.
    double SavedLaunchLat = 0, SavedLaunchLon = 0, SavedAltitude = 0, SavedVelocity = 0;
    double SavedMass = 0, SavedMassRatio = 0, SavedMassFlow = 0, SavedExhaustVelocity = 0;
    double SavedAzimuth = 0, SavedElevation = 0;

    // ---- Flight state: launch frame while the engine burns, orbit plane frame after.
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

    // ---- Bounds of a powered flight, which end a burn that its burn time
    // alone would not end in sensible time or on a positive mass.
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

    // ---- Orbital elements and coast values.
    double SemiLatusRectum = 0; // km
    double Eccentricity = 0;
    double TrueAnomaly = 0;                          // deg, 0..180
    double SemiMajorAxis = 0, SemiMinorAxis = 0;     // km
    double ApogeeDistance = 0;                       // km, 0 for an open orbit
    double OrbitPeriod = 0;                          // s, 0 for an open orbit
    double Inclination = 0;                          // deg
    double AscendingNode = 0;                        // deg
    double PerigeeArg = 0;                           // deg
    double SweptAngle = 0;                           // deg, 0..360
    double FlightPathAngle = 0;                      // deg, 0..90
    double CoastAzimuth = 0;                         // deg
    double InertialLat = 0, InertialLon = 0;         // deg
    double PointLat = 0, PointLon = 0;               // deg, the last point conversion
    double BurnoutX = 0, BurnoutY = 0, BurnoutZ = 0; // km, Earth frame

    // ---- Working vectors. Marker tables: [column 0..2][coordinate x, y, z].
    std::array<double, 3> EarthPos{};
    std::array<double, 3> ViewPos{};
    std::array<double, 3> AheadPos{};
    std::array<std::array<double, 3>, 3> OriginMarkerVec{};
    std::array<std::array<double, 3>, 3> SiteMarkerVec{};

    // ---- Window flags.
    int SatViewOn = 0;
    int ZoomOn = 0;

    // ---- Start-up bookkeeping. Presets[n] is record n (1..30); row 0 unused.
    std::array<std::array<QString, kPresetItems>, kMaxPresets + 1> Presets{};
    int PresetCount = 0;
    int SplashTicks = 0;
};

// Steps 2, 4 and 6 of the start routine: Pi, the physical constants,
// GlobeRadius and GeoRadius. StepMs stays 0 until OK or a jet experiment.
void set_constants(SimState& s);

// km/s: EarthSpin, the eastward speed of the ground at LaunchLat for a ground
// launch; 0 for a launch from altitude, which starts from its own speed alone.
double earth_spin(const SimState& s);

// Interior sizes in pixels of the drawing pictures.
struct PictureSizes {
    int vpoint_w = 0;             // frmVPoint.picVPoint
    int pic3d_w = 0;              // frmTrace.pic3D
    int pic2d_w = 0, pic2d_h = 0; // frmTrace.pic2D
    int map_w = 0, map_h = 0;     // frmTrace.picMap
    int zoom_w = 0;               // frm3DZoom.pic3DZoom
    int satview_w = 0;            // frmSatView.picSatView
};

// The screen geometry: half sizes and px-per-km scales of the pictures.
void set_screen_geometry(SimState& s, const PictureSizes& sizes);

} // namespace ruvo::sim
