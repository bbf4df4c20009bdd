#pragma once
// The imported bill written: its chapters in the order of their numbers under the titles of the
// file's chapter names, its articles numbered again across the bill, its prices companion from
// the import's item table, through the bill's own writers. The bill, its companion and the
// other files of the import (internal prices, general data) change in the work folder as one.

#include "core/FileAtomico.h"
#include "exchange/ImportaVoce.h"

#include <QList>
#include <QString>
#include <QStringList>

// The title of a chapter: super-category, category and sub-category names joined by code 160
// and "/". A first or second number 0 reads as 1; a number beyond the longest name list leaves
// the title empty; a third number 0 names the chapter of the items without one.
QString TitoloCapitolo(const ChiaveCapitolo& chiave, const QStringList (&livelli)[3]);
// The name of the chapter of items that name none.
inline const QString CapitoloSenzaCategoria = QStringLiteral("Voci senza capitolo");

struct ComputoImportato {
    QByteArray computo; // the stored bytes
    QByteArray prezzi;
};

// The bytes of the bill and of its companion; the import's item table receives the articles'
// numbers, chapters and code rows. False, with the message, when there is no article.
bool ComponeComputoImportato(ImportazioneVoci& importazione, int decimaliQuantita, const QString& percorso,
                             ComputoImportato& computo, QString* errore = nullptr);

// ScriveComputoImportato: the bill at percorso with its companion, together with altri (files of
// the same folder), as one. False, with the message, when nothing was written.
bool ScriveComputoImportato(ImportazioneVoci& importazione, int decimaliQuantita, const QString& percorso,
                            const QList<FileInsieme>& altri, QString* errore = nullptr);
