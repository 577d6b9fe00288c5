#pragma once

#include "Oefenverslag.h"

#include <QList>

// The exercises of several history files as one history: each file's rows
// keep their own order, and the files are interleaved by the time each row
// was judged (an equal time keeps the earlier file's row first). A series key
// is only unique within its file: a key two files both use is given a new one
// in the later file, so that series never run together.
QList<Oefenverslag> voegSamen(const QList<QList<Oefenverslag>>& bestanden);
