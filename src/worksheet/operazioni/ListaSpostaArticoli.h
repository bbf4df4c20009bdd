#pragma once
// What the article-moving dialog does with its list, over any grid (the shown one, or a plain
// one in the tests): one row per article of the chapter in the item table's columns (row 0 a
// header of height 0), the highlighted row, moving up, down or to a clicked row, sorting by a
// column, deleting (rows hidden, numbers stacked) and taking back. The result is the order of
// the articles that stay and the deleted ones, by shown number.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Griglia;

class ListaSpostaArticoli {
public:
    explicit ListaSpostaArticoli(class Griglia& griglia);

    // The chapter's item rows (as GrigliaSub gives them); altezza is the height of a shown row.
    void Carica(const QList<QStringList>& righe, int altezza);
    // Activation: no deleted articles; riga (1 …) selected and highlighted, row 1 when it is
    // outside the list.
    void Attiva(int riga);
    // Entering a cell: the row highlighted (the column brought back to 14 at most).
    void EntraCella();

    // cmdMove: 0 "Sposta" (starts the move mode, or leaves it), 1 up, 2 down.
    void Muove(int indice);
    bool ModoSposta() const { return modoSposta_; }
    // A click on row riga in move mode: the remembered article goes before it.
    void ClicSposta(int riga);
    // "Annulla" in move mode: the move mode ends, nothing moved.
    void AnnullaSposta();

    // A click on the header of column colonna: sorted (numbers for 0, 7, 10, 11), ascending
    // or, when it was ascending last time, descending; the highlighted article stays so.
    void Ordina(int colonna);

    // The rows primo … ultimo (either order) hidden and their numbers stacked; false when
    // there was nothing to delete.
    bool Elimina(int primo, int ultimo);
    // The last deleted article shown again and made current; false when none was deleted.
    bool Recupera();
    bool CiSonoEliminati() const { return !eliminati_.isEmpty(); }

    // Shown numbers of the shown rows in list order, and of the deleted ones in deletion order.
    QList<int> Ordine() const;
    const QList<int>& Eliminati() const { return eliminati_; }
    int Evidenziata() const { return evidenziata_; }

private:
    bool Visibile(int riga) const;
    void Evidenzia(int riga);
    void TogliEvidenza();
    void FineSposta();

    class Griglia& g_;
    int altezza_ = 16;
    int evidenziata_ = 0;
    bool modoSposta_ = false;
    QList<int> eliminati_;
    QHash<int, bool> crescente_; // by column: the last sort was ascending
    bool aggiornamento_ = false;
};
