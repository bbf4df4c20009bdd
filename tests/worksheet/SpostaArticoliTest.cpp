// Whole articles moved, deleted and replaced over the rows and items of a small bill.

#include "MotoreProva.h"
#include "core/Numeri.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "supporto/StampaQt.h"
#include "worksheet/motore/CelleRigo.h"
#include "worksheet/operazioni/SpostaArticoli.h"

#include <gtest/gtest.h>

namespace {

// Chapter 1: A.1 (2), A.2 copying A.3, A.3 (3, and copying A.1), A.4 (4). Chapter 2: A.5 copying
// A.3, A.6 copying A.4.
ComputoProva ComputoDaSpostare()
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1"});
    p.Misura("", "2");
    p.Articolo({"A.2"});
    p.Riferimento(3, 1, "5.00");
    p.Articolo({"A.3"});
    p.Misura("", "3");
    p.Riferimento(1, 1, "2.00");
    p.Articolo({"A.4"});
    p.Misura("", "4");
    p.Capitolo("Due");
    p.Articolo({"A.5"});
    p.Riferimento(3, 1, "5.00");
    p.Articolo({"A.6"});
    p.Riferimento(4, 1, "4.00");
    p.Chiude();
    return p;
}

// Quantity of each item by code.
QHash<QString, QString> Quantita(const ComputoProva& p)
{
    QHash<QString, QString> q;
    for (int i = 1; i < p.voci.Righe(); ++i)
        q.insert(p.voci.Cella(i, ColArticolo), p.voci.Cella(i, ColQuantita));
    return q;
}

QStringList Righi(const ComputoProva& p)
{
    QStringList r;
    for (int k = 1; k < p.foglio.righi.lstQ.size(); ++k)
        for (const RigoFoglio& rigo : p.foglio.righi.lstQ.at(k))
            r << rigo.Unito();
    return r;
}

QStringList TestiVoci(const ComputoProva& p)
{
    QStringList v;
    for (int i = 0; i < p.voci.Righe(); ++i)
        v << p.voci.TestoRiga(i);
    return v;
}

void Prepara(MotoreComputo& m)
{
    m.CalcolaTotaliApertura();
    m.RicalcolaSub(0, false);
    m.segnalazioni.clear();
}

} // namespace

TEST(SpostaArticoli, IlTerzoPrimoTieneOgniRiferimentoSulSuoArticolo)
{
    ComputoProva p = ComputoDaSpostare();
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Prepara(m);
    const QHash<QString, QString> prima = Quantita(p);
    EXPECT_EQ(prima.value("A.3"), "5.00");
    const double totale = p.foglio.TotaliCapitolo.value(1);

    const EsitoSpostamento esito = SpostaArticoli(m, 1, {3, 1, 2, 4}, {});
    ASSERT_TRUE(esito.eseguito);
    EXPECT_TRUE(esito.messaggi.isEmpty());
    // A.3 is now 1 and still copies A.1 (now 2); A.2 (now 3) still copies A.3, and so does A.5
    // from the next chapter.
    EXPECT_EQ(StrutturaComputo(p, true),
              QStringList({"1:A.3 rif 2/1 2:A.1 3:A.2 rif 1/1 4:A.4", "5:A.5 rif 1/1 6:A.6 rif 4/1"}));
    EXPECT_EQ(Quantita(p), prima);
    EXPECT_DOUBLE_EQ(p.foglio.TotaliCapitolo.value(1), totale);
    EXPECT_EQ(p.foglio.UltimoArticoloCapitolo, QList<int>({0, 4, 6}));
    // The references still agree with the quantities they copy.
    EXPECT_FALSE(m.QuantitaVoceLista(1, false).daAggiornare);
    EXPECT_FALSE(m.QuantitaVoceLista(2, false).daAggiornare);

    // And back, with a numbering offset: the bill is as it was.
    const EsitoSpostamento indietro = SpostaArticoli(m, 1, {2, 3, 1, 4}, {});
    ASSERT_TRUE(indietro.eseguito);
    EXPECT_EQ(StrutturaComputo(p, true),
              QStringList({"1:A.1 2:A.2 rif 3/1 3:A.3 rif 1/1 4:A.4", "5:A.5 rif 3/1 6:A.6 rif 4/1"}));
}

TEST(SpostaArticoli, EliminatiConservatiERiferimentiAnnullati)
{
    ComputoProva p = ComputoDaSpostare();
    p.foglio.contesto.percorso = QStringLiteral("/lavori/Scuola_Vlm/Progetto01");
    MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
    Prepara(m);
    const QString quantitaA5 = p.voci.Cella(5, ColQuantita);

    // A.1 and A.3, both referred to, deleted: the rows that copied them keep their quantities
    // as ordinary rows, later numbers go down by two.
    const EsitoSpostamento esito = SpostaArticoli(m, 1, {4, 2}, {1, 3});
    ASSERT_TRUE(esito.eseguito);
    EXPECT_EQ(StrutturaComputo(p, true), QStringList({"1:A.4 2:A.2 ex", "3:A.5 ex 4:A.6 rif 1/1"}));
    EXPECT_EQ(p.foglio.UltimoArticoloCapitolo, QList<int>({0, 2, 4}));
    EXPECT_EQ(p.voci.Righe(), 5);
    EXPECT_EQ(p.voci.Cella(3, ColQuantita), quantitaA5);

    // Kept for recovery, highest first, in the form of the kept blocks.
    ASSERT_EQ(esito.eliminati.size(), 2);
    const QStringList& a3 = esito.eliminati.at(0).righe;
    ASSERT_EQ(a3.size(), 3);
    const QStringList record = a3.at(0).split(QLatin1Char('\t'));
    EXPECT_EQ(record.value(ColArticolo), "A.3");
    EXPECT_EQ(record.value(ColNota), p.foglio.contesto.percorso);
    const QStringList misura = a3.at(1).split(QLatin1Char('\t'));
    EXPECT_EQ(misura.value(0), "");
    EXPECT_EQ(misura.value(1), "misura");
    EXPECT_EQ(misura.value(4), "3");
    // Its own reference pointed to A.1, deleted with it.
    EXPECT_TRUE(a3.at(2).split(QLatin1Char('\t')).value(1).startsWith("EX voce")) << a3.at(2).toStdString();
    EXPECT_EQ(esito.eliminati.at(1).righe.value(0).split(QLatin1Char('\t')).value(ColArticolo), "A.1");
    EXPECT_EQ(esito.eliminati.at(1).righe.size(), 2);
}

TEST(SpostaArticoli, OrdiniNonValidiNonCambianoNulla)
{
    struct Caso {
        const char* nome;
        QList<int> ordine, eliminati;
    };
    const Caso casi[] = {
        {"ripetuto", {1, 1, 2, 4}, {}},
        {"mancante", {1, 2, 4}, {}},
        {"di un altro capitolo", {1, 2, 3, 5}, {}},
        {"spostato ed eliminato", {1, 2, 3, 4}, {4}},
        {"inesistente", {1, 2, 3}, {9}},
    };
    for (const Caso& c : casi) {
        ComputoProva p = ComputoDaSpostare();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        Prepara(m);
        const QStringList righi = Righi(p), voci = TestiVoci(p);
        const EsitoSpostamento esito = SpostaArticoli(m, 1, c.ordine, c.eliminati);
        EXPECT_FALSE(esito.eseguito) << c.nome;
        ASSERT_EQ(esito.messaggi.size(), 1) << c.nome;
        EXPECT_EQ(esito.messaggi.at(0).testo, MessaggiSposta::OrdineNonValido) << c.nome;
        EXPECT_EQ(Righi(p), righi) << c.nome;
        EXPECT_EQ(TestiVoci(p), voci) << c.nome;
    }
}

namespace {

// Chapter 1: A.1 (measurements 1 and 2 around a blank row), A.2 (its code row alone), A.3
// (measurement 3), A.4 (a note, measurement 4); chapter 2: B.1 (measurement 5).
ComputoProva ComputoRighiDaSpostare()
{
    ComputoProva p;
    p.Capitolo("Uno");
    p.Articolo({"A.1"});
    p.Misura("", "1");
    p.Commento("");
    p.Misura("", "2");
    p.Articolo({"A.2"});
    p.Articolo({"A.3"});
    p.Misura("", "3");
    p.Articolo({"A.4"});
    p.Commento("nota");
    p.Misura("", "4");
    p.Capitolo("Due");
    p.Articolo({"B.1"});
    p.Misura("", "5");
    p.Chiude();
    return p;
}

// Rows 1 on of chapter k: a code row by its item's code (through the number it shows), an empty
// row "_", any other row by cell 0 and the length.
QStringList EtichetteRighiSpostati(const ComputoProva& p, int k)
{
    QStringList etichette;
    const GrigliaCapitolo& g = p.foglio.righi.lstQ.at(k);
    for (int r = 1; r < g.size(); ++r) {
        const RigoFoglio& rigo = g.at(r);
        if (rigo.Tipo() == TipoRigo::Codice) {
            const int voce = NumeroDelRigo(rigo.Cella(0)) - p.foglio.ScartoNumerazione();
            etichette << p.voci.Cella(voce, ColArticolo);
        } else if (rigo.EVuoto()) {
            etichette << QStringLiteral("_");
        } else {
            etichette << rigo.Testo(0) + rigo.Testo(3);
        }
    }
    return etichette;
}

} // namespace

// Each article takes its rows along; a code row left alone before another article gets an
// empty row after it; a lump-sum chapter drops its blank rows; the chapter always ends with its
// empty row; the deleted articles' rows go.
TEST(SpostaArticoli, RighiNelNuovoOrdine)
{
    struct CasoRighiSpostati {
        const char* nome;
        QList<int> ordine, eliminati;
        bool corpi = false;
        bool senzaChiusura = false;
        QStringList attesi;
    };
    const QList<CasoRighiSpostati> casi{
        {"ultimo in testa",
         {4, 1, 2, 3},
         {},
         false,
         false,
         {"A.4", "nota", "misura4", "A.1", "misura1", "_", "misura2", "A.2", "_", "A.3", "misura3", "_"}},
        {"articolo senza righi in testa",
         {2, 1, 3, 4},
         {},
         false,
         false,
         {"A.2", "_", "A.1", "misura1", "_", "misura2", "A.3", "misura3", "A.4", "nota", "misura4", "_"}},
        {"rovesciati",
         {4, 3, 2, 1},
         {},
         false,
         false,
         {"A.4", "nota", "misura4", "A.3", "misura3", "A.2", "_", "A.1", "misura1", "_", "misura2", "_"}},
        {"due eliminati", {3, 2}, {1, 4}, false, false, {"A.3", "misura3", "A.2", "_"}},
        {"tutti eliminati tranne uno", {2}, {4, 1, 3}, false, false, {"A.2", "_"}},
        {"stesso ordine a corpo",
         {1, 2, 3, 4},
         {},
         true,
         false,
         {"A.1", "misura1", "misura2", "A.2", "_", "A.3", "misura3", "A.4", "nota", "misura4", "_"}},
        {"senza rigo di chiusura",
         {2, 1, 3, 4},
         {},
         false,
         true,
         {"A.2", "_", "A.1", "misura1", "_", "misura2", "A.3", "misura3", "A.4", "nota", "misura4", "_"}},
    };
    for (const CasoRighiSpostati& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AzzeraStatoProgramma();
        ComputoProva p = ComputoRighiDaSpostare();
        if (caso.senzaChiusura)
            p.Righi(1).removeLast();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        Prepara(m);
        // A copy of the rows shares them: the move leaves it as it was.
        const GrigliaCapitolo copia = p.Righi(1);
        QStringList prima;
        for (const RigoFoglio& rigo : copia)
            prima << rigo.Unito();
        ASSERT_TRUE(SpostaArticoli(m, 1, caso.ordine, caso.eliminati, caso.corpi).eseguito);
        EXPECT_EQ(EtichetteRighiSpostati(p, 1), caso.attesi);
        EXPECT_EQ(EtichetteRighiSpostati(p, 2), QStringList({"B.1", "misura5", "_"}));
        QStringList dopo;
        for (const RigoFoglio& rigo : copia)
            dopo << rigo.Unito();
        EXPECT_EQ(dopo, prima);
    }
}

namespace {

// Chapter 1: A.1 (2), B.1 (3), A.1 (4), A.1 (5); chapter 2: A.1 (6). The cursor on the second A.1.
ComputoProva ComputoRipetuto()
{
    ComputoProva p;
    p.Capitolo("Uno");
    for (const auto& [codice, misura] : {std::pair{"A.1", "2"}, {"B.1", "3"}, {"A.1", "4"}, {"A.1", "5"}}) {
        p.Articolo({codice});
        p.Misura("", misura);
    }
    p.Capitolo("Due");
    p.Articolo({"A.1"});
    p.Misura("", "6");
    p.Chiude();
    p.foglio.CapitoloAttivo = 1;
    p.foglio.RgAttivo = 5;
    return p;
}

OpzioniInserimento Prezzari()
{
    OpzioniInserimento o;
    o.preleva = [](const QString& tariffa, const QString& codice) {
        DatiArticolo d;
        if (tariffa == "T1" && codice.startsWith("N.")) {
            d.unita = codice == "N.P" ? QStringLiteral("%") : QStringLiteral("m2");
            d.prezzo = codice == "N.P" ? QStringLiteral("10") : QStringLiteral("20");
            d.esteso = QStringLiteral("Nuovo articolo ") + codice;
        }
        return d;
    };
    return o;
}

QStringList CodiciEQuantita(const ComputoProva& p)
{
    QStringList c;
    for (int i = 1; i < p.voci.Righe(); ++i)
        c << p.voci.Cella(i, ColArticolo) + QLatin1Char('=') + p.voci.Cella(i, ColQuantita);
    return c;
}

} // namespace

TEST(SostituisceArticoli, OgniOccorrenzaTieneLaSuaQuantita)
{
    struct Caso {
        AmbitoSostituzione ambito;
        QStringList atteso;
    };
    const Caso casi[] = {
        {AmbitoSostituzione::Articolo, {"A.1=2.00", "B.1=3.00", "N.7=4.00", "A.1=5.00", "A.1=6.00"}},
        {AmbitoSostituzione::Capitolo, {"N.7=2.00", "B.1=3.00", "N.7=4.00", "N.7=5.00", "A.1=6.00"}},
        {AmbitoSostituzione::Computo, {"N.7=2.00", "B.1=3.00", "N.7=4.00", "N.7=5.00", "N.7=6.00"}},
    };
    for (const Caso& c : casi) {
        ComputoProva p = ComputoRipetuto();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        Prepara(m);
        const QStringList righi = Righi(p);
        ArticoloNuovo nuovo;
        nuovo.tariffa = QStringLiteral("T1");
        nuovo.codice = QStringLiteral("N.7");
        const EsitoSostituzione esito = SostituisceArticoli(m, nuovo, c.ambito, Prezzari());
        const int ambito = int(c.ambito);
        EXPECT_EQ(esito.sostituiti, int(c.atteso.filter(QStringLiteral("N.7")).size())) << ambito;
        EXPECT_EQ(CodiciEQuantita(p), c.atteso) << ambito;
        // Rows untouched, the items' code rows right, the cursor on its article.
        EXPECT_EQ(Righi(p), righi) << ambito;
        EXPECT_EQ(StrutturaComputo(p, true).size(), 2) << ambito;
        EXPECT_EQ(esito.rigoCursore, 5) << ambito;
        for (int i = 1; i < p.voci.Righe(); ++i) {
            if (p.voci.Cella(i, ColArticolo) == "N.7") {
                EXPECT_EQ(p.voci.Cella(i, ColUnita), "m2");
                EXPECT_EQ(p.voci.Cella(i, ColChiave), QStringLiteral("T1N.7") + QChar(2));
                EXPECT_DOUBLE_EQ(NumeroCella(p.voci.Cella(i, ColImporto)),
                                 20 * NumeroCella(p.voci.Cella(i, ColQuantita)));
            }
        }
    }
}

TEST(SostituisceArticoli, RigoDiRiferimentoDegliArticoliInPercentuale)
{
    const QString rigoRif = QStringLiteral("Articolo di riferimento  ") + Segno::Marcatore;
    // An ordinary article replaced by a "%" one: the row of reference goes in under each code row.
    {
        ComputoProva p = ComputoRipetuto();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        Prepara(m);
        ArticoloNuovo nuovo;
        nuovo.tariffa = QStringLiteral("T1");
        nuovo.codice = QStringLiteral("N.P");
        nuovo.riferimento = QStringLiteral("N.R");
        EXPECT_EQ(SostituisceArticoli(m, nuovo, AmbitoSostituzione::Capitolo, Prezzari()).sostituiti, 3);
        for (int i : {1, 3, 4}) {
            const int ic = ValIntero(p.voci.Cella(i, ColRigoCodice));
            EXPECT_EQ(p.Rigo(1, ic + 1).Testo(0), rigoRif + "N.R") << i;
            EXPECT_EQ(p.voci.Cella(i, ColRiferimento), "N.R") << i;
        }
        EXPECT_EQ(StrutturaComputo(p, true), QStringList({"1:N.P 2:B.1 3:N.P 4:N.P", "5:A.1"}));
        EXPECT_EQ(p.voci.Cella(3, ColQuantita), "4.00");

        // And back to an ordinary article: the rows of reference go.
        p.foglio.RgAttivo = ValIntero(p.voci.Cella(1, ColRigoCodice));
        nuovo.codice = QStringLiteral("N.7");
        nuovo.riferimento.clear();
        EXPECT_EQ(SostituisceArticoli(m, nuovo, AmbitoSostituzione::Capitolo, Prezzari()).sostituiti, 3);
        for (const RigoFoglio& r : p.Righi(1))
            EXPECT_NE(r.Tipo(), TipoRigo::ArticoloRiferimento);
        EXPECT_EQ(CodiciEQuantita(p), QStringList({"N.7=2.00", "B.1=3.00", "N.7=4.00", "N.7=5.00", "A.1=6.00"}));
    }
}

TEST(SostituisceArticoli, RifiutiPrimaDiAprireIPrezzari)
{
    struct Caso {
        const char* nome;
        int rigo;
        bool solaLettura, corpi;
        QString np, tariffa;
        QString messaggio;
    };
    const Caso casi[] = {
        {"sola lettura", 5, true, false, {}, "T1", MessaggiPosizione::SolaLetturaOperazione},
        {"capitolo dei corpi", 5, false, true, {}, "T1", MessaggiPosizione::CapitoloCorpi},
        {"rigo di misura", 6, false, false, {}, "T1", MessaggiPosizione::SuArticolo},
        {"senza codice", 5, false, false, {}, "", MessaggiPosizione::SenzaCodice},
        {"nuovo prezzo", 5, false, false, "Np001", "T1", MessaggiSposta::NuovoPrezzo},
        {"consentito", 5, false, false, {}, "T1", QString()},
    };
    for (const Caso& c : casi) {
        ComputoProva p = ComputoRipetuto();
        MotoreComputo m(p.foglio, p.voci, ComputoProva::Contesto());
        p.foglio.RgAttivo = c.rigo;
        p.voci.ImpostaCella(3, ColNuovoPrezzo, c.np);
        p.voci.ImpostaCella(3, ColTariffa, c.tariffa);
        StatoPosizione stato;
        stato.solaLettura = c.solaLettura;
        stato.capitoloCorpiSal = c.corpi;
        EXPECT_EQ(ControllaSostituzione(m, stato), c.messaggio) << c.nome;
    }
}
