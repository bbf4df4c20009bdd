#include "SupportoComputo.h"
#include "core/PostiComputo.h"
#include "worksheet/file/ListeLavoro.h"
#include "core/Vocabolario.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace T;

namespace {
}

TEST(ListeLavoro, CorrettiNuoviEVecchi)
{
    // Old entry: key line without code 2; data line: four characters, then the code in
    // 19, the unit, "œ", then price (13), price list (18), labour and safety (5 + 5), contract
    // price at 43, the reduced text after code 27.
    const QString coda = QString("95.00").leftJustified(13) + QString("T1").leftJustified(18) + QString("25.00")
        + QString(" 3.00") + QString(" ") + QString("100.00").leftJustified(13) + Segno::Escape + " testo ridotto";
    const QString vecchia = "    " + QString("A.1").leftJustified(19) + "m3" + OE + coda;
    const QStringList righe = {"T1" + QString("A.2") + C2,
                               RigaCorretto({"A.2", "Np001", "m3", "95.00", "", "T1", "", "25.00", "03.00", ""}),
                               "T1A.1", vecchia};
    CaricaListaCorretti(ListaCorretti(1), righe);
    const QStringList lista = ListaCorretti(1);
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista.at(1), "A.2\tNp001\tm3\t95.00\t\tT1\t\t25.00\t03.00\t\t");
    EXPECT_EQ(lista.at(2), "T1A.1" + C2);
    EXPECT_EQ(CampiCorretto(lista.at(3)),
              QStringList({"A.1", "", "m3", "95.00", "100.00", "T1", "", "025.00", "003.00", "testo ridotto"}));
    EXPECT_EQ(DatiLista(lista, "t1a.1" + C2), lista.at(3));
}

TEST(ListeLavoro, RiferimentiNuoviEVecchi)
{
    // Old: a code line without Tab, then a line like an old code row: code at 6-19, unit in
    // the six positions before "¨" at 31, price at 32-44, price list from 45.
    const QString vecchia = QString("Art. ") + QString("B.2").leftJustified(14) + QString(5, ' ')
        + QString("m2").leftJustified(6) + Segno::Prezzo + QString("12.500").leftJustified(13) + "TariffaX";
    ASSERT_EQ(vecchia.indexOf(Segno::Prezzo), 30);
    const QStringList righe = {"A.1\tT1", "m3\t95.00", "B.2", vecchia, "T2\tC.3", "kg\t1.5"};
    auto tariffa = [](const QString& n) { return n == "T1" || n == "T2"; };
    const QStringList lista = LeggeListaRif(righe, tariffa);
    EXPECT_EQ(lista, QStringList({"A.1\tT1", "m3\t95.00", "B.2\tTariffaX", "m2\t12.500", "C.3\tT2", "kg\t1.5"}));
    // Keys are matched whole: tariff "X" is not "X2020", and a data line is no key.
    const QStringList l2 = {"A.1\tX2020", "m\t1", "m\t1", "kg\t2"};
    EXPECT_EQ(TrovaChiaveLista(l2, "A.1\tX"), -1);
    EXPECT_EQ(TrovaChiaveLista(l2, "m\t1"), 2);
    EXPECT_EQ(DatiLista(l2, "m\t1"), "kg\t2");
}

TEST(ListeLavoro, ScrittiOEliminati)
{
    const QString cartella = CartellaLavoro("Liste_Vlm");
    const QStringList corretti = {"T1A.1" + QString(C2),
                                  RigaCorretto({"A.1", "Np001", "m3", "95.00", "", "T1", "", "25.00", "03.00", ""})};
    const QStringList rif = {"A.1\tT1", "m3\t95.00"};
    ASSERT_TRUE(ScriveListeLavoro(cartella, corretti, rif));
    EXPECT_EQ(LeggeByteProva(cartella + "/0_Cor"), Byte(corretti));
    EXPECT_EQ(LeggeByteProva(cartella + "/0_Cor").mid(6),
              QByteArray("\r\nA.1\tNp001\tm3\t95.00\t\tT1\t\t25.00\t03.00\t\t\r\n"));
    QStringList r2, errori;
    CaricaListeLavoro(cartella, ListaCorretti(1), r2, &errori);
    EXPECT_EQ(ListaCorretti(1), corretti);
    EXPECT_EQ(r2, rif);
    EXPECT_TRUE(errori.isEmpty());
    // An empty list deletes its file, found whatever the case of its name.
    QFile::rename(cartella + "/0_Cor", cartella + "/0_cor");
    ASSERT_TRUE(ScriveListeLavoro(cartella, {}, rif));
    EXPECT_FALSE(QFile::exists(cartella + "/0_cor"));
    EXPECT_TRUE(QFile::exists(cartella + "/0_Rif"));
}
