#pragma once

#include "ScoreRecords.h"

#include <chrono>
#include <cstddef>
#include <span>
#include <string>

namespace scorehelper
{

// What the helper tells its caller through its exit status.
enum class Uitkomst : int {
    Bijgewerkt = 0,  // the candidates are ranked and the file is written
    Geweigerd = 2,   // the input does not fit; nothing was written
    GeenSlot = 3,    // another game held the lock too long; nothing was written
    BestandsFout = 4 // the folder or file could not be read or written safely
};

// The file names inside the shared folder. The package lays all three,
// owned by root; the new file is the spare the next list is written to.
inline constexpr const char* scoreBestandNaam = "scores1.dat";
inline constexpr const char* slotBestandNaam = "scores1.lock";
inline constexpr const char* nieuwBestandNaam = "scores1.dat.nieuw";

// Reads fd into bytes until its end or until grens bytes, whichever comes
// first; a read interrupted by a signal is taken up again.
bool leesHoogstens(int fd, std::size_t grens, std::string& bytes);

// Ranks the candidates in order into the score file of the folder, under an
// exclusive lock: reads the file, ranks, writes ten records to the spare
// beside it (or a new file) and swaps that with the old one. Nothing is
// opened through a symbolic link; a score file that is not a plain file of
// its own is refused. The lock is waited for at most slotWacht.
Uitkomst werkScoresBij(const char* map, std::span<const ScoreRecord> kandidaten,
                       std::chrono::milliseconds slotWacht);

} // namespace scorehelper
