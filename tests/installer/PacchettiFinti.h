#pragma once
// Small fake packages for the installer's tests: shell scripts that, run from the program
// folder, note their name in "registro.txt" and create what a real package would.

#include "installer/InstallazioneTariffe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Writes a file, creating its folders.
void ScriveFile(const QString& percorso, const QByteArray& dati);
QByteArray LeggeFile(const QString& percorso);

// An installed tariff: "Prezzari/<nome>/0_Indice" with contenuto, and a group file.
void CreaTariffa(const QString& cartella, const QString& nome, const QByteArray& contenuto = "vecchio");

// The package nome in cartella: "Prezzari.exe" writes "nuovo" into the 0_Indice of the four
// tariffs, "Analisi.exe" creates "Prezzari/#perAnalisi", "Gruppi.exe" creates "Gruppi".
// coda runs after that (for instance "exit 3").
void CreaPacchetto(const QString& cartella, const QString& nome, const QString& coda = QString());
// The three packages.
void CreaPacchetti(const QString& cartella);

// The names the packages noted, in the order they ran.
QStringList Registro(const QString& cartella);
QStringList PacchettiPresenti(const QString& cartella);

// Runs the event loop until condizione holds (false if it never does, after a long while).
bool Attende(const std::function<bool()>& condizione);

// A free-space figure in KB.
std::function<qint64(const QString&)> SpazioKB(qint64 kb);
