#pragma once
// Points of the orbit plane: conversion to the Earth frame (orbit2) and the
// track plotter of the coast (orbit).
//
// A point of the orbit plane is (a, r) in km: a along the flight direction at
// the reference point, r along the reference point's radius. The reference
// point is (LaunchLat, LaunchLon) and the flight direction Azimuth; in the
// coast they hold the burnout point and the flight azimuth at burnout.
#include "sim/geometry/angles.h"
#include "sim/state/screen.h"
#include "sim/state/sim_state.h"

#include <cstdint>

namespace ruvo::geo {

// The Earth-frame position of the orbit-plane point (a, r): Rz(Az), Rx(-lat), Ry(lon).
Vec3 plane_to_earth(double a, double r, double azimuth, double lat, double lon);

// Latitude arctan(Y / sqrt(X^2 + Z^2)) and the longitude of XYZ2LATLON, in
// degrees; the longitude in (-180, 180].
void plane_point_latlon(const Vec3& p, double& lat, double& lon);

// In: first = a, second = r (km). Out: first = latitude, second = longitude of
// the point on an Earth that has not turned. Writes AheadPos.
void orbit2(sim::SimState& s, double& first, double& second);

// Plots the orbit-plane point (first = a, second = r, km) on every view of the
// trace window in palette colour `colour`, the Earth turned by `turn` degrees:
// a dot on the world map, the 3D panel and the side view; moves shaMap,
// shaMap2 (closed orbits), shaMapR (chkRange), sha3D / linR, sha3Z / linR of
// the zoom window (ZoomOn), sha2D. Writes EarthPos, ViewPos and, for a closed
// orbit, PointLat/PointLon. Returns the latitude and longitude on the turned
// Earth in first and second. Null pictures and shapes of the Screen are skipped.
void orbit(sim::SimState& s, sim::Screen& screen, double& first, double& second, std::int16_t colour,
           double turn);

} // namespace ruvo::geo
