#pragma once

#include "Oefenverslag.h"

#include <QDate>
#include <QList>
#include <QString>

// One child's history, as the exports take it.
struct KindGeschiedenis {
    QString naam;
    QList<Oefenverslag> oefeningen;
};

// The file formats of an export, told by the file's extension.
enum class Exportsoort { Werkboek, Csv, Onbekend };
Exportsoort exportsoort(const QString& pad);

// Writes the histories to `pad`, a workbook (.xlsx: a summary sheet, then a
// sheet per child) or a CSV file (.csv), replacing what was there in one
// step; false when it could not be written or the extension is neither.
bool bewaarExport(const QString& pad, const QList<KindGeschiedenis>& kinderen,
                  const QDate& vandaag);

// The workbook alone.
bool bewaarWerkboek(const QString& pad, const QList<KindGeschiedenis>& kinderen,
                    const QDate& vandaag);
