#pragma once
#include <QString>
#include <QStringList>

// Paths inside the program are native ("/"); a "\" of a stored Windows path is a separator.
QString NormalizzaPercorso(const QString& percorso);

// Names are matched without regard to case, as Windows did ("_Prz"/"_prz", "SAL_"/"Sal_").
// The existing file or folder that matches percorso, with its real spelling; "" when none.
QString TrovaPercorso(const QString& percorso);
// TrovaPercorso of each name joined to cartella, in order; a folder both need is listed once.
QStringList TrovaNellaCartella(const QString& cartella, const QStringList& nomi);
// The existing match when there is one, else percorso (normalised) for a new file.
QString RisolviPercorso(const QString& percorso);
bool EsistePercorso(const QString& percorso);
// Two paths name the same file, whatever the slashes and the case.
bool StessoPercorso(const QString& a, const QString& b);

// cartella + "/" + nome, whatever the slashes of cartella.
QString UnisciPercorso(const QString& cartella, const QString& nome);
// The folder holding percorso, absolute and without a final separator; "" for an empty path.
QString CartellaDelPercorso(const QString& percorso);

// A name taken from a file, a package or the user: one component, no "..", no separator.
bool NomeSicuro(const QString& nome);
// cartella joined with a relative path that must stay inside it; "" when it would leave it
// (absolute path, drive letter, ".." that climbs out).
QString PercorsoDentro(const QString& cartella, const QString& relativo);
