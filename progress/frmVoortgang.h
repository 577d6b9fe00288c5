#pragma once

#include "Oefenverslag.h"

#include <QWidget>

class DialogService;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class VoortgangDatabase;

// The progress window for parents and teachers: per child the scores of the
// finished series, the share of right answers per number of digits, the
// errors by place in the number and the digit span, with an export to CSV
// and the erasing of a child's history.
class frmVoortgang : public QWidget
{
    Q_OBJECT
public:
    frmVoortgang(VoortgangDatabase& database, DialogService& dialogs, QWidget* parent = nullptr);

    // Fills the list of children anew and shows the first (or `naam`).
    void leesNamen(const QString& naam = QString());
    void toonKind(const QString& naam);

    void cmdExporteren_Click();
    void cmdWissen_Click();

    QComboBox* cboKind = nullptr;
    QLabel* lblSpan = nullptr;
    QLabel* lblBericht = nullptr; // a friendly word where there is nothing to show
    QStackedWidget* stkGrafieken = nullptr;
    QChartView* chtScores = nullptr;
    QChartView* chtJuist = nullptr;
    QChartView* chtPlaatsen = nullptr;
    QChartView* chtSpan = nullptr;
    QPushButton* cmdExporteren = nullptr;
    QPushButton* cmdWissen = nullptr;
    QPushButton* cmdSluiten = nullptr;

    const QList<Oefenverslag>& oefeningen() const { return m_oefeningen; }

private:
    QString gekozenKind() const;
    void toonBericht(const QString& tekst);

    VoortgangDatabase& m_database;
    DialogService& m_dialogs;
    QList<Oefenverslag> m_oefeningen;
};
