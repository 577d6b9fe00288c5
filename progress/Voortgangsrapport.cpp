/*
 * Lays out a page per child from top to bottom and draws it on a paged device, or into a PDF held
 * in memory that is then saved. On a page a running height `y` moves down by what each block took,
 * so the order of the calls is the order on paper. Sizes are worked out in millimetres from the
 * device's resolution, and fonts in points, so that a printer and the PDF writer give the same
 * layout. The painter is shared by all pages, so each drawing function sets the pen, brush or font
 * it depends on.
 */
#include "Voortgangsrapport.h"

#include "Voortgangsamenvatting.h"
#include "Voortgangscijfers.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

namespace Voortgangsrapport
{

namespace
{

// Dates are written with Dutch month names, whatever the language of the computer.
const QLocale nl(QLocale::Dutch, QLocale::Netherlands);

// Points and not pixels: the letters keep their size on paper at any resolution.
QFont letter(qreal punten, bool vet = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punten);
    f.setBold(vet);
    return f;
}

// Draws wrapped text from the top of `vak` and returns the height it took.
qreal schrijf(QPainter& p, const QRectF& vak, const QString& tekst, const QFont& f)
{
    // The font must be set before measuring, because boundingRect uses the painter's current font.
    p.setFont(f);
    // The flags must be the same as in drawText below; otherwise the measured height would not fit
    // the lines drawn, and the next block would land too high or too low.
    const QRectF nodig =
        p.boundingRect(vak, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, tekst);
    p.drawText(vak, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, tekst);
    return nodig.height();
}

QString juistVan(int juist, int totaal)
{
    if (totaal == 0)
        return QStringLiteral("-");
    return QStringLiteral("%1 van %2 (%3%)")
        .arg(juist)
        .arg(totaal)
        .arg(qRound(100.0 * juist / totaal));
}

// The share right per series: finished series as black dots on a line,
// series left early as open squares beside it.
void tekenGrafiek(QPainter& p, const QRectF& vak,
                  const QList<Voortgangscijfers::ReeksUitslag>& reeksen)
{
    // Device units per millimetre: at 300 dots per inch, 300 / 25.4 is about 11.8.
    const qreal mm = p.device()->logicalDpiX() / 25.4;
    p.setFont(letter(8));
    // "100%" is the widest label, so the others fit in its width; the extra millimetre keeps them
    // off the lines.
    const qreal labelBreedte = p.fontMetrics().horizontalAdvance(QStringLiteral("100%")) + mm;
    // The plotting area within `vak`: labels to the left of it, and 6 mm below it for the caption.
    const QRectF vlak = vak.adjusted(labelBreedte, mm, -2 * mm, -6 * mm);
    p.setPen(QPen(Qt::black, 0.2 * mm));
    for (int procent = 0; procent <= 100; procent += 25) {
        // y grows downwards, so a share is taken off the bottom: 0% lies on the bottom edge, 25% a
        // quarter of the height above it and 100% on the top edge.
        const qreal y = vlak.bottom() - vlak.height() * procent / 100.0;
        p.setPen(QPen(procent == 0 ? Qt::black : Qt::lightGray, 0.2 * mm));
        p.drawLine(QPointF(vlak.left(), y), QPointF(vlak.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(vak.left(), y - 3 * mm, labelBreedte - mm, 6 * mm),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(procent));
    }
    p.drawText(QRectF(vlak.left(), vlak.bottom() + mm, vlak.width(), 5 * mm), Qt::AlignCenter,
               QStringLiteral("reeksen in de volgorde van spelen"));
    // Without series the grid and the caption still stand, and the step and the markers are
    // skipped.
    if (reeksen.isEmpty())
        return;
    // One step more than there are series leaves room at both ends: four series stand at 1/5 to
    // 4/5 of the width, a single one in the middle.
    const qreal stap = vlak.width() / (reeksen.size() + 1);
    const auto plek = [&](qsizetype i, double aandeel) {
        return QPointF(vlak.left() + stap * (i + 1), vlak.bottom() - vlak.height() * aandeel);
    };
    // The line joins finished series alone. One left early is passed over but keeps its place
    // across, so the line spans the gap.
    QPainterPath lijn;
    for (qsizetype i = 0; i < reeksen.size(); ++i) {
        if (reeksen[i].stand != ReeksStand::Af)
            continue;
        const QPointF punt = plek(i, reeksen[i].aandeel());
        // The first point must be a move: a lineTo on an empty path would start at the origin of
        // the page.
        if (lijn.elementCount() == 0)
            lijn.moveTo(punt);
        else
            lijn.lineTo(punt);
    }
    p.setPen(QPen(Qt::black, 0.4 * mm));
    // After an earlier page the brush is still the one of its last marker, and drawPath would fill
    // the shape under the line with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(lijn);
    // At most a third of a step, so that neighbours stay apart when there are many series: two
    // markers side by side take up two thirds of the step between them.
    const qreal r = std::min(1.2 * mm, stap / 3);
    // Markers come after the line, so that the white inside of a square covers the line where it
    // passes.
    for (qsizetype i = 0; i < reeksen.size(); ++i) {
        const QPointF punt = plek(i, reeksen[i].aandeel());
        if (reeksen[i].stand == ReeksStand::Af) {
            p.setBrush(Qt::black);
            p.drawEllipse(punt, r, r);
        } else {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(punt - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        }
    }
}

// Rows per number of digits: this week, before.
void tekenTabel(QPainter& p, const QRectF& vak,
                const QMap<int, Voortgangsamenvatting::Weekvergelijking>& perCijfers)
{
    p.setFont(letter(10, true));
    // Measured with the bold heading font and used for the rows below as well, so all rows are
    // equally high.
    const qreal rij = p.fontMetrics().height() * 1.5;
    const qreal kolom = vak.width() / 3;
    const QStringList koppen{QStringLiteral("Aantal cijfers"), QStringLiteral("Afgelopen week"),
                             QStringLiteral("Daarvoor")};
    p.setPen(Qt::black);
    for (int k = 0; k < koppen.size(); ++k)
        p.drawText(QRectF(vak.left() + k * kolom, vak.top(), kolom, rij), Qt::AlignVCenter,
                   koppen[k]);
    qreal y = vak.top() + rij;
    p.drawLine(QPointF(vak.left(), y), QPointF(vak.right(), y));
    p.setFont(letter(10));
    // A QMap runs by ascending key, so the fewest digits come first. An empty map leaves just the
    // headings and their rule.
    for (auto it = perCijfers.cbegin(); it != perCijfers.cend(); ++it) {
        const QStringList cellen{QStringLiteral("%1 cijfers").arg(it.key()),
                                 juistVan(it.value().juistDezeWeek, it.value().totaalDezeWeek),
                                 juistVan(it.value().juistDaarvoor, it.value().totaalDaarvoor)};
        for (int k = 0; k < cellen.size(); ++k)
            p.drawText(QRectF(vak.left() + k * kolom, y, kolom, rij), Qt::AlignVCenter, cellen[k]);
        y += rij;
    }
}

void tekenKind(QPainter& p, const QRectF& pagina, const KindGeschiedenis& kind,
               const QDate& vandaag)
{
    const qreal mm = p.device()->logicalDpiX() / 25.4;
    p.setPen(Qt::black);
    qreal y = pagina.top();
    // Takes `y` by reference, so each call gives the part of the page still free at that moment.
    const auto rest = [&] { return QRectF(pagina.left(), y, pagina.width(), pagina.bottom() - y); };
    // The name is joined with + and not filled in with arg, so a percent sign in it stays as it
    // is.
    y += schrijf(p, rest(),
                 QStringLiteral("Onthoudtal: hoe oefent ") + kind.naam + QStringLiteral("?"),
                 letter(18, true));
    const QList<Oefenverslag>& oefeningen = kind.oefeningen;
    QString periode = QStringLiteral("Nog niet geoefend.");
    // Relies on the exercises being in order of time: the first and the last give the period.
    if (!oefeningen.isEmpty())
        periode =
            QStringLiteral("Geoefend van %1 tot en met %2.")
                .arg(nl.toString(oefeningen.first().tijdstip.date(), QStringLiteral("d MMMM yyyy")),
                     nl.toString(oefeningen.last().tijdstip.date(), QStringLiteral("d MMMM yyyy")));
    y += 2 * mm;
    y += schrijf(p, rest(), periode, letter(11));
    y += 5 * mm;

    const Voortgangsamenvatting::Antwoorden a =
        Voortgangsamenvatting::antwoorden(kind.naam, oefeningen, vandaag);
    // An empty answer means there is too little to go on, and a sentence saying so takes its
    // place. "Hoe gaat het?" has no such substitute and is printed as it comes.
    const QList<QPair<QString, QString>> vragen{
        {QStringLiteral("Hoe gaat het?"), a.hoe},
        {QStringLiteral("Gaat het beter?"),
         a.beter.isEmpty() ? QStringLiteral("Dat is nog niet te zeggen: daarvoor is er zowel de "
                                            "afgelopen week als daarvoor geoefend nodig.")
                           : a.beter},
        {QStringLiteral("Wat is nog moeilijk?"),
         a.moeilijk.isEmpty() ? QStringLiteral("Dat is nog niet te zeggen.") : a.moeilijk}};
    for (const auto& [vraag, antwoord] : vragen) {
        y += schrijf(p, rest(), vraag, letter(12, true));
        y += mm;
        y += schrijf(p, rest(), antwoord, letter(11));
        y += 4 * mm;
    }

    y += schrijf(p, rest(), QStringLiteral("Goed per reeks"), letter(12, true));
    y += mm;
    // A fixed height: the chart does not report what it took, so `y` is moved by the same amount
    // afterwards.
    const qreal grafiekHoogte = 55 * mm;
    tekenGrafiek(p, QRectF(pagina.left(), y, pagina.width(), grafiekHoogte),
                 Voortgangscijfers::reeksUitslagen(oefeningen));
    y += grafiekHoogte + mm;
    y += schrijf(
        p, rest(),
        QStringLiteral("\u25CF een afgemaakte reeks     \u25A1 een reeks die niet af is (vroeg "
                       "gestopt of nog bezig)"),
        letter(9));
    y += 5 * mm;

    y += schrijf(p, rest(), QStringLiteral("Goed per aantal cijfers"), letter(12, true));
    y += mm;
    // The last block that follows `y`; the table returns no height, so a block added below it
    // would need one.
    tekenTabel(p, rest(), Voortgangsamenvatting::vergelijkWeekPerCijfers(oefeningen, vandaag));

    p.setFont(letter(9));
    // Placed from the bottom of the page and not from `y`, so it stands at the same height on
    // every page.
    p.drawText(QRectF(pagina.left(), pagina.bottom() - 6 * mm, pagina.width(), 6 * mm),
               Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Gemaakt op %1 met Onthoudtal.")
                   .arg(nl.toString(vandaag, QStringLiteral("d MMMM yyyy"))));
}

} // namespace

bool teken(QPagedPaintDevice& apparaat, const QList<KindGeschiedenis>& kinderen,
           const QDate& vandaag)
{
    QPainter p;
    if (!p.begin(&apparaat))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    // The origin is the corner of the area inside the margins, which is also what width() and
    // height() measure.
    const QRectF pagina(QPointF(0, 0), QSizeF(apparaat.width(), apparaat.height()));
    for (qsizetype i = 0; i < kinderen.size(); ++i) {
        // The painter starts on a first page of its own, so a new one is asked for from the second
        // child on: three children take two calls. An empty list gives one blank page and still
        // succeeds.
        if (i > 0 && !apparaat.newPage())
            return false;
        tekenKind(p, pagina, kinderen[i], vandaag);
    }
    return p.end();
}

bool bewaarPdf(const QString& pad, const QList<KindGeschiedenis>& kinderen, const QDate& vandaag)
{
    // The whole document is made in memory first, so a drawing that fails leaves the file at `pad`
    // untouched.
    QByteArray pdf;
    {
        // The inner block ends the writer and then the buffer before the bytes are used below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter schrijver(&buffer);
        schrijver.setTitle(QStringLiteral("Onthoudtal: voortgang"));
        schrijver.setCreator(QStringLiteral("Onthoudtal"));
        // Resolution and page layout must be set before painting starts, since the drawing takes
        // its sizes from them. A4 with these margins leaves 174 by 267 mm.
        schrijver.setResolution(300);
        schrijver.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
        if (!teken(schrijver, kinderen, vandaag))
            return false;
    }
    QSaveFile bestand(pad);
    // The old file is replaced at commit() and not before. When opening fails or fewer bytes are
    // written, commit() is skipped and the temporary file is dropped.
    return bestand.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           bestand.write(pdf) == pdf.size() && bestand.commit();
}

} // namespace Voortgangsrapport
