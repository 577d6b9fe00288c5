// libFuzzer entry point for the shared-scores helper. The same bytes are
// tried twice:
// - as the helper's input: refused, or taken as candidates that, written back
//   in their one exact form, give the input again; ranked into a table they
//   leave ten valid records;
// - as a score file: the helper reads, ranks and writes it exactly as the
//   game does.

#include "Kandidaten.h"
#include "ScoreFormaat.h"
#include "ScoreRecords.h"
#include "ScoreTabel.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

void eis(bool voorwaarde, const char* wat)
{
    if (!voorwaarde) {
        std::fprintf(stderr, "score helper: %s\n", wat);
        std::abort();
    }
}

// UTF-8 to QString keeping a byte order mark at the front of a name
// (QString::fromUtf8 would drop it; the file reader keeps it there).
QString alsQString(const std::string& utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void alsInvoer(std::string_view bytes)
{
    using namespace scorehelper;
    const auto kandidaten = leesKandidaten(bytes);
    if (!kandidaten)
        return;
    eis(!kandidaten->empty() && kandidaten->size() <= meesteKandidaten, "number of candidates");
    std::string terug;
    ScoreRecords tabel{};
    for (const ScoreRecord& k : *kandidaten) {
        eis(k.niveau >= 1 && k.niveau <= 4, "level range");
        eis(k.score >= 0 && k.score <= grootsteKandidaatScore(static_cast<int>(k.niveau)),
            "score range");
        terug += k.naam + '\t' + std::to_string(static_cast<unsigned>(k.score)) + '\t' +
                 std::to_string(static_cast<int>(k.niveau)) + '\n';
        rangschikScore(tabel, k);
    }
    eis(terug == bytes, "candidates written back differ from the input");

    // The names need no cleaning: the game reads back exactly what was entered.
    const std::string geschreven = schrijfScoreRecords(tabel);
    ScoreTabel spel;
    eis(leesScoreRecords(QByteArray::fromStdString(geschreven), spel) == 10, "ten records");
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        eis(spel[i].Naam == alsQString(tabel[i].naam), "name read back by the game");
        eis(spel[i].Score == tabel[i].score && spel[i].Niveau == tabel[i].niveau,
            "numbers read back by the game");
    }
}

void alsBestand(std::string_view bytes)
{
    const QByteArray qbytes(bytes.data(), static_cast<qsizetype>(bytes.size()));
    ScoreTabel spel;
    leesScoreRecords(qbytes, spel);
    rangschikScore(spel, QStringLiteral("nieuw"), 17, 3);

    scorehelper::ScoreRecords helper{};
    scorehelper::leesScoreRecords(bytes, helper);
    scorehelper::rangschikScore(helper, scorehelper::ScoreRecord{"nieuw", 17, 3});

    eis(QByteArray::fromStdString(scorehelper::schrijfScoreRecords(helper)) ==
            schrijfScoreRecords(spel),
        "the helper writes the file otherwise than the game");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    alsInvoer(bytes);
    alsBestand(bytes);
    return 0;
}
