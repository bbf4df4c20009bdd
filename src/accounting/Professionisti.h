#pragma once
// The professionals record of a work: the page header and footer of the bill's pages, the
// person responsible for the procedure, the design and the works-direction professionals. It
// is stored as one block in "0_dgl" (after line 6) and closes the settings file "defCOM" as the
// default record; read and written here only.

#include "core/Messaggi.h"

#include <QString>
#include <QStringList>

struct Professionisti {
    QString Testata;                // page header (Text0)
    QString Piede;                  // page footer (Text3)
    QString Rup;                    // txtRUP
    bool ProgettoDirezione = false; // Check1 "Progetto = Direzione Lavori"
    // Entries "name, seat" or "name"; a list read or restored holds at least one entry.
    QStringList Progettisti{QString()};
    QStringList Direttori{QString()};

    // txtDirLav: header, Chr(1), footer, Chr(2), RUP, each trimmed.
    QString RigaIntestazione() const;
    // Fills header, footer and RUP from such a line; without Chr(1) it is all header, without
    // Chr(2) the RUP is left as it is.
    void ImpostaIntestazione(const QString& riga);

    bool operator==(const Professionisti&) const = default;
};

// An entry from name and seat, and back (split at the first comma, the seat trimmed).
QString VoceProfessionista(const QString& nome, const QString& sede);
void DivideVoceProfessionista(const QString& voce, QString& nome, QString& sede);
// Whether a character may be typed in a name.
bool CarattereNomeAmmesso(QChar c);

// The stored block: the header line, the switch, then for each list its count of non-empty
// entries and those entries (the count 1 and one empty line when there are none). Numbers in
// the run time's print form (" 0 ", "-1 "). Line breaks inside a field are dropped, and code 1
// and 2 inside header, footer and RUP, which would move the fields when read back.
QStringList RigheProfessionisti(const Professionisti& p);
// Reads the block from righe[posizione]; posizione moves past it. False, with what is wrong,
// when a line is missing or the switch or a count is not a number.
bool LeggeBloccoProfessionisti(const QStringList& righe, int& posizione, Professionisti& p, QString* errore = nullptr);

// The record of the work whose general data were read last (the professionals dialog edits
// it; the documents and the exchange import read it).
Professionisti& ProfessionistiLavoro();

// The default record of "defCOM": false, with the message, when the file cannot be read.
bool LeggeProfessionistiDefault(Professionisti& p, Messaggi& messaggi);
// "Salva tutto come Default": lines 1 to 4 from the current settings, line 5 as read (rebuilt
// from the current price lists with ricomponeTariffe) with its currency word "Lire" kept and
// any other written "Euro", then this record; whatever followed line 5 is replaced.
bool SalvaProfessionistiDefault(const Professionisti& p, bool ricomponeTariffe, Messaggi& messaggi);
