#include "trace_tick.h"

#include "powered_advance.h"
#include "run.h"
#include "sim/flight/powered_step.h"
#include "sim/geometry/angles.h"
#include "sim/geometry/elements.h"
#include "sim/geometry/flight_angles.h"
#include "sim/geometry/orbit_track.h"
#include "sim/state/coast_elevations.h"

#include <cmath>

namespace ruvo::flight {

double reduce360(double a) {
    return a - 360 * std::floor(a / 360);
}

double coast_elevation(const sim::FlightState& flight, const RunSettings& options) {
    if (!options.chkOrbitCont) return flight.FlightElevation;
    const auto& degrees = sim::kCoastElevations;
    const bool listed = options.optEL >= 0 && options.optEL < static_cast<int>(degrees.size());
    return degrees[listed ? static_cast<std::size_t>(options.optEL) : 0];
}

BurnoutState burnout(sim::SimState& s, const RunSettings& options) {
    BurnoutState b = reached(s, s);
    if (!all_finite({b.speed, b.altitude, b.burn_time, b.isp})) {
        b.overflow = BurnoutOverflow::Reached;
        return b;
    }

    const Conic c = burnout_conic(s, coast_elevation(s, options));
    s.TrueAnomaly = c.true_anomaly;
    s.BurnOver = 1;

    // The burnout point in the Earth frame becomes the site of the orbit routines.
    const geo::Vec3 p = geo::launch_to_earth({s.PosX, s.PosY, s.PosZ}, s.LaunchLat, s.LaunchLon);
    s.BurnoutX = p.x, s.BurnoutY = p.y, s.BurnoutZ = p.z;
    geo::XYZ2LATLON(p.x, p.y, p.z, s.LaunchLat, s.LaunchLon);

    // The coast restarts in the orbit plane: X along the radius, Y along the flight.
    s.PosX = s.OrbitRadius, s.PosY = 0, s.PosZ = 0;
    const double el = geo::rad(s.Elevation);
    s.VelX = s.Speed * std::sin(el);
    s.VelY = s.Speed * std::cos(el);
    s.VelZ = 0;

    // A burnout far enough out overflows the orbit's figures even when every
    // step was finite: the flight then ends before anything shows them.
    if (!all_finite({s.LaunchLat, s.LaunchLon, s.SemiLatusRectum, s.TrueAnomaly, s.Eccentricity})) {
        b.overflow = BurnoutOverflow::Orbit;
        return b;
    }
    b.shape = geo::ABQPSset(s);
    s.Inclination = geo::deg(geo::Acos(std::cos(geo::rad(s.Azimuth)) * std::cos(geo::rad(s.LaunchLat))));
    geo::LANset(s, s);
    geo::PERset(s, s);
    if (!all_finite({s.SemiMajorAxis, s.SemiMinorAxis, s.ApogeeDistance, s.OrbitPeriod, s.Inclination,
                     s.AscendingNode, s.PerigeeArg})) {
        b.overflow = BurnoutOverflow::Elements;
        return b;
    }

    b.elements = s;
    b.latitude = s.LaunchLat;
    b.longitude = s.LaunchLon;
    b.flight_path_angle = s.Elevation;
    b.flight_azimuth = s.Azimuth;

    s.BurnEarthAngle = reduce360(s.FlightTime / sim::kSiderealDay * 360);
    s.FlightTime = 0;
    return b;
}

std::vector<geo::TrackPoint> predicted_orbit(sim::SimState& s) {
    std::vector<geo::TrackPoint> points;
    if (s.Eccentricity >= 1) return points;
    // The orbit the elements describe, point k degrees ahead of the burnout point.
    points.reserve(361);
    for (int k = 0; k <= 360; ++k) {
        const double rho = s.SemiLatusRectum / (1 + s.Eccentricity * std::cos(geo::rad(k + s.TrueAnomaly)));
        const geo::TrackPoint pt =
            geo::track_point(rho * std::sin(geo::rad(k)), rho * std::cos(geo::rad(k)), s, s, 0);
        geo::keep_track_point(pt, s.Eccentricity, s, s);
        points.push_back(pt);
    }
    return points;
}

void coast_values(sim::SimState& s) {
    s.SweptAngle = geo::deg(geo::Acos(s.PosX / s.OrbitRadius));
    if (s.PosY < 0) s.SweptAngle = 360 - s.SweptAngle;
    s.FlightPathAngle =
        geo::deg(geo::Acos(std::sqrt(sim::kEarthMu * s.SemiLatusRectum) / (s.OrbitRadius * s.Speed)));
    geo::XYZ2LATLON(s.EarthPos[0], s.EarthPos[1], s.EarthPos[2], s.InertialLat, s.InertialLon);

    // The point 0.01 degree ahead on the conic tells north from south.
    const double theta = s.SweptAngle + 0.01;
    const double rho = s.SemiLatusRectum / (1 + s.Eccentricity * std::cos(geo::rad(theta + s.TrueAnomaly)));
    const geo::Vec3 ahead =
        geo::orbit2(rho * std::sin(geo::rad(theta)), rho * std::cos(geo::rad(theta)), s).pos;
    s.AheadPos = {ahead.x, ahead.y, ahead.z};
    geo::XYZ2LATLON(s.AheadPos[0], s.AheadPos[1], s.AheadPos[2], s.PointLat, s.PointLon);
    s.CoastAzimuth = geo::azimuthset2(s.PointLat, s.InertialLat, s.Inclination);
}

} // namespace ruvo::flight
