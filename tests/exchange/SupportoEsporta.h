#pragma once
// Bills for the export and recovery tests: written in the stored format into a work of the
// exchange test program (its two tariffs and the work's internal prices), opened as the
// worksheet opens them, and summed up so that two bills can be compared.

#include "SupportoScambio.h"

#include "core/TabellaVoci.h"
#include "documents/OpzioniDocumenti.h"
#include "documents/StampaComputo.h"
#include "worksheet/motore/DatiFoglio.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class ComputoEsportazione {
public:
    // A bill at percorso; its work folder gets the internal prices NP.1 (Ml 7.50) and NP.2
    // (Acorpo 1500.00).
    explicit ComputoEsportazione(QString percorso);

    // A chapter: group, sub-group, title (alone without group and sub-group) and its code GGSSCC.
    void Capitolo(const QString& gruppo, const QString& sottogruppo, const QString& titolo, const QString& codice);
    // An item of a tariff ("Prova Edile", "Seconda Tariffa"), of the internal prices ("Prezzi
    // Interni") or without code (ta and ar empty); its number. pt is its list price.
    int Voce(const QString& ar, const QString& ta, const QString& um, const QString& pt, const QString& testo,
             const QString& rif = QString(), const QString& umrif = QString());
    // Rows of the sheet: a measurement (the "=" cell set), a quantity typed directly (the
    // unit in the height cell), a comment, a reference to the quantity of item n of chapter c,
    // the row naming the article of a "%" item, the lump-sum price row, any row.
    void Misura(const QString& testo, const QString& parti, const QString& l, const QString& b, const QString& h);
    void Diretta(const QString& testo, const QString& unita, const QString& quantita);
    void Commento(const QString& testo);
    void Riferimento(int n, int c, const QString& parti = QString());
    void ArticoloDiRiferimento(const QString& codice);
    void PrezzoCorpo();
    // An averages block composed as the averages dialog composes it: linear development, B and H.
    void Medie(const QString& sviluppo, const QString& b, const QString& h);
    void Rigo(const QStringList& celle);

    // Writes the files and opens the bill in slot 1, its rows and items computed again.
    MotoreComputo& Apre();

    QString percorso;
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;

private:
    QStringList linee_;
    QStringList prezzi_;
    int voci_ = 0;
    int capitolo_ = 0;
    int riga_ = 0;
};

// The bill of the export and recovery tests, three chapters under two groups, every kind of
// item and row: tariff items, internal prices, an item without code, a "%" item, a lump-sum
// item; measurements, deductions, comments, quantities typed directly, half-sums, a quantity
// reference, an averages block, a comment split at 38 characters. Its total is 3,326.00.
void ComputoOgniRigo(ComputoEsportazione& c);

// Opens a bill file in slot 1 as the worksheet opens it (an imported bill completed at its first
// opening), its rows and items computed again.
struct ComputoRiaperto {
    DatiFoglio foglio;
    std::unique_ptr<MotoreComputo> motore;
};
std::unique_ptr<ComputoRiaperto> ApreComputoEsportato(const QString& percorso);

// A bill summed up for comparison.
struct RiassuntoComputo {
    QStringList capitoli; // the chapter titles (before "þ")
    // Per item: chapter, code, unit, quantity, price, amount.
    QStringList voci;
    // Per item, the quantities of its rows that have one.
    QList<QStringList> quantita;
    QList<double> totaliCapitoli;
    double totale = 0;
};
RiassuntoComputo Riassume(const MotoreComputo& motore);

// The rows of chapter k as "text|parts|L|B|H|=|Q" (the sheet mark dropped), empty rows left out.
QStringList RighiCapitoloEsportato(const MotoreComputo& motore, int k);

// The bill of quantities (or the measurement book) of the bill as the documents window prints
// it, written as a definitive document of the work: its path.
QString DocumentoDelComputo(MotoreComputo& motore, const QString& nome, const OpzioniDocumenti& opzioni = {},
                            ModoStampaComputo modo = ModoStampaComputo::Computo);

// Imports a PWE file into the work as nome, searching both tariffs.
EsitoImportazione ImportaEsportato(const QString& file, const QString& lavoro, const QString& nome);
