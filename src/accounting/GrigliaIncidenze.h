#pragma once
// GrigliaIncidenze: each article of the grouping per article with its share of the works amount
// and a bar of "|", the longest bars first. The summary fills it; the incidence window shows it,
// and in mode "articolo21" keeps the articles that make up 75 % of the amount and prints them.

#include "accounting/RiepilogoArticoli.h"

#include <QList>
#include <QString>

struct RigaIncidenza {
    int voce = 0;        // the item-table row of the article's first item
    QString numero;      // "N.": its item number, as stored
    QString np;          // the three characters after "Np"
    QString articolo;    // article cell without its group ending
    QString unita;       // unit cell without its group ending
    QString quantita;    // the single item's, or the group's total
    QString prezzo;      // the first row's price as the view shows it, fill left out
    QString importo;     // right-aligned with blanks in 16
    QString percentuale; // three decimals, "," before them; "" when the works amount is not above 0
    QString barra;       // "|" ten per percentage point
    double quota = 0;    // the share as a number
    double valoreImporto = 0;
};

// One row per article of the grouping, the longest bars first.
QList<RigaIncidenza> RiempieGrigliaIncidenze(const VistaRiepilogo& vista, const GrigliaPerArticoli& griglia);
// The share and the bar of one amount on the works amount.
void QuotaIncidenza(double importo, double lavori, QString& percentuale, QString& barra, double& quota);
// The heading format: alignment mark and heading per column, "|" between them.
QString FormatoGrigliaIncidenze();
// Twips of each column (the first two and the unit, quantity and price columns as the summary's).
inline constexpr int LarghezzeGrigliaIncidenze[9] = {450, 500, 1200, 700, 1100, 1200, 1200, 800, 8000};
