// The report on the final account and the certificate of regular execution: the final-account
// list from the work's data and bills, the variant reports the statements were based on, the
// money lines and the credit in words, the refusals, and the document in LibreOffice.

#include "ComputiDocumenti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "SupportoAtti.h"
#include "accounting/ListaSal.h"
#include "core/Cartelle.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/ContoFinale.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The work at its second and last statement: the project, a variant the second statement is
// based on, two extensions, a 10% rebate, two certificates of 45.000 and 40.000 on a net of
// 95.000.
ContestoAtti ContestoContoFinaleProva(const QString& nome)
{
    ContestoAtti c = ContestoAttiProva();
    c.cartella = CartellaProva() + QLatin1Char('/') + nome;
    // The last argument of the statements names the bill each one is based on. SAL_01 points to
    // the project and SAL_02 to the variant, and this change is what makes the report list two
    // variant reports.
    ScriveFileProva(c.cartella + QStringLiteral("/Progetto01"), RigheComputoProva(QStringLiteral("100000.00-")));
    ScriveFileProva(c.cartella + QStringLiteral("/Variante01"), RigheComputoProva(QStringLiteral("110000.00-")));
    ScriveFileProva(c.cartella + QStringLiteral("/SAL_01"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto01")));
    ScriveFileProva(c.cartella + QStringLiteral("/SAL_02"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Variante01")));
    c.sal = 2;
    c.dgl.Gara = TipoGara::MassimoRibasso;
    // A 10% rebate: the variant's 110.000 becomes 99.000,00 in the document.
    c.dgl.RibassoContratto = QStringLiteral("-10.000");
    // Two extensions, of 10 and 20 days, held in one field and separated by a plus sign.
    c.dgl.Giorni[1] = QStringLiteral("10+20");
    // Must follow the change to the days, because the time allowed is computed from these data and
    // would otherwise miss the two extensions.
    c.tempo = CalcolaTempoUtile(c.dgl);
    // The last amount of each row is the certified one: 45.000 and 40.000 make the 85.000,00
    // already certified.
    c.listaSal = {RigoListaSal(1, QStringLiteral("Euro"), QStringLiteral("50.000,00"), QStringLiteral("45.000,00"),
                               QStringLiteral("30/04/2026")),
                  RigoListaSal(2, QStringLiteral("Euro"), QStringLiteral("45.000,00"), QStringLiteral("40.000,00"),
                               QStringLiteral("20/07/2026"))};
    // 95.000 less the 85.000 certified leaves the 10.000,00 of credit that the tests look for.
    c.nettoLavori = 95000;
    c.certificatoCalcolato = true;
    c.dati.Rup = QStringLiteral("Dott. Carlo Gialli");
    return c;
}

// Prints the report, checks that it succeeds without messages and that its RTF is well formed,
// then returns its text. It uses expectations rather than assertions because a function that
// returns a value cannot use the latter. The optional pointer receives the path of the file, for
// the test that needs the document itself.
QString ContoFinaleScritto(const ContestoAtti& c, QString* temporaneo = nullptr)
{
    // The temporary path is set before the program folders are prepared and the document is
    // printed.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    EXPECT_TRUE(PreparaCartellaProgramma());
    QString percorso;
    Messaggi messaggi;
    EXPECT_TRUE(StampaRegolareEsecuzione(c, percorso, messaggi));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    QByteArray byte;
    LeggeFileByte(percorso, byte);
    EXPECT_EQ(VerificaRtf(byte), QString());
    if (temporaneo)
        *temporaneo = percorso;
    return QString::fromLatin1(byte);
}

} // namespace

TEST(ContoFinale, ListaDeiCertificatiEmessi)
{
    const ContestoAtti c = ContestoContoFinaleProva(QStringLiteral("Lista_Vlm"));
    // Guards the dates the rest depends on. The first term, 06/07/2026, moves by 10 days for the
    // suspension from 10/04 to 20/04 and by 30 for the extensions, which gives 15/08/2026.
    ASSERT_EQ(c.tempo.ultimazione2, QStringLiteral("15/08/2026"));
    QStringList lista;
    Messaggi messaggi;
    ASSERT_TRUE(LeggeCertificatiEmessi(c, lista, messaggi));
    // The list is positional, so the empty entries count too. The suspension and the extensions
    // are each preceded by their number, hence the "1" before the two dates and the "2" before 10
    // and 20; adding one of them shifts what follows.
    EXPECT_EQ(lista,
              (QStringList{QStringLiteral("01/03/2024"), QStringLiteral("100.000,00"), QStringLiteral("02/03/2026"),
                           QStringLiteral("120"), QStringLiteral("06/07/2026"), QString(), QString(), QString(),
                           QStringLiteral("1"), QStringLiteral("10/04/2026"), QStringLiteral("20/04/2026"),
                           QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20"),
                           QStringLiteral("15/08/2026"), QStringLiteral("95.000,00"), QStringLiteral("1"),
                           QStringLiteral("85.000,00"), QStringLiteral("10.000,00")}));

    QList<PeriziaContoFinale> perizie;
    ASSERT_TRUE(LeggePerizieContoFinale(c, perizie, messaggi));
    // Stops here if the number is wrong, since the next lines read the second element.
    ASSERT_EQ(perizie.size(), 2);
    EXPECT_EQ(perizie.at(1).riferimento, QStringLiteral("Variante01"));
    // The amount is the variant's own, before the rebate; the 10% is taken off only in the printed
    // text.
    EXPECT_EQ(perizie.at(1).importo, 110000);
    EXPECT_EQ(perizie.at(1).data, QStringLiteral("01/03/2024"));
}

TEST(ContoFinale, RelazioneECertificato)
{
    const ContestoAtti c = ContestoContoFinaleProva(QStringLiteral("Relazione_Vlm"));
    const QString t = ContoFinaleScritto(c);
    // The expected strings include the formatting groups, so a change of font, size or grouping
    // breaks them as much as a change of words. In them \'80 is the euro sign and \~ a
    // non-breaking space.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\fs28\\cf1\\cgrid0\\par\\par RELAZIONE SUL CONTO FINALE\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\cf1\\cgrid0 In data\\~01/03/2024 dell'Importo di \\'80\\~100.000,00 "
                                          "approvata con")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1 In data 02/03/2026 e siccome la durata era stabilita in giorni 120 "
                                          "dall'inizio, il termine scadeva il 06/07/2026.\\par}")));
    // The statements moved from the project to a variant: two reports, each at contract
    // conditions (10% less).
    EXPECT_TRUE(t.contains(QStringLiteral(" PERIZIE di VARIANTE e/o SUPPLETIVE\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 \\~99.000,00.\\par}")));
    EXPECT_TRUE(t.contains(QStringLiteral(", al netto e quindi del Ribasso Contrattuale del 10%.\\par }")));
    // One act for each of the two reports; the exact count also catches a report printed twice.
    EXPECT_EQ(t.count(QStringLiteral("ATTO DI SOTTOMISSIONE\\par }")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 10/04/2026\\par}")));
    // The second extension, taken from the "20" of "10+20".
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\cf1\\cgrid0 Giorni\\tab 20\\tab per _______________________________"
                                          "\\par}")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 15/08/2026.\\par}")));
    // The works ended on 15/07/2026, before the extended term of 15/08/2026, so the wording for
    // works finished in time is expected.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 15/07/2026}\r\n{\\f1\\cf1\\cgrid0 , come risulta dal "
                                          "verbale in pari data e quindi in tempo utile.\\par}")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\cf1\\cgrid0 \\tab a nette\\tab \\'80\\tab 95.000,00")));
    // The sum of both certificates, 45.000 and 40.000.
    EXPECT_TRUE(t.contains(QStringLiteral("\\par \\tab n. 1 certificati per l'ammontare complessivo di\r\n\\tab \\'80"
                                          "\\tab 85.000,00")));
    // The credit, 95.000 less 85.000; the same amount is expected in words further down.
    EXPECT_TRUE(t.contains(QStringLiteral("\\tab \\'80\\tab 10.000,00\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\ul\\cf1\\cgrid0\\par CERTIFICATO  DI  REGOLARE   ESECUZIONE\\par"
                                          "\\par}")));
    EXPECT_TRUE(t.contains(QStringLiteral("\\par C E R T I F I C A\\par\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\cf1\\cgrid0 \\tab (diconsi Euro\\~diecimila")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\fs22\\par\\par data: 20/07/2026\\par\\par}")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\b Dott. Carlo Gialli")));

    // Statements all on the project: no variant report.
    ContestoAtti p = ContestoContoFinaleProva(QStringLiteral("Progetto_Vlm"));
    // Rewrites the second statement so that both name the project. Variante01 stays in the folder,
    // which shows that the reports follow the bills the statements name and not the files present.
    ScriveFileProva(p.cartella + QStringLiteral("/SAL_02"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto01")));
    // Five days past the term of 15/08/2026, to obtain the wording for works finished late.
    p.dataUltimazione = QStringLiteral("20/08/2026");
    // The document date moves as well: a date before the end of the works would be refused.
    p.dataSal = QStringLiteral("21/08/2026");
    const QString s = ContoFinaleScritto(p);
    EXPECT_TRUE(s.contains(QStringLiteral("In virt\\'f9 del normale andamento dei lavori non si \\'e8 reso necessario "
                                          "redigere Perizie di Variante.")));
    EXPECT_FALSE(s.contains(QStringLiteral("ATTO DI SOTTOMISSIONE")));
    EXPECT_TRUE(s.contains(QStringLiteral("e quindi oltre i termini contrattuali.\\par}")));
}

TEST(ContoFinale, RifiutiSenzaDocumento)
{
    // A refusal to provoke: its name for the failure trace, the change that spoils a valid work,
    // and the fragments that must all appear in the message.
    struct CasoConto {
        const char* nome;
        std::function<void(ContestoAtti&)> guasto;
        QStringList attesi;
    };
    // Each case starts from a work that would print and spoils it by changing the context or
    // deleting a bill from its folder. The first one spoils two things together, to show that a
    // single message lists both. In the case of the dates, 14/07/2026 is one day before the end of
    // the works.
    const QList<CasoConto> casi = {
        {"non da un SAL, senza RUP",
         [](ContestoAtti& c) {
             c.sal = 0;
             c.dati.Rup.clear();
         },
         {QStringLiteral("Il Certificato di Regolare Esecuzione"), MancaDato::Sal,
          QStringLiteral("il Responsabile del Procedimento")}},
        {"certificato non calcolato", [](ContestoAtti& c) { c.certificatoCalcolato = false; }, {MancaDato::Certificato}},
        {"documento prima dell'ultimazione",
         [](ContestoAtti& c) { c.dataSal = QStringLiteral("14/07/2026"); },
         {QStringLiteral("la data del documento (14/07/2026) precede quella di ultimazione dei lavori (15/07/2026)")}},
        {"progetto illeggibile",
         [](ContestoAtti& c) { QFile::remove(c.cartella + QStringLiteral("/Progetto01")); },
         {QStringLiteral("il Progetto di riferimento \"Progetto01\" non può essere letto")}},
        {"computo di riferimento di un SAL illeggibile",
         [](ContestoAtti& c) { QFile::remove(c.cartella + QStringLiteral("/Variante01")); },
         {QStringLiteral("il computo di riferimento \"Variante01\" del SAL n° 2 non può essere letto")}},
        {"SAL mancante",
         [](ContestoAtti& c) { QFile::remove(c.cartella + QStringLiteral("/SAL_01")); },
         {QStringLiteral("il SAL n° 1 non può essere letto")}},
    };
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ASSERT_TRUE(PreparaCartellaProgramma());
    int n = 0;
    for (const CasoConto& k : casi) {
        SCOPED_TRACE(k.nome);
        // Each case has its own folder, Rifiuto1_Vlm, Rifiuto2_Vlm and so on, so that a bill
        // deleted by one is not missing for the next.
        ContestoAtti c = ContestoContoFinaleProva(QStringLiteral("Rifiuto%1_Vlm").arg(++n));
        k.guasto(c);
        // Filled beforehand so that the check below proves that a refusal empties the path instead
        // of merely leaving it alone.
        QString percorso = QStringLiteral("vecchio");
        Messaggi messaggi;
        EXPECT_FALSE(StampaRegolareEsecuzione(c, percorso, messaggi));
        EXPECT_TRUE(percorso.isEmpty());
        // Asserted because the loop below reads the first message, which must exist.
        ASSERT_EQ(messaggi.size(), 1);
        for (const QString& a : k.attesi)
            EXPECT_TRUE(messaggi.first().testo.contains(a)) << messaggi.first().testo.toStdString();
    }
}

TEST(ContoFinale, ApertoDaLibreOffice)
{
    QString temporaneo;
    // The text is not needed here, only the path of the file; the checks inside the helper still
    // run.
    ContoFinaleScritto(ContestoContoFinaleProva(QStringLiteral("Libre_Vlm")), &temporaneo);
    const QString cartella = CartellaProva() + QStringLiteral("/conto");
    QDir().mkpath(cartella);
    const QString percorso = cartella + QStringLiteral("/RegolareEsecuzione.rtf");
    // QFile::copy does not overwrite, so a copy left by an earlier run would make the next step
    // fail.
    QFile::remove(percorso);
    ASSERT_TRUE(QFile::copy(temporaneo, percorso));
    const QString uscita = CartellaProva() + QStringLiteral("/conto-convertito");
    // Converted twice: to text for the check of the wording, to PDF for the number of pages.
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("pdf"), uscita));
    // When this variable names a folder, the converted files are also copied there to be looked
    // at. The results of the copies are not checked, so they do not affect the test.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty())
        for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
            QFile::copy(uscita + QStringLiteral("/RegolareEsecuzione") + e,
                        copia + QStringLiteral("/RegolareEsecuzione") + e);
    const QString testo = TestoConvertito(uscita + QStringLiteral("/RegolareEsecuzione.txt"));
    // These are words as read on the page, without formatting. The certificate's title has several
    // spaces between its words in the RTF and "Euro" is followed by a non-breaking one, so the
    // comparison counts on TestoConvertito giving single plain spaces.
    for (const QString& a :
         {QStringLiteral("RELAZIONE SUL CONTO FINALE"), QStringLiteral("CERTIFICATO DI REGOLARE ESECUZIONE"),
          QStringLiteral("AGGIUDICAZIONE DEI LAVORI"), QStringLiteral("SOSPENSIONI E RIPRESE DEI LAVORI"),
          QStringLiteral("PROROGHE"), QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("95.000,00"),
          QStringLiteral("10.000,00"), QStringLiteral("diconsi Euro diecimila"),
          QStringLiteral("Il responsabile del procedimento"), QStringLiteral("Dott. Carlo Gialli")})
        EXPECT_TRUE(testo.contains(a)) << "manca «" << a.toStdString() << "»";
    // A range and not an exact number, because page breaks shift with the fonts installed.
    const int pagine = PagineDelPdf(uscita + QStringLiteral("/RegolareEsecuzione.pdf"));
    EXPECT_GE(pagine, 3);
    EXPECT_LE(pagine, 8);
}
