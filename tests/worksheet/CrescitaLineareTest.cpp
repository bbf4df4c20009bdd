// Paths that once grew with the square of the bill: each is run at a size where that showed
// as seconds, and its results checked (never its time). The quantities of the statements are
// also held against the one-entry-at-a-time rule on small mixed cases.

#include "SupportoComputo.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "worksheet/motore/QuantitaSal.h"
#include "worksheet/file/SalvataggioComputo.h"
#include "core/Vocabolario.h"

#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

using namespace T;

namespace {

QStringList RigheTestata()
{
    return {"01/02/2024" + S1 + "2",         "0", "", "0-$", "0", T23 + T23 + T23 + T23 + "3",
            "Scavi" + THORN + "010101\t" + F};
}

QString LineaVoce(int n, const QString& ar, int ca, int ic, const QString& qt, const QString& ts = "Testo")
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = "T1";
    c[ColUnita] = "m3";
    c[ColCapitolo] = QString::number(ca);
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = qt;
    c[ColTesto] = ts;
    c[ColChiave] = "T1" + ar + C2;
    return c.join('\t');
}

// The booking of quantities as the rule reads, one entry at a time: the first entry from the
// top with the whole key "list/code/unit" moves to the end.
void QuantitaRiferimento1aa1(QStringList& lista, const QStringList& righe, const QString& numero, bool primo)
{
    auto aggiunge = [&](const QStringList& celle, bool nuova) {
        const int ca = ValIntero(celle.value(ColCapitolo));
        const QString qt = celle.value(ColQuantita);
        const QString reg = numero + QStringLiteral("%1").arg(ca, 3, 10, QLatin1Char('0'))
            + QStringLiteral("%1").arg(ValIntero(celle.value(ColRigoCodice)), 5, 10, QLatin1Char('0')) + qt + "/";
        if (nuova) {
            lista << qt + "/" + reg;
            return;
        }
        if (lista.isEmpty())
            return;
        QString& valore = lista.last();
        const qsizetype barra = valore.indexOf('/');
        const double somma = ValNumero(barra < 0 ? valore : valore.left(barra)) + ValNumero(qt);
        valore = QString::number(ArrotondaLontano(somma, 2), 'f', 2) + valore.mid(barra) + reg;
    };
    for (const QString& riga : righe) {
        QStringList celle;
        for (const QString& c : riga.split('\t'))
            celle << TrimSpazi(c);
        if (celle.size() <= 19) {
            aggiunge(celle, false);
            continue;
        }
        const QString inizio = celle.value(ColTariffa) + "/" + celle.value(ColArticolo) + "/";
        if (!primo) {
            int trovato = -1;
            for (qsizetype i = 0; i + 1 < lista.size(); i += 2) {
                const QString chiave = lista.at(i).left(lista.at(i).indexOf(Segno::Separatore1));
                if (chiave.compare(inizio + celle.value(ColUnita), Qt::CaseInsensitive) == 0) {
                    trovato = static_cast<int>(i);
                    break;
                }
            }
            if (trovato >= 0) {
                const QString k = lista.takeAt(trovato);
                const QString v = lista.takeAt(trovato);
                lista << k << v;
                aggiunge(celle, false);
                continue;
            }
        }
        lista << inizio + celle.value(ColUnita) + Segno::Separatore1 + celle.value(ColTesto);
        aggiunge(celle, true);
    }
}

} // namespace

TEST(CrescitaLineare, ComputoDanneggiatoInOgniRigo)
{
    // Every row of a large bill damaged twice over: one message per kind of damage, naming
    // the first lines and the count.
    QStringList linee = RigheTestata();
    const int righi = 80000;
    for (int i = 0; i < righi; ++i) {
        if (i % 2 == 0)
            linee << Celle({"Nota" + S1, F});
        else
            linee << Celle({"x", F}) + "\tin più";
    }
    linee << FINE;
    const ComputoLetto letto = LeggeComputo(linee, ContestoProva());
    EXPECT_TRUE(letto.danneggiato);
    EXPECT_EQ(letto.errori,
              QStringList({"I righi 8, 10, 12, 14, 16 e altri 39.995 (40.000 in tutto) del file del computo "
                           "«/lavori/Prova_Vlm/Progetto01» contengono caratteri non validi.",
                           "I righi 9, 11, 13, 15, 17 e altri 39.995 (40.000 in tutto) del file del computo "
                           "«/lavori/Prova_Vlm/Progetto01» contengono più di otto celle: le celle in eccesso non "
                           "possono essere caricate."}));
    // Nothing is lost: every row is there.
    EXPECT_EQ(letto.righi.lstQ.at(1).size(), righi + 2);

    // Two damaged lines are both named; one is named alone.
    QStringList due = RigheTestata();
    due << Celle({"a" + C2, F}) << Celle({"b" + C3, F}) << FINE;
    EXPECT_EQ(LeggeComputo(due, ContestoProva()).errori,
              QStringList({"I righi 8 e 9 del file del computo «/lavori/Prova_Vlm/Progetto01» contengono caratteri "
                           "non validi."}));
    due.removeAt(8);
    EXPECT_EQ(LeggeComputo(due, ContestoProva()).errori,
              QStringList({"Il rigo 8 del file del computo «/lavori/Prova_Vlm/Progetto01» contiene caratteri non "
                           "validi."}));
}

TEST(CrescitaLineare, QuantitaDeiSalComeLaRegola)
{
    // Mixed cases: letter case, a "/" inside a code, the same article twice in the first
    // statement, short lines of a repeated key, a key that only begins like another.
    const QString cartella = CartellaLavoro("SalRegola_Vlm");
    const QString corta = LineaVoce(9, "A.1", 1, 7, "4").split('\t').mid(0, 14).join('\t');
    const QStringList sal01 = {LineaVoce(1, "A.1", 1, 3, "10"), LineaVoce(2, "B/1", 1, 5, "2"),
                               LineaVoce(3, "A.1", 2, 3, "1", "Altro testo"), corta, LineaVoce(4, "A.10", 1, 9, "3")};
    const QStringList sal02 = {LineaVoce(1, "a.1", 1, 3, "5"), corta,
                               LineaVoce(2, "B/1", 1, 4, "1"), LineaVoce(3, "B", 1, 6, "7"),
                               LineaVoce(4, "A.1", 2, 8, "2"), LineaVoce(5, "A.1", 2, 9, "2")};
    ScriveFileProva(cartella + "/SAL_01_Prz", sal01);
    ScriveFileProva(cartella + "/SAL_02_Prz", sal02);
    QuantitaSalPrecedenti.clear();
    CaricaQuantitaSAL(cartella + "/SAL_01_Prz", 0);
    CaricaQuantitaSAL(cartella + "/SAL_02_Prz", 0);
    QStringList attesa;
    QuantitaRiferimento1aa1(attesa, sal01, "01", true);
    QuantitaRiferimento1aa1(attesa, sal02, "02", false);
    EXPECT_EQ(QuantitaSalPrecedenti, attesa);

    QuantitaSalPrecedenti.clear();
}

TEST(CrescitaLineare, QuantitaDiVentimilaArticoli)
{
    // Two statements of 20,000 articles each, the second in the reverse order: every article
    // of the second is looked up among those of the first and moved to the end.
    const QString cartella = CartellaLavoro("SalGrande_Vlm");
    const int articoli = 20000;
    QStringList primo, secondo;
    for (int n = 1; n <= articoli; ++n) {
        primo << LineaVoce(n, QStringLiteral("A.%1").arg(n), 1, n, "1", QStringLiteral("Testo %1").arg(n));
        secondo.prepend(LineaVoce(n, QStringLiteral("a.%1").arg(n), 1, n, "2", QStringLiteral("Testo %1").arg(n)));
    }
    ScriveFileProva(cartella + "/SAL_01_Prz", primo);
    ScriveFileProva(cartella + "/SAL_02_Prz", secondo);
    QuantitaSalPrecedenti.clear();
    CaricaQuantitaSAL(cartella + "/SAL_01_Prz", 0);
    CaricaQuantitaSAL(cartella + "/SAL_02_Prz", 0);
    ASSERT_EQ(QuantitaSalPrecedenti.size(), 2 * articoli);
    for (int n : {articoli, articoli / 2, 1}) {
        const qsizetype i = 2 * (articoli - n);
        EXPECT_EQ(QuantitaSalPrecedenti.at(i), (QStringLiteral("T1/A.%1/m3") + S1 + QStringLiteral("Testo %1")).arg(n));
        const QString ic = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(QuantitaSalPrecedenti.at(i + 1), "3.00/01001" + ic + "1/02001" + ic + "2/");
    }
    QuantitaSalPrecedenti.clear();
}

TEST(CrescitaLineare, RighiInseritiUnoAllaVolta)
{
    // A chapter of 50,000 rows; 20,000 rows inserted one at a time in its first article:
    // every insertion moves the next article's code row down by one.
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    DatiFoglio f;
    GrigliaCapitolo g{RigoFoglio::DaCelle(QString("Scavi" + THORN + "010101"), F)};
    const int commenti = 50000;
    for (int i = 0; i < commenti; ++i)
        g.append(RigoFoglio::DaLinea(Celle({"Nota", F})));
    g.append(RigoFoglio::DaLinea(Celle({RigoCodiceProva(1)})));
    g.append(RigoFoglio::DaLinea(Celle({"Misura", F, "", "", "", "", "", "1.00"})));
    g.append(RigoFoglio::DaLinea(Celle({RigoCodiceProva(2)})));
    g.append(RigoFoglio::Vuoto());
    f.righi.lstQ.append(g);
    f.righi.lstQ.append(GrigliaCapitolo{RigoFoglio::DaCelle(QString("Muri" + THORN + "010102"), F),
                                        RigoFoglio::DaLinea(Celle({RigoCodiceProva(3)})), RigoFoglio::Vuoto()});
    f.UltimoArticoloCapitolo = {0, 2, 3};
    TabellaVoci& t = TabellaVociSlot(1);
    IntestaGrigliaVoci(t);
    t.AggiungeRiga(LineaVoce(1, "A.1", 1, commenti + 1, "1"));
    t.AggiungeRiga(LineaVoce(2, "A.2", 1, commenti + 3, "1"));
    t.AggiungeRiga(LineaVoce(3, "A.3", 2, 1, "1"));
    f.CapitoloAttivo = 1;
    f.ArticoloAttivo = 1;
    ASSERT_EQ(VerificaIndiciArticoli(f, 1), EsitoIndici::Coerenti);
    const int inseriti = 20000;
    for (int k = 0; k < inseriti; ++k) {
        int n = 0;
        AggiungeRighi(f, 1, n);
        f.righi.lstQ[1].insert(commenti + 2, RigoFoglio::Vuoto());
        n = 1;
        AggiungeRighi(f, 1, n);
        ASSERT_EQ(n, 1);
    }
    EXPECT_EQ(t.Cella(1, ColRigoCodice), QString::number(commenti + 1));
    EXPECT_EQ(t.Cella(2, ColRigoCodice), QString::number(commenti + 3 + inseriti));
    EXPECT_EQ(t.Cella(3, ColRigoCodice), "1");
    EXPECT_FALSE(f.FileComputoDanneggiato);
    EXPECT_EQ(VerificaIndiciArticoli(f, 1), EsitoIndici::Coerenti);
    EXPECT_EQ(StatiComputo(1).Modificato, -1);

    // A wrong move is still caught, at the next insertion.
    t.ImpostaCella(2, ColRigoCodice, "7");
    int n = 0;
    AggiungeRighi(f, 1, n);
    f.righi.lstQ[1].insert(commenti + 2, RigoFoglio::Vuoto());
    n = 1;
    AggiungeRighi(f, 1, n);
    EXPECT_TRUE(f.FileComputoDanneggiato);
}

TEST(CrescitaLineare, TabellaVociOltreDiecimilaArticoli)
{
    // 10,500 items read from a companion written in key order: row i holds item i, also
    // past item 9,999 (text order would put item 10,000 at row 1001).
    const QString cartella = CartellaLavoro("Diecimila_Vlm");
    const int voci = 10500;
    QStringList linee;
    for (int n = 1; n <= voci; ++n)
        linee << LineaVoce(n, QStringLiteral("K%1").arg(voci - n, 6, 10, QLatin1Char('0')), 1, n, "1");
    std::reverse(linee.begin(), linee.end());
    ScriveFileProva(cartella + "/Progetto01_Prz", linee);
    TabellaVoci t;
    LetturaPrezzi l;
    l.percorso = cartella + "/Progetto01_Prz";
    const EsitoPrezzi esito = GestisceFilePrezzi(t, l);
    ASSERT_FALSE(esito.danneggiato);
    ASSERT_EQ(t.Righe(), voci + 1);
    for (int i : {1, 999, 1000, 1001, 9999, 10000, 10001, voci})
        EXPECT_EQ(ValIntero(t.Cella(i, ColNumero)), i) << i;

    // Written back: sorted by key in the file, by number in the table again.
    QString testo;
    ASSERT_TRUE(ComponeFilePrezzi(t, {}, testo));
    const QStringList scritte = DivideRighe(testo);
    EXPECT_EQ(scritte.first().split('\t').at(ColArticolo), "K000000");
    EXPECT_EQ(scritte.first().split('\t').at(ColNumero), "10500");
    for (int i : {1, 1001, 10000, voci})
        EXPECT_EQ(ValIntero(t.Cella(i, ColNumero)), i) << i;
}
