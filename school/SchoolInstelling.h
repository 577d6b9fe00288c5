#pragma once

#include <QString>

// The school's server and the classroom of this computer, as the
// administrator set them in the system's settings ([School] Server=, Klas=).
// An account's own settings may name another classroom; the server is the
// administrator's alone.
struct SchoolInstelling {
    QString server; // a libpq connection string; empty: no server
    QString klas;

    bool aan() const { return !server.isEmpty(); }

    // The classroom when none is set.
    static QString standaardKlas() { return QStringLiteral("klas"); }

    // From the system's settings and, for Klas, the account's own.
    static SchoolInstelling lees();
};
