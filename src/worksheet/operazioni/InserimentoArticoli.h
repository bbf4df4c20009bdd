#pragma once
// Articles put into the current chapter of the editable bill: the code row and its second
// row written into the chapter, the item record into the item table, the numbering and the
// quantity references after them moved on, the chapter recalculated. No window: the
// worksheet window (Ctrl+I, the price-list window closing) calls these and repaints.

#include "core/Messaggi.h"
#include "prices/ricerca/ListaArticoli.h"

#include <QString>
#include <functional>

class MotoreComputo;

// What a price archive gives of an article (empty unit: not found).
struct DatiArticolo {
    QString unita, prezzo, contratto, esteso, ridotto;
    QString incidenze; // IncidenzeArticolo: "000.00000.00" labour then safety
    bool Trovato() const { return !unita.isEmpty(); }
};
using PrelievoArticolo = std::function<DatiArticolo(const QString& tariffa, const QString& codice)>;

// The fetch through the price lists of the program (PrelevaArticolo with TariffaCorrente and
// ArticoloCorrente set for the call and put back); what cannot be read goes to messaggi.
DatiArticolo PrelevaDaiPrezzari(const QString& tariffa, const QString& codice, Messaggi& messaggi);
// The same for many articles read in one go: what the archives report goes to raccolti once,
// each text once.
PrelievoArticolo PrelievoRaccolto(Messaggi& raccolti);

// One article to insert. Without tariffa it is an article without price list described by
// prezzo, unita and testo.
struct ArticoloNuovo {
    QString tariffa;
    QString codice;
    QString riferimento; // a header line, or the code, of the article a "%" article refers to
    QString prezzo, unita, testo;
};

struct OpzioniInserimento {
    PrelievoArticolo preleva;
    // The total of the lump-sum works archive (TotaleCorpiDopera) for articles of "CorpiDopera".
    double totaleCorpiDopera = 0;
    // Replacement: the record is built at item 1, no numbering.
    bool sostituisce = false;
};

// The added rows of the list (empty column 0) inserted, group by group, before the existing
// article below each group or at the end of the chapter. The number inserted.
int InseriscePrezzi(MotoreComputo& motore, const QList<RigaArticoli>& lista, const OpzioniInserimento& opzioni);
// One article before item iy (0: at the end of the current chapter), with its numbering,
// references and recalculation. The item it became.
int InserisceArticolo(MotoreComputo& motore, const ArticoloNuovo& articolo, int iy, const OpzioniInserimento& opzioni);

// "mat" and "sit" of an item from IncidenzeArticolo: "012.50003.00" → "12.50", "3.00"; zero → "".
void IncidenzeVoce(const QString& incidenze, QString& manodopera, QString& sicurezza);

enum class EsitoDiretto {
    Inserito,
    SenzaCodice, // the current row holds no code: the message is in messaggi
    NonTrovato,  // no archive holds it: the message is in messaggi
};
struct RisultatoDiretto {
    EsitoDiretto esito = EsitoDiretto::SenzaCodice;
    int voce = 0; // the new item
};

// The code typed in the first cell of the current row (RgAttivo of the current chapter)
// looked up in the first tariff of the work (as typed, then recomposed with its code scheme)
// and in the internal prices; found, the cell is emptied and the article inserted before the
// article at or below the current row. The caller checks that the bill may change and
// commits the current row first.
RisultatoDiretto InserimentoDiretto(MotoreComputo& motore, const OpzioniInserimento& opzioni, Messaggi& messaggi);
// The code scheme of a tariff of the work: from its table, else from the installed list.
QString SchemaDellaTariffa(const QString& tariffa, int slot);
// The code as the tariff writes it, from groups typed with blanks ("E-1.01.a" typed "E1 1 a").
QString RicomponeCodice(const QString& digitato, const QString& maschera);

namespace MessaggiInserimento {
inline const QString CodiceMancante =
    QStringLiteral("Occorre scrivere il codice dell'Articolo, e solo il codice, nel rigo corrente e premere Ctr+I.");
QString NonTrovato();
} // namespace MessaggiInserimento
