#pragma once
// The reference bills of a work on disk: what the reference dialog shows (read from the work
// folder) and the storing of the user's choice (the reference project in "0_dgl", each
// statement's bill of reference in its header line 5). No window here.

#include "mainwindow/RegoleRiferimenti.h"

#include <QList>
#include <QString>

// The dialog's data for the work folder: projects, variants, each statement with its
// reference (the reference project when it names none) and whether it holds the lump-sum
// chapter. The statement salAttivo (the editable bill, 0 when none) is not read from its
// file: corpoAttivo says whether its worksheet holds the chapter.
StatoRiferimenti CaricaRiferimenti(const QString& cartella, int salAttivo = 0, bool corpoAttivo = false);
// Whether the statement's file holds the lump-sum chapter ("LAVORI A CORPO" + "þ"); a file
// that cannot be read does not.
bool SalConCorpo(const QString& percorso);
// Whether the last statement of the dialog has no prices companion yet.
bool UltimoSalSenzaPrezzi(const QString& cartella, const StatoRiferimenti& stato);

// Header line 5 with the bill of reference: the text before its first "/" (all of it when it
// has none), "/", riferimento, "/", riferimento.
QString RigaCinqueConRiferimento(const QString& riga, const QString& riferimento);

struct RiferimentoDaScrivere {
    QString nome;        // the statement's file name ("Sal_02")
    QString riferimento; // the bill of reference chosen
};

// Stores the choice: the reference project into "0_dgl" and each statement's line 5, all of
// them written as one. Every statement is read and checked first: one of the oldest format
// (without the title line) or unreadable is named in errore and nothing is written. saltato
// is a statement that is not rewritten (the editable bill, saved by its worksheet). A
// damaged "0_dgl" is kept as it is: the statements are still stored when the reference
// project did not change, otherwise nothing is. False with the reason in errore.
bool ScriveRiferimenti(const QString& cartella, const QString& progetto, const QList<RiferimentoDaScrivere>& sal,
                       const QString& saltato, QString* errore = nullptr);
