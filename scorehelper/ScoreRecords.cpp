#include "ScoreRecords.h"

#include "Tekst.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace scorehelper
{

namespace
{

bool isRegeleinde(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

bool isSpatie(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool isCijfer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

std::u16string_view bijgesneden(std::u16string_view veld)
{
    while (!veld.empty() && isWitruimte(veld.front()))
        veld.remove_prefix(1);
    while (!veld.empty() && isWitruimte(veld.back()))
        veld.remove_suffix(1);
    return veld;
}

// Reads fields one after the other, as the file's format has them: separated
// by a comma or a line end; a field that begins with a double quote ends at
// the next double quote, so a name may hold commas.
class VeldLezer
{
public:
    explicit VeldLezer(std::u16string_view tekst) : m_tekst(tekst) {}

    // Skips empty lines between records; true when nothing is left.
    bool aanHetEinde()
    {
        while (m_pos < m_tekst.size() && (isRegeleinde(m_tekst[m_pos]) || isSpatie(m_tekst[m_pos])))
            ++m_pos;
        return m_pos >= m_tekst.size();
    }

    std::u16string_view volgendVeld()
    {
        const std::size_t n = m_tekst.size();
        while (m_pos < n && isSpatie(m_tekst[m_pos]))
            ++m_pos;
        std::u16string_view waarde;
        if (m_pos < n && m_tekst[m_pos] == u'"') {
            const std::size_t begin = m_pos + 1;
            std::size_t eind = m_tekst.find(u'"', begin);
            if (eind == std::u16string_view::npos)
                eind = n;
            waarde = m_tekst.substr(begin, eind - begin);
            m_pos = std::min(eind + 1, n);
            // Whatever stands between the closing quote and the separator is
            // not part of the field.
            while (m_pos < n && m_tekst[m_pos] != u',' && !isRegeleinde(m_tekst[m_pos]))
                ++m_pos;
        } else {
            const std::size_t begin = m_pos;
            while (m_pos < n && m_tekst[m_pos] != u',' && !isRegeleinde(m_tekst[m_pos]))
                ++m_pos;
            waarde = bijgesneden(m_tekst.substr(begin, m_pos - begin));
        }
        slaScheidingOver();
        return waarde;
    }

private:
    void slaScheidingOver()
    {
        const std::size_t n = m_tekst.size();
        if (m_pos >= n)
            return;
        if (m_tekst[m_pos] == u',') {
            ++m_pos;
            return;
        }
        if (m_tekst[m_pos] == u'\r')
            ++m_pos;
        if (m_pos < n && m_tekst[m_pos] == u'\n')
            ++m_pos;
    }

    std::u16string_view m_tekst;
    std::size_t m_pos = 0;
};

// The digits of a decimal number in the form the game accepts: an optional
// sign, digits that may be grouped in threes by commas, a fraction after a
// point and an exponent; white space around it. Gives the plain ASCII form,
// or nothing when the field is not such a number.
std::optional<std::string> alsDecimaal(std::u16string_view veld)
{
    veld = bijgesneden(veld);
    std::string getal;
    std::size_t i = 0;
    if (i < veld.size() && (veld[i] == u'+' || veld[i] == u'-'))
        getal += static_cast<char>(veld[i++]);
    std::size_t cijfers = 0;
    std::size_t sindsScheiding = 0;
    bool gegroepeerd = false;
    while (i < veld.size() && (isCijfer(veld[i]) || veld[i] == u',')) {
        if (veld[i] == u',') {
            // The first group holds one to three digits, every later one three.
            if (sindsScheiding == 0 || sindsScheiding > 3 || (gegroepeerd && sindsScheiding != 3))
                return std::nullopt;
            gegroepeerd = true;
            sindsScheiding = 0;
        } else {
            getal += static_cast<char>(veld[i]);
            ++cijfers;
            ++sindsScheiding;
        }
        ++i;
    }
    if (gegroepeerd && sindsScheiding != 3)
        return std::nullopt;
    if (i < veld.size() && veld[i] == u'.') {
        getal += '.';
        ++i;
        while (i < veld.size() && isCijfer(veld[i])) {
            getal += static_cast<char>(veld[i++]);
            ++cijfers;
        }
    }
    if (cijfers == 0)
        return std::nullopt;
    if (i < veld.size() && (veld[i] == u'e' || veld[i] == u'E')) {
        getal += 'e';
        ++i;
        if (i < veld.size() && (veld[i] == u'+' || veld[i] == u'-'))
            getal += static_cast<char>(veld[i++]);
        std::size_t exponentCijfers = 0;
        while (i < veld.size() && isCijfer(veld[i])) {
            getal += static_cast<char>(veld[i++]);
            ++exponentCijfers;
        }
        if (exponentCijfers == 0)
            return std::nullopt;
    }
    if (i != veld.size())
        return std::nullopt;
    return getal;
}

// A field that holds no number, or no sensible score, counts as 0.
double getalUitVeld(std::u16string_view veld)
{
    const std::optional<std::string> decimaal = alsDecimaal(veld);
    if (!decimaal)
        return 0;
    const char* begin = decimaal->data();
    const char* eind = begin + decimaal->size();
    if (*begin == '+')
        ++begin;
    double getal = 0;
    const auto [rest, fout] = std::from_chars(begin, eind, getal);
    if (fout != std::errc() || rest != eind || !std::isfinite(getal) || !(getal > 0))
        return 0;
    return getal;
}

// The name as it is stored: a double quote cannot be written inside the
// quotes, so it becomes a single quote; control characters (a line end would
// split the record) become spaces; the name is cut to langsteNaam units.
std::string schoneNaam(std::u16string_view naam)
{
    std::u16string schoon(naam.substr(0, langsteNaam));
    // Never leave half of a surrogate pair at the cut.
    if (!schoon.empty() && schoon.back() >= 0xD800 && schoon.back() <= 0xDBFF)
        schoon.pop_back();
    for (char16_t& c : schoon) {
        if (c == u'"')
            c = u'\'';
        else if (isOnbruikbaarInNaam(c))
            c = u' ';
    }
    return naarUtf8(schoon);
}

} // namespace

int leesScoreRecords(std::string_view bytes, ScoreRecords& tabel)
{
    const std::u16string tekst = scoreBestandTekst(bytes.substr(0, grootsteScoreBestand));
    VeldLezer lezer(tekst);
    int gelezen = 0;
    for (ScoreRecord& record : tabel) {
        if (lezer.aanHetEinde())
            break;
        record.naam = schoneNaam(lezer.volgendVeld());
        record.score = getalUitVeld(lezer.volgendVeld());
        record.niveau = getalUitVeld(lezer.volgendVeld());
        ++gelezen;
    }
    return gelezen;
}

std::string schrijfScoreRecords(const ScoreRecords& tabel)
{
    std::string bytes;
    for (const ScoreRecord& record : tabel) {
        // The names were made clean on the way in; cleaning again keeps a
        // hand-made table from breaking the format.
        bytes += '"' + schoneNaam(naarUtf16(record.naam)) + '"';
        bytes += ',' + bestandsGetal(record.score);
        bytes += ',' + bestandsGetal(record.niveau);
        bytes += "\r\n";
    }
    return bytes;
}

bool rangschikScore(ScoreRecords& tabel, const ScoreRecord& kandidaat)
{
    // Written so that NaN is never placed either.
    if (!(kandidaat.score > tabel.back().score))
        return false;

    // The first place whose score is below the candidate: directly under
    // every equal score. The candidate beats position 10, so there is one.
    std::size_t plaats = tabel.size() - 1;
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        if (tabel[i].score < kandidaat.score) {
            plaats = i;
            break;
        }
    }
    for (std::size_t i = tabel.size() - 1; i > plaats; --i)
        tabel[i] = tabel[i - 1];
    tabel[plaats] = kandidaat;
    return true;
}

std::string bestandsGetal(double getal)
{
    std::string tekst = getalTekst(getal);
    if (tekst.starts_with("0."))
        tekst.erase(0, 1);
    return tekst;
}

std::string getalTekst(double getal)
{
    if (!(getal > 0) || !std::isfinite(getal))
        return "0";
    // The shortest digits that read back exactly, then laid out without an
    // exponent: "d.ddde±x" becomes plain digits with a point where needed.
    char buffer[64];
    const auto [eind, fout] =
        std::to_chars(buffer, buffer + sizeof buffer, getal, std::chars_format::scientific);
    if (fout != std::errc())
        return "0";
    const std::string_view wetenschappelijk(buffer, static_cast<std::size_t>(eind - buffer));
    const std::size_t e = wetenschappelijk.find('e');
    std::string cijfers;
    for (const char c : wetenschappelijk.substr(0, e))
        if (c != '.')
            cijfers += c;
    int exponent = 0;
    const std::string_view exponentTekst = wetenschappelijk.substr(e + 1);
    std::from_chars(exponentTekst.data() + (exponentTekst.front() == '+' ? 1 : 0),
                    exponentTekst.data() + exponentTekst.size(), exponent);
    // The point stands after this many digits.
    const int punt = exponent + 1;
    const int aantal = static_cast<int>(cijfers.size());
    if (punt <= 0)
        return "0." + std::string(static_cast<std::size_t>(-punt), '0') + cijfers;
    if (punt >= aantal)
        return cijfers + std::string(static_cast<std::size_t>(punt - aantal), '0');
    return cijfers.substr(0, static_cast<std::size_t>(punt)) + '.' +
           cijfers.substr(static_cast<std::size_t>(punt));
}

} // namespace scorehelper
