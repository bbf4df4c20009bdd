// The print of the economic summary: the preview built on a copy, the texts beside the table,
// and the RTF document as LibreOffice Writer reads it.

#include "accounting/StampaQuadro.h"
#include "core/Cartelle.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "supporto/ControlloRtf.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace C = CellaQuadro;

namespace {

// A project summary from the default scheme with amounts on items 1 and 3 of "spese tecniche:",
// an I.V.A. of 10 % of "A corpo" and a project amount 0,50 above the chapters.
TabellaQuadro QuadroDaStampare()
{
    // The tests address rows by number (17, 19, 27), so a scheme file changed by an earlier run
    // must go before the load.
    QFile::remove(PercorsoSchemaPredefinito());
    TabellaQuadro t;
    t.contesto.percorsoComputo = CartellaProva() + QStringLiteral("/stampaqdr/Prova_Vlm/Progetto01");
    // The load prefers a summary already stored for this bill to the scheme, so the folder is
    // emptied first. Otherwise old rows and an old project amount could come back.
    QDir(CartellaProva() + QStringLiteral("/stampaqdr")).removeRecursively();
    // The split of the works follows from these amounts: 100.000 less 20.000 "A corpo" leaves
    // 80.000,00 for "A Misura", and 100.000 less 3.000 of safety gives the net 97.000,00.
    t.contesto.importoLavori = 100000;
    t.contesto.totaleCorpi = 20000;
    t.contesto.sicurezzaConIncrementi = 3000;
    t.contesto.testoSicurezza = QStringLiteral("Opzione 4 (2+3)");
    Messaggi messaggi;
    t.CaricaQuadro(PercorsoSchemaPredefinito(), messaggi);
    t.ImportiLavoriQuadro();
    t.CorreggeVecchioArrotondamento();
    t.CalcolaTotaliQuadro();
    // Guards the row numbers used below: if the scheme's rows shift, this fails first and explains
    // the wrong amounts that follow.
    EXPECT_EQ(t.righi[17][C::Descrizione], QStringLiteral("Progettazione, direzione, contabilità, piano particellare"));
    t.ModificaCella(17, C::Importo, QStringLiteral("5.000"));
    t.ModificaCella(19, C::Importo, QStringLiteral("1.000"));
    // Row 27 becomes 10 % of row 3, "A corpo": 20.000 x 10 % = 2.000,00. With the 5.000 and 1.000
    // above, chapter B comes to 8.000,00 before rounding.
    t.ModificaCella(27, C::Percentuale, QStringLiteral("10"));
    t.ModificaCella(27, C::Riferimento, QStringLiteral("3"));
    // Set after the edits, so the totals must be computed once more to get the rounding:
    // 108.000,50 - (100.000 + 8.000) = 0,50.
    t.importoProgetto = 108000.5;
    t.CalcolaTotaliQuadro();
    return t;
}

QStringList Righe(const TabellaQuadro& t)
{
    // Joins the cells of each row with bars, leaving out the header row 0 and cell 0, so a whole
    // table compares as one list. An empty cell still leaves its bar, which keeps the columns
    // countable.
    QStringList r;
    for (int i = 1; i < t.Righe(); ++i) {
        QStringList celle;
        for (int c = C::Lettera; c < C::Celle; ++c)
            celle << t.Cella(i, c);
        r << celle.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

TEST(StampaQuadro, AnteprimaSuUnaCopia)
{
    ValutaLavoro = QStringLiteral("Euro");
    const TabellaQuadro t = QuadroDaStampare();
    // A copy of the rows taken before the preview is built, to compare with the table afterwards.
    const QList<RigoQuadro> prima = t.righi;
    TabellaQuadro a;
    ASSERT_EQ(PreparaStampaQuadro(t, a), EsitoAnteprima::Pronta);
    EXPECT_EQ(t.righi, prima); // the table itself is left as it was
    EXPECT_TRUE(a.anteprima);
    // Rows without amounts drop out and the rest are numbered afresh, so item 3 of "spese
    // tecniche:" becomes 2. Percentage and reference move into the description: row 3 is named
    // "A2", chapter A, sub-chapter 2. The rounding joins B as its last sub-chapter, and total rows
    // close the sub-chapters with items and the chapters: 6.000 + 2.000 + 0,50 = 8.000,50.
    EXPECT_EQ(Righe(a),
              (QStringList{
                  "A|||L A V O R I:|||||",
                  "|1||A Misura||||80.000,00|",
                  "|2||A corpo||||20.000,00|",
                  "|||TOTALE  \"A\" - L A V O R I:|||||100.000,00",
                  "B|||SOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:|||||",
                  "|1||spese tecniche:|||||",
                  "||1|Progettazione, direzione, contabilità, piano particellare|||5.000,00||",
                  "||2|Spese per conferenze di servizi|||1.000,00||",
                  "|||Totale spese tecniche:||||6.000,00|",
                  "|2||I.V.A.:|||||",
                  "||1|- sui lavori (10.000% di \"A2\")|||2.000,00||",
                  "|||Totale I.V.A.:||||2.000,00|",
                  "|3||Per Arrotondamento||||0,50|",
                  "|||TOTALE  \"B\" - SOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:|||||8.000,50",
              }));
    // Cell 0 (hidden in the preview) is not compared above; the rows the preview added have none.
    EXPECT_EQ(a.Cella(4, C::Numero), QString());

    // The texts beside the table come from the original table, not from the preview. "Opzione 4
    // (2+3)" is spelled out as the sum of options 2 and 3.
    const TestiStampa testi = TestiStampaQuadro(t);
    EXPECT_EQ(testi.lavori, QStringLiteral("100.000,00"));
    EXPECT_EQ(testi.lavoriNetti, QStringLiteral("97.000,00"));
    EXPECT_EQ(
        testi.sicurezza,
        QStringLiteral("Importo Somma di: Applicazione delle incidenze percentuali assegnate alle singoli Voci di "
                       "Computo, Raggruppamento degli articoli contenuti nel Computo relativi alla Sicurezza"));

    // Without works, or with a single row of amounts, there is no preview.
    TabellaQuadro vuota = t;
    // Chapter A's total alone decides that there are no works; the amounts in chapter B are still
    // there.
    vuota.righi[1][C::TotaleCapitolo].clear();
    EXPECT_EQ(PreparaStampaQuadro(vuota, a), EsitoAnteprima::SenzaLavori);
    TabellaQuadro sola;
    // The 5,00 lands in the chapter total, the last cell, so the works are not missing and the
    // check on the number of amounts is the one that answers.
    sola.righi.insert(1, RigoQuadro::DaLinea(QStringLiteral("1     *\tA\t\t\tL A V O R I:\t\t\t\t\t5,00")));
    EXPECT_EQ(PreparaStampaQuadro(sola, a), EsitoAnteprima::ImportiNulli);
}

TEST(StampaQuadro, DescrizioniDellaSicurezza)
{
    // A percentage is quoted as it stands, with its decimal point. A single option gets a full
    // phrase, while "(1+3)" lists the short names of its parts in that order after "Importo Somma
    // di:".
    struct {
        const char* testo;
        const char* descrizione;
    } casi[] = {
        {"5.00% sui Lavori", "Nella misura del 5.00% sui Lavori"},
        {"Opzione 2", "Derivante dall'applicazione delle incidenze percentuali assegnate alle singoli Voci di Computo"},
        {"Opzione 3", "Derivante dal Raggruppamento degli articoli contenuti nel Computo relativi alla Sicurezza"},
        {"Opzione 1", "Come da Capitolo Oneri Sicurezza del Computo Metrico"},
        {"Opzione 4 (1+3)",
         "Importo Somma di: Capitolo Oneri Sicurezza del Computo Metrico, Raggruppamento degli "
         "articoli contenuti nel Computo relativi alla Sicurezza"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DescrizioneSicurezzaStampa(QString::fromLatin1(c.testo)), QString::fromLatin1(c.descrizione));
}

TEST(StampaQuadro, FirmeDelDocumento)
{
    ValutaLavoro = QStringLiteral("Euro");
    const TabellaQuadro t = QuadroDaStampare();
    TabellaQuadro a;
    ASSERT_EQ(PreparaStampaQuadro(t, a), EsitoAnteprima::Pronta);
    // With the flag false the names come from `Progettisti`, with it true from `Direttori`, under
    // the same heading. The third case has one name in the first list and two in the second, so
    // its plural shows that the heading counts the list in use. Whatever follows a comma in a
    // name, such as ", Parma", is left out.
    struct {
        bool progetto;
        QStringList progettisti;
        QStringList direttori;
        const char* intestazione;
        const char* nomi;
    } casi[] = {
        {false, {"Ing. Rossi, Parma", "Arch. Bianchi"}, {"Geom. Neri"}, "I Progettisti", "Ing. Rossi e Arch. Bianchi"},
        {false, {"Ing. Rossi, Parma"}, {}, "Il Progettista", "Ing. Rossi"},
        {true, {"Ing. Rossi"}, {"Geom. Neri", "Ing. Verdi"}, "I Progettisti", "Geom. Neri e Ing. Verdi"},
    };
    for (const auto& c : casi) {
        // Data and writer are new for each case, so text composed for an earlier one cannot
        // satisfy the searches.
        DatiStampaQuadro dati;
        dati.progetto = c.progetto;
        dati.lavoro.Progettisti = c.progettisti;
        dati.lavoro.Direttori = c.direttori;
        RtfScrittore file;
        ComponeStampaQuadro(file, a, TestiStampaQuadro(t), dati);
        const QString rtf = QString::fromLatin1(file.Dati());
        // RTF gives font sizes in half points: the heading is 12 point, the names bold 10 point.
        // The closing brace in the second search makes sure nothing follows the last name.
        EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f1\\fs24 ") + QString::fromLatin1(c.intestazione)));
        EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f1\\fs20\\b ") + QString::fromLatin1(c.nomi) + QLatin1Char('}')))
            << c.nomi;
    }
}

TEST(StampaQuadro, DocumentoLettoDaLibreOffice)
{
    ValutaLavoro = QStringLiteral("Euro");
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    const TabellaQuadro t = QuadroDaStampare();
    TabellaQuadro a;
    ASSERT_EQ(PreparaStampaQuadro(t, a), EsitoAnteprima::Pronta);
    DatiStampaQuadro dati;
    dati.dataSal = QStringLiteral("15/03/2024");
    // Braces delimit groups in RTF, so this name reaches the converted text whole only if the
    // writer escapes them.
    dati.lavoro.Progettisti = {QStringLiteral("Ing. Rossi"), QStringLiteral("Arch. Bianchi {studio}")};
    QString temporaneo;
    Messaggi messaggi;
    // The print takes the preview as its table, while the texts still come from the full one. It
    // hands back the path of the written file in `temporaneo`.
    ASSERT_TRUE(StampaQuadro(a, TestiStampaQuadro(t), dati, temporaneo, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    QByteArray rtf;
    ASSERT_TRUE(LeggeFileByte(temporaneo, rtf));
    EXPECT_EQ(VerificaRtf(rtf), QString());
    EXPECT_EQ(NomeStampaQuadro(t.contesto.percorsoComputo), QStringLiteral("Progetto01_Qdr.Rtf"));

    const QString cartella = CartellaProva() + QStringLiteral("/quadro-lo");
    // `QFile::copy` does not overwrite, and a text file left by an earlier conversion could pass
    // for the new one, so the folder starts empty.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString documento = cartella + QStringLiteral("/Progetto01_Qdr.rtf");
    ASSERT_TRUE(QFile::copy(temporaneo, documento));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("txt:Text (encoded):UTF8"), cartella));
    // `simplified()` turns each run of spaces, tabs and line breaks into one space. That is why
    // the expected "TOTALE \"A\"" has a single space here and two in the table.
    const QString testo = TestoConvertito(cartella + QStringLiteral("/Progetto01_Qdr.txt")).simplified();
    // Each text is looked for on its own, so neither the order nor the layout of the document is
    // checked. The grand total is 100.000,00 + 8.000,50 = 108.000,50.
    for (const char* atteso : {"QUADRO ECONOMICO",
                               "L A V O R I:",
                               "A Misura",
                               "80.000,00",
                               "A corpo",
                               "20.000,00",
                               "TOTALE \"A\" - L A V O R I:",
                               "100.000,00",
                               "Importo Piano di Sicurezza",
                               "Importo Somma di:",
                               "3.000,00",
                               "Importo dei Lavori a Base d'Asta",
                               "97.000,00",
                               "SOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:",
                               "Progettazione, direzione, contabilità",
                               "5.000,00",
                               "Totale spese tecniche:",
                               "6.000,00",
                               "- sui lavori (10.000% di \"A2\")",
                               "2.000,00",
                               "Per Arrotondamento",
                               "0,50",
                               "8.000,50",
                               "Totale € 108.000,50",
                               "data: 15/03/2024",
                               "I Progettisti",
                               "Ing. Rossi e Arch. Bianchi {studio}"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}
