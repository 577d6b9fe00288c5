#pragma once

class QTranslator;

// Loads Qt's own Dutch translation (from Debian's qt6-translations-l10n,
// where installed) into `vertaling` and installs it, so that what Qt draws by
// itself speaks Dutch: the save dialog, a text box's context menu. False
// where it is not installed; the game's own texts are Dutch either way.
bool laadQtVertaling(QTranslator& vertaling);
