#pragma once
// The bills last opened or saved, newest first, at most 20, kept in the per-user settings
// store (application "Velmiran", section "RecentFiles", keys "RecentFile1" … "RecentFile20").
// The File menu shows the first four (Servizi().AggiornaMenuRecenti is told of every change).

#include "core/StatoProgramma.h"

#include <QString>
#include <QStringList>

constexpr int MassimoRecenti = 20;

// Puts the path at the top; a full list loses its fourth newest entry.
void AggiungeRecente(const QString& percorso);
// Loads the list from the store (nothing when "RecentFile1" is missing) and drops the entries
// whose file is gone.
void CaricaRecenti();
// Removes the path from the list and writes the store anew.
void RimuoveRecente(const QString& percorso);
// Empties the list and the store.
void AzzeraRecenti();
