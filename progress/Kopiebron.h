#pragma once

#include <QString>

// Where the history a progress window shows was copied from (a school's
// server, say). Erasing a child in such a window must erase it there first:
// erasing only the copy would leave everything where it counts while the
// grown-up believes it gone.
class Kopiebron
{
public:
    virtual ~Kopiebron() = default;

    // Where the original is, to be named in the question, e.g. "op de server
    // van de school".
    virtual QString plaats() const = 0;
    // Erases everything of `kind` at the source; "" when done, else why not,
    // in a sentence for the grown-up. May take a few seconds at most; the
    // window stays drawn meanwhile.
    virtual QString wis(const QString& kind) = 0;
};
