#pragma once
// The figures of the lessons: what the explanations, the chapter on the
// model and the teacher's guide say of the program's physics, computed from
// the engine's own flights when the documents are built.
//
// - The default ascent step by step: the thrust's elevation (which grows
//   after every step) against the velocity's (which does not follow it),
//   the velocity at the burnout and the orbit it really gives, what the
//   orbit control's turn of the velocity would cost, the velocity gained as
//   a vector and the gravity's share of what the rocket equation promises.
// - The energy of a long coast: the program's steps (the distance held for
//   the four stages of a step) against the classical fourth-order
//   Runge-Kutta steps and against steps half as long.
// - Specific impulse by the standard gravity, the cosmic velocities, the
//   figures of the common misconceptions and the answers to every
//   考えてみよう question.
// - The tables made of the examples' flights (examples.h): the presets with
//   and without the orbit control, the inclinations from Tanegashima, the
//   four conics; and the conics of the orbit figure.
#include "engine_facts.h"
#include "examples.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace ruvo::docs {

// The standard gravity g0 that defines the specific impulse, m/s^2 (a
// defined constant, not a measured one).
inline constexpr double kStandardGravity = 9.80665;

// Adds the values and tables to `facts` (replacing the conics of the orbit
// figure). `table_examples` gets, for each table made of examples, their
// ids: a document that shows the table tells those examples. False with
// `error` set when a flight the lessons read does not go as they need.
bool compute_lesson_facts(const FlownExamples& flown, EngineFacts& facts,
                          QHash<QString, QStringList>& table_examples, QString& error);

} // namespace ruvo::docs
