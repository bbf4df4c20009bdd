// The economic summary's table: building, totals and closures, cell edits and references,
// rows added and deleted with their numbers and references.

#include "accounting/TabellaQuadro.h"
#include "core/Cartelle.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace C = CellaQuadro;

namespace {

// A table of the given rows (Tab-joined cells), the empty last row added, chapter B found.
TabellaQuadro TabellaDaRighe(const QStringList& righe)
{
    TabellaQuadro t;
    // Only the header row is kept, so the first given line becomes row 1 and the numbers written
    // in the lines agree with the indices used by the tests.
    t.righi.resize(1);
    for (const QString& r : righe)
        t.righi << RigoQuadro::DaLinea(r);
    t.righi << RigoQuadro();
    // This is the call that finds chapter B, so it must come after the last row is in place and
    // before any totals.
    t.CorreggeVecchioArrotondamento();
    return t;
}

QStringList Colonna(const TabellaQuadro& t, int cella)
{
    // The header is skipped, so element 0 is row 1: `mid(4, 5)` on the result gives rows 5 to 9.
    // The empty last row is included.
    QStringList c;
    for (int i = 1; i < t.Righe(); ++i)
        c << t.Cella(i, cella);
    return c;
}

QString LavoroQuadro(const char* nome)
{
    const QString c = CartellaProva() + QStringLiteral("/tabqdr/") + QString::fromLatin1(nome);
    // Without this, a summary saved by an earlier run would be loaded in place of the scheme.
    QDir(c).removeRecursively();
    QDir().mkpath(c);
    return c;
}

// A fresh default scheme in the program folder.
QString SchemaFresco()
{
    QFile::remove(PercorsoSchemaPredefinito());
    return PercorsoSchemaPredefinito();
}

TabellaQuadro Carica(const ContestoQuadro& contesto)
{
    TabellaQuadro t;
    // The context goes in before the load because it names the bill and decides how section A is
    // built. After it the order is fixed: amounts of the works, chapter B, then the totals that
    // rest on both.
    t.contesto = contesto;
    Messaggi messaggi;
    t.CaricaQuadro(SchemaFresco(), messaggi);
    // A test that expects a message from the load cannot use this helper and has to call
    // `CaricaQuadro` itself.
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    t.ImportiLavoriQuadro();
    t.CorreggeVecchioArrotondamento();
    t.CalcolaTotaliQuadro();
    return t;
}

// Chapter B of two sub-chapters of items, a percentage of a negative amount, chapter C with a
// percentage of B's total.
const QStringList RigheTotali = {
    "1     *\tA\t\t\tL A V O R I:",
    "2     **\t\t1\t\tA Misura\t\t\t\t1.000,00",
    "3     *\tB\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:",
    "4     *\t\t1\t\tspese tecniche:",
    "5\t\t\t1\tProgettazione\t\t\t100,00",
    "6\t\t\t2\tDirezione\t10.000\t2",
    "7     *\t\t2\t\tI.V.A.\t22.000\t4",
    "8\t\t3\t\tImprevisti\t\t\t\t-50,00",
    "9\t\t4\t\tRiserva\t10.000\t8",
    "10\tC\t\t\tALTRE SPESE",
    "11\t\t1\t\tQuota\t50.000\t3",
};

} // namespace

TEST(TabellaQuadro, NuovoQuadroDiProgettoDalloSchema)
{
    ContestoQuadro c;
    // The folder is new and holds no stored summary, so the rows come from the scheme and the
    // options take their default texts.
    c.percorsoComputo = LavoroQuadro("Nuovo_Vlm") + QStringLiteral("/Progetto01");
    c.importoLavori = 100000;
    c.totaleCorpi = 20000;
    const TabellaQuadro t = Carica(c);
    ASSERT_EQ(t.Righe(), 30); // header, 28 rows, the empty one
    EXPECT_EQ(t.righi[1][C::Numero], QStringLiteral("1     *"));
    EXPECT_EQ(t.righi[1][C::Descrizione], QStringLiteral("L A V O R I:"));
    EXPECT_EQ(t.righi[2][C::Numero], QStringLiteral("2     **"));
    // What is not "A corpo" is "A Misura": 100.000 - 20.000 = 80.000,00.
    EXPECT_EQ(t.righi[2][C::TotaleSotto], QStringLiteral("80.000,00"));
    EXPECT_EQ(t.righi[3][C::Descrizione], QStringLiteral("A corpo"));
    EXPECT_EQ(t.righi[3][C::TotaleSotto], QStringLiteral("20.000,00"));
    EXPECT_EQ(t.rigaB, 4);
    EXPECT_EQ(t.righi[4][C::Numero], QStringLiteral("4     *"));
    EXPECT_EQ(t.righi[5][C::Numero], QStringLiteral("5     *"));
    EXPECT_EQ(t.righi[5][C::Sotto], QStringLiteral("1"));
    EXPECT_EQ(t.righi[28][C::Descrizione], QStringLiteral("- sulle spese tecniche"));
    EXPECT_EQ(t.righi[29], RigoQuadro());
    EXPECT_EQ(t.righi[1][C::TotaleCapitolo], QStringLiteral("100.000,00"));
    // No row of B has an amount yet, so the grand total is that of chapter A alone.
    EXPECT_EQ(t.TestoTotale(), QStringLiteral("Totale  \u20AC   100.000,00"));
    EXPECT_EQ(t.testoSicurezza, QStringLiteral("Opzione 5"));
}

TEST(TabellaQuadro, SezioneADellaVarianteAlNetto)
{
    // A rebate of 10 % on 80.000 and 20.000 takes off 8.000 and 2.000, leaving 90.000. The
    // recovery row gives back the part on safety, 5.000 x 10 % = 500,00, or on safety and labour,
    // 8.000 x 10 % = 800,00.
    struct {
        double manodopera;
        const char* recupero;
        const char* importoRecupero;
        const char* totaleA;
    } casi[] = {
        {0, "Recupero ribasso sull'importo Sicurezza (5.000,00 x 10.000%)", "500,00", "90.500,00"},
        // Labour is kept out of the rebate too: (100.000 - 5.000 - 3.000) x 0,9 + 8.000.
        {3000, "Recupero ribasso sull'importo Sicurezza e Mano d'Opera ((5.000,00 + 3.000,00) x 10.000%)", "800,00",
         "90.800,00"},
    };
    for (const auto& caso : casi) {
        ContestoQuadro c;
        c.percorsoComputo = LavoroQuadro("Variante_Vlm") + QStringLiteral("/Variante01");
        c.variante = true;
        c.ribasso = QStringLiteral("-10.000");
        c.importoLavori = 100000;
        c.totaleCorpi = 20000;
        // The amounts with and without increases are made equal, so the expected figures do not
        // depend on which of the two is read.
        c.sicurezza = c.sicurezzaConIncrementi = 5000;
        c.manodopera = c.manodoperaConIncrementi = caso.manodopera;
        const TabellaQuadro t = Carica(c);
        EXPECT_EQ(t.righi[1][C::Descrizione], QStringLiteral("LAVORI PERIZIA DI VARIANTE:"));
        EXPECT_EQ(Colonna(t, C::Descrizione).mid(1, 4),
                  (QStringList{"A Misura", "Ribasso contrattuale", "A corpo", "Ribasso contrattuale"}));
        // Each rebate is an ordinary percentage row that refers to the row just above it, so the
        // usual calculation of the totals gives its negative amount.
        EXPECT_EQ(t.righi[3][C::Percentuale], QStringLiteral("-10.000"));
        EXPECT_EQ(t.righi[3][C::Riferimento], QStringLiteral("2"));
        EXPECT_EQ(t.righi[5][C::Riferimento], QStringLiteral("4"));
        EXPECT_EQ(t.righi[3][C::TotaleSotto], QStringLiteral("-8.000,00"));
        EXPECT_EQ(t.righi[5][C::TotaleSotto], QStringLiteral("-2.000,00"));
        EXPECT_EQ(t.righi[6][C::Descrizione], QString::fromUtf8(caso.recupero));
        EXPECT_EQ(t.righi[6][C::TotaleSotto], QString::fromLatin1(caso.importoRecupero));
        EXPECT_EQ(t.righi[1][C::TotaleCapitolo], QString::fromLatin1(caso.totaleA));
        // Six rows come before B: the heading, two pairs of amount and rebate, and the recovery.
        EXPECT_EQ(t.rigaB, 7);
    }
    // An increase has no recovery row.
    ContestoQuadro c;
    c.percorsoComputo = LavoroQuadro("Aumento_Vlm") + QStringLiteral("/Variante01");
    c.variante = true;
    // Without the minus sign the percentage is an increase: 1.000 x 5 % = 50,00. Five rows come
    // before B, so the "A corpo" pair stays even with an amount of zero.
    c.ribasso = QStringLiteral("5.000");
    c.importoLavori = 1000;
    const TabellaQuadro t = Carica(c);
    EXPECT_EQ(t.righi[3][C::Descrizione], QStringLiteral("Aumento contrattuale"));
    EXPECT_EQ(t.righi[3][C::TotaleSotto], QStringLiteral("50,00"));
    EXPECT_EQ(t.rigaB, 6);
}

TEST(TabellaQuadro, TotaliChiusureEArrotondamento)
{
    // Chapter B is 200 + 44 - 50 + 5 = 199,00 and C is half of it, 99,50, so with A the total is
    // 1.298,50. The rounding brings that to the project amount, up by 1,50 for 1.300 or down by
    // 0,50 for 1.298, and goes into B. A project amount of 0 means no rounding.
    struct {
        double progetto;
        const char* arrotondamento;
        const char* totaleB;
        const char* totale;
    } casi[] = {
        {0, "", "199,00", "Totale  \u20AC   1.298,50"},
        {1300, "1,50", "200,50", "Totale  \u20AC   1.300,00"},
        {1298, "-0,50", "198,50", "Totale  \u20AC   1.298,00"},
    };
    for (const auto& caso : casi) {
        TabellaQuadro t = TabellaDaRighe(RigheTotali);
        t.importoProgetto = caso.progetto;
        t.CalcolaTotaliQuadro();
        EXPECT_EQ(t.righi[6][C::Importo], QStringLiteral("100,00")); // 10 % of A Misura's total
        EXPECT_EQ(t.righi[4][C::TotaleSotto], QStringLiteral("200,00"));
        EXPECT_EQ(t.righi[7][C::TotaleSotto], QStringLiteral("44,00")); // 22 % of the closed sub-chapter
        EXPECT_EQ(t.righi[9][C::TotaleSotto], QStringLiteral("5,00"));  // of -50,00: its size
        EXPECT_EQ(t.righi[1][C::TotaleCapitolo], QStringLiteral("1.000,00"));
        // Taken from the rounded B of the second case this would be 100,25 and the total would
        // miss 1.300,00 again, so C has to stay the same in all three cases.
        EXPECT_EQ(t.righi[11][C::TotaleSotto], QStringLiteral("99,50")); // 50 % of B before rounding
        EXPECT_EQ(t.righi[10][C::TotaleCapitolo], QStringLiteral("99,50"));
        EXPECT_EQ(t.righi[3][C::TotaleCapitolo], QString::fromLatin1(caso.totaleB));
        EXPECT_EQ(t.Formatta(t.arrotondamento), QString::fromLatin1(caso.arrotondamento));
        EXPECT_EQ(t.TestoTotale(), QString::fromUtf8(caso.totale));
    }

    // The percentage is a single-precision number.
    TabellaQuadro p =
        TabellaDaRighe({"1     *\tA\t\t\tL A V O R I:", "2     **\t\t1\t\tA Misura\t\t\t\t50.000.000,00",
                        "3     *\tB\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:", "4\t\t1\t\tquota\t2.300\t2"});
    // The nearest single-precision value to 2,3 is about 2,29999995, which on 50 million gives
    // 1.149.999,98. Calculating in double precision would give 1.150.000,00 and change printed
    // amounts.
    p.CalcolaTotaliQuadro();
    EXPECT_EQ(p.righi[4][C::TotaleSotto], QStringLiteral("1.149.999,98"));

    // A refused reference stays as it is and counts nothing.
    TabellaQuadro r = TabellaDaRighe(RigheTotali);
    // The row keeps its 10 % of row 2, which would give 100,00 again. The marker must win over
    // them, so the sub-chapter counts only its first item.
    r.righi[6][C::Importo] = Parola::RiferimentoNonValido;
    r.CalcolaTotaliQuadro();
    EXPECT_EQ(r.righi[6][C::Importo], QString(Parola::RiferimentoNonValido));
    EXPECT_EQ(r.righi[4][C::TotaleSotto], QStringLiteral("100,00"));

    // The safety amount as a percentage of the bill's works.
    TabellaQuadro s = TabellaDaRighe(RigheTotali);
    // The percentage is applied only when the table belongs to a bill, and this path says that it
    // does. The base is the bill's works, not chapter A: 80.000 x 2,5 % = 2.000, where A's
    // 1.000,00 would give 25.
    s.contesto.percorsoComputo = QStringLiteral("/x/Progetto01");
    s.contesto.importoLavori = 80000;
    s.testoSicurezza = QStringLiteral("2.50% sui Lavori");
    s.CalcolaTotaliQuadro();
    EXPECT_DOUBLE_EQ(s.sicurezzaConIncrementi, 2000);
}

TEST(TabellaQuadro, CelleModificabiliEModifiche)
{
    TabellaQuadro t = TabellaDaRighe(RigheTotali);
    t.CalcolaTotaliQuadro();
    // The numbers are cell positions: 4 description, 5 percentage, 6 reference, 7 item amount, 8
    // sub-chapter total. An item takes its amount in 7, a sub-chapter without items in 8. Chapter
    // rows and the empty last row take nothing.
    EXPECT_EQ(t.ColonneModificabili(1), QList<int>());
    EXPECT_EQ(t.ColonneModificabili(2), (QList<int>{5, 6, 8})); // a fixed row keeps its description
    EXPECT_EQ(t.ColonneModificabili(4), QList<int>());          // its items make its total
    EXPECT_EQ(t.ColonneModificabili(5), (QList<int>{4, 5, 6, 7}));
    EXPECT_EQ(t.ColonneModificabili(8), (QList<int>{4, 5, 6, 8}));
    EXPECT_EQ(t.ColonneModificabili(t.UltimaRiga()), QList<int>());
    // The preview flag closes every cell, also in a row that was editable a moment before.
    t.anteprima = true;
    EXPECT_EQ(t.ColonneModificabili(5), QList<int>());
    t.anteprima = false;

    // An edit formats the value and brings the totals up to date at once: 250 + 100 = 350,00.
    EXPECT_TRUE(t.ModificaCella(5, C::Importo, QStringLiteral("250")));
    EXPECT_EQ(t.righi[5][C::Importo], QStringLiteral("250,00"));
    EXPECT_EQ(t.righi[4][C::TotaleSotto], QStringLiteral("350,00"));
    // The result tells whether something changed, so the text already in the cell gives false.
    EXPECT_FALSE(t.ModificaCella(5, C::Importo, QStringLiteral("250,00")));
    // Typing an amount drops the percentage that made it.
    EXPECT_TRUE(t.ModificaCella(6, C::Importo, QStringLiteral("1.000,5")));
    EXPECT_EQ(t.righi[6][C::Percentuale], QString());
    EXPECT_EQ(t.righi[6][C::Riferimento], QString());
    // Percentages have three decimals after a point, amounts two after a comma with points between
    // thousands. So "5.000" is five in this cell and five thousand in an amount cell.
    EXPECT_TRUE(t.ModificaCella(6, C::Percentuale, QStringLiteral("5")));
    EXPECT_EQ(t.righi[6][C::Percentuale], QStringLiteral("5.000"));

    struct {
        // A reference must point upwards and not to a total the row itself goes into: row 6 is
        // part of sub-chapter 4, whose amount would then depend on itself. Items above in the same
        // sub-chapter and totals already closed are accepted.
        int riga;
        int riferimento;
        bool valido;
    } riferimenti[] = {
        {6, 4, false}, // its own sub-chapter
        {6, 6, false}, // itself
        {6, 7, false}, // a row below
        {6, 5, true},  // an item of its sub-chapter
        {6, 3, true},  // its chapter, past its sub-chapter
        {6, 1, true},  // an earlier chapter
        {7, 3, false}, // a sub-chapter: its own chapter
        {7, 4, true},  // another sub-chapter
        {7, 2, true},  {11, 10, false}, {11, 8, true},
    };
    for (const auto& r : riferimenti) {
        // Each pair starts from a new table, so a refusal marker or a changed reference does not
        // reach the next one.
        TabellaQuadro u = TabellaDaRighe(RigheTotali);
        u.CalcolaTotaliQuadro();
        EXPECT_EQ(u.RiferimentoValido(r.riga, r.riferimento), r.valido) << r.riga << " -> " << r.riferimento;
        u.ModificaCella(r.riga, C::Percentuale, QStringLiteral("10"));
        u.ModificaCella(r.riga, C::Riferimento, QString::number(r.riferimento));
        // The refusal marker takes the place of the amount, which an item has in its own cell and
        // a sub-chapter in its total. The edit must agree with `RiferimentoValido` for every pair.
        const int cella = u.righi[r.riga].HaVoce() ? C::Importo : C::TotaleSotto;
        EXPECT_EQ(u.righi[r.riga][cella] == Parola::RiferimentoNonValido, !r.valido)
            << r.riga << " -> " << r.riferimento;
    }
}

TEST(TabellaQuadro, InserimentiEdEliminazioniSpostanoIRiferimenti)
{
    TabellaQuadro t = TabellaDaRighe({
        "1     *\tA\t\t\tL A V O R I:",
        "2     **\t\t1\t\tA Misura\t\t\t\t1.000,00",
        "3     *\tB\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:",
        "4     *\t\t1\t\tspese",
        "5\t\t\t1\ta\t\t\t10,00",
        "6\t\t\t2\tb\t\t\t20,00",
        "7\t\t\t3\tc\t\t\t30,00",
        "8\t\t\t4\td\t\t\t40,00",
        "9\t\t2\t\tI.V.A.\t10.000\t7",
    });
    t.CalcolaTotaliQuadro();
    // Row 9 is 10 % of item "c", 30,00. Following that reference through the changes below shows
    // whether it stays with the item or with the row number.
    EXPECT_EQ(t.righi[9][C::TotaleSotto], QStringLiteral("3,00"));

    // The new row goes in above the given one and takes its number, so in front of item 3 it is
    // offered as item 3. `subito` gives the kind when there is only one choice and nothing to ask.
    const InserimentoQuadro o = t.PreparaInserimentoQuadro(7);
    EXPECT_EQ(o.subito, TipoRigoQuadro::Voce);
    EXPECT_EQ(o.voce, 3);
    t.InserisceRigoQuadro(7, TipoRigoQuadro::Voce, QString::number(o.voce));
    // The items after the new one move up by one, and so do the row numbers down to the last row.
    EXPECT_EQ(Colonna(t, C::Voce).mid(4, 5), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Colonna(t, C::Numero).mid(6, 4), (QStringList{"7", "8", "9", "10"}));
    EXPECT_EQ(t.righi[10][C::Riferimento], QStringLiteral("8")); // still item "c"
    EXPECT_EQ(t.rigaB, 3);

    // A deletion asks, and the row referring to the deleted one loses its reference.
    QStringList domande;
    // A row with content goes only if the function answers yes. The refusal leaves the table as it
    // was, so row 8 is still item "c" in the next call.
    EXPECT_EQ(t.EliminaRigoQuadro(8,
                                  [&domande](const QString& d) {
                                      domande << d;
                                      return false;
                                  }),
              EsitoEliminaRigoQuadro::Annullato);
    EXPECT_EQ(t.EliminaRigoQuadro(8, [](const QString&) { return true; }), EsitoEliminaRigoQuadro::Eliminato);
    // Only the first function records what it is asked, so one entry means one question for that
    // deletion.
    EXPECT_EQ(domande, QStringList{MessaggioEliminaRigo()});
    EXPECT_EQ(t.righi[9][C::Descrizione], QStringLiteral("I.V.A."));
    // The reference is cleared, not moved to the row that takes the place of the deleted one;
    // otherwise the percentage would silently apply to another amount.
    EXPECT_EQ(t.righi[9][C::Riferimento], QString());
    EXPECT_EQ(t.righi[9][C::Numero], QStringLiteral("9"));
    EXPECT_EQ(Colonna(t, C::Voce).mid(4, 4), (QStringList{"1", "2", "3", "4"}));
    // The empty last row is where new rows are added, so it cannot be deleted.
    EXPECT_EQ(t.EliminaRigoQuadro(t.UltimaRiga()), EsitoEliminaRigoQuadro::Nulla);

    // A row added above chapter B moves it, and a deletion brings it back.
    t.InserisceRigoQuadro(3, TipoRigoQuadro::SottoCapitolo, QStringLiteral("2"));
    EXPECT_EQ(t.rigaB, 4);
    EXPECT_EQ(t.righi[4][C::Lettera], QStringLiteral("B"));
    EXPECT_EQ(t.EliminaRigoQuadro(3), EsitoEliminaRigoQuadro::Eliminato); // empty: nothing asked
    EXPECT_EQ(t.rigaB, 3);

    // The first item of a sub-chapter takes over its percentage and amount.
    const InserimentoQuadro fine = t.PreparaInserimentoQuadro(t.UltimaRiga());
    // After a sub-chapter without items the new row could be sub-chapter 3 or its first item, so
    // the user has to choose.
    EXPECT_TRUE(fine.Chiede());
    EXPECT_EQ(fine.sotto, 3);
    EXPECT_EQ(fine.voce, 1);
    t.ModificaCella(9, C::Percentuale, QStringLiteral("20"));
    t.ModificaCella(9, C::Riferimento, QStringLiteral("2"));
    // Kept before the insertion: the new item takes this index and the last row moves down by one.
    const int fondo = t.UltimaRiga();
    t.InserisceRigoQuadro(fondo, TipoRigoQuadro::Voce, QStringLiteral("1"));
    EXPECT_EQ(t.righi[fondo][C::Percentuale], QStringLiteral("20.000"));
    EXPECT_EQ(t.righi[fondo][C::Riferimento], QStringLiteral("2"));
    EXPECT_EQ(t.righi[fondo][C::Importo], QStringLiteral("200,00"));
    // The amount, 20 % of 1.000,00, now belongs to the item, and the sub-chapter's total stays
    // empty until the totals are computed. If it stayed in both, the sub-chapter would keep an
    // amount of its own beside its items.
    EXPECT_EQ(t.righi[9][C::TotaleSotto], QString());
    t.CalcolaTotaliQuadro();
    EXPECT_EQ(t.righi[9][C::TotaleSotto], QStringLiteral("200,00"));
}

TEST(TabellaQuadro, CosaSiPuoAggiungere)
{
    const TabellaQuadro t = TabellaDaRighe({
        "1     *\tA\t\t\tL A V O R I:",
        "2     **\t\t1\t\tA Misura",
        "3     *\tB\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:",
        "4     *\t\t1\t\tspese",
        "5\t\t\t1\ta",
        "6\t\t\t\tnota",
        "7\tC\t\t\tALTRE",
        "8\t\t1\t\tx",
    });
    // Each case asks what may go in above `riga`. An empty letter or a 0 means that kind is not
    // offered. A `subito` other than `Nessuno` leaves one kind, inserted without a question;
    // `Nessuno` with no numbers at all means nothing can be added.
    struct {
        int riga;
        TipoRigoQuadro subito;
        const char* capitolo;
        int sotto;
        int voce;
    } casi[] = {
        {3, TipoRigoQuadro::Nessuno, "B", 2, 0},      // after a fixed row: no item
        {4, TipoRigoQuadro::SottoCapitolo, "", 1, 0}, // under its chapter
        {5, TipoRigoQuadro::Voce, "", 0, 1},
        {6, TipoRigoQuadro::Nessuno, "", 0, 0},  // a text row: nothing offered
        {7, TipoRigoQuadro::Nessuno, "C", 2, 1}, // a chapter: after the sub-chapter above
        {8, TipoRigoQuadro::SottoCapitolo, "", 1, 0},
        {9, TipoRigoQuadro::Nessuno, "D", 2, 1}, // the last row
    };
    for (const auto& c : casi) {
        const InserimentoQuadro o = t.PreparaInserimentoQuadro(c.riga);
        EXPECT_EQ(o.subito, c.subito) << c.riga;
        EXPECT_EQ(o.capitolo, QString::fromLatin1(c.capitolo)) << c.riga;
        EXPECT_EQ(o.sotto, c.sotto) << c.riga;
        EXPECT_EQ(o.voce, c.voce) << c.riga;
    }
    // A chapter of a text row alone: the next chapter goes in at once.
    const TabellaQuadro n = TabellaDaRighe({"1     *\tA\t\t\tL A V O R I:", "2\tB\t\t\tSOMME", "3\t\t\t\tnota"});
    // Row 4 is the empty last row. The text row above it gives no place for a sub-chapter or an
    // item, so only chapter C remains.
    const InserimentoQuadro capitolo = n.PreparaInserimentoQuadro(4);
    EXPECT_EQ(capitolo.subito, TipoRigoQuadro::Capitolo);
    EXPECT_EQ(capitolo.capitolo, QStringLiteral("C"));

    // The buttons follow the marks in the number cell: the row marked "**" allows neither action,
    // while the sub-chapter marked "*" lets a row in above it but cannot be deleted. The plain
    // item can go.
    EXPECT_FALSE(t.StatoPulsanti(1).aggiunge);
    EXPECT_FALSE(t.StatoPulsanti(2).elimina);
    EXPECT_FALSE(t.StatoPulsanti(2).aggiunge);
    EXPECT_FALSE(t.StatoPulsanti(3).aggiunge);
    EXPECT_FALSE(t.StatoPulsanti(4).elimina);
    EXPECT_TRUE(t.StatoPulsanti(4).aggiunge);
    EXPECT_TRUE(t.StatoPulsanti(5).elimina);
}

TEST(TabellaQuadro, FileSalvatoERicaricato)
{
    const QString lavoro = LavoroQuadro("Ricarica_Vlm");
    ContestoQuadro c;
    c.percorsoComputo = lavoro + QStringLiteral("/Variante01");
    c.importoLavori = 100000;
    c.totaleCorpi = 20000;
    TabellaQuadro t = Carica(c);
    // References to "A corpo" and to a row of B, a row the user added in section A.
    t.ModificaCella(27, C::Percentuale, QStringLiteral("10"));
    t.ModificaCella(27, C::Riferimento, QStringLiteral("3"));
    t.ModificaCella(28, C::Percentuale, QStringLiteral("22"));
    t.ModificaCella(28, C::Riferimento, QStringLiteral("16"));
    // The new row goes in above "A corpo", so the two references just set move from 3 to 4 and
    // from 16 to 17 before the file is written.
    t.InserisceRigoQuadro(3, TipoRigoQuadro::SottoCapitolo, QStringLiteral("2"));
    t.righi[3][C::Descrizione] = QStringLiteral("Lavori aggiunti");
    t.importoProgetto = 150000;
    t.testoSicurezza = QStringLiteral("Opzione 4 (2+3)");
    t.testoManodopera = QStringLiteral("Opzione 2");
    t.CalcolaTotaliQuadro();
    Messaggi messaggi;
    // The list of messages is used again for the damaged file below, where exactly one is
    // expected, so this write must add none.
    ASSERT_TRUE(ScriveFileQuadro(PercorsoFileQuadro(c.percorsoComputo), t.FileDaSalvare(), messaggi));

    // The same bill, now with a rebate: section A grows by three rows and the references follow.
    c.variante = true;
    c.ribasso = QStringLiteral("-10.000");
    TabellaQuadro v = Carica(c);
    // Section A is built again from the bill: two rebate rows and the recovery row join it, then
    // the user's own row follows as row 7. Chapter B therefore moves from 5 to 8.
    EXPECT_EQ(v.rigaB, 8);
    EXPECT_EQ(v.righi[7][C::Descrizione], QStringLiteral("Lavori aggiunti"));
    EXPECT_EQ(v.righi[7][C::Numero], QStringLiteral("7"));
    // References into section A follow the row they meant: "A corpo" was row 4 below the added row
    // and is row 4 again below the first rebate. Those into B move by the three new rows, 17 to
    // 20.
    EXPECT_EQ(v.righi[31][C::Riferimento], QStringLiteral("4")); // "A corpo"
    EXPECT_EQ(v.righi[32][C::Riferimento], QStringLiteral("20"));
    EXPECT_EQ(v.righi[20][C::Descrizione], QStringLiteral("spese tecniche:"));
    EXPECT_EQ(v.righi[31][C::Numero], QStringLiteral("31     *"));
    EXPECT_DOUBLE_EQ(v.importoProgetto, 150000);
    EXPECT_EQ(v.testoSicurezza, QStringLiteral("Opzione 4 (2+3)"));
    // The option's number is read back from its text, the leading 4 and not the parts in brackets.
    EXPECT_EQ(v.opzioneSicurezza, 4);
    EXPECT_EQ(v.testoManodopera, QStringLiteral("Opzione 2"));
    EXPECT_EQ(v.opzioneManodopera, 2);
    EXPECT_FALSE(v.fileDanneggiato);

    // Without chapter B the stored rows cannot be placed: nothing is shown, nothing saved over them.
    ScriveFileTesto(PercorsoFileQuadro(c.percorsoComputo),
                    QStringLiteral("\x01\r\n^\r\nOpzione/5^Opzione 5\r\n1     *\tA\t\t\tL A V O R I:\r\n"));
    TabellaQuadro senzaB = Carica(c);
    // What remains is the header and the empty last row. The flag tells the caller that this
    // emptiness is not the user's summary and must not replace the file.
    EXPECT_EQ(senzaB.Righe(), 2);
    EXPECT_TRUE(senzaB.fileDanneggiato);

    // A damaged file: the message, the scheme, the values it held kept.
    ScriveFileTesto(PercorsoFileQuadro(c.percorsoComputo),
                    QStringLiteral("\x01") + QStringLiteral("5.000,00\r\n^\r\nOpzione/2^Opzione 2\r\n"));
    // In the text above, the first character is a literal of its own because a hexadecimal escape
    // takes in every hex digit after it: joined to "5.000,00" it would read the 5 as part of the
    // character. The load is called directly since `Carica` accepts no messages.
    TabellaQuadro danneggiato;
    danneggiato.contesto = c;
    danneggiato.CaricaQuadro(SchemaFresco(), messaggi);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, MessaggioQuadroDanneggiato());
    // The scheme's 30 rows and the three that the rebate adds to section A. The flag stays false
    // because there is now a full table to work on and save.
    EXPECT_EQ(danneggiato.Righe(), 33);
    EXPECT_FALSE(danneggiato.fileDanneggiato);
}

TEST(TabellaQuadro, QuadroAutonomo)
{
    // With no bill the summary has one fixed file in the program folder, whatever the test, so it
    // is written here and removed at the end. Left behind, it would be loaded by the next table
    // without a bill.
    const QString file = PercorsoFileQuadro(QString());
    EXPECT_TRUE(file.endsWith(QStringLiteral("/Gruppi/Autonomo_Qdr")));
    QDir().mkpath(CartellaProgramma() + QStringLiteral("/Gruppi"));
    ScriveFileTesto(file,
                    QStringLiteral("\x01")
                        + QStringLiteral("\r\n1.200,00^300,00\r\n5.00% sui Lavori^Opzione 5\r\n"
                                         "1     *\tA\t\t\tL A V O R I:\r\n"
                                         "2\t\t1\t\tLavori\t\t\t\t10.000,00\r\n"
                                         "3     *\tB\t\t\tSOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:\r\n"));
    const TabellaQuadro t = Carica(ContestoQuadro());
    EXPECT_EQ(t.Righe(), 5);
    // The amounts come from the file's second line, safety then labour. Without a bill the text
    // "5.00% sui Lavori" does not recompute them: 5 % of 10.000 would be 500, yet the stored 1.200
    // stays.
    EXPECT_DOUBLE_EQ(t.sicurezzaConIncrementi, 1200);
    EXPECT_DOUBLE_EQ(t.manodopera, 300);
    EXPECT_EQ(t.testoSicurezza, QStringLiteral("5.00% sui Lavori"));
    // A percentage text counts as option 6, whatever its figure; the stored "Opzione 5" beside it
    // belongs to labour.
    EXPECT_EQ(t.opzioneSicurezza, 6);
    // The works are those typed in the table: the context has an amount of 0, which must not
    // overwrite the 10.000,00 read from the file.
    EXPECT_EQ(t.righi[1][C::TotaleCapitolo], QStringLiteral("10.000,00"));
    EXPECT_DOUBLE_EQ(t.importoProgetto, 0);
    QFile::remove(file);
}
