// A bill in the old row format read with its companion: the items follow their code rows
// once the rows are rebuilt, and a companion that does not match is told, never saved over.

#include "SupportoComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "worksheet/file/MessaggiComputo.h"
#include "worksheet/file/RighiVecchi.h"
#include "worksheet/file/SalvataggioComputo.h"

#include <gtest/gtest.h>

using namespace T;

namespace {

QString VoceRighiVecchi(int n, const QString& ar, int ca, int ic)
{
    QStringList c(NumeroColonneVoci);
    c[ColNumero] = QString::number(n).rightJustified(4);
    c[ColArticolo] = ar;
    c[ColTariffa] = "T1";
    c[ColUnita] = "m3";
    c[ColCapitolo] = QString::number(ca);
    c[ColRigoCodice] = QString::number(ic);
    c[ColQuantita] = "2.00";
    c[ColTesto] = "Testo " + ar;
    c[ColChiave] = "T1" + ar + C2;
    return c.join('\t');
}

// One chapter in the old form: a code row, a paragraph of three lines that the reading wraps
// into one row, a second code row. In the file the second code row is line 5 of the chapter.
QStringList ComputoRighiVecchi()
{
    return {"01/02/2024" + S1 + "2",
            "0",
            "",
            "0-$",
            "0",
            T23 + T23 + T23 + "Vecchio",
            "Scavi" + THORN,
            RigoCodiceProva(1),
            "Riga di commento" + NB,
            "che continua" + NB,
            QString("e finisce").leftJustified(38, ' ') + F,
            RigoCodiceProva(2),
            FINE};
}

struct CaricatoRighiVecchi {
    DatiFoglio foglio;
    QStringList messaggi;
    bool letto = false;
};

CaricatoRighiVecchi CaricaRighiVecchi(const QString& computo)
{
    AzzeraStatoProgramma();
    SlotCorrente = 1;
    CaricatoRighiVecchi c;
    c.letto = CaricaComputo(c.foglio, 1, computo, c.messaggi, OpzioniLetturaFoglio());
    return c;
}

} // namespace

TEST(RighiVecchiPrezzi, LeVociSeguonoIRighiCodiceRicostruiti)
{
    const QString cartella = CartellaLavoro("RighiVecchi_Vlm");
    const QString computo = cartella + "/Progetto01";
    ScriveFileProva(computo, ComputoRighiVecchi());
    // The companion of the old save: the second item at line 5 of the chapter.
    ScriveFileProva(computo + "_Prz", {C3, VoceRighiVecchi(1, "A.1", 1, 1), VoceRighiVecchi(2, "B.1", 1, 5)});
    const CaricatoRighiVecchi c = CaricaRighiVecchi(computo);
    ASSERT_TRUE(c.letto);
    EXPECT_TRUE(c.messaggi.isEmpty()) << c.messaggi.join('\n').toStdString();
    EXPECT_FALSE(c.foglio.FileComputoDanneggiato);
    const GrigliaCapitolo& g = c.foglio.righi.lstQ.at(1);
    const TabellaVoci& t = TabellaVociSlot(1);
    ASSERT_EQ(t.Righe(), 3);
    for (int voce = 1; voce <= 2; ++voce) {
        const int ic = t.Cella(voce, ColRigoCodice).toInt();
        ASSERT_GT(ic, 0);
        ASSERT_LT(ic, g.size());
        EXPECT_EQ(g.at(ic).Tipo(), TipoRigo::Codice) << voce;
        EXPECT_EQ(g.at(ic).Testo(0).left(5).trimmed().toInt(), voce);
    }
    // The paragraph became fewer rows, so the second item moved up.
    EXPECT_LT(t.Cella(2, ColRigoCodice).toInt(), 5);
}

TEST(RighiVecchiPrezzi, UnCompagnoCheNonCorrispondeNonVieneSalvatoSopra)
{
    const struct {
        const char* nome;
        QStringList voci;
        QString articoli;
    } casi[] = {
        // An item whose article has no code row, and a code row without its item.
        {"voce in piu",
         {C3, VoceRighiVecchi(1, "A.1", 1, 1), VoceRighiVecchi(2, "B.1", 1, 5), VoceRighiVecchi(3, "C.1", 1, 7)},
         "3"},
        {"voce mancante", {C3, VoceRighiVecchi(1, "A.1", 1, 1)}, "2"},
        {"capitolo diverso", {C3, VoceRighiVecchi(1, "A.1", 1, 1), VoceRighiVecchi(2, "B.1", 2, 5)}, "2"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString cartella = CartellaLavoro("RighiVecchiFuori_Vlm");
        const QString computo = cartella + "/Progetto01";
        ScriveFileProva(computo, ComputoRighiVecchi());
        ScriveFileProva(computo + "_Prz", caso.voci);
        const QByteArray prima = LeggeByteProva(computo);
        CaricatoRighiVecchi c = CaricaRighiVecchi(computo);
        ASSERT_TRUE(c.letto);
        EXPECT_TRUE(c.messaggi.contains(MessaggiComputo::PrezziNonCorrispondenti.arg(computo, caso.articoli)))
            << c.messaggi.join('\n').toStdString();
        EXPECT_TRUE(c.foglio.FileComputoDanneggiato);
        QString errore;
        EXPECT_FALSE(SalvaComputo(c.foglio, 1, computo, &errore));
        EXPECT_EQ(errore, MessaggiComputo::NonSovrascrive.arg(computo));
        EXPECT_EQ(LeggeByteProva(computo), prima);
    }
}
