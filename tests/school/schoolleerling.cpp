// One pupil's computer without the game: the server tests start thirty of
// these at once.
//
//   schoolleerling <connection> <own folder> <class> <computer> <answers>
//       waits for a line on standard input, then hands one exercise and one
//       score to the school's post per answer, sending after each as the
//       game does (scores computer * 10 + answer / 100, so every one
//       differs and a series could earn it);
//       then tries again until nothing waits. Prints "wachtend <n>".

#include "SchoolFixture.h"
#include "SchoolPost.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 5)
        return 64;
    SchoolPost post({args[0], args[2]}, args[1]);
    const int computer = args[3].toInt();
    const int antwoorden = args[4].toInt();
    std::string start;
    std::getline(std::cin, start);

    const QString kind = QStringLiteral("kind %1").arg(computer);
    for (int i = 1; i <= antwoorden; ++i) {
        post.leg({oefeningZending(args[2], kind, i, computer, antwoorden),
                  scoreZending(args[2], kind, computer * 10 + i / 100.0)});
        post.ronde();
    }
    const auto wachtend = [&post] {
        const auto zendingen = post.wachtrij().lees();
        return zendingen ? int(zendingen->size()) : -1;
    };
    for (int poging = 0; poging < 50 && wachtend() != 0; ++poging) {
        QThread::msleep(100);
        post.ronde();
    }
    std::printf("wachtend %d\n", wachtend());
    return 0;
}
