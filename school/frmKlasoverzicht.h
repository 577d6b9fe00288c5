#pragma once

#include "Klasoverzicht.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

// The teacher's class overview: one row per child with when it last played,
// its series this week, its share right and trend, its digit span and the
// "let op" mark, whose rule stands in words beneath; marked children first
// and coloured, with a count above; every column sorts. A click on a child
// (or Enter on its row) opens its progress.
class frmKlasoverzicht : public QWidget
{
    Q_OBJECT
public:
    explicit frmKlasoverzicht(const QString& klas, QWidget* parent = nullptr);

    // Fills the table; `bron` says where the data came from.
    void toon(const QList<Klasoverzicht::Kind>& kinderen, const QString& bron);
    // Shows a word in place of the table (still reading, nothing found).
    void toonBericht(const QString& tekst);
    // Entries the classroom's computers keep waiting because the server
    // refuses their setting; hidden where "".
    void toonWachtend(const QString& tekst);

    // Called with the child's name when its row is clicked.
    std::function<void(const QString&)> openKind;

    QTableWidget* tblKinderen = nullptr;
    QLabel* lblBron = nullptr;
    QLabel* lblTelling = nullptr;
    QLabel* lblWachtend = nullptr;
    QLabel* lblRegel = nullptr;
    QPushButton* cmdSluiten = nullptr;

private:
    void tblKinderen_CellClicked(int rij);
};
