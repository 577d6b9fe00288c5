#pragma once

struct Oefenverslag;

// Where the exercise screen reports every judged answer. Recording never
// stops the game: an implementation swallows its own failures.
class Logboek
{
public:
    virtual ~Logboek() = default;
    virtual void legVast(const Oefenverslag& verslag) = 0;
};
