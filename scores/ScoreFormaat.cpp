#include "ScoreFormaat.h"

#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace
{

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F. The five bytes it
// leaves undefined keep their Latin-1 meaning, as Windows itself reads them.
constexpr char16_t windows1252Hoog[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString uitWindows1252(const QByteArray& bytes)
{
    QString tekst;
    tekst.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        tekst += (b >= 0x80 && b < 0xA0) ? QChar(windows1252Hoog[b - 0x80]) : QChar(b);
    }
    return tekst;
}

bool isRegeleinde(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isSpatie(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Reads fields one after the other, as the file's format has them: separated
// by a comma or a line end; a field that begins with a double quote ends at
// the next double quote, so a name may hold commas.
class VeldLezer
{
public:
    explicit VeldLezer(const QString& tekst) : m_tekst(tekst) {}

    // Skips empty lines between records; true when nothing is left.
    bool aanHetEinde()
    {
        while (m_pos < m_tekst.size() && (isRegeleinde(m_tekst[m_pos]) || isSpatie(m_tekst[m_pos])))
            ++m_pos;
        return m_pos >= m_tekst.size();
    }

    QString volgendVeld()
    {
        const qsizetype n = m_tekst.size();
        while (m_pos < n && isSpatie(m_tekst[m_pos]))
            ++m_pos;
        QString waarde;
        if (m_pos < n && m_tekst[m_pos] == QLatin1Char('"')) {
            const qsizetype begin = m_pos + 1;
            qsizetype eind = m_tekst.indexOf(QLatin1Char('"'), begin);
            if (eind < 0)
                eind = n;
            waarde = m_tekst.mid(begin, eind - begin);
            m_pos = eind + 1;
            // Whatever stands between the closing quote and the separator is
            // not part of the field.
            while (m_pos < n && m_tekst[m_pos] != QLatin1Char(',') && !isRegeleinde(m_tekst[m_pos]))
                ++m_pos;
        } else {
            const qsizetype begin = m_pos;
            while (m_pos < n && m_tekst[m_pos] != QLatin1Char(',') && !isRegeleinde(m_tekst[m_pos]))
                ++m_pos;
            waarde = m_tekst.mid(begin, m_pos - begin).trimmed();
        }
        slaScheidingOver();
        return waarde;
    }

private:
    void slaScheidingOver()
    {
        const qsizetype n = m_tekst.size();
        if (m_pos >= n)
            return;
        if (m_tekst[m_pos] == QLatin1Char(',')) {
            ++m_pos;
            return;
        }
        if (m_tekst[m_pos] == QLatin1Char('\r'))
            ++m_pos;
        if (m_pos < n && m_tekst[m_pos] == QLatin1Char('\n'))
            ++m_pos;
    }

    const QString& m_tekst;
    qsizetype m_pos = 0;
};

double getalUitVeld(const QString& veld)
{
    bool ok = false;
    const double getal = QLocale::c().toDouble(veld, &ok);
    // A field that holds no number, or no sensible score, counts as 0.
    if (!ok || !std::isfinite(getal) || !(getal > 0))
        return 0;
    return getal;
}

// A number as the file writes it: getalTekst's digits without the 0 before
// a point, so a half is written `.5`.
QString bestandsGetal(double getal)
{
    QString tekst = getalTekst(getal);
    if (tekst.startsWith(QLatin1String("0.")))
        tekst.remove(0, 1);
    return tekst;
}

} // namespace

QString schoneNaam(const QString& naam)
{
    QString schoon = naam.size() > langsteNaam ? naam.left(langsteNaam) : naam;
    // Never leave half of a surrogate pair at the cut.
    if (!schoon.isEmpty() && schoon.back().isHighSurrogate())
        schoon.chop(1);
    for (QChar& c : schoon) {
        if (c == QLatin1Char('"'))
            c = QLatin1Char('\'');
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return schoon;
}

QString scoreBestandTekst(const QByteArray& bytes)
{
    QByteArrayView inhoud(bytes);
    if (inhoud.startsWith("\xEF\xBB\xBF"))
        inhoud = inhoud.sliced(3);
    // The decoder keeps a sequence cut off at the end of the bytes (a file
    // read only in part) in its state instead of calling it an error.
    QStringDecoder utf8(QStringConverter::Utf8);
    QString tekst = utf8.decode(inhoud);
    if (!utf8.hasError())
        return tekst;
    return uitWindows1252(inhoud.toByteArray());
}

int leesScoreRecords(const QByteArray& bytes, ScoreTabel& tabel)
{
    const QString tekst = scoreBestandTekst(bytes.left(grootsteScoreBestand));
    VeldLezer lezer(tekst);
    int gelezen = 0;
    for (ScoreRegel& regel : tabel) {
        if (lezer.aanHetEinde())
            break;
        regel.Naam = schoneNaam(lezer.volgendVeld());
        regel.Score = getalUitVeld(lezer.volgendVeld());
        regel.Niveau = getalUitVeld(lezer.volgendVeld());
        ++gelezen;
    }
    return gelezen;
}

bool isHeleLijst(const QByteArray& bytes)
{
    ScoreTabel tabel{};
    return bytes.endsWith('\n') && leesScoreRecords(bytes, tabel) == int(tabel.size());
}

QByteArray schrijfScoreRecords(const ScoreTabel& tabel)
{
    QString tekst;
    for (const ScoreRegel& regel : tabel) {
        tekst += QLatin1Char('"') + schoneNaam(regel.Naam) + QLatin1Char('"');
        tekst += QLatin1Char(',') + bestandsGetal(regel.Score);
        tekst += QLatin1Char(',') + bestandsGetal(regel.Niveau);
        tekst += QLatin1String("\r\n");
    }
    return tekst.toUtf8();
}
