#pragma once
// The work the tests of the acts, letters and final documents write about: contract data,
// one works director, delivery and start dates, 120 contract days, one suspension of ten days,
// the document date and the completion date.

#include "accounting/TempoUtile.h"
#include "documents/ContestoAtti.h"

inline ContestoAtti ContestoAttiProva()
{
    ContestoAtti c;
    c.dati.Ente[0] = QStringLiteral("Comune di Montevara");
    c.dati.Ente[1] = QStringLiteral("Provincia di Lucca");
    c.dati.Lavori = QStringLiteral("Sistemazione della strada {comunale} C:\\Via n. 2");
    c.dati.Impresa = QStringLiteral("Edil Rossi S.r.l.");
    c.dati.Contratto = QStringLiteral("Rep. n. 123 del 15/02/2026");
    c.dati.Direttori = {QStringLiteral("Ing. Mario Bianchi, direttore dei lavori")};
    c.dati.ConsegnaLavori = QStringLiteral("02/03/2026");
    c.dati.InizioLavori = QStringLiteral("09/03/2026");
    c.dgl.ConsegnaLavori = c.dati.ConsegnaLavori;
    c.dgl.InizioLavori = c.dati.InizioLavori;
    c.dgl.Giorni[0] = QStringLiteral("120");
    c.dgl.ElencoSospensioni = {Sospensione{QStringLiteral("10/04/2026"), QStringLiteral("20/04/2026")}};
    c.tempo = CalcolaTempoUtile(c.dgl);
    c.sospensione = 1;
    c.dataSal = QStringLiteral("20/07/2026");
    c.dataUltimazione = QStringLiteral("15/07/2026");
    return c;
}
