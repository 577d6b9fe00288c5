#pragma once

#include "Voortgangscijfers.h"

class QChart;
class QChartView;

// The four charts of the progress window, drawn in the game's colours with
// Dutch labels. Each line is named after its level or its number of digits.
// Series stand side by side in the order they were played (numbered as in
// the export, days named below them), so that several on one day stay apart;
// every axis leaves room beyond its first and last value for a whole marker.
namespace VoortgangGrafieken
{

// Points are (series number, score) for the finished series; a line per level.
QChart* scores(const QList<Voortgangscijfers::ReeksUitslag>& reeksen);
// Points are (series number, percentage right); a line per length for the
// finished series, a lone hollow mark for each other one ("vroeg gestopt",
// "nog bezig"), its count of right answers beside it.
QChart* juist(const QList<Voortgangscijfers::ReeksUitslag>& reeksen);
// Points are (place from 1, percentage wrong); a line per length.
QChart* plaatsen(const QMap<int, QList<Voortgangscijfers::PlaatsFouten>>& perCijfers);
// Points are (day played from 1, span in digits) for every day played, 0 on
// a day without a span.
QChart* span(const QList<Voortgangscijfers::SpanStand>& verloop, const QString& titel);

// What a point of a series chart says when the mouse is on it.
QString reeksUitleg(const Voortgangscijfers::ReeksUitslag& reeks);
// Has `vak` show that for the point under the mouse, for as long as the
// mouse stays there.
void toonUitlegBijPunten(QChartView& vak);

} // namespace VoortgangGrafieken
