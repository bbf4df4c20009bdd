#pragma once
// The summary "per Articoli": the items of equal articles brought together across the
// chapters with a total row per article, the quantities of a progress statement beyond the
// planned ones marked.

#include "accounting/VistaRiepilogo.h"

#include <QString>
#include <vector>

struct RigaPerArticoli {
    int riga = -1;       // view row of an item; -1 on a total row
    int gruppo = 0;      // group number, 0 for an item alone
    bool totale = false; // "Totali  Articolo" row after a group
    int ultimaRiga = -1; // total row: the view row of the group's last item
    double quantita = 0; // the row's quantity (item, or the group's sum)
    double importo = 0;  // the row's amount (item with its extra, or the group's sum)
    bool eccedenza = false;
};

class GrigliaPerArticoli {
public:
    std::vector<RigaPerArticoli> righe;
    // "/" and each excess row's number followed by "/" (RighiEccedenza).
    QString righiEccedenza = QStringLiteral("/");

    int Righe() const { return static_cast<int>(righe.size()); }
    // The cell of row r as the grid holds it (columns 0 … 24; item rows of a group end their
    // columns 1, 2, 3 and 6 with 200 blanks and the group number).
    QString Testo(const VistaRiepilogo& vista, int r, int colonna) const;
    // The item row that stands for row r ("Vai a...": a total row gives the group's last item).
    int RigaVista(int r) const;
    // The row of the grid that shows a view row; -1 none.
    int RigaDellaVista(int rigaVista) const;
};

// A cell of the grouping without the group ending of its item rows.
QString SenzaFineGruppoArticolo(const QString& testo);

// The per-article grouping of the view. In a progress statement the chapter "ONERI SICUREZZA"
// takes no part.
GrigliaPerArticoli RaggruppaPerArticoli(const VistaRiepilogo& vista);

// The excess check of one row of the grouping (the editable progress statement only): planned
// less booked less the row's quantity below 0.
bool VerificaEccedenza(const VistaRiepilogo& vista, const RigaPerArticoli& riga);
