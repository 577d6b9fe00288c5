#include "MetafileRecords.h"

#include <QtEndian>

#include <algorithm>

namespace
{

constexpr quint32 placeableKey = 0x9AC6CDD7;
constexpr qsizetype placeableHeaderBytes = 22;
constexpr qsizetype standardHeaderBytes = 18;
constexpr quint16 standardHeaderWords = standardHeaderBytes / 2;
constexpr qsizetype recordHeaderBytes = 6;

constexpr quint16 endRecord = 0x0000;
constexpr quint16 saveState = 0x001E;
constexpr quint16 restoreState = 0x0127;
constexpr quint16 polygon = 0x0324;
constexpr quint16 polyline = 0x0325;
constexpr quint16 polyPolygon = 0x0538;

// Drawings nest their saved states a few levels deep. With 256 open, libwmf's
// clean-up still goes unnoticed beside its own start; 4096 saves, even were
// every one left open, cost it about a fifth of a second.
constexpr int mostOpenStatesPlayed = 256;
constexpr int mostSavedStatesPlayed = 4096;

// The shipped bird has 379 corners. 20,000 filled corners are read and
// painted at 400 x 400 in about 50 ms; the 224,000 of a 896 KB file took
// seconds at every paint once outlined.
constexpr qint64 mostPolyPointsPlayed = 20000;

quint16 word(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

} // namespace

std::optional<MetafileRecordCounts> countMetafileRecords(const QByteArray& bytes)
{
    qsizetype at = 0;
    if (bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.constData()) == placeableKey)
        at = placeableHeaderBytes;
    if (bytes.size() - at < standardHeaderBytes)
        return std::nullopt;
    const quint16 type = word(bytes, at);
    if ((type != 1 && type != 2) || word(bytes, at + 2) != standardHeaderWords)
        return std::nullopt;
    at += standardHeaderBytes;

    MetafileRecordCounts counts;
    int open = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < recordHeaderBytes)
            return std::nullopt;
        const quint32 words = qFromLittleEndian<quint32>(bytes.constData() + at);
        const quint16 function = word(bytes, at + 4);
        if (words < recordHeaderBytes / 2 || words > quint32(bytes.size() - at) / 2)
            return std::nullopt;
        if (function == endRecord)
            break;
        const qsizetype parameters = at + recordHeaderBytes;
        const qsizetype parameterWords = qsizetype(words) - recordHeaderBytes / 2;
        if ((function == polygon || function == polyline) && parameterWords >= 1) {
            counts.polyPoints += word(bytes, parameters);
        } else if (function == polyPolygon && parameterWords >= 1) {
            // libwmf takes the corner counts as they are written.
            const qsizetype shapes =
                std::min<qsizetype>(word(bytes, parameters), parameterWords - 1);
            for (qsizetype i = 0; i < shapes; ++i)
                counts.polyPoints += word(bytes, parameters + 2 + 2 * i);
        }
        if (function == saveState) {
            ++counts.savedStates;
            counts.mostOpenStates = std::max(counts.mostOpenStates, ++open);
        } else if (function == restoreState && open > 0) {
            // libwmf restores one state per record, whatever state it names.
            --open;
        }
        at += qsizetype(words) * 2;
    }
    return counts;
}

bool isMetafileFitToPlay(const QByteArray& bytes)
{
    const std::optional<MetafileRecordCounts> counts = countMetafileRecords(bytes);
    return counts && counts->savedStates <= mostSavedStatesPlayed &&
           counts->mostOpenStates <= mostOpenStatesPlayed &&
           counts->polyPoints <= mostPolyPointsPlayed;
}
