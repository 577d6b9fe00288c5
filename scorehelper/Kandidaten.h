#pragma once

#include "ScoreRecords.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace scorehelper
{

// The candidates a game hands in, one per line:
//   name TAB score TAB level LF
// The name is valid UTF-8, 1 to langsteNaam UTF-16 units, without control
// characters, line or paragraph separators or double quotes; the score is a
// whole number in plain digits (no sign, no leading zeros), at most what the
// longest series can earn at its level; the level is 0 to 6 (1 to 4 for the
// game's own four lengths, 0, 5 and 6 for 3, 8 and 9 digits when the length
// follows the child). Whatever does not fit exactly is refused as a whole.

constexpr std::size_t meesteKandidaten = 64;

// A right answer earns the level plus the seconds left, 10 at most, and a
// wrong one nothing; the longest series has 30 exercises, and the running
// score starts at 0 with every game. A higher score was not played.
constexpr unsigned langsteReeks = 30;
constexpr unsigned meesteSecondenOver = 10;
constexpr unsigned grootsteKandidaatScore(int niveau)
{
    return langsteReeks * (static_cast<unsigned>(niveau) + meesteSecondenOver);
}

// The longest line that can fit: a name of langsteNaam units takes at most
// three bytes per unit, plus two tabs, seven digits, a level and the LF.
constexpr std::size_t langsteKandidaatRegel = 3 * langsteNaam + 1 + 7 + 1 + 1 + 1;

// Nothing past this is read from the caller.
constexpr std::size_t grootsteInvoer = meesteKandidaten * langsteKandidaatRegel;

// The candidates in the order given, or nothing when any line does not fit
// (also for no line at all). waarom, when given, names the first fault.
std::optional<std::vector<ScoreRecord>> leesKandidaten(std::string_view invoer,
                                                       std::string* waarom = nullptr);

} // namespace scorehelper
