#pragma once

#include <QString>

struct Oefenverslag;

// Where the exercise screen reports every judged answer. Recording never
// stops the game: an implementation swallows its own failures.
class Logboek
{
public:
    virtual ~Logboek() = default;
    virtual void legVast(const Oefenverslag& verslag) = 0;
    // The child's digit span in one form (backwards or not, heard or seen) as
    // its history shows it; 0 where it shows none or cannot tell in time.
    virtual int cijferSpan(const QString& naam, bool achterstevoren, bool luisteren)
    {
        (void)naam;
        (void)achterstevoren;
        (void)luisteren;
        return 0;
    }
    // Gets ready for the first record (opens a file, say) at a moment when
    // nobody waits; legVast() works without it too.
    virtual void bereidVoor() {}
    // Everything written, the running series ended, the file closed: the
    // last call before the program ends.
    virtual void sluit() {}
};
