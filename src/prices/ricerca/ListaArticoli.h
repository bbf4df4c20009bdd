#pragma once
// The list of articles the price-list window collects for the current chapter of a bill
// (ListaArticoliCapitolo): the chapter's articles as they stand, one empty row for the end
// of the chapter, and the articles added in the window, which the worksheet inserts when the
// window closes. Plain data and rules, no widgets, so the window and the worksheet share it.

#include "core/Messaggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TabellaVoci;

// One row: numero is the shown number of an article already in the chapter ("" for an
// added row and for the last empty row); codice may hold a new-price number, code 160 and
// the code; archivio is the archive of an added row, with code 18 and the reference of a
// percentage-priced article after it.
struct RigaArticoli {
    QString numero;
    QString codice;
    QString unita;
    QString archivio;

    bool Aggiunta() const { return numero.isEmpty() && !codice.isEmpty(); }
    // The code after the first code 160, trimmed (the whole cell without one).
    QString Codice() const;
    // The archive without the reference, and the reference ("" when none).
    QString Archivio() const;
    QString Riferimento() const;
};

namespace MarcheLista {
// Between a new-price number and the code in column 1.
inline constexpr QChar Codice{0xA0};
// Between the archive and the reference of a percentage-priced article in column 3.
inline constexpr QChar Riferimento{0x12};
} // namespace MarcheLista

class ListaArticoliCapitolo {
public:
    // The chapter's items (column "ca" equal to capitolo) with their shown numbers (item +
    // scarto), then the empty row. cella0Corrente is cell 0 of the worksheet's current row:
    // on a code row its article is selected, otherwise the empty last row.
    void Carica(const TabellaVoci& voci, int capitolo, int scarto, const QString& cella0Corrente);
    void Svuota();

    const QList<RigaArticoli>& Righe() const { return righe_; }
    int Selezionata() const { return selezionata_; }
    void Seleziona(int riga);
    // The row painted red at opening (-1 when the list held only its empty row).
    int RigaCorrenteIniziale() const { return rossa_; }

    // Adds the article of header line rigCod, taken from archivio, before the selected row;
    // riferimento is the header line (or code) of the article a percentage-priced one refers
    // to. For "NP da Tariffe" rigCod is the new-price line (number, unit, price, "Art." code,
    // Tab, tariff, Tab, recorded reference) and the row takes the tariff and its reference.
    void AggiungeRiga(const QString& rigCod, const QString& archivio, const QString& riferimento = QString());
    // Removes an added row; existing articles and the empty row stay. False when refused.
    bool RimuoveRiga(int riga);
    bool Modificata() const;
    int Aggiunte() const;

    // Why the article of rigCod cannot be added ("" when it can): no unit, no selection, the
    // example article of an empty archive, a lump-sum work already in the list.
    QString ControllaArticolo(const QString& rigCod, const QString& archivio) const;

private:
    QList<RigaArticoli> righe_{RigaArticoli{}};
    int selezionata_ = 0;
    int rossa_ = -1;
};

// The new-price number and the code of a line of the "NP da Tariffe" list, and what it
// records: tariff and reference.
struct RigaListaNP {
    QString numero, codice, unita, tariffa, riferimento;
};
RigaListaNP SeparaRigaNP(const QString& rigCod);

// The "NP da Tariffe" archive text built from the work's corrected articles (pairs of key and
// data lines, fields as CampiCorretto reads them): one block per entry with a new-price
// number, in the order of the numbers (case ignored). preleva gives unit, list price and
// long text of a tariff article (false when its tariff is no longer in the bill);
// adottato turns list price, user price and user contract price into the adopted price.
// Empty when no entry has a number.
struct ArticoloTariffaNP {
    QString unita, prezzo, testo;
};
QString ComponeListaNP(
    const QStringList& corretti,
    const std::function<bool(const QString& tariffa, const QString& codice, ArticoloTariffaNP&)>& preleva,
    const std::function<double(const QString& tariffa, const QString& listino, const QString& pu, const QString& puc)>&
        adottato);

// The text of the row after a lump-sum work's code row: "€ " amount " = " percentage of the
// total with three decimals "% dei Lavori a Corpo (" total ")". A total of 0 gives 0%.
QString TestoLavoriCorpo(double prezzo, double totale, int decimali);
// The total of the prices of the lump-sum works archive text: contract prices (after "/")
// under the tender "Offerta Prezzi Unitari", else project prices.
double SommaCorpiDopera(const QString& testo, bool offertaPrezziUnitari);

// The example article of an empty internal-price archive has a price "0.00/0.00" or "0.00".
bool ArticoloEsempio(const QString& rigCod);

namespace MessaggiLista {
inline const QString SenzaUnita =
    QStringLiteral("Impossibile caricare articoli di tariffe senza Unità di Misura e Prezzi Unitari.\r\n"
                   "Essi sono di riferimento e vengono automaticamente inseriti in Elenco Prezzi solo se viene "
                   "utilizzato uno qualsiasi degli articoli che ad essi fanno riferimento.");
inline const QString NessunPrezzo = QStringLiteral("Nessun Prezzo Selezionato.");
inline const QString Esempio =
    QStringLiteral("occorre prima normalizzare l'articolo inserito come esempio utilizzando il comando \"Edita\".");
inline const QString RiferimentoNonValido =
    QStringLiteral("Impossibile fare riferimento ad un articolo in % o senza unità di misura.");
inline const QString NonRegistrato =
    QStringLiteral("Impossibile inserire un Articolo da un archivio non ancora registrato.");
inline const QString SecondoArchivio = QStringLiteral(
    "Questo è un secondo archivio di Prezzi Interni\r\nPer poterne utilizzare gli articoli occorre prima "
    "copiarli nell'Archivio Principale dei Prezzi Interni.");
QString GiaInLista(const QString& codice);
} // namespace MessaggiLista
