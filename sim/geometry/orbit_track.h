#pragma once
// Points of the orbit plane: conversion to the Earth frame (orbit2) and the
// point of a coast track in every frame its views need (track_point).
//
// A point of the orbit plane is (a, r) in km: a along the flight direction at
// the reference point, r along the reference point's radius. The reference
// point is (LaunchLat, LaunchLon) and the flight direction Azimuth; in the
// coast they hold the burnout point and the flight azimuth at burnout.
#include "sim/geometry/angles.h"
#include "sim/state/sim_state.h"

namespace ruvo::geo {

// The Earth-frame position of the orbit-plane point (a, r): Rz(Az), Rx(-lat), Ry(lon).
Vec3 plane_to_earth(double a, double r, double azimuth, double lat, double lon);

// Latitude arctan(Y / sqrt(X^2 + Z^2)) and the longitude of XYZ2LATLON, in
// degrees; the longitude in (-180, 180].
void plane_point_latlon(const Vec3& p, double& lat, double& lon);

// An orbit-plane point on the Earth that has not turned.
struct EarthPoint {
    Vec3 pos;                // km, Earth frame
    double lat = 0, lon = 0; // deg, of pos; lon in (-180, 180]
};

// The orbit-plane point (a, r) (km) about the reference point of `reference`.
// The coast keeps pos in AheadPos.
EarthPoint orbit2(double a, double r, const sim::LaunchParams& reference);

// One point of a coast track, as the trace window's views show it.
struct TrackPoint {
    double a = 0, r = 0;     // km, the orbit-plane point itself (the side view)
    double lat = 0, lon = 0; // deg, on the Earth turned by the turn angle; lon in (-180, 180]
    Vec3 earth;              // km, Earth frame as at launch (EarthPos)
    Vec3 view;               // km, view frame of the view point (ViewPos)
    // deg, XYZ2LATLON of `earth`: the point on the Earth that has not turned,
    // which a closed orbit keeps in PointLat/PointLon.
    double fixed_lat = 0, fixed_lon = 0;
};

// The orbit-plane point (a, r) (km) about the reference point of `reference`,
// seen from `view`, on the Earth turned by `turn` degrees (the coast tick's
// EarthAngle, 0 for the predicted orbit). The views are fixed in space: the
// view frame is taken from the unturned point.
TrackPoint track_point(double a, double r, const sim::LaunchParams& reference, const sim::ViewPoint& view,
                       double turn);

// What a plotted track point leaves in the state: EarthPos and ViewPos, and
// for a closed orbit (eccentricity < 1) PointLat/PointLon on the unturned Earth.
void keep_track_point(const TrackPoint& p, double eccentricity, sim::CoastValues& coast,
                      sim::TrackVectors& vectors);

} // namespace ruvo::geo
