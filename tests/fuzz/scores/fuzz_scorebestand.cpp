// libFuzzer entry point for the score file: any bytes are read without a
// crash, and what is written back is ten records that read back as the same
// table and write again to the same bytes.

#include "ScoreFormaat.h"
#include "ScoreTabel.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

void eis(bool voorwaarde, const char* wat)
{
    if (!voorwaarde) {
        std::fprintf(stderr, "score file: %s\n", wat);
        std::abort();
    }
}

bool isGeschrevenVorm(const QByteArray& bytes)
{
    // Every record: "name",number,number CR LF, with no quote, CR or LF in
    // the name.
    qsizetype pos = 0;
    for (int record = 0; record < 10; ++record) {
        if (pos >= bytes.size() || bytes[pos] != '"')
            return false;
        const qsizetype eindNaam = bytes.indexOf('"', pos + 1);
        const qsizetype eindRegel = bytes.indexOf("\r\n", pos);
        if (eindNaam < 0 || eindRegel < eindNaam)
            return false;
        const QByteArray naam = bytes.mid(pos + 1, eindNaam - pos - 1);
        if (naam.contains('\r') || naam.contains('\n') || naam.contains('\0'))
            return false;
        const QList<QByteArray> getallen =
            bytes.mid(eindNaam + 1, eindRegel - eindNaam - 1).split(',');
        if (getallen.size() != 3 || !getallen[0].isEmpty())
            return false;
        for (const QByteArray& getal : getallen.mid(1)) {
            if (getal.isEmpty() || getal.startsWith('-') || getal.startsWith('+'))
                return false;
            for (const char c : getal)
                if (!(c >= '0' && c <= '9') && c != '.')
                    return false;
        }
        pos = eindRegel + 2;
    }
    return pos == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ScoreTabel tabel;
    const int gelezen = leesScoreRecords(bytes, tabel);
    eis(gelezen >= 0 && gelezen <= 10, "record count");

    for (int n = 1; n <= 10; ++n)
        eis(!lijstRegel(n, tabel[n - 1]).isEmpty(), "list line");

    const QByteArray geschreven = schrijfScoreRecords(tabel);
    eis(isGeschrevenVorm(geschreven), "written form");

    ScoreTabel terug;
    eis(leesScoreRecords(geschreven, terug) == 10, "ten records read back");
    eis(terug == tabel, "same table read back");
    eis(schrijfScoreRecords(terug) == geschreven, "same bytes written again");
    return 0;
}
