#pragma once
// The update check: reads the download index dim.csv, tells the user about
// another version of the program, compares data dates (modes 1 and 2), and
// deletes the index. An index larger than kMaxIndexFileBytes is not read and
// takes the path of an open error (code 75), like a pipe or a device in its
// place.
#include "base/files.h"
#include "base/ports.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ruvo::update {

inline const QString kIndexFile = QStringLiteral("dim.csv");
inline const QString kProgramKey = QStringLiteral("人工衛星の軌道(ruvo-sat)");

// The longest version text taken from the index, characters. A version is a
// major and a minor number ("2.8"); a longer text is no version and is passed
// over as if the entry were absent, so no notice of it is shown.
constexpr qsizetype kMaxVersionText = 32;

// Result codes of Tarvek.
enum TarvekResult : std::int16_t {
    kTarvekDone = 0,        // nothing newer in the data
    kTarvekNewerData = 1,   // the index lists newer data than the local file
    kTarvekBadMode = 6,     // mode not 0, 1 or 2
    kTarvekBadFileDate = 7, // the local file's date did not split into six numbers
    kTarvekNoIndex = 8,     // dim.csv missing or not accessible
    kTarvekOpenError = 9,   // another error while opening dim.csv
};

// Splits a date text at "/", "-", " " and ":" into `count` (3..6) numbers,
// stored at parts[1..count] rounded to the nearest 16-bit integer (a half to
// the even neighbour). Appends one blank to `text`. status 0 when exactly
// `count` numbers were stored, else 1; numbers beyond `count` are ignored.
void DT_split(std::int16_t count, QString& text, std::vector<std::int16_t>& parts, std::int16_t& status);

// The check in `folder` (the current folder by default). Mode 0 compares the
// version only; 1 also the date of comet.csv with the dwarf-planet entry, 2
// the date of TLE_comp.txt with the satellite entry. `version` is the running
// program's major.minor text.
void Tarvek(std::int16_t mode, const QString& key, std::int16_t& result, Messages& msg,
            const QString& folder = QStringLiteral("."), const QString& version = QString());

} // namespace ruvo::update
