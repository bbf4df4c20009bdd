#pragma once
// The favourite work folders: the list the user edits and the settings store that keeps it
// (section "Preferiti", keys "Preferiti1" … in list order). Reading is the core's
// CartellePreferite.

#include <QString>
#include <QStringList>

// Deletes the section and writes one key per folder, "Preferiti1" for the first.
void ScrivePreferiti(const QStringList& cartelle);

// Editing the list in the favourites dialog; selezione is the selected entry (-1 none).
enum class EsitoPreferito { Aggiunto, NonLavoro, GiaPresente };
// A work folder goes to the top of the list (and becomes selected), once.
EsitoPreferito AggiungePreferito(QStringList& lista, int& selezione, const QString& cartella);
// The selected entry goes; the one now at its place, or the new last one, is selected.
void RimuovePreferito(QStringList& lista, int& selezione);
// The selected entry moves up (verso -1) or down (+1) and stays selected.
void SpostaPreferito(QStringList& lista, int& selezione, int verso);
// The entry of lista equal to cartella without regard to case; -1 when none.
int IndicePreferito(const QStringList& lista, const QString& cartella);
