#pragma once
// The category grid of the grouping editor (GrigliaCategorie): the holder's rows in the shape
// the editor shows them for the purpose, the row operations, the total, and the way back into
// the holder. Row 1 and the last row are the grouping's reserved rows; the categories stand
// between them. The editor window, the assignment, the archives, the fee exchange and the
// grouping list all work on this model.

#include "chapters/ComputoGruppi.h"
#include "chapters/Raggruppamenti.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ColonnaCategoria {
inline constexpr int Marca = 0;       // "X" marked for deletion; the code in "_Ctg"
inline constexpr int Descrizione = 1; // the category's description
inline constexpr int Importo = 2;     // amount text, "Corpo d'Opera" for a lump-sum chapter
inline constexpr int Dati = 3;        // "_Crn" interval tokens; "_Sic" incidence "0.00"
inline constexpr int Voci = 4;        // the associated items (VociAssociate)
inline constexpr int Lavoratori = 5;  // "_Crn" workers
inline constexpr int Colonne = 6;
} // namespace ColonnaCategoria

// The amount text of a category made from a lump-sum chapter.
inline const QString TestoCorpoDOpera = QStringLiteral("Corpo d'Opera");

class GrigliaCategorie {
public:
    QString modo; // the mode word of the purpose ("_Crn", "_Sic", "_Ctg", "_Gpp", "_Pcl", "_Vsi" …)

    int Righe() const { return int(righe_.size()); } // rows 1 … Righe(); row 0 is the header
    int Ultima() const { return Righe(); }
    QString Cella(int r, int c) const;
    void ImpostaCella(int r, int c, const QString& valore);
    bool Segnata(int r) const { return Cella(r, ColonnaCategoria::Marca) == QLatin1String("X"); }
    // A category row: between the two reserved rows.
    bool RigaCategoria(int r) const { return r >= 2 && r <= Ultima() - 1; }
    // The first four characters of the mode word.
    QString Scopo() const { return SuffissoRaggruppamento(modo); }

    // The holder into the grid (AvviaCrono1): "_Sic" descriptions split into incidence and text
    // at Chr 1 (or at "/" in older files), "_Ctg" into code and text, "_Crn" tokens and workers
    // beside the text; the description of the last row emptied in "_Sic", "_Gpp" and "_Ctg";
    // an empty category row when only the reserved rows are there.
    void Carica(const GrigliaRaggruppamento& griglia);
    // The grid back into the holder (RiportaCategorie): the holder's rows replaced, its workers
    // rebuilt; a schedule row keeps its period cells (and the percentages imposed there) when
    // its tokens are unchanged, else its periods are marked again from the tokens.
    void Riporta(GrigliaRaggruppamento& griglia) const;

    // An empty row at position 2, but not in "_Pcl"; in "_Crn" the workers list then goes (the
    // save rebuilds it). True when a row was inserted.
    bool InserisceRigoVuoto();
    // An empty row at r (2 … last): r and the rows below move down.
    bool AggiungeRiga(int r);
    // The rows of primo … ultimo marked "X" removed (the reserved rows never); corrente moves up
    // for each removed row above it and off the last row. With only the reserved rows left an
    // empty category row comes back. The number of rows removed.
    int EliminaSegnate(int primo, int ultimo, int& corrente);
    // Marks the current category row and removes it; false on a reserved row.
    bool EliminaRiga(int& corrente);
    // The first row from 1 to the last marked "X"; 0 when none.
    int PrimaSegnata() const;
    // Swaps row r with the one above (verso 0) or below (1) within the category rows; r follows.
    bool SpostaRiga(int& r, int verso);

    // The sum of the amounts of rows 1 … last (texts read as amounts).
    double Totale() const;
    // The total as lbTot shows it ("" when zero).
    QString TestoTotale(const ValutaCrono& valuta) const;

    // One category per chapter of the bill, in chapter order (category k on row k + 1): the
    // chapter's group, sub-group and title joined by Chr 160 "/". Amounts and items empty.
    void CategoriePerCapitoli(const QStringList& testate);
    // After the automatic assignment: "Corpo d'Opera" in the amount of every lump-sum chapter's row.
    void SegnaCorpiDOpera(const ComputoGruppi& computo);

    // A typed cell in the form the grid keeps: the description without the reserved
    // characters; an amount as its display form ("" for zero); an incidence with two
    // decimals and "." ("" for zero, "," read as ".").
    static QString TestoDescrizione(const QString& testo);
    static QString TestoImporto(const QString& testo, const ValutaCrono& valuta);
    static QString TestoIncidenza(const QString& testo);

private:
    // Seven cells per row: the six columns and, hidden, the schedule row's period cells joined
    // by Tab with its tokens as they came from the holder.
    QList<QStringList> righe_;
    friend class ProvaGrigliaCategorie;
};

// The caption of the editor by purpose.
QString DidascaliaEditoreGruppi(const QString& modo);

namespace MessaggiEditoreGruppi {
inline const QString ConfermaEliminaRigo = QStringLiteral("Sicuro di volere eliminare il rigo selezionato ?");
inline const QString NessunaX =
    QStringLiteral("Per eliminare uno o più righi occorre prima contrassegnarli con la \"X\".");
inline const QString ConfermaEliminaSegnati =
    QStringLiteral("Sicuro di volere eliminare tutti i righi contrassegnati con la \"X\" ?");
inline const QString AlmenoUnGruppo = QStringLiteral("Per procedere occorre inserire almeno un Gruppo");
inline const QString ConfermaSvuota =
    QStringLiteral("Questa procedura consente di eliminare dalla Cartella il file creato con precedenti istanze e che "
                   "si ritiene non sia più necessario.\r\nAttenzione!! I dati eliminati non potranno più essere "
                   "recuperati.\r\nSicuro di voler cancellare questo file ed uscire dalla procedura ?");
inline const QString ImportiMancantiSic =
    QStringLiteral("Prima di attivare questa procedura è necessario che tutte le categorie in lista abbiano IMPORTI > "
                   "0\r\nAttivare la procedura \"Carica Importi da Computo\" e assegnare.");
inline const QString ConfermaAnnulla =
    QStringLiteral("Sicuro di volere uscire da questa procedura selza salvare le modifiche apportate ?");
inline const QString Aiuto =
    QStringLiteral("In questa videata è possibile Digitare, Editare, Aggiungere e Eliminare Categorie, cioè "
                   "Raggruppamenti omogenei delle Voci di Computo.\r\nE' altresì possibile caricarle dagli archivi "
                   "disponibili opportunamente personalizzati.\r\nSelezionare l'ultimo rigo per aggiungere in "
                   "fondo.\r\nUtilizzare le freccette a destra per spostare le categorie.\r\n");
inline const QString StampaParcella =
    QStringLiteral("Si vuole la stampa della Lista delle Categorie con le Voci di Computo Associate ??");
} // namespace MessaggiEditoreGruppi
