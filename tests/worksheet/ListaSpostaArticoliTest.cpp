// The list of the article-moving dialog over a plain grid: moving, sorting, deleting, taking back.

#include "core/Grafica.h"
#include "core/Griglia.h"
#include "core/TabellaVoci.h"
#include "supporto/StampaQt.h"
#include "worksheet/operazioni/ListaSpostaArticoli.h"

#include <gtest/gtest.h>

namespace {

// Five articles numbered 1-5 with quantities 30, 10, 50, 20, 40.
QList<QStringList> RigheLista()
{
    QList<QStringList> righe;
    const int quantita[] = {30, 10, 50, 20, 40};
    for (int i = 0; i < 5; ++i) {
        QStringList r(NumeroColonneVoci);
        r[ColNumero] = QString::number(i + 1).rightJustified(4);
        r[ColArticolo] = QStringLiteral("C.%1").arg(5 - i);
        r[ColQuantita] = QString::number(quantita[i]) + QStringLiteral(".00");
        righe << r;
    }
    return righe;
}

} // namespace

TEST(ListaSpostaArticoli, MuoveOrdinaEliminaERecupera)
{
    GrigliaMemoria g(1, 1);
    ListaSpostaArticoli lista(g);
    lista.Carica(RigheLista(), 16);
    lista.Attiva(9); // beyond the list: row 1
    EXPECT_EQ(lista.Evidenziata(), 1);
    EXPECT_EQ(g.CellBackColor(1, 14), ColoreQB(14));

    // The first article up and the last one down stay.
    lista.Muove(1);
    g.SetRow(5);
    lista.Muove(2);
    EXPECT_EQ(lista.Ordine(), QList<int>({1, 2, 3, 4, 5}));
    // Row 3 up: it changes place with row 2 and stays highlighted.
    g.SetRow(3);
    lista.Muove(1);
    EXPECT_EQ(lista.Ordine(), QList<int>({1, 3, 2, 4, 5}));
    EXPECT_EQ(lista.Evidenziata(), 2);
    EXPECT_FALSE(g.CellBackColor(3, 14).isValid());

    // Move mode: a target row after the last; cancelled, nothing moves.
    g.SetRow(4);
    lista.Muove(0);
    EXPECT_TRUE(lista.ModoSposta());
    EXPECT_EQ(g.Rows(), 7);
    lista.AnnullaSposta();
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(lista.Ordine(), QList<int>({1, 3, 2, 4, 5}));
    // Row 4 (article 4) before row 1, then article 1 to the end through the target row.
    lista.Muove(0);
    lista.ClicSposta(1);
    EXPECT_FALSE(lista.ModoSposta());
    EXPECT_EQ(lista.Ordine(), QList<int>({4, 1, 3, 2, 5}));
    g.SetRow(2);
    lista.Muove(0);
    lista.ClicSposta(g.Rows() - 1);
    EXPECT_EQ(lista.Ordine(), QList<int>({4, 3, 2, 5, 1}));
    EXPECT_EQ(g.Rows(), 6);

    // Quantity ascending, then descending; the highlighted article stays highlighted.
    g.SetRow(3); // article 2
    lista.EntraCella();
    lista.Ordina(7);
    EXPECT_EQ(lista.Ordine(), QList<int>({2, 4, 1, 5, 3}));
    EXPECT_EQ(g.TextMatrix(lista.Evidenziata(), 0).trimmed(), "2");
    lista.Ordina(7);
    EXPECT_EQ(lista.Ordine(), QList<int>({3, 5, 1, 4, 2}));
    EXPECT_EQ(g.TextMatrix(lista.Evidenziata(), 0).trimmed(), "2");
    // Codes as text.
    lista.Ordina(2);
    EXPECT_EQ(lista.Ordine(), QList<int>({5, 4, 3, 2, 1}));

    // Three deleted; two taken back, last deleted first; the first stays deleted.
    EXPECT_TRUE(lista.Elimina(5, 5)); // article 1
    EXPECT_EQ(g.Row(), 4);            // no row after it: the one before
    EXPECT_TRUE(lista.Elimina(2, 1)); // articles 5 and 4, range given backwards
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(lista.Ordine(), QList<int>({3, 2}));
    EXPECT_EQ(lista.Eliminati(), QList<int>({1, 5, 4}));
    EXPECT_FALSE(lista.Elimina(1, 2)); // already hidden
    // A sort keeps the deleted rows hidden.
    lista.Ordina(0);
    EXPECT_EQ(lista.Ordine(), QList<int>({2, 3}));
    EXPECT_TRUE(lista.Recupera());
    EXPECT_EQ(g.TextMatrix(g.Row(), 0).trimmed(), "4");
    EXPECT_TRUE(lista.Recupera());
    EXPECT_EQ(g.TextMatrix(g.Row(), 0).trimmed(), "5");
    EXPECT_TRUE(lista.CiSonoEliminati());
    EXPECT_EQ(lista.Eliminati(), QList<int>({1}));
    EXPECT_EQ(lista.Ordine(), QList<int>({2, 3, 4, 5}));
}
