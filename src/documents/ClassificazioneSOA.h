#pragma once
// The classification of the categories of works in the Capitolato Speciale d'Appalto: the prevalent
// category, the categories separable and subcontractable wholly (section b) or within the
// limit of the prevalent one (section c), and those below the thresholds, written as an RTF
// section. The Capitolato's categories come from the bill's "_Ctg" grouping; the trial of
// the categories hands in a notional list.

#include "core/RtfScrittore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What the classification relates the categories to.
struct ContestoCategorie {
    double base = 0; // the works amount: measured plus lump-sum works
    QString valuta = QStringLiteral("Euro");
    int decimali = 2;
    // The contract's increments on an amount; none when empty.
    std::function<double(double)> incrementi;

    // The bases of the other tables: the measured works (first column edge 720) and the
    // lump-sum works (1500).
    double misura = 0;
    double corpo = 0;
    // How the safety costs and the labour cost of a category are found: the bill's shares,
    // its option codes (safety, labour: "5" or above a share in proportion, "2"/"4" from the
    // items' percentages, "3"/"4" the items of the safety grouping), the keys of those items
    // (every row gets its breakdown when not empty) and an item's safety or labour
    // percentage of the price list by its row in the item table.
    double sicurezza = 0;
    double manodopera = 0;
    QString codiciOneri;
    QString chiaviSicurezza;
    std::function<double(int riga, bool sicurezza)> percentualeVoce;
};

// A category line: code, Tab, description, Tab, amount text (display form or plain number)
// and optionally Tab and the associated items.
struct CategoriaClassificata {
    QString codice;
    QString descrizione;
    QString voci;
    double importo = 0; // with the increments, rounded to the work's decimals
    double quota = 0;   // percent of the base (0 with a base of 0)
    bool oltreSoglia = false;
};

// A category line read: its amount with the increments, rounded to the work's decimals.
CategoriaClassificata CategoriaDaLinea(const QString& linea, const ContestoCategorie& contesto);

// The breakdown of a category's amount: the part subject to rebate, the safety costs and the
// labour cost (amounts rounded to the work's decimals; the net part never below 0).
struct RipartizioneCategoria {
    double netto = 0;
    double sicurezza = 0;
    double manodopera = 0;
};
RipartizioneCategoria RipartisceCategoria(const CategoriaClassificata& categoria, const ContestoCategorie& contesto);
// The base of the incidence of a table by its first column edge.
double BaseIncidenza(int bordo, const ContestoCategorie& contesto);

struct ClassificazioneCategorie {
    QList<CategoriaClassificata> categorie; // in list order
    int prevalente = -1;                    // -1: no amount above 0
    QList<int> sezioneB;                    // separable, subcontractable wholly
    QList<int> sezioneC;                    // separable, within the prevalent category's limit
    QList<int> sottoSoglia;                 // written under a) after the prevalent one
    bool sottoSogliaDaInizio = false;       // the group had members before the placing
};

// Over the thresholds: an amount above 150,000 in the work's currency, or a share above 15 %
// (above 10 % for a code of either list). The prevalent category is the largest amount above 0
// (the first of equal ones). The others over the thresholds go by their codes: in neither list
// below the thresholds, in list 2 only to c), in list 1 (with or without list 2) to b).
ClassificazioneCategorie ClassificaCategorie(const QStringList& linee, const ContestoCategorie& contesto);

// The two heading rows of a category table (first column edge 1300: "Categoria").
void StampaLista(RtfScrittore& file, const QString& descrizione, const QString& importo, int bordo,
                 const QString& valuta);
// One category row: first column, description, incidence on the base (three decimals, decimal
// comma), amount; with the keys of the safety grouping, the breakdown row under it.
void ScriveRigaCategoria(RtfScrittore& file, const CategoriaClassificata& categoria, int bordo,
                         const ContestoCategorie& contesto);

// The section a) b) c) of the Capitolato for the category lines (GestioneCategorie).
void GestioneCategorie(RtfScrittore& file, const QStringList& linee, const ContestoCategorie& contesto);

// The category lines of a "_Ctg" grouping file: every category with associated items, its code
// (compact, "OS2A") and text from its description, its amount and items. False when the file
// is not there (the section is then not written).
bool VociCategorieGenerali(const QString& percorso, QStringList& linee);
