#pragma once

#include <QByteArray>

#include <optional>

// What playing a metafile will make the player keep, counted from its records
// alone, before any library sees them.
struct MetafileRecordCounts {
    int savedStates = 0;    // SaveDC records
    int mostOpenStates = 0; // the most states saved and not yet restored at once
    qint64 polyPoints = 0;  // corners of polygons, polylines and poly-polygons
};

// Walks the records of a Windows Metafile (an optional placeable header, the
// standard header, then records of a size in 16-bit words and a function) up
// to its end record. Gives nothing when a header is not one Windows writes, a
// record is shorter than its own size field, or a record runs past the file.
std::optional<MetafileRecordCounts> countMetafileRecords(const QByteArray& bytes);

// Whether a metafile may be handed to the player: its records lie within the
// file and it saves no more states and draws no more corners than a real
// drawing needs. libwmf frees saved states in a time that grows with the
// square of how many are open, so 150,000 of them would hold the game for
// minutes; and every corner is stroked again at each paint of the picture.
bool isMetafileFitToPlay(const QByteArray& bytes);
