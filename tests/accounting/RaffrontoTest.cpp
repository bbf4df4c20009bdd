// The comparison of two bills: entries, merges, chapters matched by heading, differences,
// net amounts, the statement chain, bad input, and the open bill left as it was.

#include "SupportoQuantitaSal.h"
#include "accounting/FileDatiGenerali.h"
#include "accounting/Raffronto.h"
#include "accounting/StampaRaffronto.h"
#include "accounting/finestre/frmRaffronto.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/ControlloRtf.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/ComputoAperto.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace ProvaQuantitaSal;
namespace CT = ColonneRaffronto;

// A work with a project and a variant:
//   Progetto01  "Scavi": A.1 10 + A.1 5 (two code rows), B.1 20      "Opere": D.1 2, A.1 1
//               "Solo Progetto": X.1 3
//   Variante01  "SCAVI": A.1 12.5, B.1 20                            "Opere": D.1 4
//               "Nuova": N.1 7
// Prices: A.1 10, B.1 50, D.1 20, X.1 100, N.1 30.
QString RaffrontoLavoroProva(const QString& nome = QStringLiteral("Raffronto_Vlm"))
{
    const QString cartella = CartellaProva() + QStringLiteral("/raffronto/") + nome;
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString riga1 = QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2");
    ScriveComputo(cartella + QStringLiteral("/Progetto01"), riga1, QStringLiteral("0"),
                  {QStringLiteral("Scavi"), QStringLiteral("Opere"), QStringLiteral("Solo Progetto")},
                  {Art("A.1", "m3", 10, 10, 1, "Scavo di sbancamento"),
                   Art("A.1", "m3", 10, 5, 1, "Scavo di sbancamento"), Art("B.1", "m", 50, 20, 1, "Cordolo"),
                   Art("D.1", "m2", 20, 2, 2, "Massetto"), Art("A.1", "m3", 10, 1, 2, "Scavo di sbancamento"),
                   Art("X.1", "cad", 100, 3, 3, "Pozzetto")});
    ScriveComputo(cartella + QStringLiteral("/Variante01"), riga1, QStringLiteral("0"),
                  {QStringLiteral("SCAVI"), QStringLiteral("Opere"), QStringLiteral("Nuova")},
                  {Art("A.1", "m3", 10, 12.5, 1, "Scavo di sbancamento"), Art("B.1", "m", 50, 20, 1, "Cordolo"),
                   Art("D.1", "m2", 20, 4, 2, "Massetto"), Art("N.1", "m", 30, 7, 3, "Canaletta")});
    return cartella;
}

// The rows of a table as "kind|code|q1|q2|dq|%", for compact comparisons.
QStringList RaffrontoRighiProva(const GrigliaRaffronto& g)
{
    QStringList righe;
    for (const RigoRaffronto& r : g) {
        const QString tipo = r.tipo == TipoRigoRaffronto::Testata ? QStringLiteral("T")
            : r.tipo == TipoRigoRaffronto::Articolo               ? QStringLiteral("A")
            : r.tipo == TipoRigoRaffronto::Totale                 ? QStringLiteral("S")
            : r.tipo == TipoRigoRaffronto::Sommano                ? QStringLiteral("P")
                                                                  : QStringLiteral("G");
        righe << QStringList{tipo,
                             r.tipo == TipoRigoRaffronto::Testata ? r.celle[CT::Testo] : r.celle[CT::Articolo],
                             r.celle[CT::Quantita1],
                             r.celle[CT::Quantita2],
                             r.celle[CT::DifQuantita],
                             r.celle[CT::Percentuale]}
                     .join(QLatin1Char('|'));
    }
    return righe;
}

void RaffrontoScriveDgl(const QString& cartella, const QString& ribasso, double contratto = 0)
{
    DatiGeneraliLavoro d;
    d.RibassoContratto = ribasso;
    d.ImportoContratto = contratto;
    ASSERT_TRUE(ScriveFileDatiGenerali(cartella, d));
}

} // namespace

TEST(Raffronto, DifferenzeEPercentualiDelleQuantita)
{
    const struct {
        const char *q1, *q2, *differenza, *percentuale;
    } casi[] = {
        {"10.00", "12.50", "2,50", "25,00"},
        {"10.00", "25.00", "15,00", "++"},
        {"10.00", "0.05", "-9,95", "--"},
        {"2.5", "2.50", "0,00", "0,00"},
        {"3.00", "3.00", "", ""},
        {"", "4.00", "4,00", "++"},
        {"10.00", "", "-10,00", "--"},
        {"8.00", "6.00", "-2,00", "-25,00"},
    };
    for (const auto& c : casi) {
        QString d, p;
        DifferenzeQuantita(QString::fromLatin1(c.q1), QString::fromLatin1(c.q2), QStringLiteral("0.00"), d, p);
        EXPECT_EQ(d, QString::fromUtf8(c.differenza)) << c.q1 << " " << c.q2;
        EXPECT_EQ(p, QString::fromUtf8(c.percentuale)) << c.q1 << " " << c.q2;
    }
}

TEST(Raffronto, TestoPerStampaETestateDeiCapitoli)
{
    const QString lungo = QString(79, QLatin1Char('A')) + QLatin1Char(' ') + QString(120, QLatin1Char('B'));
    const QString fisso(Segno::SpazioFisso);
    EXPECT_EQ(TestoPerStampa(lungo),
              QString(79, QLatin1Char('A')) + fisso + QStringLiteral("...") + fisso + QString(80, QLatin1Char('B')));
    const QString corto = QStringLiteral("\r\n  ") + QString(160, QLatin1Char('c')) + QStringLiteral("  \r\n");
    EXPECT_EQ(TestoPerStampa(corto), QString(160, QLatin1Char('c')));
    EXPECT_EQ(TestoPerStampa(QString(200, QLatin1Char('x'))), QString(200, QLatin1Char('x')));

    const QString s = fisso + QLatin1Char('/');
    const struct {
        QString testata, parte, titolo;
    } casi[] = {
        {s + s + QStringLiteral("Scavi") + Segno::FineTitolo + QStringLiteral("010101"), QString(),
         QStringLiteral("Scavi")},
        {QStringLiteral("Edificio") + s + QStringLiteral("Piano") + s + QStringLiteral("Muri") + Segno::FineTitolo
             + QStringLiteral("010203"),
         QString(), QStringLiteral("Edificio") + s + QStringLiteral("Piano") + s + QStringLiteral("Muri")},
        {s + s + QStringLiteral("Impianti") + Segno::FineTitolo + QStringLiteral("010102") + Segno::Corpo
             + QStringLiteral(" IMP ") + Segno::CodiceCorpo + QStringLiteral("G1"),
         QStringLiteral("IMP"), QStringLiteral("Impianti")},
        {s + s + QStringLiteral("Corpo") + Segno::FineTitolo + QStringLiteral("010103") + Segno::Corpo,
         QStringLiteral("010103"), QStringLiteral("Corpo")},
    };
    for (const auto& c : casi) {
        const CapitoloRaffronto k = TestataRaffrontoDaCapitolo(c.testata);
        EXPECT_EQ(k.parte, c.parte);
        EXPECT_EQ(k.titolo, c.titolo);
    }
}

TEST(Raffronto, ImportiNettiSecondoLaGaraEIlLato)
{
    Raffronto r;
    r.gara = TipoGara::MassimoRibasso;
    r.lati[0].ribasso = QStringLiteral("-10.000");
    r.lati[0].progetto = true;
    r.lati[0].lavori = QStringLiteral("50000");
    r.lati[1].lavori = QStringLiteral("50000");
    const SceltaImporti lordi;
    const SceltaImporti netti{true, false};
    const SceltaImporti nettiProgetto{true, true};
    // Safety 0: the rebate on the whole amount, on a project side only with Check1.
    EXPECT_EQ(r.ImportoNettoRaffronto(1, QStringLiteral("1000.00"), netti), QStringLiteral("900,00"));
    EXPECT_EQ(r.ImportoNettoRaffronto(0, QStringLiteral("1000.00"), netti), QStringLiteral("1.000,00"));
    EXPECT_EQ(r.ImportoNettoRaffronto(0, QStringLiteral("1000.00"), nettiProgetto), QStringLiteral("900,00"));
    EXPECT_EQ(r.ImportoNettoRaffronto(1, QStringLiteral("1000.00"), lordi), QStringLiteral("1.000,00"));
    EXPECT_EQ(r.ImportoNettoRaffronto(1, QString(), netti), QString());
    // Works 100.000, safety 10.000: the safety share of 100 keeps out of the rebate.
    r.lati[1].lavori = QStringLiteral("100000");
    r.lati[1].sicurezza = QStringLiteral("10000");
    EXPECT_EQ(r.ImportoNettoRaffronto(1, QStringLiteral("1000.00"), netti), QStringLiteral("910,00"));
    // No rebate under the other tenders, nor without a contract percentage.
    r.gara = TipoGara::RibassoNullo;
    EXPECT_EQ(r.ImportoNettoRaffronto(1, QStringLiteral("1000.00"), netti), QStringLiteral("1.000,00"));
    r.gara = TipoGara::OffertaPrezziUnitari;
    EXPECT_FALSE(r.OpzioniVisibili());
    r.lati[0].ribasso.clear();
    EXPECT_EQ(r.ImportoNettoRaffronto(1, QStringLiteral("1000.00"), netti), QStringLiteral("1.000,00"));
    r.gara = TipoGara::MassimoRibasso;
    EXPECT_EQ(r.ImportoNettoRaffronto(1, QStringLiteral("1000.00"), netti), QStringLiteral("1.000,00"));
    // Two bills of kind variant: the net amounts at once, the rebate on both.
    r.lati[0].progetto = false;
    EXPECT_TRUE(r.OpzioniVisibili());
    EXPECT_FALSE(r.ControlloVisibile());
    EXPECT_TRUE(r.SceltaIniziale().netti);
    EXPECT_TRUE(r.SceltaIniziale().applicaProgetto);
}

TEST(Raffronto, CapitoliVociDoppioniETotaliDaiComputi)
{
    const QString cartella = RaffrontoLavoroProva();
    const EsitoRaffronto e =
        CaricaListeRaffronto(cartella + QStringLiteral("/Progetto01"), cartella + QStringLiteral("/Variante01"));
    ASSERT_TRUE(e.valido);
    const Raffronto& r = e.raffronto;
    EXPECT_EQ(RaffrontoRighiProva(r.capitoli),
              (QStringList{
                  "T|Scavi||||",
                  "A|A.1|15.00|12.50|-2,50|-16,67", // two code rows of the project merged
                  "A|B.1|20.00|20.00||",
                  "S|||||",
                  "T|Opere||||",
                  "A|A.1|1.00||-1,00|--",
                  "A|D.1|2.00|4.00|2,00|++",
                  "S|||||",
                  "T|Solo Progetto||||",
                  "A|X.1|3.00||-3,00|--",
                  "S|||||",
                  "T|Nuova||||", // found only in the variant: after every chapter of the project
                  "A|N.1||7.00|7,00|++",
                  "S|||||",
                  "P|||||",
                  "G|||||",
              }));
    // The whole bill: A.1 of both chapters of the project as one row.
    EXPECT_EQ(RaffrontoRighiProva(r.complessivo),
              (QStringList{
                  "A|A.1|16.00|12.50|-3,50|-21,88",
                  "A|B.1|20.00|20.00||",
                  "A|D.1|2.00|4.00|2,00|++",
                  "A|N.1||7.00|7,00|++",
                  "A|X.1|3.00||-3,00|--",
                  "P|||||",
                  "S|||||",
              }));
    // Amounts gross, Italian form; chapter totals and the grand total.
    const RigoRaffronto& a1 = r.capitoli.at(1);
    EXPECT_EQ(a1.celle[CT::Importo1], QStringLiteral("150,00"));
    EXPECT_EQ(a1.celle[CT::Importo2], QStringLiteral("125,00"));
    EXPECT_EQ(a1.celle[CT::DifImporto], QStringLiteral("-25,00"));
    EXPECT_EQ(a1.celle[CT::Prezzo1], QStringLiteral("10.00"));
    EXPECT_TRUE(a1.differenzeEvidenziate);
    EXPECT_EQ(r.capitoli.at(3).celle[CT::Importo1], QStringLiteral("1.150,00"));
    EXPECT_EQ(r.capitoli.at(3).celle[CT::Importo2], QStringLiteral("1.125,00"));
    EXPECT_EQ(r.capitoli.at(3).celle[CT::DifImporto], QStringLiteral("-25,00"));
    const RigoRaffronto& g = r.capitoli.last();
    EXPECT_EQ(g.celle[CT::Testo], TestiRaffronto::EtichettaTotali + TestiRaffronto::Complessivi);
    EXPECT_EQ(g.celle[CT::Importo1], QStringLiteral("1.500,00")); // 1.150 + 50 (A.1 10) + 300
    EXPECT_EQ(g.celle[CT::Importo2], QStringLiteral("1.415,00")); // 1.125 + 80 + 210
    EXPECT_EQ(r.complessivo.last().celle[CT::Importo1], QStringLiteral("1.500,00"));
    EXPECT_EQ(r.complessivo.last().celle[CT::Importo2], QStringLiteral("1.415,00"));

    // The short view: one row per chapter, then the closing rows.
    Raffronto copia = r;
    copia.RiempieRaffrontoSintetico();
    ASSERT_EQ(copia.sintetico.size(), 6);
    EXPECT_EQ(copia.sintetico.at(0).celle[CT::Testo], QStringLiteral("Scavi"));
    EXPECT_EQ(copia.sintetico.at(0).celle[CT::Importo1], QStringLiteral("1.150,00"));
    EXPECT_EQ(copia.sintetico.at(3).celle[CT::Testo], QStringLiteral("Nuova"));
    EXPECT_EQ(copia.sintetico.at(5).celle[CT::Importo2], QStringLiteral("1.415,00"));
}

TEST(Raffronto, NettiEritornoAiLordiSenzaAccumulo)
{
    const QString cartella = RaffrontoLavoroProva();
    RaffrontoScriveDgl(cartella, QStringLiteral("-10.000"));
    EsitoRaffronto e =
        CaricaListeRaffronto(cartella + QStringLiteral("/Progetto01"), cartella + QStringLiteral("/Variante01"));
    ASSERT_TRUE(e.valido);
    Raffronto& r = e.raffronto;
    EXPECT_EQ(r.gara, TipoGara::MassimoRibasso);
    EXPECT_TRUE(r.OpzioniVisibili());
    EXPECT_TRUE(r.ControlloVisibile());
    r.CalcolaTotaliRaffronto({true, false});
    // The variant's amounts net of 10 %, the project's as they are.
    EXPECT_EQ(r.capitoli.at(1).celle[CT::Importo1], QStringLiteral("150,00"));
    EXPECT_EQ(r.capitoli.at(1).celle[CT::Importo2], QStringLiteral("112,50"));
    EXPECT_EQ(r.capitoli.last().celle[CT::Importo2], QStringLiteral("1.273,50"));
    r.CalcolaTotaliRaffronto({true, true});
    EXPECT_EQ(r.capitoli.last().celle[CT::Importo1], QStringLiteral("1.350,00"));
    r.CalcolaTotaliRaffronto({true, true});
    r.CalcolaTotaliRaffronto({false, false});
    EXPECT_EQ(r.capitoli.at(1).celle[CT::Importo2], QStringLiteral("125,00"));
    EXPECT_EQ(r.capitoli.last().celle[CT::Importo1], QStringLiteral("1.500,00"));
    EXPECT_EQ(r.capitoli.last().celle[CT::Importo2], QStringLiteral("1.415,00"));
}

TEST(Raffronto, SalComeSommaDeiSalPrecedentiENomeDellaStampa)
{
    const QString cartella = LavoroProva(QStringLiteral("RaffrontoSal_Vlm"));
    RaffrontoScriveDgl(cartella, QStringLiteral("-10.000"), 2000);
    // The project of reference with safety 100 on its line 4.
    QStringList progetto = LeggeRigheProva(cartella + QStringLiteral("/Progetto01"));
    progetto[3] = QStringLiteral("1500-100*/1");
    ScriveFileProva(cartella + QStringLiteral("/Progetto01"), progetto);
    EsitoRaffronto e =
        CaricaListeRaffronto(cartella + QStringLiteral("/Progetto01"), cartella + QStringLiteral("/SAL_03"));
    ASSERT_TRUE(e.valido) << (e.messaggi.isEmpty() ? std::string() : e.messaggi.first().testo.toStdString());
    const Raffronto& r = e.raffronto;
    QMap<QString, QString> quantita; // "chapter/code" -> side 2's quantity
    QString capitolo;
    for (const RigoRaffronto& rigo : r.capitoli) {
        if (rigo.tipo == TipoRigoRaffronto::Testata)
            capitolo = rigo.celle[CT::Testo];
        else if (rigo.tipo == TipoRigoRaffronto::Articolo)
            quantita[capitolo + QLatin1Char('/') + rigo.celle[CT::Articolo]] = rigo.celle[CT::Quantita2];
    }
    EXPECT_EQ(quantita.value("Scavi/A.1"), QStringLiteral("7.00"));  // 4 + 3
    EXPECT_EQ(quantita.value("Scavi/B.1"), QStringLiteral("20.00")); // 8 + 6 + 6
    EXPECT_EQ(quantita.value("Opere/A.1"), QStringLiteral("5.00"));
    EXPECT_EQ(quantita.value("Opere/PQ.1"), QStringLiteral("6.00")); // 2 + 3 + 1
    // A statement side: works and safety from the bill of reference (1.500 + 100 under a rebate,
    // the record holding no contract amount then); A.1 of 70,00 has a safety share of 4,375 whose
    // rebate, 0,44, is given back.
    EXPECT_FALSE(r.lati[1].progetto);
    EXPECT_TRUE(r.lati[0].progetto);
    EXPECT_EQ(ValNumero(r.lati[1].lavori), 1600);
    EXPECT_EQ(r.lati[1].sicurezza, QStringLiteral("100"));
    Raffronto netto = r;
    netto.CalcolaTotaliRaffronto({true, false});
    for (const RigoRaffronto& rigo : std::as_const(netto.capitoli))
        if (rigo.tipo == TipoRigoRaffronto::Articolo && rigo.celle[CT::Articolo] == QStringLiteral("A.1")) {
            EXPECT_EQ(rigo.celle[CT::Importo2], QStringLiteral("63,44"));
            break;
        }
    EXPECT_EQ(NomeRaffronto(cartella + QStringLiteral("/Progetto"), cartella + QStringLiteral("/SAL_03")),
              QStringLiteral("Raffronto_PTO_S03.Rtf"));
    EXPECT_EQ(PercorsoRaffronto(cartella + QStringLiteral("/Progetto01"), cartella + QStringLiteral("/SAL_03")),
              cartella + QStringLiteral("/AttiDefinitivi/Raffronto_P01_S03.Rtf"));
}

TEST(Raffronto, InputErratiRifiutatiSenzaScrivereNulla)
{
    const QString cartella = LavoroProva(QStringLiteral("RaffrontoErrori_Vlm"));
    const QString altro = RaffrontoLavoroProva(QStringLiteral("Altro_Vlm"));
    QFile::remove(cartella + QStringLiteral("/SAL_02"));
    QFile::remove(cartella + QStringLiteral("/SAL_02_Prz"));
    ScriveByteProva(cartella + QStringLiteral("/Variante05"), QByteArray("vecchio \x9c computo\r\n"));
    auto files = [](const QString& c) {
        QStringList elenco;
        for (QDirIterator it(c, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            elenco << it.next() + QString::number(QFileInfo(it.filePath()).size());
        elenco.sort();
        return elenco;
    };
    const QStringList prima = files(cartella);
    const struct {
        QString uno, due, messaggio;
    } casi[] = {
        {cartella + "/Progetto01", cartella + "/SAL_03", TestiRaffronto::SalMancante(2)},
        {cartella + "/Progetto01", altro + "/Variante01",
         QStringLiteral("Impossibile effettuare il Confronto tra Computi appartenenti a Lavori diversi.")},
        {cartella + "/Progetto01", QString(),
         QStringLiteral("Input incompleto. Occorre Selezionare DUE COMPUTI per potere effettuare il confronto.")},
        {cartella + "/Progetto01", cartella + "/Variante07", QString()},
        {cartella + "/Variante05", cartella + "/Progetto01", QString()},
    };
    for (const auto& c : casi) {
        const EsitoRaffronto e = CaricaListeRaffronto(c.uno, c.due);
        EXPECT_FALSE(e.valido) << c.due.toStdString();
        ASSERT_FALSE(e.messaggi.isEmpty()) << c.due.toStdString();
        if (!c.messaggio.isEmpty()) {
            EXPECT_EQ(e.messaggi.last().testo, c.messaggio);
        }
    }
    EXPECT_EQ(files(cartella), prima);
}

TEST(Raffronto, IlComputoApertoRestaComEra)
{
    const QString cartella = LavoroProva(QStringLiteral("RaffrontoAperto_Vlm"));
    const QString aperto = cartella + QStringLiteral("/SAL_02");
    ValutaLavoro = ValutaLire;
    DecimaliImporti = 0;
    ParametriQuantita[1] = 3;
    FormatoQuantita = QStringLiteral("0.000");
    SlotCorrente = 1;
    PercorsoCorrente = aperto;
    SalCorrente = 2;
    ImpostaDidascaliaComputo(1, aperto);
    StatiComputo(1).Libero = 0;
    Messaggi messaggi;
    std::shared_ptr<ComputoAperto> computo = ComputoAperto::Carica(aperto, 1, messaggi);
    ASSERT_TRUE(computo);
    AffidaComputo(1, computo);
    ImportiComputo(0) = 123;
    auto fotografia = [&] {
        QStringList f;
        const TabellaVoci& v = TabellaVociSlot(1);
        for (int i = 0; i < v.Righe(); ++i)
            f << v.TestoRiga(i);
        for (int k = 1; k <= computo->NumeroCapitoli(); ++k)
            for (int i = 0; i < computo->Dati().righi.lstQ.at(k).size(); ++i)
                for (int j = 0; j < 8; ++j)
                    f << computo->ListaDati(k, i, j);
        f << ValutaLavoro << QString::number(DecimaliImporti) << QString::number(ParametriQuantita[1])
          << FormatoQuantita << QString::number(SlotCorrente) << PercorsoCorrente << QString::number(SalCorrente)
          << ModoScambio << QString::number(ImportiComputo(1), 'f', 4) << QString::number(ImportiComputo(0), 'f', 4)
          << ImportiExtra(1) << DidascaliaComputo(1) << QString::number(UltimaSicurezza);
        return f;
    };
    const QStringList prima = fotografia();
    const QByteArray bytePrima = LeggeByteProva(aperto) + LeggeByteProva(aperto + QStringLiteral("_Prz"));
    for (const QString& altro : {QStringLiteral("/SAL_03"), QStringLiteral("/SAL_02")}) {
        const EsitoRaffronto e = CaricaListeRaffronto(cartella + QStringLiteral("/Progetto01"), cartella + altro);
        EXPECT_TRUE(e.valido) << altro.toStdString();
    }
    EXPECT_EQ(fotografia(), prima);
    EXPECT_EQ(LeggeByteProva(aperto) + LeggeByteProva(aperto + QStringLiteral("_Prz")), bytePrima);
    EXPECT_EQ(ComputoNelPosto(1), computo.get());
}

TEST(Raffronto, StampaConTestataRipetuta)
{
    const QString cartella = RaffrontoLavoroProva();
    EsitoRaffronto e =
        CaricaListeRaffronto(cartella + QStringLiteral("/Progetto01"), cartella + QStringLiteral("/Variante01"));
    ASSERT_TRUE(e.valido);
    RtfScrittore file;
    ComponeRaffronto(file, e.raffronto.capitoli, false, QStringLiteral("Progetto"), QStringLiteral("Variante"),
                     DatiLavoroDocumenti());
    file.Fine();
    EXPECT_EQ(VerificaRtf(file.Dati()), QString());
    const QString testo = QString::fromLatin1(file.Dati());
    EXPECT_EQ(testo.count(QStringLiteral("\\trhdr")), 3);
    EXPECT_TRUE(testo.contains(QStringLiteral("\\lndscpsxn")));
    EXPECT_TRUE(testo.contains(QStringLiteral("\\paperw16840\\paperh11907")));
    EXPECT_TRUE(testo.contains(QStringLiteral("DISCOSTAMENTI")));
    // Article rows numbered 1 to 6; headings and totals are not.
    EXPECT_TRUE(testo.contains(QStringLiteral("\\qj 6\\cell")));
    EXPECT_FALSE(testo.contains(QStringLiteral("\\qj 7\\cell")));
}

TEST(frmRaffronto, VisteImportiNettiEStampaLettaDaLibreOffice)
{
    const QString cartella = RaffrontoLavoroProva(QStringLiteral("RaffrontoFinestra_Vlm"));
    RaffrontoScriveDgl(cartella, QStringLiteral("-10.000"));
    EsitoRaffronto e =
        CaricaListeRaffronto(cartella + QStringLiteral("/Progetto01"), cartella + QStringLiteral("/Variante01"));
    ASSERT_TRUE(e.valido);
    frmRaffronto f(std::move(e.raffronto));
    f.show();
    auto pulsante = [&f](const char* nome) { return f.findChild<QAbstractButton*>(QString::fromLatin1(nome)); };
    auto cella = [&f](int griglia, int riga, int colonna) {
        auto* g = f.findChild<QTableView*>(QStringLiteral("FGrid%1").arg(griglia));
        return g->model()->index(riga, colonna).data().toString();
    };
    // A project against a variant under a maximum rebate: both choices offered, gross first.
    EXPECT_EQ(f.windowTitle(), TestiRaffronto::TitoloCapitoli);
    EXPECT_TRUE(pulsante("Option1(1)")->isVisible());
    EXPECT_TRUE(pulsante("Check1")->isVisible());
    EXPECT_TRUE(pulsante("Option1(0)")->isChecked());
    EXPECT_EQ(f.GrigliaVisibile(), 1);
    EXPECT_EQ(cella(1, 1, CT::Importo2), QStringLiteral("125,00"));
    pulsante("Option1(1)")->click();
    EXPECT_EQ(cella(1, 1, CT::Importo2), QStringLiteral("112,50"));
    EXPECT_EQ(cella(1, 1, CT::Importo1), QStringLiteral("150,00"));
    pulsante("Check1")->click();
    EXPECT_EQ(cella(1, 1, CT::Importo1), QStringLiteral("135,00"));
    pulsante("Option1(0)")->click();
    EXPECT_EQ(cella(1, 1, CT::Importo1), QStringLiteral("150,00"));
    EXPECT_EQ(cella(1, 1, CT::Importo2), QStringLiteral("125,00"));

    // The three views, one at a time.
    pulsante("cmdOK(2)")->click();
    EXPECT_EQ(f.GrigliaVisibile(), 2);
    EXPECT_EQ(f.windowTitle(), TestiRaffronto::TitoloComplessivo);
    EXPECT_EQ(pulsante("cmdOK(2)")->text(), TestiRaffronto::VediCapitoli);
    EXPECT_FALSE(pulsante("Option2(1)")->isVisible());
    EXPECT_EQ(cella(2, 0, CT::Quantita1), QStringLiteral("16.00"));
    pulsante("cmdOK(2)")->click();
    EXPECT_EQ(f.GrigliaVisibile(), 1);
    pulsante("Option2(1)")->click();
    EXPECT_EQ(f.GrigliaVisibile(), 3);
    EXPECT_EQ(f.findChild<QTableView*>(QStringLiteral("FGrid3"))->model()->rowCount(), 6);
    EXPECT_EQ(cella(3, 3, CT::Testo), QStringLiteral("Nuova"));
    pulsante("Option2(0)")->click();
    QString aiuto;
    Prova().dialoghi = {[&aiuto](QDialog& d) {
        if (auto* t = d.findChild<QPlainTextEdit*>(QStringLiteral("Text1")))
            aiuto = t->toPlainText();
        return int(QDialog::Rejected);
    }};
    pulsante("cmdOK(3)")->click();
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmSoloHelp")});
    EXPECT_TRUE(aiuto.startsWith(QStringLiteral("RAFFRONTO tra i Computi:"))) << aiuto.toStdString();
    EXPECT_TRUE(aiuto.contains(QStringLiteral("2. ") + cartella + QStringLiteral("/Variante01")));
    Prova().dialoghiMostrati.clear();

    // The print of the per-chapter view, read back by the word processor.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    QString definitivo;
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        return int(QDialog::Rejected);
    }};
    pulsante("cmdOK(1)")->click();
    ASSERT_FALSE(f.UltimaStampa().isEmpty());
    EXPECT_EQ(PercorsoCorrente, QString());
    const QString uscita = CartellaProva() + QStringLiteral("/raffronto-lo");
    QDir(uscita).removeRecursively();
    QDir().mkpath(uscita);
    const QString documento = uscita + QStringLiteral("/Raffronto.rtf");
    ASSERT_TRUE(QFile::copy(f.UltimaStampa(), documento));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("pdf"), uscita));
    const QString testo = TestoConvertito(uscita + QStringLiteral("/Raffronto.txt"));
    for (const char* atteso : {"DISCOSTAMENTI",
                               "Progetto",
                               "Variante",
                               "Codici Prezzi",
                               "DESCRIZIONE DEI LAVORI",
                               "In più",
                               "In meno",
                               "A.1",
                               "Scavo di sbancamento",
                               "15.00",
                               "12.50",
                               "150,00",
                               "125,00",
                               "-2,50",
                               "-25,00",
                               "-16,67",
                               "T O T A L I",
                               "1.150,00",
                               "1.125,00",
                               "C O M P L E S S I V I",
                               "1.500,00",
                               "1.415,00",
                               "Nuova",
                               "++",
                               "--"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_EQ(PagineDelPdf(uscita + QStringLiteral("/Raffronto.pdf")), 1);
}

TEST(frmRaffronto, StampaDiMoltiArticoliSuPiuPagine)
{
    Raffronto r;
    QList<CapitoloRaffronto> uno, due;
    for (int k = 0; k < 4; ++k) {
        CapitoloRaffronto c;
        c.titolo = QStringLiteral("Capitolo %1").arg(k + 1);
        for (int i = 0; i < 30; ++i) {
            VoceRaffronto v;
            v.codice = QStringLiteral("A.%1.%2").arg(k).arg(i, 2, 10, QLatin1Char('0'));
            v.chiave = v.codice + Segno::Separatore1 + QStringLiteral("T1") + Segno::Separatore2;
            v.testo = QStringLiteral("Lavorazione di prova numero %1").arg(i);
            v.unita = QStringLiteral("m2");
            v.prezzo = QStringLiteral("10.00");
            v.quantita = QStringLiteral("%1.00").arg(i + 1);
            v.importo = QStringLiteral("%1.00").arg((i + 1) * 10);
            c.voci << v;
        }
        uno << c;
        for (VoceRaffronto& v : c.voci) {
            v.lato = 1;
            v.quantita = QStringLiteral("%1.50").arg(v.quantita.toInt());
        }
        due << c;
    }
    RiempieRaffronto(r, uno, due);
    r.CalcolaTotaliRaffronto({});
    RtfScrittore file;
    ComponeRaffronto(file, r.capitoli, false, QStringLiteral("Progetto"), QStringLiteral("Variante"),
                     DatiLavoroDocumenti());
    const QString uscita = CartellaProva() + QStringLiteral("/raffronto-pagine");
    QDir().mkpath(uscita);
    const QString documento = uscita + QStringLiteral("/Pagine.rtf");
    ASSERT_TRUE(file.Salva(documento));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("pdf"), uscita));
    // 120 articles, 4 headings, 4 totals and the closing rows under a header on every page.
    EXPECT_EQ(PagineDelPdf(uscita + QStringLiteral("/Pagine.pdf")), 5);
}
