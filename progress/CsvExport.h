#pragma once

#include "Oefenverslag.h"

#include <QByteArray>
#include <QList>

// A history as CSV for a Dutch spreadsheet: UTF-8 with a byte-order mark,
// fields separated by semicolons, a header row, one row per exercise, fields
// quoted where RFC 4180 asks it (and where a comma, semicolon or tab would
// split them), lines ended by CR LF.
// Series are numbered per player from 1 in the order they were played.
QByteArray csvVan(const QList<Oefenverslag>& oefeningen);

// How a series stands, in the words both exports use.
QString reeksStandTekst(ReeksStand stand);

// The form of an exercise, in the words both exports use: the length ("vast"
// or "vanzelf"), then "achterstevoren" and "luisteren" where they apply.
QString vormTekst(const Oefenverslag& oefening);

// One field as RFC 4180 writes it. Text a spreadsheet would take for a
// formula (starting with =, +, -, @) is made plain text with a leading '.
QByteArray csvVeld(const QString& tekst);
