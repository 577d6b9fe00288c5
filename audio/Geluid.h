#pragma once

#include <QByteArray>
#include <QString>

// A sound effect: the whole image of a WAV file, read into memory, or empty
// when the file cannot be read.
using Geluid = QByteArray;

// Reads <program folder>/Geluid/<name> whole. Never fails towards the caller:
// any failure gives an empty sound, and nothing is created or reported.
Geluid LaadGeluid(const QString& programFolder, const QString& name);
