// The amount strip's earlier chapters, read again and again by one engine (as every move of the
// cursor reads them) after each kind of write, against an engine that reads the bill for the
// first time.

#include "MotoreProva.h"
#include "core/TabellaVoci.h"
#include "worksheet/motore/MotoreComputo.h"

#include <QString>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Four chapters, the second without items of its own.
ComputoProva QuattroCapitoliImporti()
{
    ComputoProva p;
    p.Capitolo("Scavi");
    p.Articolo({"A.1", "m3", "12.5"});
    p.Misura("2", "3.5");
    p.Articolo({"A.2", "m2", "7.33"});
    p.Misura("", "10", "2");
    p.Capitolo("Vuoto");
    p.Commento("nessun articolo");
    p.Capitolo("Strutture");
    p.Articolo({"B.1", "m3", "31.2"});
    p.Misura("3", "2");
    p.Articolo({"B.2", "m", "4.75"});
    p.Quantita("8");
    p.Capitolo("Finiture");
    p.Articolo({"C.1", "m2", "18"});
    p.Quantita("6.5");
    p.Chiude();
    return p;
}

std::array<double, 4> ImportiDaCapoFoglio(ComputoProva& p, int k)
{
    const MotoreComputo nuovo(p.foglio, p.voci, ComputoProva::Contesto());
    return nuovo.ImportiFoglio(k);
}

TEST(ImportiFoglio, OgniScritturaSiLeggeComeDaCapo)
{
    struct Caso {
        const char* nome;
        std::function<void(ComputoProva&, MotoreComputo&)> scrive;
    };
    const Caso casi[] = {
        {"progressivo dell'ultima voce di un capitolo scritto",
         [](ComputoProva& p, MotoreComputo&) { p.voci.ImpostaCella(2, ColProgressivo, QStringLiteral("1000.00")); }},
        {"progressivo in attesa", [](ComputoProva& p, MotoreComputo&) { p.voci.ImpostaProgressivoVoce(4, 321.5, 2); }},
        {"capitolo che finisce una voce prima, tabella intatta",
         [](ComputoProva& p, MotoreComputo&) { p.foglio.UltimoArticoloCapitolo[1] = 1; }},
        {"capitolo vuoto che prende una voce, tabella intatta",
         [](ComputoProva& p, MotoreComputo&) { p.foglio.UltimoArticoloCapitolo[2] = 3; }},
        {"confini di nuovo come prima",
         [](ComputoProva& p, MotoreComputo&) {
             p.foglio.UltimoArticoloCapitolo[1] = 2;
             p.foglio.UltimoArticoloCapitolo[2] = 2;
         }},
        {"tabella riassegnata con un altro progressivo",
         [](ComputoProva& p, MotoreComputo&) {
             TabellaVoci altra = p.voci;
             altra.ImpostaCella(4, ColProgressivo, QStringLiteral("77.70"));
             p.voci = altra;
         }},
        {"quantita' cambiata e rigo confermato",
         [](ComputoProva& p, MotoreComputo& m) {
             p.Rigo(1, 2).ImpostaCella(3, QStringLiteral("9"));
             m.ConfermaRigo(1, 2);
         }},
        {"ricalcolo di tutto", [](ComputoProva&, MotoreComputo& m) { m.RicalcolaSub(0, false); }},
    };
    ComputoProva p = QuattroCapitoliImporti();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.RicalcolaSub(0, false);
    // Running amounts of their own, unlike any sum of others: a sum over the wrong chapters shows.
    for (int voce = 1; voce < p.voci.Righe(); ++voce)
        p.voci.ImpostaCella(voce, ColProgressivo, QString::number(100.0 * voce + 0.25 * voce * voce, 'f', 2));
    const int capitoli = p.foglio.righi.nSub();
    ASSERT_EQ(capitoli, 4);
    // The engine's reads before any write: the chapters before the last sum three amounts.
    for (int k = 1; k <= capitoli; ++k)
        EXPECT_EQ(m.ImportiFoglio(k), ImportiDaCapoFoglio(p, k)) << "capitolo " << k;
    EXPECT_NE(m.ImportiFoglio(4)[1], 0.0);
    for (const Caso& c : casi) {
        const double prima = m.ImportiFoglio(capitoli)[1];
        c.scrive(p, m);
        // Read from the last chapter down, then up: sums kept for a later chapter must not serve
        // an earlier one, nor the other way.
        for (int k = capitoli; k >= 1; --k)
            EXPECT_EQ(m.ImportiFoglio(k), ImportiDaCapoFoglio(p, k)) << c.nome << ", capitolo " << k;
        for (int k = 1; k <= capitoli; ++k)
            EXPECT_EQ(m.ImportiFoglio(k), ImportiDaCapoFoglio(p, k)) << c.nome << ", capitolo " << k;
        if (QString::fromLatin1(c.nome) != QLatin1String("ricalcolo di tutto")) {
            EXPECT_NE(m.ImportiFoglio(capitoli)[1], prima) << c.nome << ": il caso non cambia nulla";
        }
    }
}

} // namespace
