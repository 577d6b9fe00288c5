#pragma once

#include "Klasoverzicht.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The teacher's class overview: one row per child with when it last played,
// its series this week, its share right and trend, its digit span and the
// "let op" mark, whose rule stands in words beneath; marked children first
// and coloured, with a count above; every column sorts. A click on a child
// (or Enter on its row) opens its progress. "Vernieuwen" reads it again; a
// teacher of several classrooms chooses the one shown; "Exporteren" hands
// what is shown on to be written as a workbook.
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
    // The classrooms to choose from, `klas` chosen; the chooser stays hidden
    // with fewer than two.
    void toonKlassen(const QStringList& klassen, const QString& klas);
    // While the overview is being read it cannot be read again.
    void leest(bool bezig);

    // Called with the child's name when its row is clicked.
    std::function<void(const QString&)> openKind;
    // Called when the teacher asks for the overview afresh, and with the
    // classroom chosen.
    std::function<void()> vernieuw;
    std::function<void(const QString&)> kiesKlas;
    // Called with the classroom and the children shown.
    std::function<void(const QString&, const QList<Klasoverzicht::Kind>&)> exporteer;

    QTableWidget* tblKinderen = nullptr;
    QLabel* lblBron = nullptr;
    QLabel* lblTelling = nullptr;
    QLabel* lblWachtend = nullptr;
    QLabel* lblRegel = nullptr;
    QComboBox* cboKlas = nullptr;
    QPushButton* cmdVernieuwen = nullptr;
    QPushButton* cmdExporteren = nullptr;
    QPushButton* cmdSluiten = nullptr;

private:
    void tblKinderen_CellClicked(int rij);
    void cboKlas_Activated(int index);

    QString m_klas;
    QList<Klasoverzicht::Kind> m_kinderen;
};
