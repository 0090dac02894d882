#include "flight_angles.h"

#include "angles.h"

#include <cmath>

namespace ruvo::geo {

void ELAZ_set(const sim::FlightState& flight, sim::CoastValues& point, sim::LaunchParams& direction) {
    double lat = 0, lon = 0;
    XYZ2LATLON(flight.PosX, flight.PosY, flight.PosZ, lat, lon);
    point.PointLat = lat;
    point.PointLon = lon;

    // Turn the velocity into the local east, north and up of the position:
    // Ry(-lon), then Rx(lat).
    const double ml = rad(-lon);
    const double e1 = flight.VelZ * std::sin(ml) + flight.VelX * std::cos(ml);
    const double n1 = flight.VelY;
    const double u1 = flight.VelZ * std::cos(ml) - flight.VelX * std::sin(ml);
    const double pl = rad(lat);
    const double E = e1;
    const double N = n1 * std::cos(pl) - u1 * std::sin(pl);
    const double U = n1 * std::sin(pl) + u1 * std::cos(pl);

    const double h = std::sqrt(E * E + N * N);
    if (h != 0) {
        direction.Elevation = deg(std::atan(U / h));
        direction.Azimuth = deg(Acos(E / h));
    } else {
        direction.Elevation = U > 0 ? 90 : U < 0 ? -90 : 0;
        direction.Azimuth = 0;
    }
    if (N < 0) direction.Azimuth = 360 - direction.Azimuth;
}

double azimuthset2(double lat_ahead, double lat_now, double inclination) {
    // cos i = cos lat * cos Az for an azimuth counted from east.
    const double a = deg(Acos(std::cos(rad(inclination)) / std::cos(rad(lat_ahead))));
    return lat_ahead - lat_now >= 0 ? a : 360 - a;
}

} // namespace ruvo::geo
