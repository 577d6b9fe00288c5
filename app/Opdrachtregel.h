#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What the command line asks of the program.
struct Opdracht {
    enum class Soort {
        Spelen,     // no options: the game starts
        Voortgang,  // --voortgang: the progress window alone, for grown-ups
        Klas,       // --klas: the class overview alone, for teachers
        Exporteren, // --voortgang-export FILE [--kind NAAM]: the history written, no window
        Rapport,    // --voortgang-rapport FILE.pdf [--kind NAAM]: the report on paper, no window
        Tekst,      // --help or --version: print uitvoer and end without a window
        Fout,       // an unknown option or argument: print uitvoer as an error and end
    };
    Soort soort = Soort::Spelen;
    QString uitvoer;
    QString bestand; // Exporteren, Rapport: where to
    QString kind; // Exporteren, Rapport: one child's history only; Voortgang: the child shown first
};

// The program's command-line options, all described in Dutch. Reading needs
// a QCoreApplication but no window system, so that --help and --version
// answer on a machine without a display.
class Opdrachtregel
{
public:
    Opdrachtregel();

    // argumenten as QCoreApplication::arguments() gives them, program first.
    Opdracht lees(const QStringList& argumenten);

    // For options that need more than a yes or no, once lees() has run.
    const QCommandLineParser& parser() const { return m_parser; }

private:
    void laatQtOptiesDoor();

    QCommandLineParser m_parser;
    QCommandLineOption m_hulp;
    QCommandLineOption m_versie;
    QCommandLineOption m_voortgang;
    QCommandLineOption m_klas;
    QCommandLineOption m_export;
    QCommandLineOption m_rapport;
    QCommandLineOption m_kind;
};
