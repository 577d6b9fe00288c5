#pragma once

#include "Voortgangscijfers.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

class DialogService;
class Kopiebron;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class VoortgangDatabase;
class VoortgangZijpaneel;
class frmReeks;

// The progress window for parents and teachers: per child the scores of the
// finished series, the share of right answers per number of digits, the
// errors by place in the number and the digit span, under a summary in
// words, with tables beside them (VoortgangZijpaneel) from which a series'
// exercises or another child open; with an export to a workbook or CSV, the
// report printed, and the erasing of a child's history. Names are plain
// text everywhere, and long ones are cut short, so that the window always
// fits the screen.
class frmVoortgang : public QWidget
{
    Q_OBJECT
public:
    // Opens on `kind` where that child has a history (its name in any case),
    // else on the child who played last.
    // Where `database` is a copy, `bron` is where it came from: a child is
    // then erased there first, and here only once that succeeded.
    frmVoortgang(VoortgangDatabase& database, DialogService& dialogs, const QString& kind = {},
                 Kopiebron* bron = nullptr, QWidget* parent = nullptr);

    // Fills the list of children anew and shows `naam`, or the one who
    // played last.
    void leesNamen(const QString& naam = QString());
    void toonKind(const QString& naam);
    // The day the summary's "last week" ends; today unless a test says so.
    void zetVandaag(const QDate& vandaag);

    // Opens the exercises of series `nummer` of the child shown, in place of
    // a series opened before.
    void toonReeks(int nummer);
    frmReeks* reeksVenster() const;

    void cmdExporteren_Click();
    void cmdWissen_Click();
    // The report on paper of the child shown, the page --voortgang-rapport
    // writes, through the print dialog.
    void cmdAfdrukken_Click();

    QComboBox* cboKind = nullptr;
    QLabel* lblSpan = nullptr;
    QLabel* lblSamenvatting = nullptr;
    QLabel* lblBericht = nullptr; // a friendly word where there is nothing to show
    // What became of the history file (renewed after damage, or a newer
    // game's), where there is something to say.
    QLabel* lblGeschiedenis = nullptr;
    QStackedWidget* stkGrafieken = nullptr;
    QChartView* chtScores = nullptr;
    QChartView* chtJuist = nullptr;
    QChartView* chtPlaatsen = nullptr;
    QChartView* chtSpan = nullptr;
    VoortgangZijpaneel* tabZijpaneel = nullptr; // the same in tables
    QPushButton* cmdExporteren = nullptr;
    QPushButton* cmdWissen = nullptr;
    QPushButton* cmdAfdrukken = nullptr;
    QPushButton* cmdSluiten = nullptr;
    QLabel* lblBewaard = nullptr; // where the last export went, or that it was printed

    const QList<Oefenverslag>& oefeningen() const { return m_oefeningen; }

private:
    QString gekozenKind() const;
    void toonBericht(const QString& tekst);
    QString kortNaam(const QString& naam) const;
    void pasInScherm();
    QString bestandsmelding();

    VoortgangDatabase& m_database;
    DialogService& m_dialogs;
    Kopiebron* m_bron;
    QHash<QString, QList<Oefenverslag>> m_geschiedenissen; // read once per listing
    QList<Oefenverslag> m_oefeningen;
    QList<Voortgangscijfers::ReeksUitslag> m_uitslagen;
    QPointer<frmReeks> m_reeksVenster;
    QDate m_vandaag = QDate::currentDate();
};
