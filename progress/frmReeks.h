#pragma once

#include "Voortgangscijfers.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// One series' exercises, opened from the progress window by a click on its
// point or Enter in the list of series: per exercise the number shown, the
// answer with its wrong digits marked, the seconds left and the points.
class frmReeks : public QDialog
{
    Q_OBJECT
public:
    frmReeks(const QString& naam, const Voortgangscijfers::ReeksUitslag& reeks,
             const QList<Oefenverslag>& oefeningen, QWidget* parent = nullptr);

    QLabel* lblReeks = nullptr;
    QTableWidget* tblOefeningen = nullptr;
};
