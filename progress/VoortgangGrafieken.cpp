/*
 * Turns lists of practice results into ready-made charts and answers tooltip requests for the
 * points on them. Each builder makes an empty chart, groups the results into series, adds those,
 * and only then hangs the axes, because an axis is attached to just the series already on the
 * chart. The charts per series also store the full result list on their lines. The event filter
 * rounds a point's x to find its entry there, so a result's number must be its position in that
 * list, counted from 1. The returned charts have no parent, so the caller must take ownership.
 */
#include "VoortgangGrafieken.h"

#include "Looks.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHelpEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QToolTip>

#include <algorithm>
#include <limits>

namespace VoortgangGrafieken
{

namespace
{

const QColor lichtGeel = rgb(0xFFFFC0);
const QColor navy = rgb(0x000080);

// One colour per level, the same for its number of digits in every chart.
QColor kleurVoorNiveau(int niveau)
{
    // Callers that hold a number of digits pass it less 3, so 4 digits takes the blue of level 1.
    // Anything outside 1 to 3 falls through to purple.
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

// The chart owns the line once it is added; the returned pointer only serves to set more on it.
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

// The axis belongs to nobody until hang() gives it to a chart.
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

// Call this after the last series is added: one added later would not be attached to this axis.
// The axis itself must be on the chart before a series can attach to it, hence addAxis() first.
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
    // Six hundredths of the range, but at least 0.3: an axis from 0 to 100 runs from -6 to 106,
    // while one from 1 to 4 would get only 0.18 and so runs from 0.7 to 4.3.
    const qreal marge = std::max((tot - van) * 0.06, 0.3);
    as->setStartValue(van - marge);
    // Each category ends on its value, which is where the label is drawn. `stap` must be above
    // zero or the loop does not end.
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
    // Points lie on whole numbers from 1, so each has a slot from half below to half above it, and
    // the first slot starts at 0.5.
    as->setStartValue(0.5);
    constexpr qsizetype meesteLabels = 8;
    // Rounded up so that no more than eight labels remain: 20 labels give 27 / 8 = 3 per group,
    // hence seven labels, the last one covering two. An empty list gives 0, which the loop's step
    // raises to 1.
    const qsizetype per = (labels.size() + meesteLabels - 1) / meesteLabels;
    for (qsizetype i = 0; i < labels.size(); i += std::max<qsizetype>(per, 1)) {
        // The group takes its first label's text but its last label's end, so no slot is left
        // uncovered; the last group may be shorter.
        const qsizetype laatste = std::min(i + per, labels.size()) - 1;
        as->append(labels[i].first, labels[laatste].second);
    }
    // With nothing to show the axis still runs from 0.5 to 1.5, so its range is never empty.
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
        // A day's label ends half past its last series. With series 1 and 2 on one day and 3 on
        // the next, the ends are 2.5 and 3.5. This needs the list in order of playing, so that a
        // day's series are neighbours.
        const bool laatsteVanDeDag = i + 1 == reeksen.size() || reeksen[i + 1].einde.date() != dag;
        if (laatsteVanDeDag)
            dagen.append({dagLabel(dag), reeksen[i].nummer + 0.5});
    }
    zetLabelAs(grafiek, QStringLiteral("Reeksen in de volgorde van spelen"), dagen,
               qreal(reeksen.size()));
}

// The series a chart's points stand for, kept on the chart so that its
// view can tell of a point (see toonUitlegBijPunten); worded only when asked.
const char* const reeksenEigenschap = "reeksen";

// Pass the whole list, not just the series on this line: it is indexed by series number.
void zetUitleg(QXYSeries* lijn, const QList<Voortgangscijfers::ReeksUitslag>& reeksen)
{
    lijn->setProperty(reeksenEigenschap, QVariant::fromValue(reeksen));
}

// A tooltip the view shows itself on Qt's tooltip event: left to the scene,
// that event finds no item with a tooltip and hides any tip at once.
class UitlegBijPunt : public QObject
{
public:
    // The view is also the parent, so the filter is deleted along with it.
    explicit UitlegBijPunt(QChartView& vak) : QObject(&vak), m_vak(vak) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The viewport receives the mouse's tooltip events, and their position is in its
        // coordinates, the same ones the points are mapped to below.
        if (event->type() != QEvent::ToolTip || object != m_vak.viewport())
            return false;
        const auto* hulp = static_cast<QHelpEvent*>(event);
        QString tekst;
        QRect plek;
        qreal dichtste = 12.0; // pixels: a marker and a little around it
        QChart* grafiek = m_vak.chart();
        for (QAbstractSeries* reeks :
             grafiek != nullptr ? grafiek->series() : QList<QAbstractSeries*>()) {
            const auto* lijn = qobject_cast<QXYSeries*>(reeks);
            const auto reeksen =
                reeks->property(reeksenEigenschap).value<QList<Voortgangscijfers::ReeksUitslag>>();
            if (lijn == nullptr || reeksen.isEmpty() || !lijn->isVisible())
                continue;
            const QList<QPointF> punten = lijn->points();
            for (qsizetype i = 0; i < punten.size(); ++i) {
                // The point at x = 3 stands for entry 2. A number outside the list is skipped.
                const qsizetype nummer = qRound(punten[i].x()) - 1;
                if (nummer < 0 || nummer >= reeksen.size())
                    continue;
                // From values to the chart, to the scene, to viewport pixels, worked out at each
                // event so that it holds after a resize.
                const QPoint op = m_vak.mapFromScene(
                    grafiek->mapToScene(grafiek->mapToPosition(punten[i], reeks)));
                const qreal afstand = QLineF(op, hulp->pos()).length();
                // The nearest point wins; at equal distance the one found first stays.
                if (afstand < dichtste) {
                    dichtste = afstand;
                    tekst = reeksUitleg(reeksen[nummer]);
                    // Qt hides the tip once the mouse leaves this square of 24 pixels centred on
                    // the point.
                    plek = QRect(op - QPoint(12, 12), QSize(24, 24));
                }
            }
        }
        if (tekst.isEmpty())
            QToolTip::hideText();
        else
            // Stays while the mouse stays on the point, however long it reads.
            QToolTip::showText(hulp->globalPos(), tekst, m_vak.viewport(), plek,
                               std::numeric_limits<int>::max());
        return true;
    }

private:
    QChartView& m_vak;
};

// The highest value rounded up to a whole step: 130 with step 50 gives 150. At least one step, so
// that a highest value of 0 still gives an axis with height.
int netteBovenkant(int hoogste, int stap)
{
    return std::max(stap, ((hoogste + stap - 1) / stap) * stap);
}

} // namespace

// The chart is looked up at each event, so the view may be given another one afterwards.
void toonUitlegBijPunten(QChartView& vak)
{
    vak.viewport()->installEventFilter(new UitlegBijPunt(vak));
}

QString reeksUitleg(const Voortgangscijfers::ReeksUitslag& reeks)
{
    // Month names come out in Dutch whatever the system's language.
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

// Unfinished series get no point here but keep their number and their place along the bottom, so a
// line may skip numbers.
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
    // The map runs in rising order of level, and so does the legend. Level 1 is named with 4
    // digits.
    for (auto it = perNiveau.cbegin(); it != perNiveau.cend(); ++it)
        zetUitleg(nieuweLijn(
                      *grafiek,
                      QStringLiteral("niveau %1 (%2)").arg(it.key()).arg(cijfersNaam(it.key() + 3)),
                      kleurVoorNiveau(it.key()), it.value()),
                  reeksen);
    zetReeksAs(*grafiek, reeksen);
    // Keeps the labels few: a highest score of 50 gives steps of 10 up to 50, 51 gives steps of 50
    // up to 100, and 260 gives steps of 100 up to 300.
    const int stap = hoogste <= 50 ? 10 : hoogste <= 250 ? 50 : 100;
    zetWaardeAs(*grafiek, QStringLiteral("Punten"), 0, netteBovenkant(hoogste, stap), stap,
                Qt::AlignLeft);
    return grafiek;
}

QChart* juist(const QList<Voortgangscijfers::ReeksUitslag>& reeksen)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Goed per reeks"));
    QMap<int, QList<QPointF>> perCijfers;
    QList<Voortgangscijfers::ReeksUitslag> nietAf;
    for (const Voortgangscijfers::ReeksUitslag& reeks : reeksen) {
        if (reeks.stand == ReeksStand::Af)
            perCijfers[reeks.cijfers].append(QPointF(reeks.nummer, 100.0 * reeks.aandeel()));
        else
            nietAf.append(reeks);
    }
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it)
        zetUitleg(
            nieuweLijn(*grafiek, cijfersNaam(it.key()), kleurVoorNiveau(it.key() - 3), it.value()),
            reeksen);
    // A series left after a few answers is no result to set beside a whole
    // one: a hollow grey mark off the lines, its count written beside it.
    bool eerste = true;
    // One series for each mark, since the label format belongs to a series as a whole and each
    // mark has its own count to show.
    for (const Voortgangscijfers::ReeksUitslag& reeks : nietAf) {
        auto* punt = new QScatterSeries;
        punt->setName(reeks.stand == ReeksStand::Afgebroken ? QStringLiteral("vroeg gestopt")
                                                            : QStringLiteral("nog bezig"));
        punt->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        punt->setMarkerSize(9);
        punt->setBrush(Qt::NoBrush);
        punt->setPen(QPen(rgb(0x606060), 2));
        punt->append(reeks.nummer, 100.0 * reeks.aandeel());
        punt->setPointLabelsFormat(QStringLiteral("%1 van %2").arg(reeks.juist).arg(reeks.totaal));
        punt->setPointLabelsVisible(true);
        punt->setPointLabelsFont(arial(8));
        punt->setPointLabelsColor(rgb(0x404040));
        // Lets the count of a mark near the edge run outside the plot area instead of being cut
        // off.
        punt->setPointLabelsClipping(false);
        grafiek->addSeries(punt);
        zetUitleg(punt, reeksen);
        // Only the first series stopped early keeps its legend entry; one still going on never
        // gets one and does not use up that turn. The legend markers exist only after addSeries().
        if (!eerste || reeks.stand != ReeksStand::Afgebroken)
            for (QLegendMarker* merk : grafiek->legend()->markers(punt))
                merk->setVisible(false);
        eerste = eerste && reeks.stand != ReeksStand::Afgebroken;
    }
    zetReeksAs(*grafiek, reeksen);
    zetWaardeAs(*grafiek, QStringLiteral("Goed"), 0, 100, 20, Qt::AlignLeft, QStringLiteral("%"));
    return grafiek;
}

QChart* plaatsen(const QMap<int, QList<Voortgangscijfers::PlaatsFouten>>& perCijfers)
{
    QChart* grafiek = nieuweGrafiek(QStringLiteral("Fouten per plaats in het nummer"));
    // The axis shows at least places 1 to 4, also without data, and grows to the largest number of
    // digits present.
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

QChart* span(const QList<Voortgangscijfers::SpanStand>& verloop, const QString& titel)
{
    // Every day played, a day without a span at the bottom: a line joining
    // only the days it was reached would show it as held all along.
    QList<QPointF> punten;
    for (qsizetype dag = 0; dag < verloop.size(); ++dag)
        punten.append(QPointF(qreal(dag + 1), verloop[dag].span));
    QChart* grafiek = nieuweGrafiek(titel);
    nieuweLijn(*grafiek, QStringLiteral("cijferspan"), navy, punten);
    grafiek->legend()->hide();
    QList<QPair<QString, qreal>> dagen;
    // Day i stands at i + 1, so its slot ends at i + 1.5.
    for (qsizetype i = 0; i < verloop.size(); ++i)
        dagen.append({dagLabel(verloop[i].dag), i + 1.5});
    zetLabelAs(*grafiek, QStringLiteral("Dagen waarop geoefend is"), dagen, qreal(verloop.size()));
    // Built by hand because the labels are not evenly spaced: 0 gets words, 1 to 3 get nothing,
    // and 4 to 7 get their number.
    auto* as = nieuweAs<QCategoryAxis>(QStringLiteral("Cijfers"));
    as->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    as->setStartValue(-0.5);
    as->append(QStringLiteral("nog niet"), 0);
    for (int cijfers = 4; cijfers <= 7; ++cijfers)
        as->append(QString::number(cijfers), cijfers);
    as->setRange(-0.5, 7.5);
    hang(*grafiek, as, Qt::AlignLeft);
    return grafiek;
}

} // namespace VoortgangGrafieken
