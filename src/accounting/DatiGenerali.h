#pragma once
// The contract record of the program: one, belonging to the work of the current bill. It is
// read from the work's "0_dgl" when a bill is activated and whenever a window needs it again,
// and hands the program the values it keeps outside the record (ContrattoLavoro, the reference
// project of the slot, the completion date, the amount decimals, the currency, the price
// formula, the professionals).

#include "accounting/FileDatiGenerali.h"
#include "accounting/ListaSal.h"
#include "core/Messaggi.h"

#include <QString>

// The record as last read or set.
DatiGeneraliLavoro& DatiGenerali();
// The work folder it belongs to ("" before any reading).
QString CartellaDatiGenerali();

// Reads "0_dgl" of the work folder (cartella "", that of the current bill) into the record and
// the program, then rebuilds the list of statements. argomento "/" reads and lets the next call
// do nothing (the activation that follows a dialog of the caller's); any other reads. A missing
// file is first written from the record as it stands. A damaged file is kept as it is: the
// message goes into messaggi, the record holds what could be read and is marked damaged, so it
// is written back only when the user asks (ScriveDatiGenerali with sostituisceDanneggiato).
// False when the file was damaged or could not be written.
bool LeggeDatiGenerali(const QString& argomento, Messaggi& messaggi, const QString& cartella = QString());

// The record into the program (the window hands its copy back through this).
void ImpostaDatiGenerali(const DatiGeneraliLavoro& dati, const QString& cartella);

// Writes the record into "0_dgl" of the folder ("" the record's own), with the program's
// values kept outside it and the tariffs' increments as the file on disk holds them. A new
// file of a work whose user has a logo takes the logo's first two lines as the authority.
bool ScriveDatiGenerali(const QString& cartella, Messaggi& messaggi, bool sostituisceDanneggiato = false);

// The list of statements rebuilt into the record (List1); the gap, when there is one, goes
// into the record's elenco.
ElencoSal RicaricaListaSal();

// The message shown when "0_dgl" is damaged, and the question asked before replacing it.
QString MessaggioDatiDanneggiati(const QString& dettaglio);
inline const QString DomandaSostituisceDanneggiato = QStringLiteral(
    "Il file 0_Dgl dei dati Generali risulta danneggiato: i dati mostrati sono quelli che è stato possibile "
    "leggere.\nSalvando, il file verrà sostituito con questi dati; il file danneggiato sarà conservato come "
    "\"0_dgl.danneggiato\".\nProcedere comunque ?");
