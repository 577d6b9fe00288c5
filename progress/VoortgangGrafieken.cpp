#include "VoortgangGrafieken.h"

#include "Looks.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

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

// A time axis over all points of the chart, a day wide at least.
void zetTijdAs(QChart& grafiek)
{
    qreal laagste = std::numeric_limits<qreal>::max();
    qreal hoogste = std::numeric_limits<qreal>::lowest();
    for (QAbstractSeries* reeks : grafiek.series()) {
        for (const QPointF& punt : static_cast<QXYSeries*>(reeks)->points()) {
            laagste = std::min(laagste, punt.x());
            hoogste = std::max(hoogste, punt.x());
        }
    }
    auto* as = nieuweAs<QDateTimeAxis>(QStringLiteral("Datum"));
    as->setFormat(QStringLiteral("dd-MM-yyyy"));
    as->setTickCount(5);
    if (laagste <= hoogste) {
        constexpr qreal halveDag = 12.0 * 3600 * 1000;
        if (hoogste - laagste < 2 * halveDag) {
            laagste -= halveDag;
            hoogste += halveDag;
        }
        as->setRange(QDateTime::fromMSecsSinceEpoch(qint64(laagste)),
                     QDateTime::fromMSecsSinceEpoch(qint64(hoogste)));
    }
    grafiek.addAxis(as, Qt::AlignBottom);
    for (QAbstractSeries* reeks : grafiek.series())
        reeks->attachAxis(as);
}

void zetWaardeAs(QChart& grafiek, const QString& titel, qreal van, qreal tot, Qt::Alignment kant,
                 int stappen)
{
    auto* as = nieuweAs<QValueAxis>(titel);
    as->setRange(van, tot);
    as->setLabelFormat(QStringLiteral("%d"));
    as->setTickCount(stappen);
    grafiek.addAxis(as, kant);
    for (QAbstractSeries* reeks : grafiek.series())
        reeks->attachAxis(as);
}

} // namespace

qreal dagWaarde(const QDate& dag)
{
    return qreal(QDateTime(dag, QTime(12, 0)).toMSecsSinceEpoch());
}

QChart* scores(const QList<Voortgangscijfers::ReeksScore>& reeksen)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Score van elke afgemaakte reeks"));
    QMap<int, QList<QPointF>> perNiveau;
    int hoogste = 10;
    for (const Voortgangscijfers::ReeksScore& reeks : reeksen) {
        perNiveau[reeks.niveau].append(
            QPointF(qreal(reeks.einde.toMSecsSinceEpoch()), reeks.score));
        hoogste = std::max(hoogste, reeks.score);
    }
    for (auto it = perNiveau.cbegin(); it != perNiveau.cend(); ++it)
        nieuweLijn(*grafiek,
                   QStringLiteral("niveau %1 (%2)").arg(it.key()).arg(cijfersNaam(it.key() + 3)),
                   kleurVoorNiveau(it.key()), it.value());
    zetTijdAs(*grafiek);
    // Round up to a tidy top for the axis labels.
    zetWaardeAs(*grafiek, QStringLiteral("Punten"), 0, ((hoogste + 49) / 50) * 50, Qt::AlignLeft,
                6);
    return grafiek;
}

QChart* juist(const QMap<int, QList<Voortgangscijfers::DagAandeel>>& perCijfers)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Juiste antwoorden per aantal cijfers"));
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it) {
        QList<QPointF> punten;
        for (const Voortgangscijfers::DagAandeel& dag : it.value())
            punten.append(QPointF(dagWaarde(dag.dag), 100.0 * dag.aandeel()));
        nieuweLijn(*grafiek, cijfersNaam(it.key()), kleurVoorNiveau(it.key() - 3), punten);
    }
    zetTijdAs(*grafiek);
    zetWaardeAs(*grafiek, QStringLiteral("% juist"), 0, 100, Qt::AlignLeft, 6);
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
    zetWaardeAs(*grafiek, QStringLiteral("Plaats van het cijfer (1 = eerste)"), 1, langste,
                Qt::AlignBottom, langste);
    zetWaardeAs(*grafiek, QStringLiteral("% fout"), 0, 100, Qt::AlignLeft, 6);
    return grafiek;
}

QChart* span(const QList<Voortgangscijfers::SpanStand>& verloop)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Cijferspan: het langste nummer dat lukt"));
    QList<QPointF> punten;
    for (const Voortgangscijfers::SpanStand& stand : verloop)
        punten.append(QPointF(dagWaarde(stand.dag), stand.span));
    nieuweLijn(*grafiek, QStringLiteral("cijferspan"), navy, punten);
    grafiek->legend()->hide();
    zetTijdAs(*grafiek);
    zetWaardeAs(*grafiek, QStringLiteral("Cijfers"), 0, 8, Qt::AlignLeft, 9);
    return grafiek;
}

} // namespace VoortgangGrafieken
