#pragma once

#include <QString>

// The file name proposed for a child's export: "voortgang-<name>.<extensie>",
// the name made safe to stand in a file name on any system the file may be
// copied to. Separators, characters other systems forbid and control
// characters become "_"; leading dots and spaces go (no hidden file, no "..");
// the name is cut to a length every file system takes.
// The class overview's export is "klasoverzicht-<classroom>.<extensie>".
QString exportNaam(const QString& kind, const QString& extensie,
                   const QString& soort = QStringLiteral("voortgang"));
