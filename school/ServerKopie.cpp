#include "ServerKopie.h"

#include "SchoolServer.h"
#include "SchoolVerbinding.h"

#include <QEventLoop>
#include <QThread>

ServerKopie::ServerKopie(QString verbindingsTekst, QString klas, std::chrono::milliseconds maxWacht)
    : m_verbindingsTekst(std::move(verbindingsTekst)), m_klas(std::move(klas)), m_maxWacht(maxWacht)
{
}

QString ServerKopie::plaats() const
{
    return QStringLiteral("in klas %1 op de server van de school").arg(m_klas);
}

QString ServerKopie::wis(const QString& kind)
{
    // An empty string would have libpq try this computer's own server.
    if (m_verbindingsTekst.isEmpty())
        return QStringLiteral("Er is geen server van de school ingesteld.");
    struct Uitkomst {
        bool gewist = false;
        bool beantwoord = false;
        QString fout;
    };
    auto uitkomst = std::make_shared<Uitkomst>();
    const std::unique_ptr<QThread> draad(QThread::create(
        [uitkomst, kind, klas = m_klas, tekst = m_verbindingsTekst, maxWacht = m_maxWacht] {
            SchoolVerbinding verbinding(tekst, maxWacht);
            uitkomst->gewist = SchoolServer::wisKind(verbinding, klas, kind).has_value();
            uitkomst->beantwoord = !verbinding.sqlstate().isEmpty();
            uitkomst->fout = verbinding.fout();
        }));
    // The window is drawn while the server is asked, but takes no clicks or
    // keys: closing it now would pull it from under the question.
    QEventLoop wacht;
    QObject::connect(draad.get(), &QThread::finished, &wacht, &QEventLoop::quit);
    draad->start();
    wacht.exec(QEventLoop::ExcludeUserInputEvents);
    draad->wait();
    if (uitkomst->gewist)
        return {};
    if (uitkomst->beantwoord)
        return QStringLiteral("De server van de school weigert het: %1").arg(uitkomst->fout);
    return QStringLiteral("De server van de school is niet te bereiken (%1). Probeer het later "
                          "nog eens.")
        .arg(uitkomst->fout);
}
