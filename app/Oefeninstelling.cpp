/*
 * Works out the exercise choices a game starts with by asking two lookup functions for each key,
 * the account's first and then the system's. The lookups are passed in, so the rules in
 * oefenkeuzesUit do not depend on where settings are stored; leesOefenkeuzes supplies the real
 * ones.
 */
#include "Oefeninstelling.h"

#include "SystemSettings.h"

#include <optional>

namespace
{

// The value of one key as one of its two words: the first gives true.
std::optional<bool> woord(const QString& waarde, const QString& waar, const QString& onwaar)
{
    const QString w = waarde.trimmed();
    if (w.compare(waar, Qt::CaseInsensitive) == 0)
        return true;
    if (w.compare(onwaar, Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace

Oefenkeuzes oefenkeuzesUit(const Instellingwaarde& eigen, const Instellingwaarde& systeem)
{
    // An unknown word falls through to the next source: "misschien" from the account and " JA "
    // from the system give true. Without a known word in either, the answer is false, which for
    // Lengte means Vast.
    const auto keuze = [&](const char* sleutel, const QString& waar, const QString& onwaar) {
        const QString naam = QStringLiteral("Oefenen/") + QLatin1String(sleutel);
        if (const auto w = woord(eigen(naam), waar, onwaar))
            return *w;
        return woord(systeem(naam), waar, onwaar).value_or(false);
    };
    const QString ja = QStringLiteral("ja");
    const QString nee = QStringLiteral("nee");
    Oefenkeuzes keuzes;
    keuzes.vorm.lengte = keuze("Lengte", QStringLiteral("vanzelf"), QStringLiteral("vast"))
                             ? Lengtekeuze::Vanzelf
                             : Lengtekeuze::Vast;
    keuzes.vorm.achterstevoren = keuze("Achterstevoren", ja, nee);
    keuzes.vorm.luisteren = keuze("Luisteren", ja, nee);
    keuzes.muziekZachter = keuze("MuziekZachter", ja, nee);
    return keuzes;
}

Oefenkeuzes leesOefenkeuzes()
{
    return oefenkeuzesUit(accountSetting, systemSetting);
}
