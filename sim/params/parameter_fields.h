#pragma once
// The texts of the parameter window's entry fields, as the validation and the
// presets read and write them, and the window's two acceleration indicators as
// the logic writes them.
#include <QString>

#include <array>

namespace ruvo::params {

// Entry texts of frmParameter. Angles are degrees, minutes and seconds
// (index 0, 1, 2) as in the window's control arrays.
struct ParameterFields {
    std::array<QString, 3> Latitude;   // txtLatitude(0..2)
    std::array<QString, 3> Longitude;  // txtLongitude(0..2)
    QString Altitude;                  // km
    QString Velocity;                  // km/s
    QString Mass;                      // kg
    QString MassRatio;                 // -
    QString MassFlow;                  // kg/s
    QString ExhaustVelocity;           // m/s
    QString Azimuth;                   // deg
    QString Elevation;                 // deg
    std::array<QString, 3> VLatitude;  // txtVLatitude(0..2)
    std::array<QString, 3> VLongitude; // txtVLongitude(0..2)

    friend bool operator==(const ParameterFields&, const ParameterFields&) = default;
};

// lblAT and lblAG of the parameter window: accelerationset writes its two
// captions here, whichever window called it.
class AccelerationLabels {
  public:
    virtual ~AccelerationLabels() = default;
    virtual void show_accelerations(const QString& thrust_text, const QString& gravity_text) = 0;
};

} // namespace ruvo::params
