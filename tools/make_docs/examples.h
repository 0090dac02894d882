#pragma once
// The examples the documents ask a reader to try, flown while the documents
// are built.
//
// One table (examples.cpp) holds every launch a document tells a student or
// a teacher to enter and fly, and what the document says comes of it: an
// orbit, a fall back to the Earth after the burnout, a collision during the
// burn or an escape, and further claims in the document's own words ("the
// inclination exceeds 90 degrees"). The documents take those words and the
// figures from the table through {{ex.ID.KEY}} values, so the text cannot
// say one thing while the table says another; make_docs flies every example
// as `ruvo fly` and the trace window fly it (the same flight loop) and
// stops the build, naming the document and the example, when a flight ends
// otherwise than its text says.
#include "engine_facts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ruvo::docs {

// How a flight ends, as the reader sees it in the trace window.
enum class Outcome {
    Orbit,     // a closed orbit that stays above the ground for a whole period
    FallsBack, // the burn ends, then the satellite comes down: "地球に衝突しました。" in the coast
    CrashInBurn, // "地球に衝突しました。" before the burn ends
    Escapes,     // an open orbit (the notice "衛星軌道が双曲線です。"): it never comes back
    Refused,     // OK refuses the entries with a message (Flown::refusal); nothing flies
};

// A flown example: the figures the documents show, and what the check reads.
struct Flown {
    QString refusal; // the message that refused the entries, if they were

    Outcome outcome = Outcome::CrashInBurn;
    QStringList notices; // every message of the flight, in order
    bool burned_out = false;
    double e = 0, a = 0, inclination = 0, period = 0; // the elements at the burnout (a in km, period in s)
    double perigee_alt = 0, apogee_alt = 0;           // km; apogee 0 for an open orbit
    double speed = 0, altitude = 0;                   // km/s, km at the burnout
    double coast_seconds = 0;                         // how long the coast was flown (to the fall, if any)
    QHash<QString, QString> values;                   // the figures as the windows show them, by key
};

// A further claim of a document about an example, in its own words, and
// the test of it on the flight (and, for a comparison, on the others).
struct Claim {
    const char* says; // Japanese, as the document puts it: {{ex.ID.claim}}
    std::function<bool(const Flown& self, const QHash<QString, Flown>& all)> holds;
};

struct Example {
    const char* id;      // letters, digits and '_'
    int preset = 0;      // 1..: start from the shipped preset of this number (the list's order)
    QStringList options; // `ruvo fly` options over the preset or the defaults
    Outcome outcome;
    std::vector<Claim> claims;
};

// The words a document uses for an outcome: a sentence ending ("周回軌道に
// 入ります") and a noun phrase for tables ("周回軌道").
QString outcome_sentence(Outcome o);
QString outcome_noun(Outcome o);

// Every example of the documents.
const std::vector<Example>& examples();

struct FlownExamples {
    std::vector<Example> table;     // what was flown
    QHash<QString, Flown> flown;    // by id
    QHash<QString, QString> faults; // by id: how the flight differs from its text (none: agrees)
};

// Flies every example of `table` (the documents': examples()); `assets`
// holds the presets. False with `error` set when an example cannot be flown
// at all (an unknown preset, a flight that fails, an orbit too long to
// follow for a whole period).
bool fly_examples(const QString& assets, const std::vector<Example>& table, FlownExamples& out,
                  QString& error);

// The value {{ex.ID.KEY}} of an example: "cmd" (the `ruvo fly` command line;
// not for a preset), "preset" (the preset's name), "outcome", "result",
// "claim" (the claims joined), "refusal", and the figures of Flown::values. False with
// `error` set for an unknown example or key, or when the example's flight
// differs from what the text says (`error` then says how).
bool example_value(const FlownExamples& all, const QString& key, QString& value, QString& error);

} // namespace ruvo::docs
