/*
 * Checks the operations that insert, change, copy, clear or sum sheet rows, and the table of
 * weights by diameter that some of them draw on. The row tests build a bill with ComputoProva,
 * close it, create a MotoreComputo over its sheet and item table, and call Calcola so that
 * quantities exist before the operation runs. The engine works on the bill's own data, so results
 * are read back through p, in the rows and in the items. Row indices count the chapter header as
 * 0.
 */
#include "MotoreProva.h"
#include "SupportoComputo.h"
#include "core/Numeri.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/OperazioniRighi.h"
#include "worksheet/operazioni/PesiTondini.h"

#include <gtest/gtest.h>

using namespace T;

namespace {

// Nine characters long, which is why the table test reads the diameter from position 9.
const QString Diametro = QStringLiteral("Tondini ") + QChar(0x00D8);

TEST(PesiTondini, TabellaUnicaDa4A32)
{
    const QStringList& e = ElencoTondini();
    ASSERT_EQ(e.size(), 15);
    for (int i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e.at(i).size(), 23) << e.at(i).toStdString();
        // Three characters hold the diameter, padded on the left, and the sizes go up by two:
        // entry 0 is 4, entry 11 is 26 and entry 14 is 32.
        EXPECT_EQ(ValIntero(e.at(i).mid(9, 3)), 4 + 2 * i) << e.at(i).toStdString();
    }
    EXPECT_EQ(e.at(0), Diametro + "  4 = Kg 0.098");
    EXPECT_EQ(e.at(11).right(5), "4.167");
    EXPECT_EQ(e.at(13).right(5), "5.559");
    EXPECT_EQ(e.at(14), Diametro + " 32 = kg 6.313");
}

TEST(PesiTondini, RisultatoDelleTreScelte)
{
    struct Caso {
        SceltaTondini scelta;
        int voce;
        QString digitato;
        QString atteso;
        QString errore;
    };
    // With PesoDigitato the list index does not matter, so -1 is accepted and the typed text is
    // trimmed, while a blank text is refused. The other two choices need an index from 0 to 14: -1
    // and 15 give an empty result and the Seleziona message. Results have a lower-case kg even for
    // entry 0, whose table text has Kg.
    const Caso casi[] = {
        {SceltaTondini::SoloPeso, 13, {}, "kg 5.559", {}},
        {SceltaTondini::ConNome, 0, {}, Diametro + "  4kg 0.098", {}},
        {SceltaTondini::ConNome, 3, {}, Diametro + " 10kg 0.617", {}},
        {SceltaTondini::ConNome, 4, {}, Diametro + " 12kg 0.888", {}},
        {SceltaTondini::PesoDigitato, -1, " 1.25 ", "kg 1.25", {}},
        {SceltaTondini::PesoDigitato, 3, "  ", {}, MessaggiTondini::DigitaPeso},
        {SceltaTondini::SoloPeso, -1, {}, {}, MessaggiTondini::Seleziona},
        {SceltaTondini::ConNome, 15, {}, {}, MessaggiTondini::Seleziona},
    };
    for (const Caso& c : casi) {
        QString errore;
        EXPECT_EQ(RisultatoTondini(c.scelta, c.voce, c.digitato, &errore), c.atteso) << c.voce;
        EXPECT_EQ(errore, c.errore) << c.voce;
    }
    QString descrizione, peso;
    // The split falls just before "kg", so the two parts joined give back the input.
    DivideRisultatoTondini(Diametro + " 10kg 0.617", descrizione, peso);
    EXPECT_EQ(descrizione, Diametro + " 10");
    EXPECT_EQ(peso, "kg 0.617");
    DivideRisultatoTondini("kg 1.25", descrizione, peso);
    EXPECT_EQ(descrizione, "");
    EXPECT_EQ(peso, "kg 1.25");
}

// Row quantities, articles and totals as after opening and a full recalculation.
void Calcola(MotoreComputo& m)
{
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
}

// Two articles, the first with two measurement rows.
ComputoProva DueArticoli()
{
    // Row 1 is the code row of A.1, 2 and 3 are its measurements, 4 is the code row of A.2, 5 its
    // measurement and 6 the closing row. Blank factors do not count as zero, so A.1 measures 10 +
    // 2 x 3 = 16.
    ComputoProva p;
    p.Capitolo("Strutture");
    p.Articolo({"A.1", "kg", "2"});
    p.Misura("", "10");
    p.Misura("2", "3");
    p.Articolo({"A.2", "m", "5"});
    p.Misura("", "4");
    p.Chiude();
    return p;
}

TEST(RighiTondini, PesoInseritoConLaSuaDescrizione)
{
    ComputoProva p = DueArticoli();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Calcola(m);
    EXPECT_EQ(p.Voce(1, ColQuantita), "16.00");
    EXPECT_EQ(p.Voce(2, ColRigoCodice), "4");

    // Row 3 takes the description and row 4 the weight, and the returned index is that of the
    // weight row. The former row 3 ends up at 5.
    const int r = InserisceRighiTondini(m, 1, 3, RisultatoTondini(SceltaTondini::ConNome, 3, {}));
    EXPECT_EQ(r, 4);
    EXPECT_EQ(p.Rigo(1, 3).Testo(0), Diametro + " 10");
    EXPECT_EQ(p.Rigo(1, 3).Testo(1), F);
    EXPECT_EQ(p.Rigo(1, 3).Testo(7), "");
    // This reference is read only before the next insertion, which can move the rows in memory and
    // leave it dangling.
    const RigoFoglio& peso = p.Rigo(1, 4);
    EXPECT_EQ(peso.Testo(5), "kg 0.617");
    EXPECT_EQ(peso.Testo(6), "=");
    EXPECT_EQ(peso.Testo(7), "0.62");
    EXPECT_EQ(p.Voce(1, ColQuantita), "16.62");
    EXPECT_EQ(p.Voce(2, ColRigoCodice), "6"); // the next article's code row moved down by two
    EXPECT_EQ(m.ArticoloDelRigo(1, 6), 2);

    // Without a description only the weight row goes in.
    const int n = p.Righi(1).size();
    // With a single row added the returned index is the requested one, and 16.62 + 1.25 gives
    // 17.87.
    EXPECT_EQ(InserisceRighiTondini(m, 1, 2, "kg 1.25"), 2);
    EXPECT_EQ(p.Righi(1).size(), n + 1);
    EXPECT_EQ(p.Voce(1, ColQuantita), "17.87");
    EXPECT_EQ(InserisceRighiTondini(m, 1, 2, QString()), 0); // cancelled: nothing
    EXPECT_EQ(p.Righi(1).size(), n + 1);
}

TEST(RighiTondini, ModificaSoloIRighiDiPeso)
{
    ComputoProva p;
    p.Capitolo("Ferri");
    p.Articolo({"F.1", "kg", "1.5"});
    // The weight sits in the height cell and multiplies like a dimension: 2 x 10 x 0.617 = 12.34
    // and 4 x 0.617 = 2.468. The third row has no "kg" there, which is what must keep it out of
    // the change.
    p.Misura("2", "10", "", "kg 0.617");
    p.Misura("", "4", "", "kg 0.617");
    p.Misura("", "7", "2");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Calcola(m);
    EXPECT_EQ(p.Voce(1, ColQuantita), "28.81"); // 12.34 + 2.468 + 14
    // The row is kept as text, to show later that the change left it alone.
    const QString terzo = p.Rigo(1, 4).Unito();

    EXPECT_EQ(ControllaBloccoTondini(m, 1, 0, 0), MessaggiRighi::SelezionaUnRigo);
    EXPECT_EQ(ControllaBloccoTondini(m, 1, 1, 3), MessaggiRighi::SenzaRighiCodice);
    // A block that takes in code row 1 is refused by the check and by the change alike, which
    // reports 0 rows changed.
    EXPECT_EQ(ModificaPesiTondini(m, 1, 1, 3, "kg 0.888"), 0);

    QString d, peso;
    DivideRisultatoTondini(RisultatoTondini(SceltaTondini::SoloPeso, 4, {}), d, peso);
    // Only rows 2 and 3 count as changed. Entry 4 weighs 0.888, so they give 17.76 and 3.552, and
    // with the untouched 14 the article comes to 35.31.
    EXPECT_EQ(ModificaPesiTondini(m, 1, 2, 4, peso), 2);
    EXPECT_EQ(p.Rigo(1, 2).Testo(5), "kg 0.888");
    EXPECT_EQ(p.Rigo(1, 2).Testo(7), "17.76");
    EXPECT_EQ(p.Rigo(1, 3).Testo(5), "kg 0.888");
    EXPECT_EQ(p.Rigo(1, 3).Testo(7), "3.55");
    EXPECT_EQ(p.Rigo(1, 4).Unito(), terzo);
    EXPECT_EQ(p.Voce(1, ColQuantita), "35.31");
    // 35.31 x 1.5 is 52.965, half a cent from either neighbour, so the tolerance accepts the
    // amount rounded up or down.
    EXPECT_NEAR(ValNumero(p.Voce(1, ColImporto)), 35.31 * 1.5, 0.01);
}

TEST(RighiFoglio, CopiaDelRigoSuperiore)
{
    ComputoProva p = DueArticoli();
    // A width with a decimal comma: the row is worth 2 x 3 x 1.5 = 9, the quantity its copy must
    // add.
    p.Rigo(1, 3).ImpostaCella(4, u"1,5");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Calcola(m);
    const double prima = ValNumero(p.Voce(1, ColQuantita));
    // Row 4 was the code row of A.2, so the copy goes in above it and still belongs to A.1. ASSERT
    // ends the test on a refusal, as the lines below would then read that code row instead.
    ASSERT_TRUE(CopiaRigoSopra(m, 1, 4));
    EXPECT_EQ(p.Rigo(1, 4).Testo(0), "");
    EXPECT_EQ(p.Rigo(1, 4).Testo(2), "2");
    EXPECT_EQ(p.Rigo(1, 4).Testo(4), "1.5");
    EXPECT_DOUBLE_EQ(ValNumero(p.Voce(1, ColQuantita)), prima + 9);
    EXPECT_EQ(p.Voce(2, ColRigoCodice), "5");
    // Below a code row, or inside a paragraph, nothing is copied.
    EXPECT_FALSE(CopiaRigoSopra(m, 1, 2));
    // Without the sheet mark in cell 1, row 2 is taken as a line of a paragraph, so a copy below
    // it is refused.
    p.Rigo(1, 2).ImpostaCella(1, QString());
    EXPECT_FALSE(CopiaRigoSopra(m, 1, 3));
}

TEST(RighiFoglio, EliminaRighiVuoti)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Commento("");                       // 1: empty, removed
    p.Articolo({"A.1"});                  // 2
    p.Commento("");                       // 3: between two code rows, kept
    p.Articolo({"A.2"});                  // 4
    p.Commento("");                       // 5: removed
    p.Misura("", "3", "", "", "");        // 6: figures, kept
    p.Commento("testo");                  // 7: text, kept
    p.Commento("");                       // 8: removed
    p.Articolo({"A.3", "Acorpo", "100"}); // 9
    p.PrezzoCorpo();                      // 10
    p.Commento("");                       // 11: after a lump-sum price row, kept
    p.Commento("fine");                   // 12
    p.Capitolo("Due");
    p.Commento(""); // a chapter of two rows: nothing removed
    p.Commento("");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Calcola(m);
    p.foglio.CapitoloAttivo = 1;
    // The cursor starts on the code row of A.3 and is updated by the call: rows 1, 5 and 8 go from
    // above it, so it follows the same row to 6.
    int cursore = 9;
    EXPECT_EQ(EliminaRighiVuoti(m, 1, cursore), 3);
    EXPECT_EQ(cursore, 6);
    EXPECT_EQ(p.Righi(1).size(), 11); // header, 9 rows, closing row
    // The header and the two blank rows: Chiude added no closing row, because the last of them
    // already counts as empty.
    EXPECT_EQ(p.Righi(2).size(), 3);
    EXPECT_EQ(p.Rigo(1, 7).Tipo(), TipoRigo::PrezzoCorpo);
    EXPECT_TRUE(p.Rigo(1, 8).EVuoto());
    EXPECT_EQ(p.Voce(1, ColRigoCodice), "1");
    EXPECT_EQ(p.Voce(2, ColRigoCodice), "3");
    EXPECT_EQ(p.Voce(3, ColRigoCodice), "6");
    EXPECT_TRUE(p.Righi(1).last().EVuoto());
}

TEST(RighiFoglio, SommaParzialeInDoppiaPrecisione)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1", "m", "2.5"});
    p.Misura("2", "3");
    p.Misura("", "4");
    p.Misura("-1", "1");
    p.Misura("", "100000.01");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Calcola(m);
    // The row values are 6, 4 and -1, which add up to 9. The sum without equal parts keeps the
    // sign of a negative count: 3 + 4 - 1 = 6, not 8.
    SommaParzialeRighi s = SommaParziale(m, 1, 2, 4);
    ASSERT_EQ(s.rifiuto, "");
    EXPECT_DOUBLE_EQ(s.partiUguali, 9);
    EXPECT_DOUBLE_EQ(s.lunghezze, 6);
    EXPECT_DOUBLE_EQ(s.quantita, 9);
    EXPECT_TRUE(s.domanda.startsWith("Somma delle lunghezze \r\n- Comprese le parti uguali\t\t= 9\r\n"
                                     "- Escluse le parti uguali\t\t= 6\r\nSomma delle quantità\t\t= 9\r\n\r\n\t"))
        << s.domanda.toStdString();
    EXPECT_TRUE(s.domanda.contains(" x 9 =  ")) << s.domanda.toStdString();
    EXPECT_TRUE(s.domanda.endsWith("\r\nSi vuole inserire la quantità rilevata come rigo di commento ?"));
    // Cents survive a sum above 10^5.
    s = SommaParziale(m, 1, 3, 5);
    EXPECT_EQ(NumeroGeneraleItaliano(s.quantita), "100003,01") << s.quantita;
    EXPECT_EQ(NumeroGeneraleItaliano(2.5), "2,5");

    // The sum passed is the second one, of rows 3 to 5, so the new row lands right below them at
    // 6. Its figure is in the text alone, with cell 7 blank.
    const int r = InserisceSommaParziale(m, 1, s);
    EXPECT_EQ(r, 6);
    EXPECT_EQ(p.Rigo(1, 6).Testo(0), "Quantità parziale = 100003,01");
    EXPECT_EQ(p.Rigo(1, 6).Testo(1), F);
    EXPECT_EQ(p.Rigo(1, 6).Testo(7), "");

    EXPECT_EQ(SommaParziale(m, 1, 2, 2).rifiuto, MessaggiRighi::SelezionaDueRighi);
    EXPECT_EQ(SommaParziale(m, 1, 1, 3).rifiuto, MessaggiRighi::SenzaRighiCodice);
}

TEST(RighiFoglio, SommaParzialeRifiutiEBloccoEsteso)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1", "Acorpo", "100"});
    p.PrezzoCorpo();
    p.Commento("x");
    p.Articolo({"A.2", "m", "1"});
    p.Misura("", "2");
    p.Commento("SviL.di" + OE + "1+1");
    // Has to follow Commento at once, since last() is whatever row was appended latest. Clearing
    // the sheet mark makes row 6 the first line of a block, which row 7 ends with its figures.
    p.Righi(1).last().ImpostaCella(1, QString());
    p.Misura("", "2", "", "", "       " + OE);
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Calcola(m);
    EXPECT_EQ(SommaParziale(m, 1, 2, 3).rifiuto, MessaggiRighi::SommaACorpo);
    // A block ending on a block's first line takes its last line too.
    const SommaParzialeRighi s = SommaParziale(m, 1, 5, 6);
    EXPECT_EQ(s.rifiuto, "");
    EXPECT_EQ(s.ultimo, 7);
    EXPECT_DOUBLE_EQ(s.quantita, 4);
}

TEST(RighiFoglio, EliminaDatiTieneTestiEPrezzi)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1", "m", "2.5"});
    p.Misura("2", "3", "", "", "muro");
    p.Articolo({"A.2", "Acorpo", "100"});
    p.PrezzoCorpo("3.00");
    p.Articolo({"A.3", "m", "4"});
    // Points to article 1 of chapter 1, whose quantity is 2 x 3 = 6, so it has to follow when that
    // article's figures are cleared.
    p.Riferimento(1, 1, "6.00");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Calcola(m);
    EliminaDatiCapitolo(m, 1);
    // The recalculation comes before the checks because they also look at derived values: item
    // quantities, amounts and the quantity copied into the reference.
    m.NuovoRicalcolo(0);
    EXPECT_EQ(p.Rigo(1, 2).Testo(0), "muro");
    EXPECT_EQ(p.Rigo(1, 2).Testo(2), "");
    EXPECT_EQ(p.Rigo(1, 2).Testo(3), "");
    EXPECT_EQ(p.Rigo(1, 2).Testo(7), "");
    EXPECT_EQ(p.Voce(1, ColPrezzoTariffa), "2.5");
    EXPECT_EQ(ValNumero(p.Voce(1, ColQuantita)), 0);
    EXPECT_EQ(ValNumero(p.Voce(1, ColImporto)), 0);
    // The lump-sum article goes from 3 back to 1, not to 0.
    EXPECT_EQ(ValNumero(p.Voce(2, ColQuantita)), 1);
    EXPECT_EQ(ValNumero(p.Voce(3, ColQuantita)), 0);
    EXPECT_EQ(p.Rigo(1, 6).Tipo(), TipoRigo::Riferimento);
    EXPECT_EQ(p.Rigo(1, 6).Testo(7), "0.00");
    // The new quantity stands both in cell 7 and in the record's q field, while n still names the
    // same article.
    EXPECT_EQ(CampoRiferimento(p.Rigo(1, 6).Testo(0), 'q').toString(), "0.00");
    EXPECT_EQ(CampoRiferimento(p.Rigo(1, 6).Testo(0), 'n').toString(), "1");
}

} // namespace
