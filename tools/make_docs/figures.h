#pragma once
// The figures of the explanations, drawn with QPainter from the engine's
// figures (EngineFacts): the radio-range cap, the launch frame, the orbit
// plane's tilt, the ground track on the world map, the four conics, the
// powered ascent and the rocket equation.
#include "engine_facts.h"

#include <QHash>
#include <QImage>
#include <QString>

namespace ruvo::docs {

// Names: range_cap, launch_frame, inclination, ground_track, conics, ellipse,
// powered, rocket_equation.
QHash<QString, QImage> draw_figures(const EngineFacts& facts, const QString& assets);

} // namespace ruvo::docs
