#pragma once

#include "Oefenverslag.h"
#include "SchoolZending.h"

#include <QDateTime>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// An exercise and a score as a game hands them to the school's post.
inline SchoolZending oefeningZending(const QString& klas, const QString& kind, int volgnummer,
                                     qint64 reeks = 1, int grootte = 20, bool juist = true)
{
    SchoolZending z;
    z.id = QUuid::createUuid();
    z.klas = klas;
    Oefenverslag& v = z.oefening;
    v.tijdstip = QDateTime::currentDateTime().addSecs(volgnummer);
    v.naam = kind;
    v.cijfers = 5;
    v.niveau = 2;
    v.nummer = QStringLiteral("48213");
    v.antwoord = juist ? v.nummer : QStringLiteral("48231");
    v.juist = juist;
    v.secondenOver = juist ? 6 : 0;
    v.punten = juist ? 8 : 0;
    v.score = 8 * volgnummer;
    v.reeks = reeks;
    v.reeksGrootte = grootte;
    v.volgnummer = volgnummer;
    v.reeksStand = volgnummer == grootte ? ReeksStand::Af : ReeksStand::Bezig;
    return z;
}

inline SchoolZending scoreZending(const QString& klas, const QString& naam, double score,
                                  double niveau = 2)
{
    SchoolZending z;
    z.soort = SchoolZending::Soort::Score;
    z.id = QUuid::createUuid();
    z.klas = klas;
    z.score = {naam, score, niveau};
    return z;
}

// A socket on the loopback address that takes connections into its queue
// and never accepts or answers them; or, not listening, one whose port
// refuses every connection.
struct StilleServer {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int poort = 0;
    explicit StilleServer(bool luistert = true)
    {
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lengte = sizeof adres;
        if (bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0 &&
            (!luistert || listen(fd, 8) == 0) &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&adres), &lengte) == 0)
            poort = ntohs(adres.sin_port);
    }
    ~StilleServer() { close(fd); }
    StilleServer(const StilleServer&) = delete;
    StilleServer& operator=(const StilleServer&) = delete;
};
