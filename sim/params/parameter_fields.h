#pragma once
// The texts of the parameter window's entry fields, as the validation and the
// presets read and write them, and the window's two acceleration indicators as
// the logic writes them.
#include <array>
#include <string>

namespace ruvo::params {

// Entry texts of frmParameter, UTF-8. Angles are degrees, minutes and seconds
// (index 0, 1, 2) as in the window's control arrays.
struct ParameterFields {
    std::array<std::string, 3> Latitude;   // txtLatitude(0..2)
    std::array<std::string, 3> Longitude;  // txtLongitude(0..2)
    std::string Altitude;                  // km
    std::string Velocity;                  // km/s
    std::string Mass;                      // kg
    std::string MassRatio;                 // -
    std::string MassFlow;                  // kg/s
    std::string ExhaustVelocity;           // m/s
    std::string Azimuth;                   // deg
    std::string Elevation;                 // deg
    std::array<std::string, 3> VLatitude;  // txtVLatitude(0..2)
    std::array<std::string, 3> VLongitude; // txtVLongitude(0..2)

    friend bool operator==(const ParameterFields&, const ParameterFields&) = default;
};

// lblAT and lblAG of the parameter window: accelerationset writes its two
// captions here, whichever window called it.
class AccelerationLabels {
  public:
    virtual ~AccelerationLabels() = default;
    virtual void show_accelerations(const std::string& thrust_text, const std::string& gravity_text) = 0;
};

} // namespace ruvo::params
