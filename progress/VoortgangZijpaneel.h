#pragma once

#include "Voortgangscijfers.h"

#include <QDate>
#include <QHash>
#include <QTabWidget>

class QLabel;
class QTableWidget;

// The tables beside the progress window's charts, for a parent who reads a
// table sooner than a chart (and for a screen reader, which reads no chart):
// per number of digits this week and whether the child is ready for one
// more, with the rule for that under it, the last eight weeks, and every
// series in the words its point's tooltip uses, where Enter or a double
// click opens it; and every child in the history side by side, in the
// list's order and never ranked, where Enter opens one.
class VoortgangZijpaneel : public QTabWidget
{
    Q_OBJECT
public:
    explicit VoortgangZijpaneel(QWidget* parent = nullptr);

    void toon(const QList<Oefenverslag>& oefeningen,
              const QList<Voortgangscijfers::ReeksUitslag>& reeksen, const QDate& vandaag);

    // `namen` in their order, each with its history from `geschiedenissen`.
    void toonKinderen(const QStringList& namen,
                      const QHash<QString, QList<Oefenverslag>>& geschiedenissen,
                      const QDate& vandaag);

Q_SIGNALS:
    // A series was chosen from the list, by its number.
    void reeksGekozen(int nummer);
    void kindGekozen(const QString& naam);

public:
    QTableWidget* tblCijfers = nullptr;
    QLabel* lblKlaarRegel = nullptr;
    QTableWidget* tblWeken = nullptr;
    QTableWidget* tblReeksen = nullptr;
    QTableWidget* tblKinderen = nullptr;
};
