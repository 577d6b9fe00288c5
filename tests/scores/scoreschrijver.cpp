// A game's saving, without the game: the tests start several of these at
// once against one score folder.
//
//   scoreschrijver reeks <folder> <own folder> <name> <score>...
//       waits for a line on standard input, then saves each score as a game
//       does after a judged answer (level 1); then keeps saving until none of
//       its entries waits. Prints "wachtend <n> <ms>": entries left waiting
//       and the time the series took.
//   scoreschrijver eenmaal <folder> <own folder> <name> <score>
//       saves one score as a game does after a judged answer (level 1) and
//       prints how it went (0 saved, 1 busy, 2 unreachable, 3 refused) and
//       the entries left waiting: "uitkomst <n> wachtend <n>".
//   scoreschrijver houd <folder>
//       takes the folder's lock, prints "vast" and holds it until killed.
//   scoreschrijver einde <program folder> <own folder> <helper folder> <name> <score> <ms>
//       a game's last answer and its end with the installed helper beside
//       the program: saves one score, waits for it as the end does, at most
//       ms, and ends without unwinding. Prints "klaar 1" when the save was
//       done in time, "klaar 0" when it was given up on.
//   scoreschrijver helper <folder>
//       stands in for the installed score helper: candidates on standard
//       input, one per line (name TAB score TAB level), exit status 0 saved,
//       2 refused, 3 busy, 4 unreadable or unwritable.

#include "MapWeg.h"
#include "ScoreBewaarder.h"
#include "ScoreOpslag.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace
{

QString scoreBestand(const QString& map)
{
    return map + QStringLiteral("/scores1.dat");
}

int reeks(const QStringList& args)
{
    if (args.size() < 4)
        return 64;
    ScoreOpslag opslag(ScoreOpslag::Plaats::BeheerdersMap,
                       std::make_unique<MapWeg>(scoreBestand(args[0]), QString()), args[1],
                       QString());
    std::string start;
    std::getline(std::cin, start);

    QElapsedTimer klok;
    klok.start();
    for (qsizetype i = 3; i < args.size(); ++i)
        opslag.bewaar({ScoreRegel{args[2], args[i].toDouble(), 1}});
    // A game saves again with its next answer; this one has no next answer
    // and tries a while longer instead.
    for (int poging = 0; poging < 500 && opslag.wachtend()[0].Score > 0; ++poging) {
        QThread::msleep(10);
        opslag.bewaar({});
    }
    int wachtend = 0;
    for (const ScoreRegel& regel : opslag.wachtend())
        wachtend += regel.Score > 0 ? 1 : 0;
    std::printf("wachtend %d %lld\n", wachtend, static_cast<long long>(klok.elapsed()));
    return wachtend == 0 ? 0 : 1;
}

int eenmaal(const QStringList& args)
{
    if (args.size() != 4)
        return 64;
    ScoreOpslag opslag(ScoreOpslag::Plaats::BeheerdersMap,
                       std::make_unique<MapWeg>(scoreBestand(args[0]), QString()), args[1],
                       QString());
    const ScoreUitkomst uitkomst = opslag.bewaar({ScoreRegel{args[2], args[3].toDouble(), 1}});
    int wachtend = 0;
    for (const ScoreRegel& regel : opslag.wachtend())
        wachtend += regel.Score > 0 ? 1 : 0;
    std::printf("uitkomst %d wachtend %d\n", int(uitkomst), wachtend);
    return 0;
}

int houd(const QStringList& args)
{
    if (args.size() != 1)
        return 64;
    QLockFile slot(MapWeg(scoreBestand(args[0]), QString()).slotBestand());
    if (!slot.tryLock(5000))
        return 1;
    std::printf("vast\n");
    std::fflush(stdout);
    QThread::sleep(60);
    return 0;
}

int helper(const QStringList& args)
{
    if (args.size() != 1)
        return 2;
    QFile invoer;
    if (!invoer.open(stdin, QIODevice::ReadOnly))
        return 4;
    const QByteArray bytes = invoer.read(64 * 1024);
    const QRegularExpression vorm(QStringLiteral("\\A([^\\t\\x00-\\x1F\\x7F\"]{1,100})\\t"
                                                 "(0|[1-9][0-9]{0,6})\\t([1-4])\\z"));
    QList<ScoreRegel> nieuw;
    const QList<QByteArray> regels = bytes.split('\n');
    if (!bytes.endsWith('\n') || regels.size() - 1 > 64)
        return 2;
    for (qsizetype i = 0; i + 1 < regels.size(); ++i) {
        const auto deel = vorm.match(QString::fromUtf8(regels[i]));
        if (!deel.hasMatch())
            return 2;
        nieuw.append({deel.captured(1), deel.captured(2).toDouble(), deel.captured(3).toDouble()});
    }
    MapWeg weg(scoreBestand(args[0]), QString());
    switch (weg.rangschik(nieuw)) {
    case ScoreUitkomst::Bewaard:
        return 0;
    case ScoreUitkomst::Bezet:
        return 3;
    default:
        return 4;
    }
}

int einde(const QStringList& args)
{
    if (args.size() != 6)
        return 64;
    ScoreOpslag opslag = ScoreOpslag::kies({args[0], args[1], {}, args[2]});
    ScoreBewaarder bewaarder(opslag);
    bewaarder.bewaar({ScoreRegel{args[3], args[4].toDouble(), 1}});
    const bool klaar = bewaarder.rondAf(std::chrono::milliseconds(args[5].toInt()));
    std::printf("klaar %d\n", klaar ? 1 : 0);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return 64;
    const QString wijze = args.takeFirst();
    if (wijze == QLatin1String("reeks"))
        return reeks(args);
    if (wijze == QLatin1String("eenmaal"))
        return eenmaal(args);
    if (wijze == QLatin1String("houd"))
        return houd(args);
    if (wijze == QLatin1String("einde"))
        return einde(args);
    if (wijze == QLatin1String("helper"))
        return helper(args);
    return 64;
}
