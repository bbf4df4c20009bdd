/*
 * Checks the rows by which one article takes its quantity from another: registering them, refusing
 * rings, carrying a change down a chain, listing stale or invalid copies, and renumbering. A
 * ComputoProva builds a small bill row by row, and a MotoreComputo then works directly on its
 * foglio and voci, so results are read back from the bill and the bill has to outlive the engine.
 * Tests that follow a change first call CalcolaTotaliApertura and RicalcolaSub to get a settled
 * bill, then write a cell and call ConfermaRigo.
 */
#include "MotoreProva.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/TestataComputo.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

namespace {

// Returns the quantity stored inside the reference's own record, before the row's parts are
// applied. It can differ from the calling article's quantity: a row holding 10.00 with parts 2
// gives its article 20.00.
QString Copiata(ComputoProva& p, int k, int r)
{
    QString record = p.Rigo(k, r).Testo(0);
    return CampoRigoRiferimento(record, "q", QString(Segno::Paragrafo));
}

// Chapter 1 with articles 1 … n: article i takes its quantity from article i + 1, the last
// one is measured 10 (its row is the last row but one); the copies start at q.
ComputoProva Catena(int n, const QString& q = QStringLiteral("10.00"))
{
    ComputoProva p;
    p.Capitolo("Catena");
    // Each article takes two rows, so article i has its code at row 2i − 1 and its quantity at row
    // 2i. The tests rely on this to edit the last measure: row 10 for five articles, row 8 for
    // four.
    for (int i = 1; i <= n; ++i) {
        p.Articolo({QStringLiteral("A.%1").arg(i)});
        if (i < n)
            p.Riferimento(i + 1, 1, q);
        else
            p.Misura("", "10");
    }
    p.Chiude();
    return p;
}

} // namespace

TEST(Riferimenti, Registro)
{
    ComputoProva p;
    p.Capitolo("Uno");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    // The bill has no references yet, so the register starts empty and the text checked below
    // holds just what this test adds.
    m.RicostruisceRiferimenti();
    // An entry is the calling article in four digits, the referenced one in four, its chapter in
    // three and a comma: 12, 15 and 1 give 0012 0015 001.
    EXPECT_TRUE(m.RegistraRiferimento(1, 12, 15, 1));
    EXPECT_EQ(m.TestoRegistro(1), "00120015001,");
    // An article never refers to itself.
    EXPECT_FALSE(m.RegistraRiferimento(1, 12, 12, 1));
    EXPECT_EQ(m.TestoRegistro(1), "00120015001,");
}

TEST(Riferimenti, Circolarita)
{
    struct Caso {
        const char* nome;
        QList<QList<int>> esistenti; // chapter, calling, referenced, referenced chapter
        int chiamante, riferito;
        bool accettato;
    };
    // The accepted cases guard against refusing too much. With 12→15→20 in place, 12→20 is only a
    // second way to the same article, not a ring. The entry 100→1500 in chapter 12 reads
    // 01001500012, which contains both 0015 and 0001 across its field borders, so a plain text
    // search for article 1 or 15 would find a false match.
    const Caso casi[] = {
        {"diretto", {{1, 12, 15, 1}}, 15, 12, false},
        {"anello di tre", {{1, 12, 15, 1}, {1, 15, 20, 1}}, 20, 12, false},
        {"tra due capitoli", {{1, 12, 30, 2}}, 30, 12, false},
        {"anello di tre attraverso un altro capitolo", {{1, 12, 30, 2}, {2, 30, 15, 1}}, 15, 12, false},
        {"catena senza anello", {{1, 12, 15, 1}, {1, 15, 20, 1}}, 12, 20, true},
        {"numeri che si somigliano", {{12, 100, 1500, 12}}, 1, 15, true},
        {"se stesso", {}, 7, 7, false},
        {"anello lungo", {{1, 1, 2, 1}, {1, 2, 3, 1}, {2, 3, 4, 1}, {3, 4, 5, 2}}, 5, 1, false},
    };
    for (const Caso& c : casi) {
        ComputoProva p;
        // References are registered by chapter and one case uses chapter 12, so twelve chapters
        // have to exist.
        for (int k = 1; k <= 12; ++k)
            p.Capitolo(QStringLiteral("C%1").arg(k));
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.RicostruisceRiferimenti();
        for (const QList<int>& e : c.esistenti)
            m.RegistraRiferimento(e[0], e[1], e[2], e[3]);
        QString messaggio;
        EXPECT_EQ(m.ControllaCircolarita(c.chiamante, c.riferito, &messaggio), c.accettato) << c.nome;
        if (!c.accettato) {
            // The message names the referenced article, not the calling one: refusing 15→12 speaks
            // of 12.
            EXPECT_EQ(messaggio, MessaggiMotore::Circolarita.arg(c.riferito)) << c.nome;
        }
    }
}

TEST(Riferimenti, CatenaDiTreLivelliTraCapitoli)
{
    // 2 copies 1, 3 copies 2, and 4, in the next chapter, copies 3 twice over.
    ComputoProva p;
    p.Capitolo("Primo");
    p.Articolo({"A.1", "m3", "10"});
    p.Misura("2", "3");
    p.Articolo({"A.2", "m3", "10"});
    // The copies start at 0, so the right quantities further down can only come from the
    // recalculation.
    p.Riferimento(1, 1, "0");
    p.Articolo({"A.3", "m3", "10"});
    p.Riferimento(2, 1, "0");
    p.Capitolo("Secondo");
    p.Articolo({"A.4", "m3", "10"});
    p.Riferimento(3, 1, "0", "2");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    // Every article here calls a lower number, so taking them in ascending order carries the value
    // along the whole chain in one pass: 2 × 3 = 6, copied to 2 and 3, then doubled to 12 in
    // article 4.
    m.RicalcolaSub(0, false);
    EXPECT_EQ(p.Voce(3, ColQuantita), "6.00");
    EXPECT_EQ(p.Voce(4, ColQuantita), "12.00");

    // One row of article 1 changes: the chain follows, and only that.
    p.Rigo(1, 2).ImpostaCella(3, QStringLiteral("5"));
    // Cell 3 was written straight into the row; this call recalculates it and what depends on it.
    // 2 × 5 = 10 passes to articles 2 and 3, and article 4 gets 10 × 2 = 20.
    m.ConfermaRigo(1, 2);
    EXPECT_TRUE(m.segnalazioni.isEmpty());
    EXPECT_EQ(p.Voce(1, ColQuantita), "10.00");
    EXPECT_EQ(p.Voce(2, ColQuantita), "10.00");
    EXPECT_EQ(p.Voce(3, ColQuantita), "10.00");
    EXPECT_EQ(p.Voce(4, ColQuantita), "20.00");
    // The record keeps the 10.00 taken from article 3; the parts 2 count only in the quantity of
    // article 4.
    EXPECT_EQ(Copiata(p, 2, 2), "10.00");
    // Chapters count from 1, so element 0 stays 0. At a price of 10, chapter 1 is (10 + 10 + 10) ×
    // 10 = 300 and chapter 2 is 20 × 10 = 200.
    EXPECT_EQ(p.foglio.TotaliCapitolo, (QList<double>{0, 300, 200}));
    EXPECT_DOUBLE_EQ(ImportiComputo(1), 500);
}

TEST(Riferimenti, PassiEVerifica)
{
    // Entries are taken in ascending order of calling article, so a chain running down
    // needs one pass per link: with three passes article 1 of 1←2←3←4←5 stays behind.
    {
        ComputoProva p = Catena(5);
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        m.RicalcolaSub(0, false);
        ASSERT_EQ(p.Voce(1, ColQuantita), "10.00");
        p.Rigo(1, 10).ImpostaCella(3, QStringLiteral("7"));
        // Pass one brings 7 to article 4, pass two to article 3, pass three to article 2. Article
        // 1 had already read the old 10.00 of article 2 in that last pass.
        m.ConfermaRigo(1, 10);
        EXPECT_EQ(p.Voce(2, ColQuantita), "7.00");
        EXPECT_EQ(p.Voce(1, ColQuantita), "10.00");
        ASSERT_EQ(m.segnalazioni.size(), 1);
        EXPECT_EQ(m.segnalazioni.first().testo, MessaggiMotore::NonAggiornate);
    }
    // One link shorter the third pass settles it, and the pass that only verifies says so.
    {
        ComputoProva p = Catena(4);
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        m.RicalcolaSub(0, false);
        p.Rigo(1, 8).ImpostaCella(3, QStringLiteral("7"));
        // The three passes bring 7 to articles 3, 2 and 1 in turn, so nothing is left to warn of.
        m.ConfermaRigo(1, 8);
        EXPECT_EQ(p.Voce(1, ColQuantita), "7.00");
        EXPECT_TRUE(m.segnalazioni.isEmpty());
    }
    // More passes reach the whole longer chain.
    {
        ComputoProva p = Catena(5);
        // Four links need four passes.
        p.foglio.testata.NumeroIterazioni = 4;
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.CalcolaTotaliApertura();
        m.RicalcolaSub(0, false);
        p.Rigo(1, 10).ImpostaCella(3, QStringLiteral("7"));
        m.ConfermaRigo(1, 10);
        EXPECT_EQ(p.Voce(1, ColQuantita), "7.00");
        EXPECT_TRUE(m.segnalazioni.isEmpty());
    }
}

TEST(Riferimenti, QuantitaNegativaSenzaSegno)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1"});
    p.Misura("-", "12");
    p.Articolo({"A.2"});
    p.Riferimento(1, 1, "0");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    EXPECT_EQ(p.Voce(1, ColQuantita), "-12.00");
    // The copy drops the sign, so article 2 ends at 12.00 although article 1 is -12.00.
    EXPECT_EQ(Copiata(p, 1, 4), "12.00");
    EXPECT_EQ(p.Voce(2, ColQuantita), "12.00");
    // Up to date: a new pass changes nothing and warns of nothing.
    int primo = 0;
    // The comparison must ignore the sign too, or -12.00 against the stored 12.00 would look stale
    // at every pass. With nothing updated, primo keeps its 0.
    EXPECT_TRUE(m.AggiornaRiferimenti(1, primo).isEmpty());
    EXPECT_EQ(primo, 0);
}

TEST(Riferimenti, RicalcoloSegnalaICapitoliNonAggiornati)
{
    // All copies start at 0 and the chain has five links, more than three passes can settle, so
    // the chapter has to be reported.
    ComputoProva p = Catena(6, "0");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    const EsitoRicalcoloSub e = m.RicalcolaSub(0, true, "€");
    EXPECT_EQ(e.capitoliNonAggiornati, QList<int>{1});
    EXPECT_TRUE(e.avvisoRiferimenti.startsWith("Quantità di riferimento\r\n, relative ai Capitoli\r\n 1,\r\n NON "
                                               "AGGIORNATE.\r\nCiò è dovuto"));
}

TEST(Riferimenti, AnnullatoDiventaRigoOrdinario)
{
    struct Caso {
        const char* nome;
        QString parti, uguale, quantita;
        QString testo, partiDopo, ugualeDopo;
    };
    // The copied 10 moves into the parts as an expression: 10x2 = 20, 10x-2 = -20, and a lone
    // minus gives -10. Without parts there is nothing to compute, so the equals sign goes as well
    // and 10.00 stays as a written quantity.
    const Caso casi[] = {
        {"con parti simili", "2", "=", "20.00", "EX voce n.12/1", "10x2", "="},
        {"parti negative", "-2", "=", "-20.00", "EX voce n.12/1", "10x-2", "="},
        {"deduzione", "-", "=", "-10.00", "EX voce n.12/1", "-10", "="},
        {"senza parti", "", "=", "10.00", "EX voce n.12/1", "", ""},
        {"quantità scritta", "", "", "10.00", "EX voce n.12/1", "", ""},
    };
    for (const Caso& c : casi) {
        RigoFoglio r;
        r.ImpostaCella(0, RecordRiferimento(12, 1, "10"));
        r.ImpostaCella(1, QString(Segno::Foglio));
        r.ImpostaCella(2, c.parti);
        r.ImpostaCella(6, c.uguale);
        r.ImpostaCella(7, c.quantita);
        QString espressione;
        EXPECT_EQ(QuantitaVoceAnnullata(r, espressione), "Quantità di cui al n.12") << c.nome;
        QuantitaVoceAnnullata(r);
        EXPECT_EQ(r.Testo(0), c.testo) << c.nome;
        EXPECT_EQ(r.Testo(2), c.partiDopo) << c.nome;
        EXPECT_EQ(r.Testo(6), c.ugualeDopo) << c.nome;
        if (!c.parti.isEmpty()) {
            EXPECT_EQ(espressione, c.partiDopo) << c.nome;
        }
        // The row keeps its quantity as an ordinary row.
        FattoriRigo f;
        // The new expression is evaluated here, which shows that dropping the link leaves the
        // article's quantity as it was.
        RicalcolaRigo(r, f, RegoleQuantita());
        EXPECT_EQ(r.Testo(7), c.quantita) << c.nome;
    }
    // A long equal parts leaves the chapter out of the text.
    RigoFoglio r;
    r.ImpostaCella(0, RecordRiferimento(1234, 12, "10"));
    r.ImpostaCella(2, QStringLiteral("(2+3+4+5+6+7+8+9)/10+1"));
    r.ImpostaCella(6, QStringLiteral("="));
    QuantitaVoceAnnullata(r);
    EXPECT_EQ(r.Testo(0), "EX voce n.1234");
}

TEST(Riferimenti, ListaEValidita)
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1"});
    p.Misura("", "-12");
    p.Articolo({"A.2"});
    p.Riferimento(1, 1, "-12.00"); // up to date: signs do not count
    p.Riferimento(1, 1, "5");      // out of date
    p.Riferimento(2, 1, "1");      // the article itself
    p.Riferimento(3, 2, "1");      // an article of a later chapter
    p.Capitolo("Due");
    p.Articolo({"B.1"});
    p.Misura("", "1");
    p.Chiude();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    m.CalcolaTotaliApertura();
    // RicalcolaSub is not called in this test, so the quantity the copies are compared with is set
    // by hand.
    p.voci.ImpostaCella(1, ColQuantita, "-12.00");
    EXPECT_EQ(m.QuantitaVoceLista(1, false).esito, -1);
    // Besides filling the list, this call turns the two invalid references into ordinary rows.
    const ListaRiferimenti l = m.QuantitaVoceLista(1, true);
    EXPECT_EQ(l.esito, -1);
    EXPECT_TRUE(l.daAggiornare);
    EXPECT_EQ(l.annullati, 2);
    EXPECT_EQ(l.messaggio, MessaggiMotore::RiferimentiAnnullati);
    ASSERT_EQ(l.righe.size(), 4);
    // The columns are calling number and article, stored copy, present quantity (or ===== when
    // they agree), referenced number and article, and row in the chapter. Quantities are shown
    // without sign.
    EXPECT_EQ(l.righe.at(0), (QStringList{"2", "A.2", "12.00", "=====", "1", "A.1", "4"}));
    EXPECT_EQ(l.righe.at(1), (QStringList{"2", "A.2", "5", "12.00", "1", "A.1", "5"}));
    EXPECT_EQ(l.righe.at(2).at(5), "Non valido");
    // Numbering runs on across chapters, so B.1 is article 3; the chapter is added because it is
    // not the one listed.
    EXPECT_EQ(l.righe.at(3).at(4), "3 / 2");
    EXPECT_EQ(p.Rigo(1, 6).Testo(0), "EX voce n.2/1");
    // There is one entry for each remaining reference row, so two rows from 2 to 1 give the same
    // entry twice, and the cancelled rows leave none.
    EXPECT_EQ(m.TestoRegistro(1), "00020001001,00020001001,");
    // Updated, the chapter is in order.
    int primo = 0;
    m.AggiornaRiferimenti(1, primo);
    // Article 2 holds the stale copy of 5, so it is the first one updated.
    EXPECT_EQ(primo, 2);
    EXPECT_EQ(m.QuantitaVoceLista(1, false).esito, 1);
}

TEST(Riferimenti, RinumerazioneDeiRiferimenti)
{
    // Renumbering rewrites the rows in place, so each block below starts from a fresh bill. The
    // reference in chapter 2 shows that the rows of other chapters are followed too.
    auto prova = [] {
        ComputoProva p;
        p.Capitolo("Uno");
        for (int i = 1; i <= 6; ++i) {
            p.Articolo({QStringLiteral("A.%1").arg(i)});
            p.Misura("", QString::number(i));
        }
        p.Articolo({"A.7"});
        p.Riferimento(5, 1, "5");
        p.Riferimento(2, 1, "2");
        p.Riferimento(6, 1, "6");
        p.Capitolo("Due");
        p.Articolo({"B.1"});
        p.Riferimento(5, 1, "5");
        p.Chiude();
        return p;
    };
    auto numeri = [](ComputoProva& p) {
        QStringList n;
        for (int k = 1; k <= 2; ++k) {
            for (const RigoFoglio& r : p.Righi(k)) {
                QString record = r.Testo(0);
                if (TipoDelRigo(record) == TipoRigo::Riferimento)
                    n << CampoRigoRiferimento(record, "n", QString(Segno::Paragrafo));
                else if (record.startsWith("EX"))
                    n << record;
            }
        }
        return n;
    };
    // Two articles inserted after article 4: every reference to 5 and above goes up by 2.
    {
        ComputoProva p = prova();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        // 5 becomes 7 and 6 becomes 8, while 2 lies before the insertion and stays.
        m.QuantitaVoceAggiorna(1, 2, 4, 4);
        EXPECT_EQ(numeri(p), (QStringList{"7", "2", "8", "7"}));
    }
    // Article 5 removed: its references become ordinary rows, the later ones go down by one.
    {
        ComputoProva p = prova();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        m.QuantitaVoceAggiorna(1, -1, 5, 5);
        EXPECT_EQ(numeri(p), (QStringList{"EX voce n.5/1", "2", "5", "EX voce n.5/1"}));
    }
    // The articles of chapter 1 reordered: each reference follows its article.
    {
        ComputoProva p = prova();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        // In this call 1000 goes with an explicit order instead of a shift. The seven articles are
        // reversed, so n becomes 8 − n: 5 gives 3, 2 gives 6, 6 gives 2.
        m.QuantitaVoceAggiorna(1, 1000, 0, 0, {7, 6, 5, 4, 3, 2, 1});
        EXPECT_EQ(numeri(p), (QStringList{"3", "6", "2", "3"}));
    }
}
