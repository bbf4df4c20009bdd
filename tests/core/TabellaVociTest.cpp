#include "core/Numeri.h"
#include "core/NumeriMotore.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace {

const QChar Cod2(2);

// A table of n items whose cell (i, c) holds "i.c".
void Riempie(TabellaVoci& t, int n, const QString& segno = QString())
{
    t.Svuota();
    for (int i = 1; i <= n; ++i) {
        QStringList celle;
        for (int c = 0; c < t.Colonne(); ++c)
            celle << segno + QStringLiteral("%1.%2").arg(i).arg(c);
        t.AggiungeRiga(celle);
    }
}

} // namespace

TEST(TabellaVoci, IntestazioneFissaVentiquattroColonne)
{
    TabellaVoci t(3);
    t.AggiungeRiga(QStringLiteral("a\tb"));
    IntestaGrigliaVoci(t);
    EXPECT_EQ(t.Righe(), 1);
    EXPECT_EQ(t.Colonne(), 24);
    EXPECT_EQ(t.Cella(0, 0), QStringLiteral("N."));
    EXPECT_EQ(t.Cella(0, 7), QStringLiteral("Quantità     "));
    EXPECT_EQ(t.Cella(0, 14), QStringLiteral("Testo dell'Articolo"));
    EXPECT_EQ(t.Cella(0, 23), QString());
    EXPECT_EQ(t.Allineamento(0), QLatin1Char('>'));
    EXPECT_EQ(t.Allineamento(4), QLatin1Char('^'));
    EXPECT_EQ(t.Allineamento(16), QLatin1Char('<'));
}

TEST(TabellaVoci, ChiaviDiColonna)
{
    struct {
        const char* chiave;
        int colonna;
    } casi[] = {{"", 0},     {"np", 1},   {"ar", 2},  {"pt", 3},   {"ca", 4},     {"ic", 5},  {"um", 6},
                {"qt", 7},   {"pu", 8},   {"puc", 9}, {"prz", 10}, {"tp", 11},    {"pc", 12}, {"nt", 13},
                {"ts", 14},  {"tsc", 15}, {"ta", 16}, {"rif", 17}, {"umrif", 18}, {"ma", 19}, {"si", 20},
                {"mat", 21}, {"sit", 22}, {"ai", 23}, {"xyz", 0},  {"AR", 0},     {"ai ", 0}};
    for (const auto& c : casi)
        EXPECT_EQ(ColonnaDaChiave(QString::fromUtf8(c.chiave)), c.colonna) << c.chiave;
    // "ai" is the last column whatever the table's width.
    EXPECT_EQ(ColonnaDaChiave(QStringLiteral("ai"), 25), 24);
}

TEST(TabellaVoci, RigheColonneEFuoriTabella)
{
    TabellaVoci t;
    t.AggiungeRiga(QStringLiteral("   1\tNp001\tA.01"));
    t.AggiungeRiga(QStringList() << QStringLiteral("   2"));
    ASSERT_EQ(t.Righe(), 3);
    EXPECT_EQ(t.Cella(1, 2), QStringLiteral("A.01"));
    EXPECT_EQ(t.Cella(2, 1), QString());
    EXPECT_EQ(t.TestoRiga(1, 0, 2), QStringLiteral("   1\tNp001\tA.01"));
    EXPECT_EQ(t.Riga(1).size(), 24);

    // Outside the table: nothing read, nothing written, nothing grown.
    EXPECT_EQ(t.Cella(3, 0), QString());
    EXPECT_EQ(t.Cella(1, 24), QString());
    EXPECT_FALSE(t.ImpostaCella(3, 0, QStringLiteral("x")));
    EXPECT_FALSE(t.ImpostaCella(-1, 0, QStringLiteral("x")));
    EXPECT_EQ(t.Righe(), 3);

    // A value of the same length is written over in place; a copy of the table keeps its own,
    // and a view of the same row is read before the row changes.
    const TabellaVoci copia = t;
    EXPECT_TRUE(t.ImpostaCella(1, 0, QStringLiteral("  12")));
    EXPECT_TRUE(t.ImpostaCella(1, 2, t.VistaCella(1, 1).left(4)));
    EXPECT_EQ(t.TestoRiga(1, 0, 2), QStringLiteral("  12\tNp001\tNp00"));
    EXPECT_EQ(copia.TestoRiga(1, 0, 2), QStringLiteral("   1\tNp001\tA.01"));
    t.ImpostaCella(1, 0, QStringLiteral("   1"));
    t.ImpostaCella(1, 2, QStringLiteral("A.01"));

    EXPECT_TRUE(t.InserisceRiga(1, QStringLiteral("nuova")));
    EXPECT_EQ(t.Cella(1, 0), QStringLiteral("nuova"));
    EXPECT_EQ(t.Cella(2, 0), QStringLiteral("   1"));
    EXPECT_FALSE(t.InserisceRiga(0, QStringLiteral("sopra l'intestazione")));
    EXPECT_TRUE(t.RimuoveRiga(1));
    EXPECT_FALSE(t.RimuoveRiga(0));
    EXPECT_EQ(t.Cella(0, 0), QStringLiteral("N."));
    t.Svuota();
    EXPECT_EQ(t.Righe(), 1);
    EXPECT_EQ(t.Cella(0, 0), QStringLiteral("N."));
}

TEST(TabellaVoci, CelleAllungateEAccorciateNellaRiga)
{
    // Writes that change a cell's length move the rest of the row in place: checked against
    // a plain list of cells, with values from outside and views into the same row, and with
    // copies of the table taken along the way that must keep what they held.
    TabellaVoci t;
    Riempie(t, 3);
    QList<QStringList> atteso;
    for (int r = 0; r < t.Righe(); ++r)
        atteso << t.Riga(r);
    QList<std::pair<TabellaVoci, QList<QStringList>>> copie;
    quint32 seme = 12345;
    auto caso = [&seme](quint32 n) {
        seme = seme * 1103515245u + 12345u;
        return (seme >> 8) % n;
    };
    for (int passo = 0; passo < 3000; ++passo) {
        const int r = 1 + int(caso(3));
        const int c = int(caso(24));
        QString valore;
        const quint32 tipo = caso(5);
        if (tipo == 1) {
            // The cell rewritten to its own length with some characters from one on changed,
            // as a running amount is, or left as it was.
            valore = t.Cella(r, c);
            for (qsizetype i = qsizetype(caso(quint32(valore.size()) + 1)); i < valore.size(); i += 1 + caso(3))
                valore[i] = QChar(u'0' + char16_t(caso(10)));
            ASSERT_TRUE(t.ImpostaCella(r, c, QStringView(valore)));
        } else if (tipo == 0) {
            // A piece of another cell of the same row, passed as a view into it.
            const int altra = int(caso(24));
            const QStringView vista = t.VistaCella(r, altra);
            const qsizetype da = vista.isEmpty() ? 0 : qsizetype(caso(quint32(vista.size())));
            const QStringView pezzo = vista.mid(da, caso(8));
            valore = pezzo.toString();
            ASSERT_TRUE(t.ImpostaCella(r, c, pezzo));
        } else {
            valore = QString(qsizetype(caso(40)), QChar(u'a' + char16_t(caso(26))));
            ASSERT_TRUE(t.ImpostaCella(r, c, QStringView(valore)));
        }
        atteso[r][c] = valore;
        if (passo % 500 == 0)
            copie.append({t, atteso});
        ASSERT_EQ(t.Riga(r), atteso.at(r)) << passo;
    }
    for (int r = 0; r < t.Righe(); ++r)
        EXPECT_EQ(t.TestoRiga(r), atteso.at(r).join(QLatin1Char('\t'))) << r;
    for (const auto& [copia, celle] : copie) {
        for (int r = 0; r < copia.Righe(); ++r)
            EXPECT_EQ(copia.Riga(r), celle.at(r)) << r;
    }

    // Rows made from a line of Tab-separated cells (copied in one stretch) read as the cells
    // one by one would give them.
    QStringList molte;
    for (int c = 0; c < 30; ++c)
        molte << QString::number(c);
    for (const QString& linea : {QStringLiteral("a\tb\t\tc"), QStringLiteral("solo"), QStringLiteral(""),
                                 QStringLiteral("\t\t"), molte.join(QLatin1Char('\t'))}) {
        TabellaVoci righe;
        righe.AggiungeRiga(linea);
        QStringList celle = linea.split(QLatin1Char('\t')).mid(0, NumeroColonneVoci);
        while (celle.size() < NumeroColonneVoci)
            celle << QString();
        EXPECT_EQ(righe.Riga(1), celle) << linea.toStdString();
        EXPECT_EQ(righe.TestoRiga(1), celle.join(QLatin1Char('\t'))) << linea.toStdString();
        righe.ImpostaCella(1, 1, QStringLiteral("lungo lungo"));
        celle[1] = QStringLiteral("lungo lungo");
        EXPECT_EQ(righe.Riga(1), celle) << linea.toStdString();
    }
}

TEST(TabellaVoci, OrdinamentoStabileSenzaMaiuscole)
{
    TabellaVoci t;
    const QString c2(Segno::Separatore2);
    const QString chiavi[] = {"zzzzz" + c2 + "B", "Reg" + c2, "reg" + c2, "Abc", "REG" + c2, "zzzzzzzzzz" + c2};
    int n = 0;
    for (const QString& k : chiavi) {
        QStringList celle(24);
        celle[0] = QString::number(++n).rightJustified(4);
        celle[23] = k;
        t.AggiungeRiga(celle);
    }
    t.Ordina(ColChiave);
    QStringList numeri;
    for (int r = 1; r < t.Righe(); ++r)
        numeri << TrimSpazi(t.Cella(r, 0));
    // Equal keys in other case stay adjacent in their order; price lists come before "zzzzz".
    EXPECT_EQ(numeri.join(QLatin1Char(',')), QStringLiteral("4,2,3,5,1,6"));

    t.Ordina(ColNumero);
    EXPECT_EQ(t.Cella(1, 23), chiavi[0]);

    TabellaVoci q;
    for (const char* v : {"10", "9.5", "", "-1", "100"})
        q.AggiungeRiga(QStringLiteral("x\t%1").arg(QString::fromLatin1(v)));
    q.Ordina(1, OrdinamentoTabella::NumeroCrescente);
    EXPECT_EQ(q.Cella(1, 1), QStringLiteral("-1"));
    EXPECT_EQ(q.Cella(5, 1), QStringLiteral("100"));
    q.Ordina(1, OrdinamentoTabella::TestoDecrescente);
    EXPECT_EQ(q.Cella(1, 1), QStringLiteral("9.5"));
}

// Rows already in order are left alone; the result is always the stable sort of the values.
TEST(TabellaVoci, OrdinamentoNumericoDiRigheGiaInOrdine)
{
    struct Caso {
        QStringList valori;
        OrdinamentoTabella modo;
    } casi[] = {
        {{"1", "2", "2", "3", "10", "100"}, OrdinamentoTabella::NumeroCrescente},
        {{"1", "2", "2", "3", "10", "100"}, OrdinamentoTabella::NumeroDecrescente},
        {{"100", "10", "3", "3", "-1"}, OrdinamentoTabella::NumeroDecrescente},
        {{"100", "10", "3", "3", "-1"}, OrdinamentoTabella::NumeroCrescente},
        {{"1", "2", "4", "3", "5"}, OrdinamentoTabella::NumeroCrescente},
        {{"", "0", "abc", "0.0", "-0"}, OrdinamentoTabella::NumeroCrescente},
        {{"5", "5", "5"}, OrdinamentoTabella::NumeroDecrescente},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.valori.join(' ').toStdString());
        TabellaVoci t;
        QList<std::pair<double, QString>> attese;
        for (qsizetype i = 0; i < caso.valori.size(); ++i) {
            const QString riga = QStringLiteral("riga %1\t%2").arg(i).arg(caso.valori.at(i));
            t.AggiungeRiga(riga);
            attese.append({NumeroCella(caso.valori.at(i)), riga});
        }
        const bool crescente = caso.modo == OrdinamentoTabella::NumeroCrescente;
        std::stable_sort(attese.begin(), attese.end(), [crescente](const auto& a, const auto& b) {
            return crescente ? a.first < b.first : a.first > b.first;
        });
        t.Ordina(1, caso.modo);
        for (qsizetype i = 0; i < attese.size(); ++i)
            EXPECT_EQ(t.Cella(static_cast<int>(i) + 1, 0) + '\t' + t.Cella(static_cast<int>(i) + 1, 1),
                      attese.at(i).second);
    }
}

TEST(TabellaVoci, AccessoPerChiaveESelettore)
{
    SlotCorrente = 1;
    Riempie(TabellaVociSlot(1), 3);
    Riempie(TabellaVociBlocco(), 2, QStringLiteral("b"));
    const int k = CreaTabellaVoci();
    Riempie(*TabellaVociIndice(k), 4, QStringLiteral("e"));
    EXPECT_EQ(k, 2);
    EXPECT_EQ(TabellaVociEsterna(), TabellaVociIndice(k));

    SceltaTabella scelta;
    EXPECT_EQ(LeggeCellaComputo(2, QStringLiteral("ar"), 0, nullptr, &scelta), QStringLiteral("2.2"));
    EXPECT_EQ(scelta.indice, 1);
    EXPECT_EQ(scelta.tabella, &TabellaVociSlot(1));
    EXPECT_EQ(LeggeCellaComputo(2, QStringLiteral("ai"), -1, nullptr, &scelta), QStringLiteral("b2.23"));
    EXPECT_EQ(scelta.indice, 0);
    // A negative row reads the external table, whatever the selector.
    EXPECT_EQ(LeggeCellaComputo(-3, QStringLiteral("qt"), 0, nullptr, &scelta), QStringLiteral("e3.7"));
    EXPECT_EQ(scelta.indice, k);
    EXPECT_EQ(LeggeCellaComputo(-3, QStringLiteral("qt"), -1), QStringLiteral("e3.7"));
    // An unknown key is column 0, for reading and for writing.
    EXPECT_EQ(LeggeCellaComputo(1, QStringLiteral("boh")), QStringLiteral("1.0"));
    ScriveCellaComputo(1, QStringLiteral("boh"), QStringLiteral("   9"));
    EXPECT_EQ(TabellaVociSlot(1).Cella(1, 0), QStringLiteral("   9"));
    // A table passed in is used instead.
    TabellaVoci propria;
    Riempie(propria, 1, QStringLiteral("p"));
    EXPECT_EQ(LeggeCellaComputo(1, QStringLiteral("ta"), 0, &propria, &scelta), QStringLiteral("p1.16"));
    EXPECT_EQ(scelta.tabella, &propria);
    // Outside the table: empty, refused.
    EXPECT_EQ(LeggeCellaComputo(9, QStringLiteral("ar")), QString());
    EXPECT_FALSE(ScriveCellaComputo(9, QStringLiteral("ar"), QStringLiteral("x")));
    EXPECT_EQ(TabellaVociSlot(1).Righe(), 4);
}

TEST(TabellaVoci, ValoriConSpaziLettiSenza)
{
    SlotCorrente = 1;
    Riempie(TabellaVociSlot(1), 1);
    const QString nbsp(Segno::SpazioFisso);
    ScriveCellaComputo(1, QStringLiteral("qt"), QStringLiteral("  12.5  "));
    EXPECT_EQ(TabellaVociSlot(1).Cella(1, 7), QStringLiteral("  12.5  "));
    EXPECT_EQ(LeggeCellaComputo(1, QStringLiteral("qt")), QStringLiteral("12.5"));
    ScriveCellaComputo(1, QStringLiteral("ts"), nbsp + QStringLiteral(" testo ") + nbsp);
    EXPECT_EQ(LeggeCellaComputo(1, QStringLiteral("ts")), nbsp + QStringLiteral(" testo ") + nbsp);
}

TEST(TabellaVoci, RiepilogoSoloInLettura)
{
    SlotCorrente = 1;
    Riempie(TabellaVociSlot(1), 2);
    Riempie(TabellaRiepilogo(), 2, QStringLiteral("r"));
    TabellaVoci propria;
    Riempie(propria, 2, QStringLiteral("p"));

    ModoScambio = Modo::Riepilogo;
    SceltaTabella scelta;
    EXPECT_EQ(LeggeCellaComputo(1, QStringLiteral("ar"), 0, nullptr, &scelta), QStringLiteral("r1.2"));
    EXPECT_EQ(scelta.tabella, &TabellaVociSlot(1)); // the table chosen, before the redirection
    EXPECT_EQ(LeggeCellaComputo(1, QStringLiteral("ar"), 0, &propria), QStringLiteral("r1.2"));
    EXPECT_EQ(LeggeCellaComputo(-2, QStringLiteral("ar")), QStringLiteral("r2.2"));
    ScriveCellaComputo(1, QStringLiteral("ar"), QStringLiteral("scritto"));
    EXPECT_EQ(TabellaVociSlot(1).Cella(1, 2), QStringLiteral("scritto"));
    EXPECT_EQ(TabellaRiepilogo().Cella(1, 2), QStringLiteral("r1.2"));

    ModoScambio = Modo::Computo;
    EXPECT_EQ(LeggeCellaComputo(1, QStringLiteral("ar")), QStringLiteral("scritto"));
}

TEST(TabellaVoci, TabellaEsternaSempreUltima)
{
    TabellaVociSlot(1);
    TabellaVociSlot(2);
    TabellaVociSlot(3);
    EXPECT_EQ(IndiceTabellaVociEsterna(), 3);
    const int k = CreaTabellaVoci(25);
    EXPECT_EQ(k, 4);
    EXPECT_EQ(TabellaVociIndice(k)->Colonne(), 25);
    EXPECT_EQ(TabellaVociIndice(k)->Righe(), 1);
    RimuoveTabellaVoci(k);
    EXPECT_EQ(TabellaVociIndice(k), nullptr);
    EXPECT_EQ(IndiceTabellaVociEsterna(), 3);
    RimuoveTabellaVoci(0); // the block buffer lives for the whole run
    EXPECT_NE(TabellaVociIndice(0), nullptr);
}

TEST(TabellaVoci, ChiaveVecchiaRicostruita)
{
    struct {
        QString chiave;
        const char* ta;
        const char* ar;
        QString attesa;
    } casi[] = {
        {QStringLiteral("zzzzz") + Segno::Separatore1 + QStringLiteral("AB"), "", "", QStringLiteral("zzzzz AB")},
        {QStringLiteral("zzzzz") + Segno::Separatore1 + Segno::Separatore1 + QStringLiteral("A") + Segno::Separatore1,
         "T", "X", QStringLiteral("zzzzz  A ")},
        {QStringLiteral("Reg") + Segno::Separatore1 + QStringLiteral("A.01") + Cod2 + QStringLiteral("005"), "Regione",
         "A.01.002", QStringLiteral("RegioneA.01.002") + Cod2 + QStringLiteral("005")},
        {QStringLiteral("Reg") + Segno::Separatore1 + QStringLiteral("A.01") + Cod2, "Regione", "A.01",
         QStringLiteral("RegioneA.01") + Cod2},
        {QStringLiteral("Reg") + Segno::Separatore1 + QStringLiteral("A.01"), "", "A.01", QString()},
        {QStringLiteral("RegioneA.01") + Cod2 + QStringLiteral("005"), "", "",
         QStringLiteral("RegioneA.01") + Cod2 + QStringLiteral("005")},
        {QString(), "R", "A", QString()},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ChiaveVoceRicostruita(c.chiave, QString::fromLatin1(c.ta), QString::fromLatin1(c.ar)), c.attesa);

    // On the table: the item's own "ta" and "ar"; a negative row reads the external table.
    SlotCorrente = 1;
    TabellaVoci& t = TabellaVociSlot(1);
    t.AggiungeRiga(QStringLiteral("   1\t\tB.02\t\t\t\t\t\t\t\t\t\t\t\t\t\tListaB"));
    const int k = CreaTabellaVoci();
    TabellaVociIndice(k)->AggiungeRiga(QStringLiteral("   1\t\tC.03\t\t\t\t\t\t\t\t\t\t\t\t\t\tListaC"));
    QString chiave = QStringLiteral("x") + Segno::Separatore1 + QStringLiteral("y") + Cod2 + QStringLiteral("R");
    RicostruisceChiaveVoce(1, chiave);
    EXPECT_EQ(chiave, QStringLiteral("ListaBB.02") + Cod2 + QStringLiteral("R"));
    chiave = QStringLiteral("x") + Segno::Separatore1 + QStringLiteral("y") + Cod2;
    RicostruisceChiaveVoce(-1, chiave);
    EXPECT_EQ(chiave, QStringLiteral("ListaCC.03") + Cod2);
}

TEST(TabellaVoci, ArticoloCorrettoNuovoEVecchio)
{
    SlotCorrente = 1;
    QStringList campi;
    campi << QStringLiteral("chiave") << QStringLiteral("A.01") << QStringLiteral("Np001") << QStringLiteral("mq")
          << QStringLiteral("10.000") << QStringLiteral("9.000") << QStringLiteral("Regione") << QString()
          << QStringLiteral("025.00") << QStringLiteral("003.00") << QStringLiteral("Ridotto");
    AggiungeArticoloCorretto(campi);
    ASSERT_EQ(ListaCorretti(1).size(), 1);
    EXPECT_EQ(ListaCorretti(1).at(0),
              QStringLiteral("A.01\tNp001\tmq\t10.000\t9.000\tRegione\t\t025.00\t003.00\tRidotto\t"));

    // An old fixed-width record: 4 characters, head (19 of code, then unit), "œ", tail.
    const QString oe(Segno::Marcatore);
    auto record = [&](const QString& codice, const QString& tariffa) {
        QString coda = QStringLiteral("   123.450   ");                                  // 1-13 corrected price
        coda += tariffa.leftJustified(18);                                               // 14-31 price list
        coda += QStringLiteral("25.5 ") + QStringLiteral("  3  ") + QStringLiteral(" "); // 32-36, 37-41, 42
        coda += QStringLiteral("   110.000   ");                                         // 43-55 contract price
        coda += Segno::Escape + QStringLiteral(" Scavo ridotto ");
        return QStringLiteral("xxxx ") + codice.leftJustified(19) + QStringLiteral("mc") + oe + coda;
    };
    ListaCorretti(1).clear();
    AggiungeArticoloCorretto(QStringList() << QStringLiteral("vecchia")
                                           << record(QStringLiteral("01.A01.001.05Np012"), QStringLiteral("Regione")));
    ASSERT_EQ(ListaCorretti(1).size(), 2);
    EXPECT_EQ(ListaCorretti(1).at(0), QStringLiteral("Regione01.A01.001.05") + Cod2);
    EXPECT_EQ(ListaCorretti(1).at(1),
              QStringLiteral("01.A01.001.05\tNp012\tmc\t123.450\t110.000\tRegione\t\t025.50\t003.00\t"
                             "Scavo ridotto\t"));

    // A price list of 18 characters carries the three-character reference suffix.
    ListaCorretti(1).clear();
    AggiungeArticoloCorretto(QStringList()
                             << QString() << record(QStringLiteral("B.02.003"), QStringLiteral("RegioneLiguria1005")));
    ASSERT_EQ(ListaCorretti(1).size(), 2);
    EXPECT_EQ(ListaCorretti(1).at(0), QStringLiteral("RegioneLiguria1B.02.003") + Cod2 + QStringLiteral("B.02.005"));
    EXPECT_TRUE(ListaCorretti(1).at(1).startsWith(
        QStringLiteral("B.02.003\t\tmc\t123.450\t110.000\tRegioneLiguria1\tB.02.005\t")));
}

// Numbers set for items (ImpostaNumeroVoce) and written into their rows only when reached:
// after every kind of read or change the table equals one where the same numbers were
// written at once.
TEST(TabellaVoci, NumeriDelleVociVistiDaOgniLettura)
{
    struct CasoNumeriVoci {
        const char* nome;
        std::function<void(TabellaVoci&)> opera;
    };
    const QList<CasoNumeriVoci> casi{
        {"lettura di un'altra colonna", [](TabellaVoci& t) { EXPECT_FALSE(t.Cella(3, 14).isEmpty()); }},
        {"numero scritto dopo", [](TabellaVoci& t) { t.ImpostaCella(3, ColNumero, QStringLiteral("  77")); }},
        {"altra colonna scritta dopo", [](TabellaVoci& t) { t.ImpostaCella(3, ColUnita, QStringLiteral("m3")); }},
        {"riga inserita prima", [](TabellaVoci& t) { t.InserisceRiga(1, QStringLiteral("nuova")); }},
        {"riga rimossa prima", [](TabellaVoci& t) { t.RimuoveRiga(1); }},
        {"riga con il numero rimossa", [](TabellaVoci& t) { t.RimuoveRiga(3); }},
        {"tabella accorciata e riallungata",
         [](TabellaVoci& t) {
             t.ImpostaRighe(3);
             t.ImpostaRighe(6);
         }},
        {"ordinata per numero", [](TabellaVoci& t) { t.OrdinaPerNumero(); }},
        {"ordinata per testo", [](TabellaVoci& t) { t.Ordina(ColNumero); }},
        {"riordinata",
         [](TabellaVoci& t) {
             t.Riordina({0, 5, 4, 3, 2, 1});
         }},
        // Only rows 2 and 3 move: the numbers of the rows around them stay where they are.
        {"riordinata in parte",
         [](TabellaVoci& t) {
             t.Riordina({0, 1, 3, 2, 4, 5});
         }},
        {"riordinata nel mezzo",
         [](TabellaVoci& t) {
             t.Riordina({0, 1, 4, 2, 3, 5});
         }},
        {"riordinata senza cambiare",
         [](TabellaVoci& t) {
             t.Riordina({0, 1, 2, 3, 4, 5});
         }},
        {"colonne cambiate", [](TabellaVoci& t) { t.ImpostaColonne(30); }},
        {"riga intera", [](TabellaVoci& t) { EXPECT_EQ(t.Riga(4).size(), NumeroColonneVoci); }},
        {"copia cambiata",
         [](TabellaVoci& t) {
             TabellaVoci copia = t;
             copia.ImpostaCella(4, ColRigoCodice, QStringLiteral("1"));
             EXPECT_EQ(copia.Cella(4, ColNumero), QStringLiteral("12345"));
         }},
    };
    // Row 2: 9 for "  9", row 3 a longer "ic", row 4 a number of five digits (never cut),
    // row 5 set twice (the last wins).
    const auto numeri = [](TabellaVoci& t, bool subito) {
        const auto imposta = [&](int riga, int numero, int rigo) {
            if (subito) {
                t.ImpostaCella(riga, ColNumero, QString::number(numero).rightJustified(4));
                t.ImpostaCella(riga, ColRigoCodice, QString::number(rigo));
            } else {
                t.ImpostaNumeroVoce(riga, numero, rigo);
            }
        };
        imposta(2, 9, 3);
        imposta(3, 10, 1234);
        imposta(4, 12345, 7);
        imposta(5, 1, 1);
        imposta(5, 2, 40);
    };
    for (const CasoNumeriVoci& caso : casi) {
        SCOPED_TRACE(caso.nome);
        TabellaVoci attesa, rinviata;
        Riempie(attesa, 5);
        Riempie(rinviata, 5);
        numeri(attesa, true);
        numeri(rinviata, false);
        caso.opera(attesa);
        caso.opera(rinviata);
        ASSERT_EQ(rinviata.Righe(), attesa.Righe());
        ASSERT_EQ(rinviata.Colonne(), attesa.Colonne());
        for (int r = 0; r < attesa.Righe(); ++r) {
            EXPECT_EQ(rinviata.TestoRiga(r), attesa.TestoRiga(r)) << r;
            // The whole row read at once is the same text, numbers waiting included.
            EXPECT_EQ(rinviata.VistaRiga(r), attesa.TestoRiga(r)) << r;
        }
    }
    // Outside the items nothing is set.
    TabellaVoci t;
    Riempie(t, 2);
    t.ImpostaNumeroVoce(0, 5, 5);
    t.ImpostaNumeroVoce(3, 5, 5);
    EXPECT_EQ(t.Cella(0, ColNumero), QStringLiteral("N."));
    EXPECT_EQ(t.Righe(), 3);
    EXPECT_TRUE(t.VistaRiga(-1).isEmpty());
    EXPECT_TRUE(t.VistaRiga(3).isEmpty());
}

namespace {

// One table written eagerly, the other through the values that wait for a read (running
// amounts, item numbers); every step is done on both, and one of the two read paths compared.
struct CoppiaProgressivi {
    TabellaVoci piana;
    TabellaVoci rinviata;
};

void ProgressivoSuEntrambe(CoppiaProgressivi& p, int riga, double valore, int decimali)
{
    if (riga >= 1 && riga < p.piana.Righe() && p.piana.Colonne() > ColProgressivo)
        p.piana.ImpostaCella(riga, ColProgressivo, TestoFisso(valore, decimali));
    p.rinviata.ImpostaProgressivoVoce(riga, valore, decimali);
}

void NumeroSuEntrambe(CoppiaProgressivi& p, int riga, int numero, int rigoCodice)
{
    if (riga >= 1 && riga < p.piana.Righe() && p.piana.Colonne() > ColRigoCodice) {
        p.piana.ImpostaCella(riga, ColNumero, QString::number(numero).rightJustified(4));
        p.piana.ImpostaCella(riga, ColRigoCodice, QString::number(rigoCodice));
    }
    p.rinviata.ImpostaNumeroVoce(riga, numero, rigoCodice);
}

// The cell (riga, colonna) read the way lettura names, on both tables; "" when they agree.
QString LetturaProgressiviDiversa(const TabellaVoci& piana, const TabellaVoci& rinviata, int lettura, int riga,
                                  int colonna, int altra)
{
    const auto diversi = [](const QString& a, const QString& b) {
        return a == b ? QString() : QStringLiteral("'%1' invece di '%2'").arg(b, a);
    };
    switch (lettura) {
    case 0: return diversi(piana.Cella(riga, colonna), rinviata.Cella(riga, colonna));
    case 1: return diversi(piana.VistaCella(riga, colonna).toString(), rinviata.VistaCella(riga, colonna).toString());
    case 2: return diversi(piana.VistaRiga(riga).toString(), rinviata.VistaRiga(riga).toString());
    case 3: return diversi(piana.Riga(riga).join(QLatin1Char('|')), rinviata.Riga(riga).join(QLatin1Char('|')));
    case 4:
        return diversi(piana.TestoRiga(riga, std::min(colonna, altra), std::max(colonna, altra)),
                       rinviata.TestoRiga(riga, std::min(colonna, altra), std::max(colonna, altra)));
    case 5: {
        const double a = piana.NumeroCellaVoce(riga, colonna);
        const double b = rinviata.NumeroCellaVoce(riga, colonna);
        const double c = NumeroCella(piana.VistaCella(riga, colonna));
        const auto uguali = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
        return uguali(a, b) && uguali(a, c) ? QString() : QStringLiteral("numero %1 invece di %2").arg(b).arg(a);
    }
    case 6: {
        static const char* const chiavi[] = {"", "ic", "tp", "pc", "ts", "ai"};
        const QString chiave = QString::fromLatin1(chiavi[altra % 6]);
        return diversi(LeggeCellaComputo(riga, chiave, 0, const_cast<TabellaVoci*>(&piana)),
                       LeggeCellaComputo(riga, chiave, 0, const_cast<TabellaVoci*>(&rinviata)));
    }
    case 7:
        return diversi(piana.VistaCellaSola(riga, colonna).toString(),
                       rinviata.VistaCellaSola(riga, colonna).toString());
    default: rinviata.AnticipaRiga(riga); return diversi(piana.Cella(riga, colonna), rinviata.Cella(riga, colonna));
    }
}

// Every cell of every row through every read path.
void ConfrontaTutteLeLetture(const TabellaVoci& piana, const TabellaVoci& rinviata, const char* quando)
{
    ASSERT_EQ(rinviata.Righe(), piana.Righe()) << quando;
    ASSERT_EQ(rinviata.Colonne(), piana.Colonne()) << quando;
    for (int lettura = 0; lettura < 9; ++lettura) {
        // Each path on a copy of its own, so no path finds the values written by another.
        const TabellaVoci copia = rinviata;
        for (int r = 0; r <= piana.Righe(); ++r) {
            for (int c = 0; c <= piana.Colonne(); ++c) {
                const QString d = LetturaProgressiviDiversa(piana, copia, lettura, r, c, c * 7 + r);
                ASSERT_TRUE(d.isEmpty()) << quando << ": lettura " << lettura << " riga " << r << " colonna " << c
                                         << ": " << d.toStdString();
            }
        }
    }
}

} // namespace

TEST(TabellaVoci, ProgressiviInAttesaVistiDaOgniLettura)
{
    // Random steps of every kind (running amounts and item numbers waiting, cells written,
    // rows inserted, removed, sorted, rearranged, columns changed, copies taken and changed),
    // each followed by one read on both tables: the table that keeps values waiting must read
    // as the one written at once, through every path, always.
    CoppiaProgressivi p;
    Riempie(p.piana, 8);
    Riempie(p.rinviata, 8);
    quint32 seme = 424242;
    auto caso = [&seme](quint32 n) {
        seme = seme * 1103515245u + 12345u;
        return int((seme >> 8) % n);
    };
    // Mostly the columns the waiting values touch and their neighbours.
    const auto colonna = [&](int colonne) {
        static const int vicine[] = {ColNumero, ColRigoCodice, ColImporto, ColProgressivo, ColProgressivo, ColNota};
        return caso(3) == 0 ? caso(quint32(colonne)) : vicine[caso(6)];
    };
    const auto valore = [&]() {
        switch (caso(6)) {
        case 0: // half a cent: rounded away from zero
            return (caso(2000000) - 1000000) / 100.0 + (caso(2) ? 0.005 : -0.005);
        case 1: // a sum that rounds to nothing, no sign written
            return -0.001 * caso(5);
        case 2: return double(caso(1000000)) * 1e7 + caso(100) / 100.0;
        case 3: return 1e16 + caso(1000);
        default: return (caso(20000000) - 10000000) / 100.0 + caso(1000) / 1e5;
        }
    };
    QList<CoppiaProgressivi> copie;
    for (int passo = 0; passo < 6000; ++passo) {
        const int righe = p.piana.Righe();
        const int r = caso(quint32(righe + 1)); // header and one past the end included
        switch (caso(22)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {
            static const int decimaliProva[] = {2, 2, 0, 3, 6, -1, 16};
            ProgressivoSuEntrambe(p, r, valore(), decimaliProva[caso(7)]);
            break;
        }
        case 5:
        case 6: NumeroSuEntrambe(p, r, caso(3) ? caso(200) : caso(1000000), caso(5000)); break;
        case 7:
        case 8:
        case 9: {
            const int c = colonna(p.piana.Colonne() + 1);
            const QString testo = caso(2) ? QString::number(caso(100000) / 100.0) : QString(caso(12), u'x');
            EXPECT_EQ(p.rinviata.ImpostaCella(r, c, testo), p.piana.ImpostaCella(r, c, testo));
            break;
        }
        case 10: {
            const QString riga = QStringLiteral("n%1\t\tA.%1").arg(passo);
            EXPECT_EQ(p.rinviata.InserisceRiga(r, riga), p.piana.InserisceRiga(r, riga));
            break;
        }
        case 11: EXPECT_EQ(p.rinviata.RimuoveRiga(r), p.piana.RimuoveRiga(r)); break;
        case 12: {
            const int c = colonna(p.piana.Colonne());
            const auto modo = static_cast<OrdinamentoTabella>(caso(4));
            const int da = caso(quint32(righe));
            const int a = caso(3) == 0 ? -1 : caso(quint32(righe));
            p.piana.Ordina(c, modo, da, a);
            p.rinviata.Ordina(c, modo, da, a);
            break;
        }
        case 13: {
            QList<int> ordine(righe);
            std::iota(ordine.begin(), ordine.end(), 0);
            const int da = 1 + caso(quint32(std::max(1, righe - 1)));
            for (int i = righe - 1; i > da; --i)
                std::swap(ordine[i], ordine[da + caso(quint32(i - da + 1))]);
            p.piana.Riordina(ordine);
            p.rinviata.Riordina(ordine);
            break;
        }
        case 14:
            if (caso(4) == 0) {
                const int n = 1 + caso(14);
                p.piana.ImpostaRighe(n);
                p.rinviata.ImpostaRighe(n);
            }
            break;
        case 15:
            if (caso(8) == 0) {
                // Fewer columns drop the running amounts' column, more keep it.
                const int n = caso(2) ? 10 : 30;
                p.piana.ImpostaColonne(n);
                p.rinviata.ImpostaColonne(n);
                p.piana.ImpostaColonne(NumeroColonneVoci);
                p.rinviata.ImpostaColonne(NumeroColonneVoci);
            }
            break;
        case 16:
            if (caso(4) == 0)
                copie.append(p);
            break;
        case 17:
            if (!copie.isEmpty() && caso(4) == 0) {
                // A copy changed on its own leaves the table it came from as it was.
                CoppiaProgressivi& copia = copie[caso(quint32(copie.size()))];
                const int rc = 1 + caso(quint32(std::max(1, copia.piana.Righe() - 1)));
                ProgressivoSuEntrambe(copia, rc, valore(), 2);
                NumeroSuEntrambe(copia, rc, passo, 1);
            }
            break;
        case 18:
        case 19: {
            // A chapter's amounts added up, the running amounts from a row on.
            const int prima = caso(quint32(righe + 1)) - 1;
            const int ultima = prima + caso(8);
            const int da = prima + caso(5) - 1;
            const int decimali = caso(4);
            double somma = 0;
            for (int i = prima; i <= std::min(ultima, righe - 1); ++i) {
                somma += NumeroCella(p.piana.VistaCella(i, ColImporto));
                if (i >= da && i >= 1 && p.piana.Colonne() > ColProgressivo)
                    p.piana.ImpostaCella(i, ColProgressivo, TestoFisso(somma, decimali));
            }
            const double rinviata = p.rinviata.SommaProgressivi(prima, ultima, da, decimali);
            EXPECT_TRUE(rinviata == somma || (std::isnan(rinviata) && std::isnan(somma)))
                << passo << ": " << rinviata << " invece di " << somma;
            break;
        }
        case 20:
        case 21: {
            // A recalculation over the running amounts the one before left waiting: each item
            // read beside them, its quantity, amount and running amount written, then the
            // chapter's running amounts set again.
            const int prima = 1 + caso(quint32(std::max(1, righe - 1)));
            const int ultima = std::min(righe - 1, prima + caso(6));
            double totale = 0;
            for (int i = prima; i <= ultima; ++i) {
                const QString capitolo = p.piana.Cella(i, ColCapitolo);
                EXPECT_EQ(p.rinviata.VistaCellaSola(i, ColCapitolo).toString(), capitolo) << passo;
                EXPECT_EQ(p.rinviata.Cella(i, ColUnita), p.piana.Cella(i, ColUnita)) << passo;
                const QString importo = QString::number(caso(100000) / 100.0);
                for (TabellaVoci* t : {&p.piana, &p.rinviata}) {
                    t->ImpostaCella(i, ColQuantita, capitolo);
                    t->ImpostaCella(i, ColImporto, importo);
                }
                totale += NumeroCella(importo);
                ProgressivoSuEntrambe(p, i, totale, 2);
            }
            double somma = 0;
            for (int i = prima; i <= ultima; ++i) {
                somma += NumeroCella(p.piana.VistaCella(i, ColImporto));
                if (p.piana.Colonne() > ColProgressivo)
                    p.piana.ImpostaCella(i, ColProgressivo, TestoFisso(somma, 2));
            }
            EXPECT_EQ(p.rinviata.SommaProgressivi(prima, ultima, prima, 2), somma) << passo;
            break;
        }
        default: break;
        }
        const int lettura = caso(9);
        const int rl = caso(quint32(p.piana.Righe() + 1));
        const QString diversa =
            LetturaProgressiviDiversa(p.piana, p.rinviata, lettura, rl, colonna(p.piana.Colonne() + 1), caso(30));
        ASSERT_TRUE(diversa.isEmpty()) << "passo " << passo << ", lettura " << lettura << ", riga " << rl << ": "
                                       << diversa.toStdString();
        if (passo % 1000 == 999)
            ConfrontaTutteLeLetture(p.piana, p.rinviata, "durante");
    }
    ConfrontaTutteLeLetture(p.piana, p.rinviata, "alla fine");
    for (const CoppiaProgressivi& copia : std::as_const(copie))
        ConfrontaTutteLeLetture(copia.piana, copia.rinviata, "copia");

    // Outside the items, or in a table without the column, nothing waits.
    TabellaVoci corta(10);
    corta.ImpostaRighe(3);
    corta.ImpostaProgressivoVoce(1, 5, 2);
    EXPECT_EQ(corta.TestoRiga(1), QString(9, QLatin1Char('\t')));
    TabellaVoci t;
    Riempie(t, 2);
    t.ImpostaProgressivoVoce(0, 5, 2);
    t.ImpostaProgressivoVoce(3, 5, 2);
    EXPECT_EQ(t.Cella(0, ColProgressivo), QStringLiteral("S"));
    EXPECT_EQ(t.Righe(), 3);
    // The last value set is the one read; a write to the cell wins over a value waiting.
    t.ImpostaProgressivoVoce(1, 1.005, 2);
    t.ImpostaProgressivoVoce(1, -2.5, 0);
    EXPECT_EQ(t.Cella(1, ColProgressivo), QStringLiteral("-3"));
    t.ImpostaProgressivoVoce(2, 7, 2);
    t.ImpostaCella(2, ColProgressivo, QStringLiteral("scritto"));
    EXPECT_EQ(t.Cella(2, ColProgressivo), QStringLiteral("scritto"));
    EXPECT_EQ(t.NumeroCellaVoce(2, ColImporto), NumeroCella(QStringLiteral("2.11")));
    // A write to another cell of the row leaves the values waiting, and the row reads whole.
    Riempie(t, 2);
    t.ImpostaProgressivoVoce(1, 7.5, 2);
    t.ImpostaNumeroVoce(1, 12, 3);
    t.ImpostaCella(1, ColImporto, QStringLiteral("123.45"));
    t.ImpostaCella(1, ColNumero, QStringLiteral("x"));
    EXPECT_EQ(t.Cella(1, ColRigoCodice), QStringLiteral("3"));
    EXPECT_EQ(
        t.TestoRiga(1, ColNumero, ColProgressivo).split(QLatin1Char('\t')),
        (QStringList{"x", "1.1", "1.2", "1.3", "1.4", "3", "1.6", "1.7", "1.8", "1.9", "1.10", "123.45", "7.50"}));
}

TEST(TabellaVoci, ProgressivoInAttesaLettoComeNumero)
{
    // A running amount waiting, read as a number without its row being written, reads as the
    // table written at once reads, after every later change to it; the rows, once written, are
    // the same texts.
    struct Passo {
        char cosa; // P waits, C writes the cell "pc", I the cell "tp", S adds rows 1-3 up from 2, L reads
        int riga;
        double valore;
        int decimali;
    };
    const std::vector<std::vector<Passo>> casi = {
        {{'P', 1, 5, 2}, {'L', 1, 0, 0}, {'P', 1, 7.125, 2}, {'L', 1, 0, 0}, {'L', 1, 0, 0}},
        {{'P', 1, 5, 2}, {'L', 1, 0, 0}, {'C', 1, 9.5, 0}, {'L', 1, 0, 0}, {'P', 1, -2.5, 0}, {'L', 1, 0, 0}},
        {{'S', 0, 0, 2}, {'L', 3, 0, 0}, {'I', 2, 4.255, 0}, {'S', 0, 0, 2}, {'L', 3, 0, 0}, {'L', 2, 0, 0}},
        {{'P', 3, 1.005, 2}, {'L', 3, 0, 0}, {'S', 0, 0, 0}, {'L', 3, 0, 0}, {'P', 3, 1e17, 3}, {'L', 3, 0, 0}},
        {{'S', 0, 0, 3}, {'L', 2, 0, 0}, {'C', 2, 8, 0}, {'L', 2, 0, 0}, {'S', 0, 0, 1}, {'L', 2, 0, 0}},
    };
    for (size_t n = 0; n < casi.size(); ++n) {
        SCOPED_TRACE(n);
        CoppiaProgressivi p;
        for (TabellaVoci* t : {&p.piana, &p.rinviata}) {
            Riempie(*t, 3);
            t->ImpostaCella(1, ColImporto, QStringLiteral("1.5"));
            t->ImpostaCella(2, ColImporto, QStringLiteral("2.25"));
            t->ImpostaCella(3, ColImporto, QStringLiteral("-0.125"));
        }
        for (const Passo& passo : casi[n]) {
            switch (passo.cosa) {
            case 'P': ProgressivoSuEntrambe(p, passo.riga, passo.valore, passo.decimali); break;
            case 'C':
            case 'I':
                for (TabellaVoci* t : {&p.piana, &p.rinviata})
                    t->ImpostaCella(passo.riga, passo.cosa == 'C' ? ColProgressivo : ColImporto,
                                    QString::number(passo.valore));
                break;
            case 'S': {
                double somma = 0;
                for (int r = 1; r <= 3; ++r) {
                    somma += NumeroCella(p.piana.VistaCella(r, ColImporto));
                    if (r >= 2)
                        p.piana.ImpostaCella(r, ColProgressivo, TestoFisso(somma, passo.decimali));
                }
                EXPECT_EQ(p.rinviata.SommaProgressivi(1, 3, 2, passo.decimali), somma);
                break;
            }
            default:
                EXPECT_EQ(p.rinviata.NumeroCellaVoce(passo.riga, ColProgressivo),
                          NumeroCella(p.piana.VistaCella(passo.riga, ColProgressivo)))
                    << passo.riga;
            }
        }
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(p.rinviata.TestoRiga(r), p.piana.TestoRiga(r)) << r;
            EXPECT_EQ(p.rinviata.NumeroCellaVoce(r, ColProgressivo),
                      NumeroCella(p.piana.VistaCella(r, ColProgressivo)));
        }
    }
}

TEST(TabellaVoci, InteroCellaComeValIntero)
{
    // Digits alone are read on the short way; everything else, and the ends of its reach (nine
    // digits, ten), must cut as the full reading does.
    const QString casi[] = {
        QStringLiteral("0"),          QStringLiteral("7"),          QStringLiteral("007"),
        QStringLiteral("42"),         QStringLiteral("123456789"),  QStringLiteral("999999999"),
        QStringLiteral("1234567890"), QStringLiteral("9999999999"), QStringLiteral("2147483647"),
        QStringLiteral("-3"),         QStringLiteral("+3"),         QStringLiteral(" 12"),
        QStringLiteral("12 "),        QStringLiteral("1.9"),        QStringLiteral("-1.9"),
        QStringLiteral("12a"),        QStringLiteral("a12"),        QStringLiteral(""),
        QStringLiteral(" "),          QStringLiteral("1e3"),        QStringLiteral("&H10"),
        QStringLiteral("1 2"),        QString(QChar(0x0663)),       QStringLiteral("00000000000012")};
    for (const QString& c : casi)
        EXPECT_EQ(InteroCella(c), ValIntero(c)) << qPrintable(c);
}
