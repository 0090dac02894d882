#pragma once
// The figures of the documents, computed by the simulator's own engine when
// the documents are built: constants, the default rocket's jet experiment,
// the default run, every shipped preset flown to burnout, the radio range at
// typical altitudes, a ground track and vexaro's search at one elevation.
// Nothing here is typed in by hand. The lessons' figures and the tables
// made of the documents' examples are added by lesson_facts.h.
#include "sim/record/run_record.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace ruvo::docs {

// An orbit as burnout leaves it, for the conic figures.
struct Conic {
    QString label;
    double e = 0, p = 0; // eccentricity, semi-latus rectum km
    QString e_text;      // e as the trace window shows it
};

struct EngineFacts {
    QHash<QString, QString> values; // {{key}} -> text
    QHash<QString, QString> tables; // {{table:name}} -> HTML
    // For the figures.
    std::vector<Conic> conics;                  // circle, ellipse, near parabola, hyperbola (lesson_facts.h)
    std::vector<QPointF> ground_track;          // (lon, lat) deg of the coast, in order
    std::vector<QPointF> powered_altitude;      // (t s, altitude km) per tick of the default run
    std::vector<QPointF> powered_speed;         // (t s, speed km/s)
    double earth_radius = 0;                    // km
    double range_altitude = 0, range_alpha = 0; // the radio-range figure: km, deg
    double default_ratio = 0, default_dv_over_ve = 0;
    // The experiment log's example: the default launch at elevations 80, 85
    // and 90 degrees, recorded tick by tick, for the manual's chart.
    std::vector<record::RunRecord> elevation_runs;
};

// Computes everything; `assets` is the folder of the shipped files
// (orbit_p7.csv). False with `error` set when something the documents need
// could not be produced.
bool compute_facts(const QString& assets, EngineFacts& out, QString& error);

} // namespace ruvo::docs
