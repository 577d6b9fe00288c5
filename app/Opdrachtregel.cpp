/*
 * Reads the command line into one Opdracht that says what the program is to do, with any text to
 * print in its uitvoer. The constructor registers the options once; lees then parses and picks the
 * first case that applies, so the order of its tests decides between options given together. While
 * lees runs, a translator installed in the application turns Qt's own parser texts into Dutch. Qt
 * installs a translator only where a QCoreApplication exists, so one must be there before lees is
 * called.
 */
#include "Opdrachtregel.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace
{

// Qt's parser writes its headings and error messages in English; the
// program's own texts are all Dutch, so its command line speaks Dutch too,
// with or without Qt's translation files on the machine.
class ParserInHetNederlands : public QTranslator
{
public:
    // Installing is global to the application; tying it to the object's lifetime limits it to one
    // run of lees, whichever return ends it.
    ParserInHetNederlands() { QCoreApplication::installTranslator(this); }
    ~ParserInHetNederlands() override { QCoreApplication::removeTranslator(this); }

    // The keys must match Qt's English source texts to the letter. For a text that is not in the
    // table the result is a null string, on which Qt goes on to other translators and at last to
    // the source text. The %1 stays in place, for Qt fills it in after translating.
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        static const QHash<QByteArray, QString> teksten{
            {"[options]", QStringLiteral("[opties]")},
            {"Options:", QStringLiteral("Opties:")},
            {"Arguments:", QStringLiteral("Argumenten:")},
            {"Unknown option '%1'.", QStringLiteral("Onbekende optie '%1'.")},
            {"Unknown options: %1.", QStringLiteral("Onbekende opties: %1.")},
            {"Missing value after '%1'.", QStringLiteral("Er ontbreekt een waarde na '%1'.")},
            {"Unexpected value after '%1'.", QStringLiteral("Onverwachte waarde na '%1'.")},
        };
        // Other classes may use the same words, such as "Options:"; theirs are left alone.
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return {};
        return teksten.value(QByteArray(sourceText));
    }
    // QTranslator calls itself empty as long as no translation file is loaded, and this one never
    // loads any: its texts are in the table above.
    bool isEmpty() const override { return false; }
};

Opdracht opdracht(Opdracht::Soort soort, const QString& uitvoer)
{
    Opdracht uitkomst;
    uitkomst.soort = soort;
    uitkomst.uitvoer = uitvoer;
    return uitkomst;
}

} // namespace

// The options are kept as members because lees asks the parser about them by the same objects.
// Those with a third text, such as BESTAND, take a value; the others are plain switches.
Opdrachtregel::Opdrachtregel()
    : m_hulp({QStringLiteral("h"), QStringLiteral("help")},
             QStringLiteral("Toont deze hulp en stopt.")),
      m_versie({QStringLiteral("v"), QStringLiteral("version")},
               QStringLiteral("Toont het versienummer en stopt.")),
      m_voortgang(QStringLiteral("voortgang"),
                  QStringLiteral("Opent het venster Voortgang: hoe elk kind oefent, voor ouders "
                                 "en leerkrachten.")),
      m_klas(QStringLiteral("klas"),
             QStringLiteral("Opent het klasoverzicht: de kinderen van de klas en hoe ze "
                            "oefenen, voor leerkrachten.")),
      m_export(QStringLiteral("voortgang-export"),
               QStringLiteral("Bewaart de hele voortgang in BESTAND, zonder venster: een werkmap "
                              "(.xlsx) of CSV (.csv), naar de extensie."),
               QStringLiteral("BESTAND")),
      m_rapport(QStringLiteral("voortgang-rapport"),
                QStringLiteral("Maakt het voortgangsrapport als PDF in BESTAND, zonder venster: "
                               "een A4-pagina per kind, om af te drukken."),
                QStringLiteral("BESTAND")),
      m_kind(QStringLiteral("kind"),
             QStringLiteral("Met --voortgang-export of --voortgang-rapport: alleen de voortgang "
                            "van dit kind; met --voortgang: het venster opent bij dit kind."),
             QStringLiteral("NAAM"))
{
    m_parser.setApplicationDescription(
        QStringLiteral("Onthoudtal: een geheugenspel met nummers voor jonge kinderen.\n"
                       "Onthoud het nummer en tik het in voor de tijd om is."));
    // Qt's own help and version options would add --help-all and English
    // descriptions; these two say the same in Dutch.
    m_parser.addOption(m_hulp);
    m_parser.addOption(m_versie);
    m_parser.addOption(m_voortgang);
    m_parser.addOption(m_klas);
    m_parser.addOption(m_export);
    m_parser.addOption(m_rapport);
    m_parser.addOption(m_kind);
    laatQtOptiesDoor();
}

// Reading single-dash words as long options is needed for "-platform", which the parser would
// otherwise split into the short options p, l, a and so on. The mode holds for the program's own
// options too, so "-klas" works like "--klas".
void Opdrachtregel::laatQtOptiesDoor()
{
    // Every Qt program takes the toolkit's own options ("-platform wayland",
    // "-style Fusion"); the GUI application reads them later, so here they
    // are only let through, unlisted in the help.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QStringList metWaarde{
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
        QStringLiteral("display"),         QStringLiteral("name"),
        QStringLiteral("style"),           QStringLiteral("stylesheet")};
    const QStringList zonderWaarde{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("nograb"), QStringLiteral("dograb")};
    // The value name makes the parser take the next argument along. Without it, "Fusion" in
    // "-style Fusion" would be left as a loose argument, which lees refuses.
    for (const QString& naam : metWaarde) {
        QCommandLineOption optie(naam, QString(), QStringLiteral("waarde"));
        // The flag must be set before addOption, since the parser keeps a copy of the option.
        optie.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(optie);
    }
    for (const QString& naam : zonderWaarde) {
        QCommandLineOption optie(naam);
        optie.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(optie);
    }
}

Opdracht Opdrachtregel::lees(const QStringList& argumenten)
{
    // Must stay alive until the error or help text has been fetched, as Qt looks up translations
    // while making them.
    const ParserInHetNederlands nederlands;
    const QString meerHulp = QStringLiteral("Typ '%1 --help' voor de mogelijke opties.\n")
                                 .arg(QCoreApplication::applicationName());
    // Unlike process, parse neither prints nor ends the program, so the error can go back to the
    // caller as an Opdracht.
    if (!m_parser.parse(argumenten))
        return opdracht(Opdracht::Soort::Fout, m_parser.errorText() + QLatin1Char('\n') + meerHulp);
    if (m_parser.isSet(m_hulp)) {
        // Qt names the path the program was started by; the help names the
        // command the player types.
        const QString gebruik =
            QStringLiteral("Gebruik: %1 [opties]\n").arg(QCoreApplication::applicationName());
        // Drops the first line of Qt's help, its own usage line, and keeps everything after it.
        return opdracht(Opdracht::Soort::Tekst,
                        gebruik + m_parser.helpText().section(QLatin1Char('\n'), 1));
    }
    if (m_parser.isSet(m_versie))
        return opdracht(Opdracht::Soort::Tekst,
                        QCoreApplication::applicationName() + QLatin1Char(' ') +
                            QCoreApplication::applicationVersion() + QLatin1Char('\n'));
    const QStringList overig = m_parser.positionalArguments();
    if (!overig.isEmpty())
        return opdracht(Opdracht::Soort::Fout,
                        QStringLiteral("Onverwacht argument '%1'.\n").arg(overig.first()) +
                            meerHulp);
    // With several of these options the first tested wins: export, then report, then window. kind
    // stays empty when --kind was not given.
    if (m_parser.isSet(m_export)) {
        Opdracht exporteren = opdracht(Opdracht::Soort::Exporteren, QString());
        exporteren.bestand = m_parser.value(m_export);
        exporteren.kind = m_parser.value(m_kind);
        return exporteren;
    }
    if (m_parser.isSet(m_rapport)) {
        Opdracht rapport = opdracht(Opdracht::Soort::Rapport, QString());
        rapport.bestand = m_parser.value(m_rapport);
        rapport.kind = m_parser.value(m_kind);
        return rapport;
    }
    if (m_parser.isSet(m_voortgang)) {
        Opdracht venster = opdracht(Opdracht::Soort::Voortgang, QString());
        venster.kind = m_parser.value(m_kind);
        return venster;
    }
    // Reached only when none of the three options that use --kind is set. As it comes before the
    // test for --klas, "--klas --kind NAAM" is an error too.
    if (m_parser.isSet(m_kind))
        return opdracht(Opdracht::Soort::Fout,
                        QStringLiteral("--kind hoort bij --voortgang, --voortgang-export of "
                                       "--voortgang-rapport.\n") +
                            meerHulp);
    if (m_parser.isSet(m_klas))
        return opdracht(Opdracht::Soort::Klas, QString());
    // No option of the program's own was given, at most some of Qt's: a default Opdracht goes
    // back.
    return {};
}
