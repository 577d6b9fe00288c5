#include "VoortgangGrafieken.h"

#include "Looks.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QLineSeries>
#include <QLocale>
#include <QToolTip>

#include <algorithm>

namespace VoortgangGrafieken
{

namespace
{

const QColor lichtGeel = rgb(0xFFFFC0);
const QColor navy = rgb(0x000080);

// One colour per level, the same for its number of digits in every chart.
QColor kleurVoorNiveau(int niveau)
{
    switch (niveau) {
    case 1:
        return rgb(0x0000FF);
    case 2:
        return rgb(0x00A000);
    case 3:
        return rgb(0xC00000);
    default:
        return rgb(0x800080);
    }
}

QString cijfersNaam(int cijfers)
{
    return QStringLiteral("%1 cijfers").arg(cijfers);
}

QChart* nieuweGrafiek(const QString& titel)
{
    auto* grafiek = new QChart;
    grafiek->setTitle(titel);
    grafiek->setTitleFont(arial(12, FontStyle::Bold));
    grafiek->setTitleBrush(navy);
    grafiek->setBackgroundBrush(lichtGeel);
    grafiek->setBackgroundRoundness(0);
    grafiek->legend()->setAlignment(Qt::AlignBottom);
    grafiek->legend()->setFont(arial(9));
    grafiek->legend()->setLabelColor(navy);
    return grafiek;
}

QLineSeries* nieuweLijn(QChart& grafiek, const QString& naam, const QColor& kleur,
                        const QList<QPointF>& punten)
{
    auto* lijn = new QLineSeries;
    lijn->setName(naam);
    QPen pen(kleur);
    pen.setWidthF(2.5);
    lijn->setPen(pen);
    lijn->setColor(kleur);
    lijn->setPointsVisible(true);
    lijn->setMarkerSize(7);
    lijn->replace(punten);
    grafiek.addSeries(lijn);
    return lijn;
}

template <typename As> As* nieuweAs(const QString& titel)
{
    auto* as = new As;
    as->setTitleText(titel);
    as->setTitleFont(arial(9, FontStyle::Bold));
    as->setTitleBrush(navy);
    as->setLabelsFont(arial(8));
    as->setLabelsColor(navy);
    return as;
}

void hang(QChart& grafiek, QAbstractAxis* as, Qt::Alignment kant)
{
    grafiek.addAxis(as, kant);
    for (QAbstractSeries* reeks : grafiek.series())
        reeks->attachAxis(as);
}

// A value axis from `van` to `tot`, labelled every `stap`, with room on
// either side so that a marker on the first or last value is drawn whole.
void zetWaardeAs(QChart& grafiek, const QString& titel, int van, int tot, int stap,
                 Qt::Alignment kant, const QString& eenheid = QString())
{
    auto* as = nieuweAs<QCategoryAxis>(titel);
    as->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const qreal marge = std::max((tot - van) * 0.06, 0.3);
    as->setStartValue(van - marge);
    for (int waarde = van; waarde <= tot; waarde += stap)
        as->append(QString::number(waarde) + eenheid, waarde);
    as->setRange(van - marge, tot + marge);
    hang(grafiek, as, kant);
}

// Labels along the bottom, each under the values up to its end. Where there
// are too many to read, neighbours share the first one's label.
void zetLabelAs(QChart& grafiek, const QString& titel, const QList<QPair<QString, qreal>>& labels,
                qreal tot)
{
    auto* as = nieuweAs<QCategoryAxis>(titel);
    as->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    as->setStartValue(0.5);
    constexpr qsizetype meesteLabels = 8;
    const qsizetype per = (labels.size() + meesteLabels - 1) / meesteLabels;
    for (qsizetype i = 0; i < labels.size(); i += std::max<qsizetype>(per, 1)) {
        const qsizetype laatste = std::min(i + per, labels.size()) - 1;
        as->append(labels[i].first, labels[laatste].second);
    }
    as->setRange(0.5, std::max<qreal>(tot, 1) + 0.5);
    hang(grafiek, as, Qt::AlignBottom);
}

QString dagLabel(const QDate& dag)
{
    return dag.toString(QStringLiteral("d-M"));
}

// Series numbered along the bottom, the days they were played written under
// them.
void zetReeksAs(QChart& grafiek, const QList<Voortgangscijfers::ReeksUitslag>& reeksen)
{
    QList<QPair<QString, qreal>> dagen;
    for (qsizetype i = 0; i < reeksen.size(); ++i) {
        const QDate dag = reeksen[i].einde.date();
        const bool laatsteVanDeDag = i + 1 == reeksen.size() || reeksen[i + 1].einde.date() != dag;
        if (laatsteVanDeDag)
            dagen.append({dagLabel(dag), reeksen[i].nummer + 0.5});
    }
    zetLabelAs(grafiek, QStringLiteral("Reeksen in de volgorde van spelen"), dagen,
               qreal(reeksen.size()));
}

// The mouse on a point shows which series it is and when it was played.
void toonUitlegBijPunt(QLineSeries* lijn, const QList<Voortgangscijfers::ReeksUitslag>& reeksen)
{
    QObject::connect(lijn, &QLineSeries::hovered, lijn, [reeksen](const QPointF& punt, bool erop) {
        const qsizetype i = qRound(punt.x()) - 1;
        if (!erop || i < 0 || i >= reeksen.size()) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), reeksUitleg(reeksen[i]));
    });
}

int netteBovenkant(int hoogste, int stap)
{
    return std::max(stap, ((hoogste + stap - 1) / stap) * stap);
}

} // namespace

QString reeksUitleg(const Voortgangscijfers::ReeksUitslag& reeks)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    QString stand;
    switch (reeks.stand) {
    case ReeksStand::Af:
        stand = QStringLiteral("%1 punten").arg(reeks.score);
        break;
    case ReeksStand::Afgebroken:
        stand = QStringLiteral("vroeg gestopt");
        break;
    case ReeksStand::Bezig:
        stand = QStringLiteral("nog bezig");
        break;
    }
    return QStringLiteral("Reeks %1, %2\n%3, %4 van de %5 goed, %6")
        .arg(reeks.nummer)
        .arg(nl.toString(reeks.einde, QStringLiteral("d MMMM yyyy 'om' H:mm")),
             cijfersNaam(reeks.cijfers))
        .arg(reeks.juist)
        .arg(reeks.totaal)
        .arg(stand);
}

QChart* scores(const QList<Voortgangscijfers::ReeksUitslag>& reeksen)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Score van elke afgemaakte reeks"));
    QMap<int, QList<QPointF>> perNiveau;
    int hoogste = 0;
    for (const Voortgangscijfers::ReeksUitslag& reeks : reeksen) {
        if (reeks.stand != ReeksStand::Af)
            continue;
        perNiveau[reeks.niveau].append(QPointF(reeks.nummer, reeks.score));
        hoogste = std::max(hoogste, reeks.score);
    }
    for (auto it = perNiveau.cbegin(); it != perNiveau.cend(); ++it)
        toonUitlegBijPunt(
            nieuweLijn(
                *grafiek,
                QStringLiteral("niveau %1 (%2)").arg(it.key()).arg(cijfersNaam(it.key() + 3)),
                kleurVoorNiveau(it.key()), it.value()),
            reeksen);
    zetReeksAs(*grafiek, reeksen);
    const int stap = hoogste <= 50 ? 10 : hoogste <= 250 ? 50 : 100;
    zetWaardeAs(*grafiek, QStringLiteral("Punten"), 0, netteBovenkant(hoogste, stap), stap,
                Qt::AlignLeft);
    return grafiek;
}

QChart* juist(const QList<Voortgangscijfers::ReeksUitslag>& reeksen)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Goed per reeks"));
    QMap<int, QList<QPointF>> perCijfers;
    for (const Voortgangscijfers::ReeksUitslag& reeks : reeksen)
        perCijfers[reeks.cijfers].append(QPointF(reeks.nummer, 100.0 * reeks.aandeel()));
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it)
        toonUitlegBijPunt(
            nieuweLijn(*grafiek, cijfersNaam(it.key()), kleurVoorNiveau(it.key() - 3), it.value()),
            reeksen);
    zetReeksAs(*grafiek, reeksen);
    zetWaardeAs(*grafiek, QStringLiteral("Goed"), 0, 100, 20, Qt::AlignLeft, QStringLiteral("%"));
    return grafiek;
}

QChart* plaatsen(const QMap<int, QList<Voortgangscijfers::PlaatsFouten>>& perCijfers)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Fouten per plaats in het nummer"));
    int langste = 4;
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it) {
        QList<QPointF> punten;
        for (qsizetype plaats = 0; plaats < it.value().size(); ++plaats)
            punten.append(QPointF(qreal(plaats + 1), 100.0 * it.value()[plaats].aandeel()));
        nieuweLijn(*grafiek, cijfersNaam(it.key()), kleurVoorNiveau(it.key() - 3), punten);
        langste = std::max(langste, it.key());
    }
    zetWaardeAs(*grafiek, QStringLiteral("Plaats van het cijfer (1 = eerste)"), 1, langste, 1,
                Qt::AlignBottom);
    zetWaardeAs(*grafiek, QStringLiteral("Fout"), 0, 100, 20, Qt::AlignLeft, QStringLiteral("%"));
    return grafiek;
}

QChart* span(const QList<Voortgangscijfers::SpanStand>& verloop)
{
    QList<QPointF> punten;
    for (qsizetype dag = 0; dag < verloop.size(); ++dag)
        if (verloop[dag].span > 0)
            punten.append(QPointF(qreal(dag + 1), verloop[dag].span));
    QChart* grafiek =
        nieuweGrafiek(punten.isEmpty() ? QStringLiteral("Cijferspan: nog niet bekend")
                                       : QStringLiteral("Cijferspan: het langste nummer dat lukt"));
    nieuweLijn(*grafiek, QStringLiteral("cijferspan"), navy, punten);
    grafiek->legend()->hide();
    QList<QPair<QString, qreal>> dagen;
    for (qsizetype i = 0; i < verloop.size(); ++i)
        dagen.append({dagLabel(verloop[i].dag), i + 1.5});
    zetLabelAs(*grafiek, QStringLiteral("Dagen waarop geoefend is"), dagen, qreal(verloop.size()));
    zetWaardeAs(*grafiek, QStringLiteral("Cijfers"), 0, 8, 1, Qt::AlignLeft);
    return grafiek;
}

} // namespace VoortgangGrafieken
