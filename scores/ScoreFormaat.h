#pragma once

#include "ScoreTabel.h"

#include <QByteArray>
#include <QString>

// The text of the score file: ten records `"name",score,level`, each ended by
// CR LF, the names in UTF-8.

// Names are kept to this many characters: the file and the list stay usable
// whatever was typed into the name prompt.
constexpr qsizetype langsteNaam = 100;

// Ten sane records take a few kilobytes; nothing past this is ever read.
constexpr qint64 grootsteScoreBestand = 64 * 1024;

// The name as it is stored: a double quote cannot be written inside the
// quotes, so it becomes a single quote; control characters (a line end would
// split the record) become spaces; the name is cut to langsteNaam characters.
QString schoneNaam(const QString& naam);

// The file's bytes as text: UTF-8, or Windows-1252 for older files that are
// not valid UTF-8.
QString scoreBestandTekst(const QByteArray& bytes);

// Reads records into the table in order, at most ten. Entries after the last
// record read keep their values. Returns the number of records read.
int leesScoreRecords(const QByteArray& bytes, ScoreTabel& tabel);

// Whether the bytes are a whole list as every game writes one: ten records,
// the last ended by a line end. A file read while it was cut short, or
// through a network mount that still knew its old size, is not.
bool isHeleLijst(const QByteArray& bytes);

// The ten records of the table, as written to the file.
QByteArray schrijfScoreRecords(const ScoreTabel& tabel);
