/*
 * Fills the flight state at the launch point from the launch values, before the first powered step
 * of a trace run or the jet experiment.
 */
#include "flight_start.h"

#include "sim/geometry/angles.h"

#include <cmath>

namespace ruvo::flight {

void start_flight(sim::LaunchParams& launch, sim::LaunchDerived& derived, sim::FlightState& flight) {
    flight.FlightAzimuth = launch.Azimuth;
    flight.FlightElevation = launch.Elevation;

    derived.EarthSpin = sim::earth_spin(launch);
    const double v = launch.Velocity, e = geo::rad(flight.FlightElevation),
                 a = geo::rad(flight.FlightAzimuth);
    // Only the X component gets EarthSpin.
    flight.VelX = v * std::cos(e) * std::cos(a) + derived.EarthSpin;
    flight.VelY = v * std::cos(e) * std::sin(a);
    flight.VelZ = v * std::sin(e);
    // launch.Velocity is overwritten with the spin added, so calling this twice on the same launch
    // values adds the spin twice.
    launch.Velocity = v + derived.EarthSpin;
    flight.Speed = launch.Velocity;
    flight.RadiusVector = sim::kEarthRadius + launch.Altitude;
    flight.StepMs = 10;
    flight.FlightTime = 0;
    flight.OriginX = 0, flight.OriginY = 0, flight.OriginZ = flight.RadiusVector;
    flight.PosX = 0, flight.PosY = 0, flight.PosZ = flight.RadiusVector;
    flight.OrbitRadius = flight.RadiusVector;
    // Example: Mass 1000, MassRatio 0.2 and MassFlow 10 give a burn time of 1000 x 0.8 / 10 = 80
    // s.
    flight.BurnTime = launch.Mass * (1 - launch.MassRatio) / launch.MassFlow;
    flight.BurnSteps = 0;
    flight.PresetDryMass = 0;
}

} // namespace ruvo::flight
