#pragma once

#include "Logboek.h"

#include <chrono>
#include <memory>

class Werkrij;

// Hands every record to another logboek on a thread of its own, in order, so
// that the window never waits for the history's disk. The other logboek is
// got ready, written and closed on that thread only (a database connection
// belongs to the thread that made it).
class LogboekWerker final : public Logboek
{
public:
    explicit LogboekWerker(Logboek& binnen);
    // Closes the inner logboek (see sluit) unless that was done.
    ~LogboekWerker() override;
    LogboekWerker(const LogboekWerker&) = delete;
    LogboekWerker& operator=(const LogboekWerker&) = delete;

    void legVast(const Oefenverslag& verslag) override;
    void bereidVoor() override;
    // Asked on the history's own thread, after every record handed in; a
    // history that does not answer within spanGrens counts as showing none.
    int cijferSpan(const QString& naam, bool achterstevoren, bool luisteren) override;
    static constexpr std::chrono::milliseconds spanGrens{500};
    // Waits until every record handed in is written and the inner logboek
    // closed, at most eindGrens. Records handed in later are let go.
    void sluit() override;

    // Waits until every step handed in so far has run, at most grens; true
    // when they all have.
    bool wachtTotKlaar(std::chrono::milliseconds grens);

    // How long the program's end waits for the history.
    static constexpr std::chrono::milliseconds eindGrens{5000};

private:
    Logboek& m_binnen;
    bool m_gesloten = false;
    std::unique_ptr<Werkrij> m_rij;
};
