#pragma once

#include "ScoreRecords.h"

#include <array>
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
    GeenSlot = 3,    // the lock or a rested spare came too late; nothing was written
    BestandsFout = 4 // the folder or file could not be read or written safely
};

// The file names inside the shared folder. The package lays them all, owned
// by root; the helper makes no file of its own (it would belong to the
// account that ran it, which could then edit everybody's list).
inline constexpr const char* scoreBestandNaam = "scores1.dat";
inline constexpr const char* slotBestandNaam = "scores1.lock";
// The spares a new list is written to before it is swapped in. The list
// swapped out takes the spare's name and rests before it is written again,
// so that a reader that opened it as the list still reads it whole.
inline constexpr std::array<const char*, 3> reserveNamen{"scores1.dat.nieuw", "scores1.dat.nieuw2",
                                                         "scores1.dat.nieuw3"};
inline constexpr std::chrono::milliseconds rustTijd{1000};

// Reads fd into bytes until its end or until grens bytes, whichever comes
// first; a read interrupted by a signal is taken up again.
bool leesHoogstens(int fd, std::size_t grens, std::string& bytes);

// Ranks the candidates in order into the score file of the folder, under an
// exclusive lock: reads the file, ranks, writes ten records to a rested spare
// beside it and swaps that with the old one. Nothing is opened through a
// symbolic link; a score file or spare that is not a plain file of its own is
// not used. Without a lock file or a spare nothing is written (BestandsFout);
// the lock and a rested spare are waited for at most slotWacht together.
Uitkomst werkScoresBij(const char* map, std::span<const ScoreRecord> kandidaten,
                       std::chrono::milliseconds slotWacht);

} // namespace scorehelper
