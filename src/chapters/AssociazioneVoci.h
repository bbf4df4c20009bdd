#pragma once
// The items of a bill distributed over the categories of the grouping open in the editor:
// the cell of associated items (VociAssociate) read and written, the list of the items not
// yet assigned, the stored associations found again by chapter and article code, the moves
// between the lists, "Svuota Tutto", the automatic assignment by chapter and the way back
// into the editor's grid. The window frmAssociazioni shows this model and nothing else.

#include "chapters/ComputoGruppi.h"
#include "chapters/GrigliaCategorie.h"
#include "core/Messaggi.h"

#include <QList>
#include <QString>

// One associated item: the six fields of a record, the incidence part a "_Sic" record carries
// after them (from Chr 3 on, kept as read) and the list mark.
struct VoceAssociata {
    int numero = 0;     // the item's row in the bill's item table
    int capitolo = 0;   // "ca"
    QString articolo;   // "ar" as stored
    QString importo;    // "tp" plus the extra amount tied to the item, "0.00" form
    QString testo;      // "ts" as stored (a line break is two Chr 4)
    QString senzaSpazi; // the article code without blanks
    QString coda;
    bool segnata = false;

    // The list columns: 0 the mark, 1 … 6 the fields.
    QString Colonna(int c) const;
    // The record: the fields joined by Chr 1, the tail, Chr 2.
    QString Record() const;
};

// The records of a cell of associated items, in order. In "_Sic" the category's own data up
// to Chr 18 is skipped. A record is ended by Chr 2; a last one without it is read all the same.
// A record of fewer than three fields is no record and is skipped.
QList<VoceAssociata> LeggeVociAssociate(const QString& cella, bool sic = false);
// The records joined, each ended by Chr 2; "" for none.
QString ComponeVociAssociate(const QList<VoceAssociata>& voci);

struct GruppoAssociazioni {
    QString numero;      // the group list's first column: ordinal, "_Ctg" code, "_Pcl" fee code
    QString descrizione; // its second column
    QList<VoceAssociata> voci;
};

// Which list a move starts from.
enum class ListaVoci { Liberi = 0, Gruppo = 1 };

class ModelloAssociazioni {
public:
    QString modo;
    ValutaCrono valuta;
    double totaleLavori = 0; // the bill's works ("_Gpp": the measured works only)
    QList<VoceAssociata> liberi;
    QList<GruppoAssociazioni> gruppi;
    int corrente = 0; // the group shown
    // Items of lump-sum chapters were left out ("_Gpp"): the window says so once.
    bool corpiEsclusi = false;

    // The lists from the bill and the editor's grid: the bill's items that can be grouped,
    // then for each category row (2 … last−1) its stored records matched, in order, with the
    // first unassigned item of the same chapter and article code; a record that finds none is
    // dropped. A matched item takes its present number, amount and text. With automatico the
    // stored cells are not read (every group starts empty).
    void Carica(const ComputoGruppi& computo, const GrigliaCategorie& griglia, bool automatico = false);

    // The marked items of one list moved to the end of the other (the current group's, or the
    // unassigned list); the moved ones stay marked there and the other marks of the destination
    // go. The index in the destination of the first item moved, -1 when none moved.
    int Sposta(ListaVoci da);
    // Every item of every group back to the unassigned list, in item-number order, unmarked.
    void SvuotaTutto();
    // The automatic mode: every unassigned item of chapter k into group k − 1.
    void AssegnaPerCapitoli();

    QList<VoceAssociata>& Lista(ListaVoci l) { return l == ListaVoci::Liberi ? liberi : gruppi[corrente].voci; }
    const QList<VoceAssociata>& Lista(ListaVoci l) const
    {
        return l == ListaVoci::Liberi ? liberi : gruppi.at(corrente).voci;
    }
    bool HaGruppi() const { return !gruppi.isEmpty(); }
    bool QualcheGruppoPieno() const;
    // The first group holding items, else 0.
    int PrimoGruppoPieno() const;

    // Amounts: the sum of the items' amounts, exact to the work's decimals.
    double ImportoGruppo(int g) const;
    double TotaleAssegnato() const;
    QString TestoImporto(double importo) const; // Formatta, "" for zero
    // lbTotaleGruppo and Label4 of a group: the amount and its share of the works ("" when
    // either is zero), three decimals and "%".
    QString PercentualeGruppo(int g) const;
    // Label2: a blank, the ordinal (the fee code in "_Pcl"), " - " and the description.
    QString TitoloGruppo(int g) const;

    // Column 2 (the group's amount, "" when zero) and column 4 (the records) of each category
    // row of the editor's grid.
    void Riporta(GrigliaCategorie& griglia) const;

    // A list sorted by one of its columns: 1 (number) and 4 (amount) as numbers, the others as
    // text without regard to case; stable.
    static void Ordina(QList<VoceAssociata>& lista, int colonna, bool crescente);
    // Every item of chapter k marked, the others cleared; the first of them (-1 when none).
    static int SegnaCapitolo(QList<VoceAssociata>& lista, int k);
    // Every mark set (0), cleared (1) or inverted (2).
    static void Segna(QList<VoceAssociata>& lista, int come);

private:
    qint64 Unita(const QString& importo) const;
    double DaUnita(qint64 unita) const;
};

// The chapter list of the window: the number and, for the titles overlay, the title (the
// header before "þ", "/" as two blanks, Chr 160 removed, trimmed).
QString TitoloCapitoloLista(const QString& testata);
// The information boxes of an item: its chapter's code, " a Misura " or " a Corpo ", "- " and
// title; a blank and the item's text with its line breaks.
QString InformazioneCapitolo(const ComputoGruppi& computo, int capitolo);
QString InformazioneTesto(const VoceAssociata& voce);

namespace MessaggiAssociazioni {
inline const QString NessunaVoce =
    QStringLiteral("Non vi sono Voci di Computo da Raggruppare.\r\nUtilizzare il tasto \"Chiude\" per uscire.");
inline const QString ConfermaAnnulla = QStringLiteral("Sicuro di volere uscire senza salvare le modifiche apportate ?");
inline const QString ConfermaSvuota =
    QStringLiteral("Si vuole davvero rimuovere dai gruppi tutti gli articoli già inseriti ?");
inline const QString CorpiIgnorati =
    QStringLiteral("Le voci di computo componenti i Corpi d'Opera sono state ignorate perchè questi ultimi verranno "
                   "elencati, nel Capitolato Speciale d'Appalto, in una lista separata, con relativi importi e "
                   "incidenze percentuali.");
} // namespace MessaggiAssociazioni

// The heading of the window by purpose (lbForm(1)).
QString IntestazioneAssociazioni(const QString& modo);
