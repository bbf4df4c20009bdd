/*
 * Checks the answers that AttivaComandi and ControllaOperazione give for the row the sheet stands
 * on: whether the request may go ahead, and which message explains a refusal. Both tests run a
 * table of cases over the bill built by Posizioni, setting RgAttivo before the call because the
 * position is read from the sheet. AttivaComandi is also given the item table and can answer with
 * an action to carry out; ControllaOperazione decides from a flag, the sheet and the state passed
 * in.
 */
#include "MotoreProva.h"
#include "worksheet/operazioni/ControlliPosizione.h"

#include <gtest/gtest.h>

namespace {

// Chapter 1: a comment, article 1 with a two-row paragraph and an averages block, article 2
// priced "Acorpo" with its price row, article 3 with a percentage-reference row.
ComputoProva Posizioni()
{
    // The numbers in the margin are the row indexes the cases put in RgAttivo. The chapter title
    // takes row 0, so a row inserted here shifts the cases that point below it.
    ComputoProva p;
    p.Capitolo("Uno");
    p.Commento("premessa");              // 1
    p.Articolo();                        // 2
    p.Commento("paragrafo, primo rigo"); // 3
    // Cell 1 is emptied on row 3 only; row 4 keeps what Commento gave it.
    p.Righi(1).last().ImpostaCella(1, QString());
    p.Commento("paragrafo, secondo rigo");                                       // 4
    p.Commento("Bmed.di" + QString(Segno::Marcatore) + "media");                 // 5
    p.Commento("BmeP.di" + QString(Segno::Marcatore) + "media");                 // 6
    p.Articolo({"A.2", "Acorpo", "1000"});                                       // 7
    p.PrezzoCorpo();                                                             // 8
    p.Articolo({"A.3", "%", "10"});                                              // 9
    p.Commento("Articolo di riferimento  " + QString(Segno::Marcatore) + "B.7"); // 10
    p.Misura("", "3");                                                           // 11
    p.Chiude();                                                                  // 12 empty
    return p;
}

} // namespace

TEST(ControlliPosizione, AttivaComandi)
{
    // An allowed case has an empty messaggio. azione defaults to Nessuna, so only the cases that
    // expect a further step name one.
    struct Caso {
        const char* nome;
        int rigo, richiesta;
        bool consentito;
        QString messaggio;
        AzionePosizione azione = AzionePosizione::Nessuna;
    };
    // The answer depends on row and request together: row 4 refuses request 4 but takes 1, while
    // row 5 takes 3 but refuses 1.
    const Caso casi[] = {
        {"primi righi senza articolo", 1, 3, false, MessaggiPosizione::PrimiRighi},
        {"simbolo in un commento", 1, 1, true, {}},
        {"rigo codice: si apre un rigo sotto", 2, 2, true, {}, AzionePosizione::ApreRigoSotto},
        {"primo rigo del paragrafo", 3, 3, true, {}},
        {"secondo rigo del paragrafo", 4, 4, false, MessaggiPosizione::Paragrafo},
        {"simbolo nel secondo rigo del paragrafo", 4, 1, true, {}},
        {"inizio di un blocco medie", 5, 3, true, {}},
        {"blocco medie ponderate", 6, 3, false, MessaggiPosizione::Posizione},
        {"simbolo su un rigo medie", 5, 1, false, MessaggiPosizione::SimboliSoloCommenti},
        {"commento su un rigo codice", 2, -1, false, MessaggiPosizione::SoloCommenti},
        {"articolo a corpo", 8, 2, false, MessaggiPosizione::ACorpo},
        {"rigo codice di un articolo a corpo", 7, 2, false, MessaggiPosizione::ACorpo},
        {"rigo dell'articolo di riferimento", 10, 2, true, {}, AzionePosizione::ScendeUnRigo},
        {"misura di un articolo", 11, 4, true, {}},
    };
    for (const Caso& c : casi) {
        // A new bill for each case, so nothing a call changes in the sheet or the items reaches
        // the next one.
        ComputoProva p = Posizioni();
        p.foglio.RgAttivo = c.rigo;
        const EsitoPosizione e = AttivaComandi(c.richiesta, p.foglio, p.voci, {});
        EXPECT_EQ(e.consentito, c.consentito) << c.nome;
        EXPECT_EQ(e.messaggio, c.messaggio) << c.nome;
        EXPECT_EQ(e.azione, c.azione) << c.nome;
    }
    // Row 11 was accepted above with the default state; here the first flag of the state, then the
    // second, brings its own refusal.
    ComputoProva p = Posizioni();
    p.foglio.RgAttivo = 11;
    EXPECT_EQ(AttivaComandi(2, p.foglio, p.voci, {true, false, QString()}).messaggio, MessaggiPosizione::SolaLettura);
    EXPECT_EQ(AttivaComandi(2, p.foglio, p.voci, {false, true, QString()}).messaggio, MessaggiPosizione::CapitoloCorpi);
}

TEST(ControlliPosizione, ControllaOperazione)
{
    struct Caso {
        const char* nome;
        int flag, rigo;
        StatoPosizione stato;
        QString messaggio;
    };
    // Flag -1 lets row 3 pass without a code, but not the chapter of the works. With flag 0 the
    // position is judged before the code: row 3 with no code reports SuArticolo, and SenzaCodice
    // appears only on code row 2.
    const Caso casi[] = {
        {"sola lettura", 0, 2, {true, false, "T1"}, MessaggiPosizione::SolaLetturaOperazione},
        {"capitolo dei corpi d'opera", -1, 2, {false, true, "T1"}, MessaggiPosizione::CapitoloCorpi},
        {"articolo senza codice, solo il computo", -1, 3, {false, false, ""}, {}},
        {"articolo senza codice", 0, 2, {false, false, ""}, MessaggiPosizione::SenzaCodice},
        {"fuori dal rigo codice", 0, 3, {false, false, "T1"}, MessaggiPosizione::SuArticolo},
        {"fuori dal rigo codice e senza codice", 0, 3, {false, false, ""}, MessaggiPosizione::SuArticolo},
        {"sul rigo codice", 0, 2, {false, false, "T1"}, {}},
    };
    for (const Caso& c : casi) {
        ComputoProva p = Posizioni();
        p.foglio.RgAttivo = c.rigo;
        const EsitoPosizione e = ControllaOperazione(c.flag, p.foglio, c.stato);
        // The table has no field for the permission: an empty expected message means allowed.
        EXPECT_EQ(e.consentito, c.messaggio.isEmpty()) << c.nome;
        EXPECT_EQ(e.messaggio, c.messaggio) << c.nome;
    }
}
