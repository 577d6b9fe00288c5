#pragma once

#include "Voortgangscijfers.h"

class QChart;

// The four charts of the progress window, drawn in the game's colours with
// Dutch labels. Each series is named after its level or its number of digits.
namespace VoortgangGrafieken
{

// Points are (time in ms since the epoch, score); a series per level.
QChart* scores(const QList<Voortgangscijfers::ReeksScore>& reeksen);
// Points are (noon of the day in ms, percentage right); a series per length.
QChart* juist(const QMap<int, QList<Voortgangscijfers::DagAandeel>>& perCijfers);
// Points are (place from 1, percentage wrong); a series per length.
QChart* plaatsen(const QMap<int, QList<Voortgangscijfers::PlaatsFouten>>& perCijfers);
// Points are (noon of the day in ms, span in digits).
QChart* span(const QList<Voortgangscijfers::SpanStand>& verloop);

// Noon of a day as a chart's time value.
qreal dagWaarde(const QDate& dag);

} // namespace VoortgangGrafieken
