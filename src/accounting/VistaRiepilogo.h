#pragma once
// The summary of a bill ("Riepilogo"): every item of every chapter in one table, a title row
// per chapter with its total, and the display columns of the view. A read model over the
// slot's item table: the table is never written for display; only the notes and dates that
// the user edits go back into it, and only in their own column.

#include "core/TabellaVoci.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Columns of the view: the item table's 0 … 23 and the position column.
constexpr int ColPosizioneRiepilogo = 24;
constexpr int NumeroColonneRiepilogo = 25;

// What the view needs of the bill besides its item table.
struct IngressiRiepilogo {
    const TabellaVoci* voci = nullptr;
    // The heading text of each chapter (its header row's first cell), chapter 1 first.
    QStringList testate;
    // Each chapter's total as the worksheet gives it, increments applied.
    QList<double> totali;
    // The extra amount tied to an item (ImportoExtra with the item number and any chapter).
    std::function<double(int numero)> extra;
    // The display form of an amount (Formatta with the work currency).
    std::function<QString(double)> formatta;
    // Net amount of one item's gross amount (the worksheet's rule for a single item); empty:
    // the gross amount.
    std::function<double(int voce, double lordo)> netto;
    // For the excess check of a progress statement (editable bill only): planned less booked
    // by the earlier statements for a quantity-list key. Empty: no check.
    std::function<double(const QString& chiave)> resto;
    // The works amount the incidences are shares of.
    double importoLavori = 0;
    bool sal = false;     // a progress statement
    bool progetto = true; // a project (the summation shows one sum)
};

// A chapter title of the view: number, " - ", the group and sub-group prefix, the title.
QString TitoloRigaRiepilogo(int capitolo, const QString& testata);

// The price or amount column of the view: Formatta's text filled on the left with code 160 up
// to 16 characters.
QString RiempieImportoRiepilogo(const QString& testo);
// The number an amount cell stands for (fill removed, CompattaLire).
double ValoreImportoRiepilogo(const QString& cella);

class VistaRiepilogo {
public:
    struct Riga {
        int voce = 0;     // item-table row; 0 for a chapter title
        int capitolo = 0; // chapter of the row
        int posizione = 0;
    };

    void Costruisce(const IngressiRiepilogo& ingressi);

    const IngressiRiepilogo& Ingressi() const { return ing_; }
    // Rows in the order of the building ("Normale").
    int Righe() const { return static_cast<int>(righe_.size()); }
    const Riga& RigaVista(int r) const { return righe_.at(static_cast<size_t>(r)); }
    bool Titolo(int r) const { return righe_.at(static_cast<size_t>(r)).voce == 0; }
    // The cell of a built row as the view holds it (column 0 … 24).
    QString Testo(int r, int colonna) const;
    // The same cell read in place, from the cells kept here or the item table: valid until either
    // changes. False for a cell made when asked (the position column).
    bool VistaTesto(int r, int colonna, QStringView& testo) const;
    // The texts VistaTesto reads for row r asked of memory ahead: a page of rows reads texts
    // scattered over the whole work, and one after another each would wait for memory.
    void Preleva(int r) const;
    // The row of the title of chapter k; the first row of the item (its table row); -1 none.
    int RigaTitolo(int capitolo) const;
    int RigaDellaVoce(int voce) const;
    // The amount of an item row (column 11 with its extra), a title row's chapter total.
    double Importo(int r) const;

    // The order of the rows shown for ordering k (0 "Normale", 2 … 7; negative descending):
    // built rows, chapter titles left out but under "Normale".
    std::vector<int> Ordinamento(int k) const;

private:
    IngressiRiepilogo ing_;
    std::vector<Riga> righe_;
    std::vector<int> rigaVoce_; // item row → view row
    // Cached display cells that the orderings read: 2, 3, 6, 10, 11, 14, 15, 23.
    std::vector<QString> articolo_, nuovoPrezzo_, unita_, prezzo_, importo_, testo_, testoPieno_, chiave_;
    std::vector<double> valoreImporto_, valorePrezzo_;
    // The texts the orderings compare, folded once for a case-blind order: unit, text, N.P.
    std::vector<QString> unitaPiegata_, testoPiegato_, nuovoPrezzoPiegato_;
};

constexpr int NessunOrdinamentoRiepilogo = 100;

// Heading clicks: the column of the heading gives an ordering; a second click on the same
// heading asks it descending.
class ClicIntestazioniRiepilogo {
public:
    // The ordering for a click on a heading column (NessunOrdinamentoRiepilogo: none); negative
    // for descending.
    int Clic(int colonna);
    void Azzera() { ultimaColonna_ = -1; }

private:
    int ultimaColonna_ = -1; // UltimaColonnaOrdinata
};

// The ordering a heading column stands for (-1 none).
int OrdinamentoDaColonna(int colonna);
