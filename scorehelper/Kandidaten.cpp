/*
 * Turns the text a game hands in into score records, or refuses it as a whole. leesKandidaten
 * checks the size and the ending, then cuts off one line at a time for leesRegel, which splits it
 * at its tabs and has each field checked on its own. The first reason found ends the work, and
 * records already read are then dropped.
 */
#include "Kandidaten.h"

#include "Tekst.h"

#include <string>

namespace scorehelper
{

namespace
{

bool isCijfer(char c)
{
    return c >= '0' && c <= '9';
}

// Goes through the name one character at a time, stopping at the first that does not decode or is
// not allowed. An empty name fails at the end, with no units counted.
bool isGoedeNaam(std::string_view naam)
{
    std::size_t eenheden = 0;
    while (!naam.empty()) {
        char32_t teken = 0;
        const int lengte = leesUtf8Teken(naam, teken);
        if (lengte <= 0 || teken == U'"' || isOnbruikbaarInNaam(teken))
            return false;
        // Counted as the game counts a name: in UTF-16 units.
        eenheden += teken >= 0x10000 ? 2 : 1;
        if (eenheden > langsteNaam)
            return false;
        naam.remove_prefix(static_cast<std::size_t>(lengte));
    }
    return eenheden > 0;
}

// At most seven digits, so the sum stays within 9999999 and cannot overflow a 32-bit unsigned. "0"
// is accepted, "007" is not.
std::optional<unsigned> alsScore(std::string_view veld)
{
    if (veld.empty() || veld.size() > 7 || (veld.size() > 1 && veld.front() == '0'))
        return std::nullopt;
    unsigned score = 0;
    for (const char c : veld) {
        if (!isCijfer(c))
            return std::nullopt;
        score = score * 10 + static_cast<unsigned>(c - '0');
    }
    return score;
}

std::optional<int> alsNiveau(std::string_view veld)
{
    if (veld.size() != 1 || veld[0] < '0' || veld[0] > '6')
        return std::nullopt;
    return veld[0] - '0';
}

std::optional<ScoreRecord> leesRegel(std::string_view regel, std::string& waarom)
{
    const std::size_t tab1 = regel.find('\t');
    // Without a first tab the second search is skipped: npos + 1 would wrap to 0 and search from
    // the start.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : regel.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || regel.find('\t', tab2 + 1) != std::string_view::npos) {
        waarom = "niet precies drie velden";
        return std::nullopt;
    }
    // For "Anna", tab, "120", tab, "2" the tabs stand at 4 and 8, giving the name from 0, the
    // score from 5 with length 3 and the level from 9.
    const std::string_view naam = regel.substr(0, tab1);
    const std::optional<unsigned> score = alsScore(regel.substr(tab1 + 1, tab2 - tab1 - 1));
    const std::optional<int> niveau = alsNiveau(regel.substr(tab2 + 1));
    if (!isGoedeNaam(naam)) {
        waarom = "ongeldige naam";
        return std::nullopt;
    }
    if (!score) {
        waarom = "ongeldige score";
        return std::nullopt;
    }
    if (!niveau) {
        waarom = "ongeldig niveau";
        return std::nullopt;
    }
    // Needs the level, so it comes last. At level 2 the limit is 30 * (2 + 10) = 360, so 120
    // passes and 361 is refused.
    if (*score > grootsteKandidaatScore(*niveau)) {
        waarom = "score hoger dan een reeks op dit niveau kan halen";
        return std::nullopt;
    }
    return ScoreRecord{std::string(naam), static_cast<double>(*score),
                       static_cast<double>(*niveau)};
}

} // namespace

std::optional<std::vector<ScoreRecord>> leesKandidaten(std::string_view invoer, std::string* waarom)
{
    std::string reden;
    std::vector<ScoreRecord> kandidaten;
    if (invoer.size() > grootsteInvoer)
        reden = "te veel invoer";
    else if (invoer.empty())
        reden = "geen kandidaten";
    else if (invoer.back() != '\n')
        reden = "laatste regel niet afgesloten";
    while (reden.empty() && !invoer.empty()) {
        // Always finds a line end: the input was checked to end in one, and whole lines are
        // removed.
        const std::size_t eind = invoer.find('\n');
        // Tested before reading, so 64 lines pass and a 65th refuses them all.
        if (kandidaten.size() == meesteKandidaten) {
            reden = "te veel regels";
            break;
        }
        const std::optional<ScoreRecord> kandidaat = leesRegel(invoer.substr(0, eind), reden);
        if (!kandidaat) {
            // Each earlier line gave one record, so the count plus one is this line's number.
            reden = "regel " + std::to_string(kandidaten.size() + 1) + ": " + reden;
            break;
        }
        kandidaten.push_back(*kandidaat);
        invoer.remove_prefix(eind + 1);
    }
    if (!reden.empty()) {
        if (waarom)
            *waarom = reden;
        return std::nullopt;
    }
    return kandidaten;
}

} // namespace scorehelper
