#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace scorehelper
{

// The score file as the game reads and writes it: ten records
// `"name",score,level`, each ended by CR LF, the names in UTF-8. Reading is
// as forgiving as the game's: a damaged file still gives a table, and what is
// written back is always ten valid records.

struct ScoreRecord {
    std::string naam; // UTF-8
    double score = 0;
    double niveau = 0;

    friend bool operator==(const ScoreRecord&, const ScoreRecord&) = default;
};

// The ten best scores, best first. A new table holds "", 0, 0 everywhere.
using ScoreRecords = std::array<ScoreRecord, 10>;

// Names are kept to this many UTF-16 code units, as the game counts them.
constexpr std::size_t langsteNaam = 100;

// Ten sane records take a few kilobytes; nothing past this is ever read.
constexpr std::size_t grootsteScoreBestand = 64 * 1024;

// Reads records into the table in order, at most ten. Entries after the last
// record read keep their values. Returns the number of records read.
int leesScoreRecords(std::string_view bytes, ScoreRecords& tabel);

// The ten records of the table, as written to the file.
std::string schrijfScoreRecords(const ScoreRecords& tabel);

// Ranks a candidate into the table: placed directly below every equal score;
// not placed unless strictly greater than position 10. Returns whether it
// was placed.
bool rangschikScore(ScoreRecords& tabel, const ScoreRecord& kandidaat);

// A number in plain digits, a fraction after a point, no sign, no exponent.
// Anything that is not a positive finite number is 0.
std::string getalTekst(double getal);

// A number as the file writes it: getalTekst's digits without the 0 before
// a point, so a half is written `.5`.
std::string bestandsGetal(double getal);

} // namespace scorehelper
