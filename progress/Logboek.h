#pragma once

struct Oefenverslag;

// Where the exercise screen reports every judged answer. Recording never
// stops the game: an implementation swallows its own failures.
class Logboek
{
public:
    virtual ~Logboek() = default;
    virtual void legVast(const Oefenverslag& verslag) = 0;
    // Gets ready for the first record (opens a file, say) at a moment when
    // nobody waits; legVast() works without it too.
    virtual void bereidVoor() {}
    // Everything written, the running series ended, the file closed: the
    // last call before the program ends.
    virtual void sluit() {}
};
