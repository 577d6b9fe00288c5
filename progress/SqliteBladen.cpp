/*
 * Salvages table rows from the raw bytes of an SQLite file. lees maps the file, settles on a page
 * size, from the header or by trial, and hands the pages not known to be free to leesBlad. There
 * varint reads a cell's length and rowid, payload gathers its bytes across overflow pages and
 * record splits them into values; a cell that does not decode is skipped and the rest go on. The
 * pointers lead into the mapping, which lasts as long as the QFile in lees, while the rows
 * returned hold copies.
 */
#include "SqliteBladen.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace
{

constexpr quint8 tabelBlad = 0x0D;
constexpr qsizetype kopLengte = 100;
constexpr std::array bekendeGroottes = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};

quint32 be(const uchar* p, int bytes)
{
    quint32 waarde = 0;
    for (int i = 0; i < bytes; ++i)
        waarde = (waarde << 8) | p[i];
    return waarde;
}

// The file as mapped: every read is checked against its end.
struct Bestand {
    const uchar* data = nullptr;
    qint64 grootte = 0;
    int paginaGrootte = 4096;
    int bruikbaar = 4096; // the page less the bytes reserved at its end

    qint64 paginas() const { return grootte / paginaGrootte; }
    const uchar* pagina(quint32 nummer) const
    {
        // Pages count from 1 and a 0 ends a chain, so 0 and a number past the last whole page both
        // give null.
        if (nummer == 0 || nummer > paginas())
            return nullptr;
        return data + qint64(nummer - 1) * paginaGrootte;
    }
};

// A variable-length integer of one to nine bytes; nothing where it runs past
// `eind`.
std::optional<qint64> varint(const uchar*& p, const uchar* eind)
{
    // Seven bits a byte, with the high bit set while more follow: 0x81 0x00 gives 1 * 128 + 0 =
    // 128. The ninth byte counts in full, which makes 8 * 7 + 8 = 64 bits.
    quint64 waarde = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= eind)
            return std::nullopt;
        const uchar b = *p++;
        if (i == 8)
            return static_cast<qint64>((waarde << 8) | b);
        waarde = (waarde << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return static_cast<qint64>(waarde);
    }
    return std::nullopt;
}

// A cell's payload, following its overflow pages; nothing where the chain
// breaks or loops.
std::optional<QByteArray> payload(const Bestand& f, const uchar* p, const uchar* paginaEind,
                                  qint64 lengte)
{
    const qint64 u = f.bruikbaar;
    const qint64 x = u - 35;
    // A damaged cell can claim any length; this bounds what is gathered for one.
    if (lengte < 0 || lengte > 64 * 1024 * 1024)
        return std::nullopt;
    if (lengte <= x) {
        if (p + lengte > paginaEind)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char*>(p), lengte);
    }
    // SQLite's rule for how much stays on the leaf. With u = 4096, x is 4061 and m is 489; a
    // payload of 5000 gives k = 489 + 4511 % 4092 = 908, which stays here, and the other 4092
    // bytes fill one overflow page.
    const qint64 m = ((u - 12) * 32 / 255) - 23;
    const qint64 k = m + ((lengte - m) % (u - 4));
    const qint64 lokaal = k <= x ? k : m;
    if (p + lokaal + 4 > paginaEind)
        return std::nullopt;
    QByteArray uit(reinterpret_cast<const char*>(p), lokaal);
    quint32 volgende = be(p + lokaal, 4);
    QSet<quint32> gezien;
    // An overflow page opens with the number of the next one, which leaves u - 4 bytes of content.
    while (uit.size() < lengte) {
        const uchar* over = f.pagina(volgende);
        if (!over || gezien.contains(volgende))
            return std::nullopt;
        gezien.insert(volgende);
        const qint64 deel = std::min<qint64>(u - 4, lengte - uit.size());
        uit.append(reinterpret_cast<const char*>(over + 4), deel);
        volgende = be(over, 4);
    }
    return uit;
}

// A record: its header of serial types, then the values.
std::optional<QVariantList> record(const QByteArray& bytes)
{
    const auto* begin = reinterpret_cast<const uchar*>(bytes.constData());
    const uchar* eind = begin + bytes.size();
    const uchar* p = begin;
    const auto kop = varint(p, eind);
    if (!kop || *kop < 1 || *kop > bytes.size())
        return std::nullopt;
    const uchar* kopEind = begin + *kop;
    const uchar* waarde = kopEind;
    QVariantList waarden;
    while (p < kopEind) {
        const auto soort = varint(p, kopEind);
        // SQLite reserves types 10 and 11 for itself, so they mark bytes that are no ordinary
        // record.
        if (!soort || *soort == 10 || *soort == 11)
            return std::nullopt;
        const qint64 s = *soort;
        static constexpr std::array<int, 7> intBytes = {0, 1, 2, 3, 4, 6, 8};
        // From 12 on, even types are blobs and odd ones text, with the length in the type: 25 is
        // text of (25 - 12) / 2 = 6 bytes. Types 0, 8 and 9 (NULL, 0 and 1) take up no bytes.
        qint64 lengte = 0;
        if (s >= 1 && s <= 6)
            lengte = intBytes[static_cast<std::size_t>(s)];
        else if (s == 7)
            lengte = 8;
        else if (s >= 12)
            lengte = (s - 12) / 2;
        if (waarde + lengte > eind)
            return std::nullopt;
        if (s == 0) {
            waarden.append(QVariant());
        } else if (s >= 1 && s <= 6) {
            // Big-endian two's complement: starting from all ones extends the sign, so the single
            // byte 0xFF becomes -1.
            quint64 v = (waarde[0] & 0x80) ? ~quint64(0) : 0;
            for (qint64 i = 0; i < lengte; ++i)
                v = (v << 8) | waarde[i];
            waarden.append(static_cast<qint64>(v));
        } else if (s == 7) {
            quint64 v = 0;
            for (int i = 0; i < 8; ++i)
                v = (v << 8) | waarde[i];
            double d = 0;
            std::memcpy(&d, &v, sizeof d);
            waarden.append(d);
        } else if (s == 8 || s == 9) {
            waarden.append(qint64(s - 8));
        } else if (s % 2 == 0) {
            waarden.append(QByteArray(reinterpret_cast<const char*>(waarde), lengte));
        } else {
            waarden.append(QString::fromUtf8(reinterpret_cast<const char*>(waarde), lengte));
        }
        waarde += lengte;
    }
    return waarden;
}

// The cells of one page where it reads as a table leaf.
void leesBlad(const Bestand& f, quint32 nummer, QList<SqliteBladen::Rij>& rijen, qsizetype maxRijen)
{
    const uchar* pagina = f.pagina(nummer);
    // On page 1 the file header comes before the page's own; cell offsets still count from the
    // start of the page.
    const uchar* kop = pagina + (nummer == 1 ? kopLengte : 0);
    const uchar* eind = pagina + f.bruikbaar;
    if (kop[0] != tabelBlad)
        return;
    const int cellen = static_cast<int>(be(kop + 3, 2));
    const uchar* wijzers = kop + 8;
    if (wijzers + 2 * cellen > eind)
        return;
    for (int i = 0; i < cellen && rijen.size() < maxRijen; ++i) {
        const quint32 plaats = be(wijzers + 2 * i, 2);
        const uchar* p = pagina + plaats;
        // Cells lie after the pointer array, so an offset into it or past the usable end is
        // damage.
        if (p < wijzers + 2 * cellen || p >= eind)
            continue;
        const auto lengte = varint(p, eind);
        const auto sleutel = varint(p, eind);
        if (!lengte || !sleutel)
            continue;
        const auto bytes = payload(f, p, eind, *lengte);
        if (!bytes)
            continue;
        if (auto waarden = record(*bytes))
            rijen.append({*sleutel, std::move(*waarden)});
    }
}

// The pages the header's free list names, as far as it can be followed.
QSet<quint32> vrijePaginas(const Bestand& f)
{
    QSet<quint32> vrij;
    quint32 stam = be(f.data + 32, 4);
    while (const uchar* p = f.pagina(stam)) {
        // A list that returns to a page already met would keep this loop going forever.
        if (vrij.contains(stam))
            break;
        vrij.insert(stam);
        const quint32 aantal = be(p + 4, 4);
        if (8 + qint64(aantal) * 4 > f.bruikbaar)
            break;
        for (quint32 i = 0; i < aantal; ++i)
            vrij.insert(be(p + 8 + 4 * i, 4));
        stam = be(p, 4);
    }
    return vrij;
}

} // namespace

namespace SqliteBladen
{

QList<Rij> lees(const QString& pad, qsizetype maxRijen)
{
    QList<Rij> rijen;
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly) || bestand.size() < 512)
        return rijen;
    Bestand f;
    f.grootte = bestand.size();
    f.data = bestand.map(0, f.grootte);
    if (!f.data)
        return rijen;
    const bool kopHeel = std::memcmp(f.data, "SQLite format 3", 16) == 0;
    QSet<quint32> vrij;
    if (kopHeel) {
        const quint32 grootte = be(f.data + 16, 2);
        // 65536 does not fit in two bytes, so the format writes it as 1.
        const int paginaGrootte = grootte == 1 ? 65536 : static_cast<int>(grootte);
        const int gereserveerd = f.data[20];
        if (std::find(bekendeGroottes.begin(), bekendeGroottes.end(), paginaGrootte) !=
                bekendeGroottes.end() &&
            paginaGrootte - gereserveerd >= 480) {
            f.paginaGrootte = paginaGrootte;
            f.bruikbaar = paginaGrootte - gereserveerd;
            vrij = vrijePaginas(f);
        }
    } else {
        // Without a header, the page size that finds the most leaves.
        qsizetype meest = -1;
        // A size is judged by the rows it yields on pages 2 to 64. The first of equals wins, so
        // 4096 stands where no size finds a row.
        for (const int grootte : bekendeGroottes) {
            Bestand proef = f;
            proef.paginaGrootte = proef.bruikbaar = grootte;
            QList<Rij> gevonden;
            for (quint32 n = 2; n <= proef.paginas() && n <= 64; ++n)
                leesBlad(proef, n, gevonden, maxRijen);
            if (gevonden.size() > meest) {
                meest = gevonden.size();
                f.paginaGrootte = f.bruikbaar = grootte;
            }
        }
    }
    for (quint32 n = 1; n <= f.paginas() && rijen.size() < maxRijen; ++n) {
        // Without a readable header vrij is empty, and rows on freed pages can turn up too.
        if (!vrij.contains(n))
            leesBlad(f, n, rijen, maxRijen);
    }
    return rijen;
}

} // namespace SqliteBladen
