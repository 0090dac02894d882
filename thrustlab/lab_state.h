#pragma once
// The program-wide values of vexaro: its own physical constants (a sphere of
// the Earth's volume, not the simulator's 6378 km) and the rocket of the
// window. One instance is made by main and handed to the window and routines.
//
// Units: kg, kg/s, m/s for the rocket; km, km/s, km^3/s^2 for the Earth;
// degrees for angles; m/s^2 for accelerations.

#include "sim/thrust/rocket_sliders.h"
#include "sim/thrust/thrust_chart.h"

#include <string>

namespace ruvo::lab {

struct LabState {
    // ---- Constants (set_constants).
    double GravConst = 0;      // m^3/(kg s^2), 6.67408e-11
    double EarthMass = 0;      // kg, 5.9726e24
    double EarthVolume = 0;    // km^3, 1.083207e12
    double EarthRadius = 0;    // km, radius of the sphere of EarthVolume, about 6371.000
    double SurfaceGravity = 0; // m/s^2, about 9.8206
    double EarthMu = 0;        // km^3/s^2, about 398616.10
    double EquatorSpeed = 0;   // km/s, one turn per sidereal day of 86160 s, about 0.46460

    // ---- The rocket shown in the window and flown by the search.
    double Altitude = 0;           // km, launch altitude: always 0 here
    double Mass = 20000;           // kg, launch mass
    double MassRatio = 0.1;        // mass after the burn / launch mass
    double MassFlow = 50;          // kg/s
    double ExhaustVelocity = 5550; // m/s
    double Elevation = 85;         // deg

    // ---- The elevations the search covers, deg.
    double ElevationFrom = 80;
    double ElevationTo = 90;
};

// The window's rocket as the thrust window's steppers and chart take it, and
// back.
thrust::Rocket rocket_of(const LabState& s);
void store_rocket(LabState& s, const thrust::Rocket& r);
// What the chart draws for the window's rocket: no acceleration model here,
// both accelerations from this program's constants.
thrust::ChartInputs chart_inputs(const LabState& s);

// Step 1 of the start: the constants above.
void set_constants(LabState& s);

// The values of the window's load: altitude 0 and the default rocket; Mass is
// left as the start set it.
void load_defaults(LabState& s);

// A number as the shortest plain decimal text: 20000 for 20000.0, 85.5 for
// 85.5, never an exponent for the values this program handles.
std::string plain_number(double value);

} // namespace ruvo::lab
