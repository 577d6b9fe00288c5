#pragma once

#include <QString>

// The usage agreement shown on the about screen: Dutch paragraphs separated
// by empty lines, CR LF as line breaks.
QString gebruiksovereenkomst();
