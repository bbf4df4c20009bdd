#pragma once
// The contract price of a new price in a work tendered by unit-price offers: the coded items
// of the bill with their rebates, the works amounts, the three methods and their record, and
// the justification written into the analyses document.

#include "prices/analisi/CalcoloAnalisi.h"
#include "prices/analisi/TestoAnalisi.h"

#include <QList>
#include <QString>
#include <functional>

class TabellaVoci;
class RtfScrittore;

// The new price as its opener hands it in (amount texts as the opener shows them).
struct NuovoPrezzoContratto {
    QString codice;
    QString numero; // new-price number; "" from the analysis window
    QString descrizione;
    QString unita;
    QString prezzoProgetto;
    QString prezzoContratto;
    QString tariffa = QStringLiteral("Prezzi Interni");
    QString ribasso;
    bool stampa = false; // print mode, from the work's price management
};

// The new price from the line of the work's price management: code, new-price number,
// description, unit, project price, contract price, price list, rebate, separated by Tab.
NuovoPrezzoContratto NuovoPrezzoDaRiga(const QString& riga);

// An item of the bill offered as similar; prices are plain numbers with ".".
struct VoceSimilare {
    QString codice, np, testo, unita, progetto, contratto, tariffa, ribasso;
    bool marcata = false;
};

namespace TestiPrezzoContratto {
inline const QString Titolo = QStringLiteral("Procedura per la determinazione del Prezzo di Contratto");
inline const QString Similari = QStringLiteral("In base al Ribasso Medio di Articoli similari\nFare clic sulle voci "
                                               "interessate per selezionarle o deselezionarle");
inline const QString InteroLavoro = QStringLiteral("In base al Ribasso Medio Offerto per l'intero Lavoro");
inline const QString Concordato = QStringLiteral("Concordato");
inline const QString ContrattoNullo = QStringLiteral("L'IMPORTO DI CONTRATTO RISULTA NULLO");
inline const QString Nota = QStringLiteral(
    "l'Importo di Progetto viene prelevato dal Computo di Progetto di Riferimento.\nL'Importo di Contratto, "
    "invece, è quello digitato direttamente nella schermata dei \"Dati Generali\".\"");
inline const QString Selezionata = QStringLiteral("SI");
} // namespace TestiPrezzoContratto

// A tariff price turned into the work's price.
using AdeguaPrezzoVoce = std::function<QString(const QString& tariffa, const QString& prezzo)>;
// The program's adapter: the increment and currency of the price list; TariffaCorrente is
// left as it was.
QString PrezzoVoceAdeguato(const QString& tariffa, const QString& prezzo);

// The coded items of the table in the order of their keys, each code once, without "%" and
// "%%" items and without the new price itself (same code and price list). The table is only
// read.
QList<VoceSimilare> VociSimilari(const TabellaVoci& voci, const QString& codice, const QString& tariffa,
                                 const AdeguaPrezzoVoce& adegua = PrezzoVoceAdeguato);

struct ImportiLavori {
    double progetto = 0;  // the project of reference's works, safety and labour left out
    double contratto = 0; // typed in the general data
};
// The amounts of the current bill's work (SlotCorrente, ContrattoLavoro); 0 for what
// cannot be read.
ImportiLavori ImportiLavoriContratto();

// The window's state without the window.
class CalcoloPrezzoContratto {
public:
    NuovoPrezzoContratto nuovo;
    QList<VoceSimilare> voci;
    ImportiLavori importi;
    MonetaAnalisi moneta;

    // The new price and the items; until a method is chosen the contract price is the opener's.
    void Avvia(const NuovoPrezzoContratto& prezzo, const QList<VoceSimilare>& similari);

    MetodoContratto Metodo() const { return metodo_; }
    const QString& Ribasso() const { return ribasso_; }
    const QString& Prezzo() const { return prezzo_; }
    double PrezzoProgetto() const { return moneta.Valore(nuovo.prezzoProgetto); }
    // The whole-work rebate needs both amounts (it divides by the project's).
    bool InteroLavoroPossibile() const { return importi.progetto != 0 && importi.contratto != 0; }
    // Items can be marked while no other method is chosen.
    bool SceltaVoci() const
    {
        return metodo_ == MetodoContratto::ArticoliSimilari || metodo_ == MetodoContratto::Nessuno;
    }

    void ImpostaMetodo(MetodoContratto metodo);
    // Marks or clears an item and works out the average again.
    void Marca(int voce);
    // The agreed price as typed.
    void ImpostaConcordato(const QString& testo);
    // A stored record: its items marked, its method set (a record without "/" is ignored).
    void Ripristina(const QString& record);
    // The record of the method chosen; the similar-items form when none is.
    QString Record() const;

private:
    void Ricalcola();

    MetodoContratto metodo_ = MetodoContratto::Nessuno;
    QString ribasso_;
    QString prezzo_;
};

// The state a stored record stands for, without the bill: its items are the ones it names,
// marked, each with its rebate (the analyses document prints the justification from it).
CalcoloPrezzoContratto CalcoloDaRecord(const NuovoPrezzoContratto& nuovo, const QString& record,
                                       const ImportiLavori& importi, const MonetaAnalisi& moneta = {});

// The justification of the contract price, in font 1, with the work's currency symbol.
void diContrattoRTF(RtfScrittore& rtf, const CalcoloPrezzoContratto& calcolo, const QString& simbolo);
