#pragma once

#include "Voortgangsexport.h"

#include <QDate>
#include <QList>

class QPagedPaintDevice;

// The report on paper: one A4 page per child for a parent or a teacher to
// hand out. Per child its name, the period played, the three answers in
// words, a small chart of the share right per series, a table per number
// of digits (this week, before) and the day it was made; black on white, so
// that it reads as well from a black-and-white printer.
namespace Voortgangsrapport
{

// Draws the pages on `apparaat` (a printer or a PDF writer), a new page per
// child; false when nothing could be drawn on it.
bool teken(QPagedPaintDevice& apparaat, const QList<KindGeschiedenis>& kinderen,
           const QDate& vandaag);

// The same as a PDF file at `pad`, replacing what was there in one step.
bool bewaarPdf(const QString& pad, const QList<KindGeschiedenis>& kinderen, const QDate& vandaag);

} // namespace Voortgangsrapport
