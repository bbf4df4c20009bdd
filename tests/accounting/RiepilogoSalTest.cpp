// The merge of the earlier statements and the current bill: cumulative quantities and amounts
// per article against figures worked out by hand on the sample work, the limits of the merge,
// and the stop at an earlier statement that cannot be read.

#include "SupportoQuantitaSal.h"
#include "accounting/ProcedureSal.h"
#include "accounting/SommarioRegistro.h"
#include "core/TestoFile.h"

#include <gtest/gtest.h>

namespace {

// Key, quantity, amount and price of each merged entry, in list order.
QStringList CifreRiepilogo(const RighiSalUniti& righi)
{
    QStringList cifre;
    for (const VoceSalUnita& v : righi) {
        QString chiave = v.chiave;
        chiave.replace(Segno::SpazioFisso, QLatin1Char('_'));
        cifre << chiave + QLatin1Char(' ') + v.celle.value(ColQuantita) + QLatin1Char(' ') + v.celle.value(ColImporto)
                + QLatin1Char(' ') + v.celle.value(ColPrezzo);
    }
    return cifre;
}

} // namespace

TEST(RiepilogoSal, SalPrecedentiUnitiAlComputoCorrente)
{
    const QString cartella = ProvaQuantitaSal::LavoroProva();
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    QString limite = QStringLiteral("sal");
    const EsitoRiepilogoSal esito = RiepilogaQuantitaSal(ComputoCorrenteSal::DalMotore(*sal.motore), limite, true);
    ASSERT_TRUE(esito.completo);
    EXPECT_TRUE(esito.messaggi.isEmpty());
    EXPECT_EQ(limite, QStringLiteral("sal"));
    // A.1: 4 + 3 + 5 at 10; B.1 8 + 6 + 6 at 50, not merged with B.10 (1 + 2 at 30); P.1 is
    // 10 % of B.1 (5.00 a metre), 2 + 2; PQ.1 "%%" of 5000: amounts 100 + 150 + 50 make 6 %;
    // the two items without code stay apart; the safety item of SAL_01 is merged too.
    EXPECT_EQ(CifreRiepilogo(esito.righi),
              QStringList({"CorpiDoperaC.1 1.00 1000.00 1000.00", "SenzaCodice 1.00 100.00 100.00",
                           "SenzaCodice 2.00 200.00 100.00", "T1A.1 12.00 120.00 10.00", "T1B.1 20.00 1000.00 50.00",
                           "T1B.10 3.00 90.00 30.00", "T1D.1 5.00 100.00 20.00", "T1P.1B.1 4.00 20.00 10",
                           "T1PQ.1 6.000 300.00 5000", "T1S.1 1.00 500.00 500.00"}));
    // Every other cell is the first row's: A.1 of SAL_01 is item 1 of chapter 1.
    EXPECT_EQ(esito.righi.at(3).celle.value(ColNumero), QStringLiteral("   1"));
    EXPECT_EQ(esito.righi.at(3).Testo().section(Segno::Separatore1, 0, 0), QStringLiteral("T1A.1"));

    // One movement per row with a code, statement by statement in table order.
    ASSERT_EQ(esito.movimenti.size(), 16);
    EXPECT_EQ(esito.movimenti.first().Chiave(), QStringLiteral("A.1T101"));
    EXPECT_EQ(esito.movimenti.first().Movimento(), QStringLiteral("40.00=4.00\t   1"));
    EXPECT_EQ(esito.movimenti.last().Chiave(), QStringLiteral("PQ.1T103"));
}

TEST(RiepilogoSal, LimitiDelRiepilogo)
{
    const QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("Limiti_Vlm"));
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    const ComputoCorrenteSal computo = ComputoCorrenteSal::DalMotore(*sal.motore);
    struct Caso {
        const char* limite;
        QStringList cifre;
    } casi[] = {
        // A chapter: only the current bill's rows of chapter 2, earlier statements unread.
        {"2", {"T1A.1 5.00 50.00 10.00", "T1P.1B.1 2.00 10.00 10", "T1PQ.1 1.000 50.00 5000"}},
        // No limit: the current bill alone.
        {"",
         {"T1A.1 5.00 50.00 10.00", "T1B.1 6.00 300.00 50.00", "T1P.1B.1 2.00 10.00 10", "T1PQ.1 1.000 50.00 5000"}},
        {"1", {"T1B.1 6.00 300.00 50.00"}},
        {"7", {}},
    };
    for (const Caso& c : casi) {
        QString limite = QString::fromUtf8(c.limite);
        const EsitoRiepilogoSal esito = RiepilogaQuantitaSal(computo, limite, false);
        EXPECT_TRUE(esito.completo) << c.limite;
        EXPECT_TRUE(esito.movimenti.isEmpty()) << c.limite;
        EXPECT_EQ(CifreRiepilogo(esito.righi), c.cifre) << c.limite;
    }

    // "sal" in a bill that is no progress statement: its own items only.
    ComputoCorrenteSal progetto = computo;
    progetto.numeroSal = 0;
    QString limite = QStringLiteral("sal");
    EXPECT_EQ(CifreRiepilogo(RiepilogaQuantitaSal(progetto, limite, false).righi).size(), 4);
}

TEST(RiepilogoSal, LaVisitaSiFermaAgliOneriDiSicurezza)
{
    // A statement's table holding a chapter "ONERI SICUREZZA" (its rows and those after it are
    // left out); in a project the same title is an ordinary chapter.
    TabellaVoci voci;
    auto voce = [&voci](int n, const QString& ar, int capitolo) {
        voci.AggiungeRiga(VoceProva(n, ar, QStringLiteral("T1"), QStringLiteral("1"), QStringLiteral("10.00"),
                                    QStringLiteral("10.00"), capitolo));
    };
    voce(1, QStringLiteral("A.1"), 1);
    voce(2, QStringLiteral("S.1"), 2);
    voce(3, QStringLiteral("A.2"), 3);
    const QStringList testate = {QString(), ProvaQuantitaSal::TestataCapitolo(QStringLiteral("Scavi"), 1),
                                 ProvaQuantitaSal::TestataCapitolo(QString(Parola::OneriSicurezza), 2),
                                 ProvaQuantitaSal::TestataCapitolo(QStringLiteral("Opere"), 3)};
    ComputoCorrenteSal computo;
    computo.percorso = CartellaProva() + QStringLiteral("/Oneri_Vlm/SAL_02");
    computo.numeroSal = 2;
    computo.voci = &voci;
    computo.testataCapitolo = [&testate](int k) { return testate.value(k); };
    QString limite;
    EXPECT_EQ(CifreRiepilogo(RiepilogaQuantitaSal(computo, limite, false).righi),
              QStringList{"T1A.1 1.00 10.00 10.00"});
    computo.numeroSal = 0;
    EXPECT_EQ(RiepilogaQuantitaSal(computo, limite, false).righi.size(), 3);
}

TEST(RiepilogoSal, SalPrecedenteIllegibileFermaIlRiepilogo)
{
    struct Caso {
        const char* nome;
        std::function<void(const QString& sal02)> guasto;
        QString messaggio;
    } casi[] = {
        {"mancante", [](const QString& p) { QFile::remove(p); }, MessaggiRiepilogoSal::SalMancante},
        {"non un computo", [](const QString& p) { ScriveFileProva(p, {QStringLiteral("Appunti")}); },
         QStringLiteral("Il file selezionato non è un computo")},
        {"formato vecchio",
         [](const QString& p) {
             QStringList righe = LeggeRigheProva(p);
             righe[5] = QStringLiteral("Lavoro di prova");
             ScriveFileProva(p, righe);
         },
         MessaggiRiepilogoSal::SalVecchio},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("Guasti_Vlm"));
        ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
        c.guasto(cartella + QStringLiteral("/SAL_02"));
        QString limite = QStringLiteral("sal");
        const EsitoRiepilogoSal esito = RiepilogaQuantitaSal(ComputoCorrenteSal::DalMotore(*sal.motore), limite, true);
        EXPECT_FALSE(esito.completo);
        EXPECT_TRUE(limite.isEmpty());
        ASSERT_EQ(esito.messaggi.size(), 1);
        EXPECT_EQ(esito.messaggi.first().testo, c.messaggio);
        // Nothing is built on a merge that stopped half way: the summary is refused and the
        // print file is left alone.
        const QString stampa = CartellaProva() + QStringLiteral("/Temp/Stampa");
        ScriveFileProva(stampa, {QStringLiteral("precedente")});
        Messaggi messaggi;
        EXPECT_FALSE(ScriveSommarioRegistro(esito, ContestoSommario::DalMotore(*sal.motore, false), stampa, messaggi));
        EXPECT_EQ(messaggi.size(), 1);
        EXPECT_EQ(LeggeRigheProva(stampa), QStringList{QStringLiteral("precedente")});
    }

    // A statement without its prices companion has no items and stops nothing.
    const QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("SenzaPrezzi_Vlm"));
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    QFile::remove(cartella + QStringLiteral("/SAL_02_Prz"));
    QString limite = QStringLiteral("sal");
    const EsitoRiepilogoSal esito = RiepilogaQuantitaSal(ComputoCorrenteSal::DalMotore(*sal.motore), limite, false);
    EXPECT_TRUE(esito.completo);
    EXPECT_TRUE(esito.messaggi.isEmpty());
    EXPECT_EQ(CifreRiepilogo(esito.righi).value(2), QStringLiteral("T1A.1 9.00 90.00 10.00"));
}
