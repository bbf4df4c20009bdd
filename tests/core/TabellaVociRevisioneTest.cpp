// The item table's revision: what a reader compares to skip what it derived from the table
// while nothing was written. Every writer moves it; reading, also when it writes the values
// left waiting into the row's text, does not; copies never share a reading with their source.

#include "core/TabellaVoci.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Four items, numbered and with an amount each.
TabellaVoci VociRevisione()
{
    TabellaVoci voci;
    voci.ImpostaRighe(5);
    for (int v = 1; v < 5; ++v) {
        voci.ImpostaCella(v, ColNumero, QString::number(5 - v).rightJustified(4));
        voci.ImpostaCella(v, ColImporto, QStringLiteral("%1.00").arg(10 * v));
        voci.ImpostaCella(v, ColTesto, QStringLiteral("Scavo %1").arg(v));
    }
    return voci;
}

} // namespace

TEST(TabellaVociRevisione, OgniScritturaLaMuove)
{
    const QStringView celle[] = {u"9", u"", u"Z.9"};
    const struct {
        const char* caso;
        std::function<void(TabellaVoci&)> scrive;
    } casi[] = {
        {"cella", [](TabellaVoci& t) { t.ImpostaCella(2, ColImporto, QStringLiteral("11.00")); }},
        {"cella d'intestazione", [](TabellaVoci& t) { t.ImpostaCella(0, ColTesto, QStringLiteral("Testo")); }},
        {"numero in attesa", [](TabellaVoci& t) { t.ImpostaNumeroVoce(3, 7, 12); }},
        {"progressivo in attesa", [](TabellaVoci& t) { t.ImpostaProgressivoVoce(3, 123.5, 2); }},
        {"progressivi sommati", [](TabellaVoci& t) { t.SommaProgressivi(1, 4, 2, 2); }},
        {"riga aggiunta dal testo", [](TabellaVoci& t) { t.AggiungeRiga(QStringLiteral("5\t\tA.5")); }},
        {"riga aggiunta dalle celle", [&](TabellaVoci& t) { t.AggiungeRiga(celle, 3); }},
        {"riga aggiunta dall'elenco",
         [](TabellaVoci& t) {
             t.AggiungeRiga(QStringList{QStringLiteral("5"), QString(), QStringLiteral("A.5")});
         }},
        {"riga composta",
         [&](TabellaVoci& t) {
             QString testo;
             qint32 limiti[NumeroColonneVoci];
             TabellaVoci::ComponeRiga(t.Colonne(), celle, 3, testo, limiti);
             t.AggiungeRigaComposta(std::move(testo), limiti);
         }},
        {"riga inserita", [](TabellaVoci& t) { t.InserisceRiga(2, QStringLiteral("9\t\tA.9")); }},
        {"riga tolta", [](TabellaVoci& t) { t.RimuoveRiga(2); }},
        {"righe in piu'", [](TabellaVoci& t) { t.ImpostaRighe(7); }},
        {"righe in meno", [](TabellaVoci& t) { t.ImpostaRighe(3); }},
        {"svuotata", [](TabellaVoci& t) { t.Svuota(); }},
        {"colonne in meno", [](TabellaVoci& t) { t.ImpostaColonne(12); }},
        {"ordinata per numero", [](TabellaVoci& t) { t.OrdinaPerNumero(); }},
        {"riordinata",
         [](TabellaVoci& t) {
             t.Riordina({0, 2, 1, 3, 4});
         }},
        {"formato", [](TabellaVoci& t) { t.ImpostaFormato(FormatoGrigliaVoci()); }},
        {"assegnata da un'altra",
         [](TabellaVoci& t) {
             TabellaVoci altra = VociRevisione();
             altra.ImpostaCella(4, ColTesto, QStringLiteral("Rinterro"));
             t = altra;
         }},
        {"spostata da un'altra", [](TabellaVoci& t) { t = VociRevisione(); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TabellaVoci voci = VociRevisione();
        const RevisioneTabella prima = voci.Revisione();
        EXPECT_EQ(voci.Revisione(), prima);
        c.scrive(voci);
        EXPECT_NE(voci.Revisione(), prima);
    }
}

TEST(TabellaVociRevisione, LetturaNonLaMuove)
{
    // The values left waiting are written into the row's text by the first read: the table
    // reads the same before and after, and so does its revision.
    TabellaVoci voci = VociRevisione();
    voci.ImpostaNumeroVoce(2, 8, 14);
    voci.ImpostaProgressivoVoce(3, 77.25, 2);
    voci.SommaProgressivi(1, 4, 4, 2);
    const RevisioneTabella prima = voci.Revisione();
    EXPECT_EQ(voci.Cella(2, ColNumero), QStringLiteral("   8"));
    EXPECT_EQ(voci.VistaCella(3, ColProgressivo).toString(), QStringLiteral("77.25"));
    EXPECT_EQ(voci.NumeroCellaVoce(4, ColProgressivo), 100.0);
    EXPECT_FALSE(voci.VistaRiga(2).isEmpty());
    EXPECT_EQ(voci.Riga(3).value(ColImporto), QStringLiteral("30.00"));
    EXPECT_FALSE(voci.TestoRiga(4).isEmpty());
    voci.AnticipaRiga(1);
    voci.RiservaRighe(100);
    EXPECT_EQ(voci.Revisione(), prima);
}

TEST(TabellaVociRevisione, UnaTabellaNonNeLeggeUnAltra)
{
    // Two tables written alike, a copy and its source, a table and the one moved out of it:
    // never one reading for both, so that a reader kept for one table and handed the other (the
    // same object assigned anew) looks again.
    TabellaVoci a = VociRevisione();
    TabellaVoci b = VociRevisione();
    EXPECT_NE(a.Revisione(), b.Revisione());
    a.ImpostaCella(1, ColTesto, QStringLiteral("x"));
    b.ImpostaCella(1, ColTesto, QStringLiteral("x"));
    EXPECT_NE(a.Revisione(), b.Revisione());

    const TabellaVoci copia(a);
    EXPECT_NE(copia.Revisione(), a.Revisione());
    EXPECT_EQ(copia.Cella(1, ColTesto), QStringLiteral("x"));

    const RevisioneTabella daA = a.Revisione();
    TabellaVoci spostata(std::move(a));
    EXPECT_NE(spostata.Revisione(), daA);
    EXPECT_NE(a.Revisione(), daA);

    // b read, then b given a's copy: another reading, though the cells are the same.
    const RevisioneTabella daB = b.Revisione();
    b = copia;
    EXPECT_NE(b.Revisione(), daB);
    EXPECT_NE(b.Revisione(), copia.Revisione());
    const RevisioneTabella assegnata = b.Revisione();
    b = std::move(spostata);
    EXPECT_NE(b.Revisione(), assegnata);
}
