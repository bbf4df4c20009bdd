// The quantity check on the sample work: one row per booking, the articles' planned, accounted,
// remainder or excess and percentage worked out by hand, the current article's row, the filters,
// the merged cells and the navigation answers; and its print as LibreOffice reads it.

#include "SupportoQuantitaSal.h"
#include "accounting/ControlloQuantita.h"
#include "accounting/ModelloControlloQuantita.h"

#include <gtest/gtest.h>

namespace {

// Each row as "price list|np|code|unit|planned|accounted|remainder|excess|%|partial|sal|cap|row|x",
// code 160 shown as "_".
QStringList RigheControlloProva(const TabellaControllo& t)
{
    QStringList righe;
    for (int i = 0; i < t.Righe(); ++i) {
        QStringList celle;
        for (int c = 0; c <= ColonneControllo::Corrente; ++c) {
            if (c != ColonneControllo::PrevistaRigo)
                celle << t.Testo(i, c);
        }
        righe << celle.join('|').replace(Segno::SpazioFisso, QLatin1Char('_'));
    }
    return righe;
}

} // namespace

TEST(ControlloQuantita, TabellaDelLavoroDiProva)
{
    const QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("Controllo_Vlm"));
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    // The worksheet stands on A.1 of chapter 2, item 2.
    const TabellaControllo t = ControlloGlobale(IngressiControllo::DalloStato(2, 2));
    // A.1: 4 + 3 + 5 against 10, 2 in excess, 20 %; B.1 accounted to the unit; B.10 (new price
    // 007) 2 left of 5; D.1 150 % in excess; P.1 on B.1 in the unit of B.1; PQ.1 "%%" against
    // 100; the safety item and the lump-sum item have no plan; items without code stand alone.
    EXPECT_EQ(RigheControlloProva(t),
              QStringList({
                  "T1||A.1|m3|10.00|12.00||2.00|20.00|4.00|1|1|1|",
                  "T1||A.1|m3|10.00|12.00||2.00|20.00|3.00|2|1|1|",
                  "T1||A.1|m3|10.00|12.00||2.00|20.00|5.00|3|2|1|x",
                  "T1||B.1|m|20.00|20.00|=___||=___|8.00|1|1|3|",
                  "T1||B.1|m|20.00|20.00|=___||=___|6.00|2|1|3|",
                  "T1||B.1|m|20.00|20.00|=___||=___|6.00|3|1|1|",
                  "T1|007|B.10|m|5.00|3.00|2.00||40.00|1.00|1|1|5|",
                  "T1|007|B.10|m|5.00|3.00|2.00||40.00|2.00|2|1|5|",
                  "T1||D.1|m2|2.00|5.00||3.00|>_100|5.00|2|1|7|",
                  "T1||P.1->B.1|m|8.00|4.00|4.00||50.00|2.00|1|2|1|",
                  "T1||P.1->B.1|m|8.00|4.00|4.00||50.00|2.00|3|2|3|",
                  "T1||PQ.1|%|100.00|6.00|94.00||94.00|2.00|1|2|3|",
                  "T1||PQ.1|%|100.00|6.00|94.00||94.00|3.00|2|2|1|",
                  "T1||PQ.1|%|100.00|6.00|94.00||94.00|1.00|3|2|5|",
                  "T1||S.1|cad|0.00|1.00||1.00||1.00|1|3|1|",
                  "SenzaCodice|||cad||||1.00||1.00|1|2|5|",
                  "SenzaCodice|||cad||||2.00||2.00|2|2|3|",
                  "CorpiDopera||C.1|cad|0.00|1.00||1.00||1.00|1|2|7|",
              }));
    EXPECT_EQ(t.rigaCorrente, 2);
    // The documents' check: A.1 first; items without code are no excess over the plan.
    EXPECT_EQ(t.rigaEccedenza, 2);
    EXPECT_EQ(t.gruppiInEccesso, 4);
    EXPECT_TRUE(t.Gruppo(0).eccesso);
    EXPECT_FALSE(t.Gruppo(3).eccesso);

    // Filters: rows of whole articles.
    auto visibili = [&t](FiltroControllo f) {
        QList<int> righe;
        for (int i = 0; i < t.Righe(); ++i) {
            if (t.Visibile(i, f))
                righe << i;
        }
        return righe;
    };
    EXPECT_EQ(visibili(FiltroControllo::Tutti).size(), t.Righe());
    EXPECT_EQ(visibili(FiltroControllo::ConResto), QList<int>({6, 7, 9, 10, 11, 12, 13}));
    EXPECT_EQ(visibili(FiltroControllo::InEccedenza), QList<int>({0, 1, 2, 8, 14, 15, 16, 17}));

    // Row keys: the current article's "x", else price list, code, statement, chapter, code row.
    EXPECT_EQ(t.RigoCorrente(QStringLiteral("x")), 2);
    EXPECT_EQ(t.RigoCorrente(QStringLiteral("T1B.1213")), 4);
    EXPECT_EQ(t.RigoCorrente(QStringLiteral("T1B.1993")), t.Righe());

    // Without the current article among the rows nothing is marked.
    EXPECT_EQ(ControlloGlobale(IngressiControllo::DalloStato(0, 0)).rigaCorrente, -1);
    EXPECT_EQ(ControlloGlobale(IngressiControllo::DalloStato(2, 1)).rigaCorrente, -1);
}

TEST(ControlloQuantita, CelleUniteSecondoIlFiltro)
{
    const QString cartella = ProvaQuantitaSal::LavoroProva(QStringLiteral("Campate_Vlm"));
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    const TabellaControllo t = ControlloGlobale(IngressiControllo::DalloStato(0, 0));
    namespace C = ColonneControllo;
    auto campate = [](const QList<CampataControllo>& tutte, int colonna) {
        QStringList s;
        for (const CampataControllo& c : tutte) {
            if (c.colonna == colonna)
                s << QStringLiteral("%1+%2").arg(c.riga).arg(c.righe);
        }
        return s;
    };
    const QList<CampataControllo> tutte = CampateControllo(t, FiltroControllo::Tutti);
    // T1 over its 15 rows; each article of more rows over its rows, in every figure column;
    // the text where neighbouring rows repeat it.
    EXPECT_EQ(campate(tutte, C::Tariffa), QStringList({"0+15", "15+2"}));
    for (int c = C::NP; c <= C::Percentuale; ++c)
        EXPECT_EQ(campate(tutte, c), QStringList({"0+3", "3+3", "6+2", "9+2", "11+3"})) << c;
    EXPECT_EQ(campate(tutte, C::Testo), QStringList({"0+3", "3+3", "6+2", "9+2", "11+3"}));
    EXPECT_TRUE(campate(tutte, C::Parziali).isEmpty());
    // Under a filter the price list spans from its first shown row to its last.
    const QList<CampataControllo> resto = CampateControllo(t, FiltroControllo::ConResto);
    EXPECT_EQ(campate(resto, C::Tariffa), QStringList({"6+8"}));
    EXPECT_EQ(campate(resto, C::Articolo), QStringList({"6+2", "9+2", "11+3"}));
    // An empty table has nothing to merge.
    EXPECT_TRUE(CampateControllo(TabellaControllo(), FiltroControllo::Tutti).isEmpty());
}

TEST(ControlloQuantita, RispostaDellaNavigazione)
{
    RigaControllo riga;
    riga.sal = 2;
    riga.capitolo = 3;
    riga.rigo = 15;
    const QString lavoro = QStringLiteral("/lavori/Prova_Vlm/");
    const struct Caso {
        const char* nome;
        QMap<int, QString> aperti;
        QString corrente;
        bool trovato;
        QString risposta;
    } casi[] = {
        {"nel computo corrente", {{1, lavoro + "SAL_03"}, {2, lavoro + "SAL_02"}}, lavoro + "sal_02", true, "3/15"},
        {"in un altro posto", {{1, lavoro + "SAL_03"}, {3, lavoro + "Sal_02"}}, lavoro + "SAL_03", true, "/3/3/15"},
        {"posti liberi saltati, il primo che corrisponde",
         {{1, QString()}, {2, lavoro + "SAL_02"}, {4, lavoro + "SAL_02"}},
         lavoro + "SAL_03",
         true,
         "/2/3/15"},
        {"SAL_12 non è SAL_02", {{1, lavoro + "SAL_12"}, {2, lavoro + "Progetto02"}}, lavoro + "SAL_12", false, ""},
    };
    for (const Caso& c : casi) {
        const RispostaControllo r = RispostaNavigazione(riga, c.aperti, c.corrente);
        EXPECT_EQ(r.trovato, c.trovato) << c.nome;
        if (r.trovato) {
            EXPECT_EQ(r.Testo(), c.risposta) << c.nome;
        }
    }
    EXPECT_EQ(MessaggioSalNonCaricato(2),
              QStringLiteral("Impossibile accedere al SAL_02 perchè non è stato caricato."));
}
