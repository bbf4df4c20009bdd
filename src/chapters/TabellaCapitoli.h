#pragma once
// The chapter table of a bill (TabellaCapitoli) as the chapter editor shows it: a group row,
// then for each of its sub-groups the sub-group row and its chapter rows; three reserved rows
// (the first is a progress statement's "LAVORI A CORPO" when shown); a closing row with the
// total. A bill stores chapters only: groups and sub-groups live in the chapters' titles and
// numbers, and a whole group or sub-group that is one lump-sum part in the "¶" suffix of its
// chapters' codes. The table is decoded from the headers, kept consistent after every edit
// (sums, empty groups and sub-groups repaired, numbers 01, 02 … within each level), checked
// before confirmation and composed back into one row per chapter for the bill's rebuild.
//
// Plain data and rules: the editor window paints it and forwards the user's actions.

#include "core/Messaggi.h"
#include "worksheet/operazioni/RiscriveComputo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Columns of the table.
namespace ColCapitoli {
inline constexpr int Sorgente = 0;    // chapter of the bill the row brings (above n: a taken one)
inline constexpr int Importo = 1;     // amount, sums on group and sub-group rows, total on the closing row
inline constexpr int Selezione = 2;   // "X" on the chapter shown after confirmation
inline constexpr int Marcatore = 3;   // "M", "C", "§", "#"
inline constexpr int Gruppo = 4;      // "G"
inline constexpr int Sottogruppo = 5; // "Sg"
inline constexpr int Capitolo = 6;    // "C"
inline constexpr int Codice = 7;      // "CODICE"
inline constexpr int Titolo = 8;      // "INTESTAZIONE CAPITOLO"
inline constexpr int Numero = 9;
} // namespace ColCapitoli

enum class TipoRigaCapitoli { Intestazione, Gruppo, Sottogruppo, Capitolo, Riservata, Chiusura };

// What the worksheet hands over to fill the table.
struct DatiTabellaCapitoli {
    QStringList testate;      // the header text of each chapter, in bill order
    QList<double> importi;    // each chapter's amount (extra amount and increments included)
    int capitoloAttivo = 0;   // the chapter shown in the worksheet
    bool sal = false;         // a progress statement
    bool soloLettura = false; // a bill opened read-only
    bool soloSomme = false;   // opened for the sums only
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
};

// The editor's questions and notices during an edit: a Yes/No question (No when absent) and a
// notice with O.K. only.
struct DomandeCapitoli {
    std::function<bool(const QString&)> chiede;
    std::function<void(const QString&)> avvisa;
};

class TabellaCapitoli {
public:
    static constexpr int RigheRiservate = 3;
    static constexpr int MassimoCapitoli = 99;
    static constexpr int LunghezzaTitolo = 76;
    static inline const QString RientroSottogruppo = QStringLiteral("      ");
    static inline const QString RientroCapitolo = QStringLiteral("            ");

    TabellaCapitoli();

    // ---- The four procedures of the table.

    // The rows from the bill's chapters (the worksheet's fill): current row the closing row.
    void Riempie(const DatiTabellaCapitoli& dati);
    // The part marks and codes read out of the chapters' "¶" suffixes (first activation),
    // then the sums and the selection row.
    void Decodifica();
    // Sums, empty groups and sub-groups given an empty sub-group and chapter, the selection
    // row. marcatore: the marker of a removed chapter ("C" makes repaired chapters lump-sum).
    // renumeraGruppi: the groups read 01 … n again. The number of rows the repair added.
    int RicalcolaTabellaCapitoli(const QString& marcatore = QString(), bool renumeraGruppi = false);
    // The first case of the structure that cannot be confirmed: its message, a line break and
    // its advice; "" when the structure can be confirmed.
    QString VerificaStrutturaCapitoli() const;
    // One row per chapter, as the rebuild reads them: titles with their group and sub-group,
    // numbers, part suffixes; the special chapter last. The table itself is left as it is.
    QList<RigaTabellaCapitoli> ComponeTitoliCapitoli() const;

    // ---- Structure edits: each keeps every group with a sub-group and every sub-group with a
    // chapter, renumbers and recalculates. The current row (riga) is the one acted on.

    // tipo 0 group, 1 sub-group, 2 chapter. False when refused.
    bool Inserisce(int tipo, const DomandeCapitoli& domande);
    // conContenuto: the whole group or sub-group, or every chapter of the chapter's sub-group.
    bool Elimina(bool conContenuto, const DomandeCapitoli& domande);
    // direzione 1 up, 2 down.
    bool Sposta(int direzione, const DomandeCapitoli& domande);
    // A click in the marker column: "M" ⇄ "C" on a chapter; a group or sub-group made one
    // lump-sum part, or no longer, after the question.
    bool CliccaMarcatore(int r, const DomandeCapitoli& domande);
    // A click left of the marker: the chapter to show after confirmation.
    void SpostaSelezione(int r);
    // The progress statement's special chapter shown or hidden.
    bool InserisceSpeciale(const DomandeCapitoli& domande);
    bool RimuoveSpeciale(const DomandeCapitoli& domande);
    // A chapter of another bill appended after the last chapter. False at 99 chapters.
    bool AccodaCapitolo(int sorgente, const QString& marcatore, const QString& codice, const QString& titolo);
    // The special chapter taken from another bill (its row brings that chapter's rows).
    void SostituisceSpeciale(int sorgente);

    // ---- Cells the user types in.
    bool Modificabile(int r, int c) const;
    // The box over the cell is locked (no typing).
    bool Bloccata(int r, int c) const;
    // The text typed in a cell, trimmed, with its row's indentation in the title column.
    void ScriveTesto(int r, int c, const QString& testo);

    // ---- Reading the table.
    int Righe() const { return static_cast<int>(righe_.size()); }
    QString Cella(int r, int c) const;
    void ImpostaCella(int r, int c, const QString& valore);
    const QStringList& Riga(int r) const { return righe_.at(r); }
    bool Nascosta(int r) const { return nascoste_.value(r); }
    TipoRigaCapitoli Tipo(int r) const;
    int PrimaRiservata() const { return Righe() - 1 - RigheRiservate; }
    int UltimaStruttura() const { return PrimaRiservata() - 1; }
    int Chiusura() const { return Righe() - 1; }
    // Row r is the shown special chapter of a statement ("LAVORI A CORPO").
    bool CapitoloCorpiOpera(int r) const { return r == PrimaRiservata() && specialeMostrato; }
    // Regular chapter rows, and with the special chapter shown.
    int ContaCapitoli() const;
    int ContaCapitoliConSpeciale() const { return ContaCapitoli() + (specialeMostrato ? 1 : 0); }
    // The group or sub-group row a row belongs to (0 when none).
    int RigaGruppo(int r) const;
    int RigaSottogruppo(int r) const;
    // The amount of a row as a number.
    double ImportoRiga(int r) const;

    // ---- Editing state.
    int riga = 0; // current row
    int colonna = ColCapitoli::Titolo;
    int rigaSelezione = 0; // the row marked "X"
    bool sal = false;
    bool soloLettura = false;
    bool soloSomme = false;
    bool specialeAllApertura = false;
    bool specialeMostrato = false; // the editor's check box
    int capitoliComputo = 0;       // the bill's chapters when the editor opened
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;

private:
    QStringList RigaVuota() const;
    // A new empty row of its kind: number "01", indented empty title.
    QStringList ImpostaTipoRigo(TipoRigaCapitoli tipo) const;
    void Inserisci(int r, const QStringList& celle, bool nascosta = false);
    void Rimuovi(int r);
    // Groups 01 …, sub-groups from 01 in each group, chapters from 01 in each sub-group.
    void Rinumera();
    // Last row of the block of a group (its sub-groups and chapters) or of a sub-group.
    int FineGruppo(int r) const;
    int FineSottogruppo(int r) const;
    QString Formatta(double valore) const;
    // The read-only guard of every edit.
    bool ConfermaSoloLettura(const DomandeCapitoli& domande) const;
    // A group or sub-group made one lump-sum part, or no longer.
    bool ImpostaCorpoOpera(int r, const DomandeCapitoli& domande);
    // The deletions that end before the row's own: the only chapter, the first group's only one.
    enum class EsitoPrimoGruppo { Altro, Rifiutato, Eliminato };
    EsitoPrimoGruppo EliminaPrimoGruppo(const DomandeCapitoli& domande);
    bool Oltre99(const DomandeCapitoli& domande, int nuovi = 1) const;
    void SpostaBlocco(int primo, int ultimo, int destinazione);
    void MarcatoriDopoSpostamento(int primo, int ultimo, bool soloCapitolo);
    void EliminaContenuto(int r, TipoRigaCapitoli tipo);
    bool SpostaGruppo(int direzione);
    bool SpostaSottoGruppo(int direzione, const DomandeCapitoli& domande);
    bool SpostaCapitolo(int direzione, const DomandeCapitoli& domande);

    QList<QStringList> righe_;
    QList<bool> nascoste_;
};
