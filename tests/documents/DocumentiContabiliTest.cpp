// The accounting documents of a work with a project and three statements: the progress
// statement, the register, the certificate of payment and the register summary, their closing
// figures against hand-computed ones, the same works amount in all three, the fixed pieces as
// they are printed, and the documents refused on incomplete data.

#include "SupportoContabili.h"
#include "accounting/ListaSal.h"
#include "accounting/TotaliMotore.h"
#include "core/Cartelle.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/DatiLavoro.h"
#include "documents/StampaCertificato.h"
#include "documents/StampaRegistro.h"
#include "documents/StampaSAL.h"
#include "supporto/ComputiProva.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/ControlloRtf.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The plain text of an RTF document, its blanks made plain and runs of blanks made one.
QString TestoContabile(const QByteArray& rtf)
{
    // Text from separate table cells, tabs and lines ends up joined by single blanks, which is
    // what lets an expected string such as "1 C.1 Impianto elettrico cad 1.00 1.000,00 1000.00"
    // match a whole row at once.
    const EsitoRtf e = RtfInTesto(rtf);
    // EXPECT rather than ASSERT: a fatal assertion returns from the function without a value, so
    // it cannot be used in a helper that returns a QString. On a failed conversion the text
    // obtained so far is still returned, and the caller's checks go on with it.
    EXPECT_TRUE(e.ok) << e.errore.toStdString();
    QString t = e.testo;
    t.replace(QChar(0xA0), QLatin1Char(' '));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.simplified();
}

// Returns the whole document as bytes held in memory, after checking its form: VerificaRtf answers
// with an empty string when it has nothing to report. A file that cannot be read marks the test as
// failed but still returns, so the caller's own checks will fail on the missing content as well.
QByteArray DocumentoLetto(const QString& percorso)
{
    QByteArray byte;
    EXPECT_TRUE(LeggeFileByte(percorso, byte)) << percorso.toStdString();
    EXPECT_EQ(VerificaRtf(byte), QString());
    return byte;
}

// The date set here is the one expected in print, as in "a tutto il 15/09/2024" and "Data:
// 15/09/2024". A change to it must be carried into the expected texts of the tests below.
OpzioniDocumenti OpzioniContabili()
{
    OpzioniDocumenti o;
    o.dataSal = QStringLiteral("15/09/2024");
    return o;
}

// The sum of the amounts in the last cell of the item rows of a progress statement.
double SommaRigheSal(const QByteArray& rtf)
{
    // Works on the raw RTF, where the end of a row can be recognised. The table rows are found by
    // their closing marker, and the text between that marker and the cell mark before it is taken
    // as the amount.
    double somma = 0;
    const QString t = QString::fromLatin1(rtf);
    qsizetype da = 0;
    const QString segno = QStringLiteral("\\cell\\row }");
    for (qsizetype p = t.indexOf(segno, da); p >= 0; p = t.indexOf(segno, da)) {
        // The search goes backwards from just before the row's end. The trailing blank in the
        // searched mark matters, because the closing "\cell\row" has none and cannot match. The 6
        // is the length of "\cell " itself: in "\cell 120.00\cell\row }" the slice left is
        // "120.00".
        const qsizetype inizio = t.lastIndexOf(QStringLiteral("\\cell "), p - 1) + 6;
        somma += t.mid(inizio, p - inizio).toDouble();
        // The next search starts beyond the marker just used; otherwise the same row would be
        // found for ever.
        da = p + segno.size();
    }
    return somma;
}

} // namespace

// Follows one set of figures through the three documents: 2930 of works closes the statement, is
// rebuilt in the register from this statement's part and the earlier one, and opens the
// certificate. The amount due, 369, must come out the same in the register and in the certificate.
TEST(DocumentiContabili, SalRegistroECertificatoDelTerzoSal)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    const QString cartella = ProvaContabili::LavoroContabili();
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    Messaggi letti;
    LeggeDatiGenerali(QString(), letti, cartella);
    const DatiLavoroDocumenti dati = DatiLavoroDelComputo(sal.percorso);
    const OpzioniDocumenti opzioni = OpzioniContabili();

    // The progress statement: the articles of the three statements merged, each amount the
    // sum of the statements' own; the closing on the works of all of them.
    QString percorso;
    Messaggi messaggi;
    // A fatal check, because the path filled in by the call is read straight afterwards.
    // StampaSAL, StampaRegistro and StampaCertificato share the same path variable, so each
    // document is loaded into memory before the next one is written.
    ASSERT_TRUE(StampaSAL(*sal.motore, dati, opzioni, percorso, messaggi)) << messaggi.value(0).testo.toStdString();
    const QByteArray rtfSal = DocumentoLetto(percorso);
    const QString sal3 = TestoContabile(rtfSal);
    // The rows must add up to the works total printed in the closing, € 2.930,00, so an article
    // lost or counted twice while merging the three statements shows up here.
    EXPECT_DOUBLE_EQ(SommaRigheSal(rtfSal), 2930);
    // Some rows carry their own arithmetic: PQ.1 is a percentage item, 6 % of 5.000,00 giving
    // 300.00, and B.1 paid at 10 % has its price cut from 50,00 to 5,00, so 4.00 m give 20.00. The
    // closing takes 10 % of 2930, that is 293, and leaves 2637.
    for (const char* atteso :
         {"STATO AVANZAMENTO LAVORI n° 3 a tutto il 15/09/2024", "1 C.1 Impianto elettrico cad 1.00 1.000,00 1000.00",
          "2 SenzaCodice Nolo gru cad 1.00 100,00 100.00", "4 A.1 Scavo di sbancamento m3 12.00 10,00 120.00",
          "PQ.1 Oneri di discarica % 6.000 5.000,00 300.00", "B.1 Cordolo m 20.00 50,00 1000.00",
          "B.10 Rinterro m 3.00 30,00 90.00", "Prezzo Articolo B.1 al 10%", "m 4.00 5,00 20.00",
          "Importo dei Lavori Eseguiti come da Registro di Contabilità € 2.930,00",
          "(Calcolato sulle singole misurazioni e non sulle quantità totali indicate nel S.A.L.)",
          "Ribasso contrattuale (-10,000%) € -293,00", "IMPORTO NETTO € 2.637,00", "Data: 15/09/2024"})
        EXPECT_TRUE(sal3.contains(QString::fromUtf8(atteso))) << atteso << "\n" << sal3.toStdString();
    // The page header, on every page but the first.
    EXPECT_TRUE(rtfSal.contains("{\\b\\i\\f1       Stato Avanzamento Lavori n. 3\\par }\r\n"));
    // Matched on the bytes and not on the plain text, so the formatting is checked too. Accented
    // letters are stored as hexadecimal escapes, \'e0 being "à".
    EXPECT_TRUE(rtfSal.contains("{\\f1\\fs18 Unit\\'e0 di Misura\\cell Quantit\\'e0\\cell PREZZO\\cell }\r\n"));
    // The safety item of the first statement is no work.
    EXPECT_FALSE(sal3.contains(QStringLiteral("Recinzione di cantiere")));

    // The register: this statement's items, the works already paid, the certificates deducted.
    ASSERT_TRUE(StampaRegistro(*sal.motore, dati, opzioni, percorso, messaggi))
        << messaggi.value(0).testo.toStdString();
    const QByteArray rtfRegistro = DocumentoLetto(percorso);
    EXPECT_TRUE(rtfRegistro.contains("{\\b\\i\\f1    Registro di Contabilit\\'e0 relativo al S.A.L. n. 3\\par }"));
    EXPECT_TRUE(rtfRegistro.contains("{\\f1\\fs18\\expnd-2\\expndtw-10 N\\'b0\\cell }"));
    const QString registro = TestoContabile(rtfRegistro);
    // The closing can be followed by hand: chapters 300 + 110 = 410 for this statement, plus 2520
    // already paid makes 2930; less the 10 % rebate it is 2637; less the 2268 received it leaves
    // 369. The row of B.1 has only this statement's 6.00 m, while the progress statement shows the
    // merged 20.00.
    for (const char* atteso :
         {"REGISTRO DI CONTABILITA' relativo al S.A.L. n° 3", "Cap. 1° Scavi", "1 B.1 3 1 Cordolo m 6.00 50,00 300.00",
          "Totale Cap. 1° € 300,00", "Totale Cap. 2° € 110,00", "Importo dei Lavori Eseguiti in questo SAL € 410,00",
          "Importo già liquidato € 2.520,00", "Ammontare complessivo dei Lavori € 2.930,00",
          "Importo da liquidare per questo Sal € 2.637,00", "A detrarre gli acconti ricevuti € 2.268,00",
          "Restano da liquidare € 369,00", "E' STATO EMESSO CERTIFICATO DI PAGAMENTO IN DATA 15/09/2024"})
        EXPECT_TRUE(registro.contains(QString::fromUtf8(atteso))) << atteso << "\n" << registro.toStdString();

    // The certificate: the figures of the chain, read.
    const RisultatoCertificato r =
        CalcolaCertificato(IngressiDelSal(DatiGenerali(), 3, TotaliCertificatoDalMotore(*sal.motore),
                                          CaricaListaSal(cartella, ValutaEuro), QStringLiteral("15/09/2024")));
    EXPECT_DOUBLE_EQ(r.lavori, 2930);
    // 2637 net, less the two earlier certificates of 1512 and 756, leaves 369.
    EXPECT_DOUBLE_EQ(r.tonda, 369);
    const CertificatoDaStampare c =
        CertificatoDaStampare::DalProgramma(DatiGenerali(), r, 3, false, QStringLiteral("15/09/2024"));
    ASSERT_TRUE(StampaCertificato(c, dati, percorso, messaggi)) << messaggi.value(0).testo.toStdString();
    const QString certificato = TestoContabile(DocumentoLetto(percorso));
    // The two certificates listed, 1.512,00 and 756,00, add up to the 2268 deducted in the
    // register. The amount due is expected in figures and in words, with the cents after the
    // slash.
    for (const char* atteso :
         {"CERTIFICATO n° 3 per il pagamento della 3° RATA", "Certificati già spediti", "1 15/09/2024 1.512,00",
          "2 15/09/2024 756,00", "Per lavori e somministrazioni € 2.930,00", "Importo soggetto a ribasso",
          "Totale netto dei lavori e delle somministrazioni € 2.637,00", "Rimane il credito dell'Impresa di € 369,00",
          "SI CERTIFICA", "€ 369,00", "(diconsi Euro trecentosessantanove/00)", "l'INAIL di Parma"})
        EXPECT_TRUE(certificato.contains(QString::fromUtf8(atteso))) << atteso << "\n" << certificato.toStdString();
}

// The closings with the figures of the reading checks, byte for byte where the pieces are fixed.
TEST(DocumentiContabili, ChiusureConLeCifreDiProva)
{
    // The currency and the number of decimals are globals that other tests also set, so they are
    // fixed here before amounts are printed; the expected strings need the euro sign (\'80) and
    // two decimals.
    ValutaLavoro = ValutaEuro;
    DecimaliImporti = 2;
    DatiLavoroDocumenti dati;
    OpzioniDocumenti opzioni = OpzioniContabili();

    // No increments: G 100000, safety 3000, labour 2000, rebate -10 % on 95000.
    CifreContabili cifre;
    // Safety and labour are kept out of the rebate: 100000 - 3000 - 2000 = 95000, 10 % of which is
    // 9500. That is taken from the full 100000, so the net is 90500 and not 85500.
    cifre.sal = 2;
    cifre.gara = TipoGara::MassimoRibasso;
    cifre.percentuale = -10;
    // The caption is printed as it is given: "-10" comes out as "(-10%)", while the work of the
    // first test shows "(-10,000%)". The amounts come from the numeric percentage, so the two
    // fields have to be kept in step.
    cifre.didascalia = QStringLiteral("-10");
    cifre.lavoriComputo = 100000;
    cifre.sicurezza = 3000;
    cifre.manodopera = 2000;
    {
        // The closing is only a fragment of a document, so the test opens the RTF group itself.
        // The check of the form comes after Fine(), once the document is ended.
        RtfScrittore file;
        file.Riga(QStringLiteral("{\\rtf1"));
        // In the normal mode the works total is taken from the figures and not from A: with A at 0
        // the closing still prints 100.000,00.
        double A = 0;
        ScriveChiusuraSAL(file, A, ModoSAL::Normale, cifre, dati, opzioni);
        const QString t = QString::fromLatin1(file.Dati());
        EXPECT_TRUE(t.contains(QStringLiteral("{\\par\\b\\f1 Importo dei Lavori Eseguiti come da Registro di "
                                              "Contabilit\\'e0\\tab \\'80\\tab 100.000,00}\r\n")));
        EXPECT_TRUE(
            t.contains(QStringLiteral("{\\par\\b Importo dei Lavori soggetto a ribasso\\tab \\'80\\tab 95.000,00}")));
        EXPECT_TRUE(
            t.contains(QStringLiteral("{\\par\\f1 Ribasso contrattuale (-10%) \\tab \\'80\\tab -9.500,00}\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("{\\par\\b\\f1 IMPORTO NETTO\\tab \\'80\\tab 90.500,00}\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\par Data: 15/09/2024\\par\\par}\r\n")));
        file.Fine();
        EXPECT_EQ(VerificaRtf(file.Dati()), QString());
        EXPECT_EQ(file.Anomalie(), 0);
    }

    // The final statement 3: an advance of 100 recovered at 10 % a statement, 20 of it up to the
    // second; certificates 1 and 2 of 9000 each.
    cifre.sal = 3;
    // Two earlier statements at 10 % have recovered 20 of the 100, so 80 is still to be deducted.
    // With the two certificates that makes 80 + 9000 + 9000 = 18080, and 90500 - 18080 = 72420 is
    // the credit left.
    cifre.anticipazione = 100;
    cifre.recupero = 10;
    // Only the certificate amounts, the second figure of each row, enter the deductions; the works
    // of 10.000,00 and 20.000,00 do not. The date is the part after the bar, printed as "in data
    // 15/06/2024".
    cifre.listaSal = {RigoListaSal(1, ValutaEuro, QStringLiteral("10.000,00"), QStringLiteral("9.000,00"),
                                   QStringLiteral("|15/03/2024")),
                      RigoListaSal(2, ValutaEuro, QStringLiteral("20.000,00"), QStringLiteral("9.000,00"),
                                   QStringLiteral("|15/06/2024"))};
    opzioni.finale = true;
    {
        RtfScrittore file;
        file.Riga(QStringLiteral("{\\rtf1"));
        double A = 0;
        ScriveChiusuraSAL(file, A, ModoSAL::Normale, cifre, dati, opzioni);
        const QString t = QString::fromLatin1(file.Dati());
        EXPECT_TRUE(t.contains(QStringLiteral("\\b\\f1 - Anticipazione\\tab\\tab \\'80\\tab 80,00\\par\r\n")))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("- Certificato n.\\tab 2 \\tab in data  15/06/2024\r\n\\tab \\'80\\tab "
                                              "9.000,00\\par\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1 Per un totale di\\tab \\'80\\tab 18.080,00\r\n")));
        EXPECT_TRUE(
            t.contains(QStringLiteral("Per cui resta il credito netto dell'Impresa di\\tab \\'80\\tab 72.420,00")));
        file.Fine();
        EXPECT_EQ(VerificaRtf(file.Dati()), QString());
    }
    // On the first statement nothing was recovered before: the whole advance is deducted.
    cifre.sal = 1;
    {
        RtfScrittore file;
        file.Riga(QStringLiteral("{\\rtf1"));
        double A = 0;
        ScriveChiusuraSAL(file, A, ModoSAL::Normale, cifre, dati, opzioni);
        EXPECT_TRUE(
            QString::fromLatin1(file.Dati()).contains(QStringLiteral("- Anticipazione\\tab\\tab \\'80\\tab 100,00")));
    }

    // Mode "articolo21": 750 listed on 1000 of works.
    opzioni.finale = false;
    // The total works are the earlier ones plus this bill's, 600 + 400 = 1000, and the share is
    // 750 / 1000 = 75,000%.
    cifre.sal = 2;
    cifre.lavoriPrecedenti = 600;
    cifre.lavoriComputo = 400;
    {
        RtfScrittore file;
        file.Riga(QStringLiteral("{\\rtf1"));
        // In this mode A does count: it brings in the amount listed so far, printed as "Sommano"
        // and used as the numerator of the percentage.
        double A = 750;
        ScriveChiusuraSAL(file, A, ModoSAL::Articolo21, cifre, dati, opzioni);
        const QString t = QString::fromLatin1(file.Dati());
        EXPECT_TRUE(t.contains(QStringLiteral("{\\par\\b\\f1 Sommano\\tab \\'80\\tab 750,00}\r\n")));
        EXPECT_TRUE(t.contains(
            QStringLiteral("{\\par\\b\\f1 Importo Complessivo dei Lavori\\tab \\'80\\tab 1.000,00\\par}\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("{\\par\\b\\ul\\f1 Incidenza percentuale = 75,000%\r\n")));
        file.Fine();
        EXPECT_EQ(VerificaRtf(file.Dati()), QString());
    }
    // With no works there is nothing to divide by, and the percentage is replaced by "n.d.".
    EXPECT_EQ(IncidenzaArticolo21(1, 0), QStringLiteral("n.d."));

    // The register of statement 3: this statement 10000, 20000 already paid.
    cifre.sal = 3;
    cifre.lavoriPrecedenti = 20000;
    cifre.lavoriComputo = 10000;
    // The figures are shared by all the blocks, so the exempt parts of the earlier ones are
    // cleared here. The rebate then falls on the whole 30000: 3000 off, 27000 left.
    cifre.sicurezza = cifre.manodopera = 0;
    {
        RtfScrittore file;
        file.Riga(QStringLiteral("{\\rtf1"));
        double A = 10000;
        ScriveChiusuraRegistro(file, A, cifre, dati, opzioni);
        const QString t = QString::fromLatin1(file.Dati());
        // The 18.000,00 received is the sum of the two certificates of 9000 still in the list set
        // above; the advance of 100, also still set, is not part of it. 27000 - 18000 leaves 9000.
        for (const char* atteso :
             {"{\\par\\b\\f1 Importo dei Lavori Eseguiti in questo SAL\\tab \\'80\\tab 10.000,00}\r\n",
              "\\par Importo gi\\'e0 liquidato\\tab \\'80\\tab 20.000,00\r\n",
              "{\\par\\b\\f1 Ammontare complessivo dei Lavori\\tab \\'80\\tab 30.000,00\r\n",
              "\\par Ribasso contrattuale (-10%) \\tab \\'80\\tab -3.000,00\r\n",
              "\\par Importo da liquidare per questo Sal\\tab \\'80\\tab 27.000,00\r\n",
              "\\par A detrarre gli acconti ricevuti\\tab \\'80\\tab 18.000,00\r\n",
              "\\par Restano da liquidare\\tab \\'80\\tab 9.000,00\r\n"})
            EXPECT_TRUE(t.contains(QString::fromLatin1(atteso))) << atteso << "\n" << t.toStdString();
        file.Fine();
        EXPECT_EQ(VerificaRtf(file.Dati()), QString());
    }
}

// The fixed pieces of the page header of the statement and of the register summary.
TEST(DocumentiContabili, PezziFissiEPagineDelSommario)
{
    ValutaLavoro = ValutaEuro;
    DatiLavoroDocumenti dati;
    RtfScrittore file;
    // Four lines cover the cases of the conversion: plain text goes out after a "\par", a line
    // holding only a form feed (character 12) becomes "\page", and braces in the text are escaped
    // because RTF would read them as groups.
    ScriveSommario(file,
                   {QStringLiteral("+------+"), QStringLiteral("|  S.  |      Art. A.1"), QString(QChar(12)),
                    QStringLiteral("Riga {con} parentesi")},
                   dati, OpzioniContabili());
    file.Fine();
    const QString t = QString::fromLatin1(file.Dati());
    EXPECT_TRUE(t.contains(QStringLiteral(
        "\\pard\\plain \\s15\\nowidctlpar\\widctlpar\\adjustright \\f2\\fs20\\lang1040\\cgrid\r\n{\\charscalex68\r\n"
        "\\par +------+\r\n\\par |  S.  |      Art. A.1\r\n\\page \r\n\\par Riga \\{con\\} parentesi\r\n")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(PezziContabili::PaginaA4 + QStringLiteral("\r\n")));
    EXPECT_EQ(VerificaRtf(file.Dati()), QString());

    // Compared whole, since every control word affects the layout. "\titlepg" gives the first page
    // a header of its own, which is why the running header starts from the second page.
    EXPECT_EQ(PezziContabili::PaginaA4,
              QStringLiteral("\\paperw11906\\paperh16838\\margl1985\\margr851\\margt1021\\margb1134\\deftab709"
                             "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind1\\viewscale100"
                             "\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709\\colsx709\\endnhere"
                             "\\titlepg\\sectdefaultcl"));
    QString titolo, etichetta;
    TitoloCapitoloRegistro(QStringLiteral("Opere\u00a0/Strutture\u00a0/Fondazioni\u00fe010203"), 3, titolo, etichetta);
    EXPECT_EQ(titolo, QStringLiteral("Fondazioni"));
    EXPECT_EQ(etichetta, QStringLiteral("Cap. 3\u00b0"));
    TitoloCapitoloRegistro(QStringLiteral("Impianti\u00fe000004\u00a9C.2"), 4, titolo, etichetta);
    EXPECT_EQ(etichetta, QStringLiteral("C.2"));
    TitoloCapitoloRegistro(QStringLiteral("Impianti\u00fe000004\u00a9C.2\u00b6 G1"), 4, titolo, etichetta);
    EXPECT_EQ(etichetta, QStringLiteral("G1"));
}

// Documents refused on incomplete data: nothing written, the reason told.
TEST(DocumentiContabili, RifiutatiSuDatiIncompleti)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    // Each case pairs a way of spoiling the work's folder with the message the user must get for
    // it.
    struct Caso {
        const char* nome;
        std::function<void(const QString& cartella)> guasto;
        QString messaggio;
    } casi[] = {
        {"SAL precedente mancante", [](const QString& c) { QFile::remove(c + QStringLiteral("/SAL_02")); },
         MessaggiRiepilogoSal::SalMancante},
        {"SAL precedente vecchio",
         [](const QString& c) {
             QStringList righe;
             LeggeRigheFile(c + QStringLiteral("/SAL_02"), righe);
             // Only the sixth line of the earlier statement is replaced, which is enough for the
             // file to be refused as an old one. The index needs a file of at least six lines.
             righe[5] = QStringLiteral("Lavoro di prova");
             ScriveRigheFile(c + QStringLiteral("/SAL_02"), righe);
         },
         MessaggiRiepilogoSal::SalVecchio},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The same folder name serves both cases, so the work has to be set up again on each pass:
        // the second case edits the SAL_02 that the first one removed.
        const QString cartella = ProvaContabili::LavoroContabili(QStringLiteral("Rifiuti_Vlm"));
        ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
        // The damage is done after the third statement has been opened, so the refusal comes from
        // the printing call and not from the opening.
        caso.guasto(cartella);
        // Starts with a value so that the check after StampaSAL proves the path is emptied on
        // refusal, and not merely left alone.
        QString percorso = QStringLiteral("x");
        Messaggi messaggi;
        EXPECT_FALSE(StampaSAL(*sal.motore, DatiLavoroDocumenti(), OpzioniContabili(), percorso, messaggi));
        EXPECT_TRUE(percorso.isEmpty());
        ASSERT_FALSE(messaggi.isEmpty());
        EXPECT_EQ(messaggi.last().testo, caso.messaggio);
        messaggi.clear();
        EXPECT_FALSE(StampaSommario(*sal.motore, DatiLavoroDocumenti(), OpzioniContabili(), percorso, messaggi));
        EXPECT_TRUE(percorso.isEmpty());
    }

    // An earlier certificate never computed: the register and the final statement would deduct
    // nothing for it.
    const QString cartella = ProvaContabili::LavoroContabili(QStringLiteral("SenzaCertificato_Vlm"));
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    // The list counts from 0, so entry 1 is the certificate of statement 2, the number expected in
    // the message.
    DatiGenerali().ListaSal[1] = QString();
    QString percorso;
    Messaggi messaggi;
    EXPECT_FALSE(StampaRegistro(*sal.motore, DatiLavoroDocumenti(), OpzioniContabili(), percorso, messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.at(0).testo, TestoCertificatoMancante.arg(2));
    OpzioniDocumenti finale = OpzioniContabili();
    // A final statement deducts the earlier certificates one by one, so the missing one stops it
    // as it stops the register.
    finale.finale = true;
    messaggi.clear();
    EXPECT_FALSE(StampaSAL(*sal.motore, DatiLavoroDocumenti(), finale, percorso, messaggi));
    EXPECT_TRUE(percorso.isEmpty());
    // The certificate of this statement not computed.
    CertificatoDaStampare c;
    c.sal = 3;
    // The error carried by the calculation is expected back word for word as the only message, so
    // the user reads the real cause.
    c.risultato.errore = QStringLiteral("Manca il SAL n\u00b0 2");
    messaggi.clear();
    EXPECT_FALSE(StampaCertificato(c, DatiLavoroDocumenti(), percorso, messaggi));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.at(0).testo, c.risultato.errore);
}

// The four documents of the third statement opened by LibreOffice Writer: headings (the page
// headers included), merged quantities, closing figures, the certificate's amount due and its
// words; the summary has the pages its form feeds make.
TEST(DocumentiContabili, ApertiDaLibreOffice)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    EXPECT_TRUE(PreparaCartellaDati());
    const QString cartella = ProvaContabili::LavoroContabili(QStringLiteral("LibreOffice_Vlm"));
    ProvaQuantitaSal::SalAperto sal(cartella + QStringLiteral("/SAL_03"));
    Messaggi letti;
    LeggeDatiGenerali(QString(), letti, cartella);
    const DatiLavoroDocumenti dati = DatiLavoroDelComputo(sal.percorso);
    const OpzioniDocumenti opzioni = OpzioniContabili();
    const QString uscita = CartellaProva() + QStringLiteral("/contabili");
    QDir().mkpath(uscita);
    struct Documento {
        QString nome;
        QString temporaneo;
        QStringList attesi;
        int pagine = 0; // 0: not counted by the writer
    };
    // Created with all four entries at once, because each printing call writes its path straight
    // into an entry.
    QList<Documento> documenti(4);
    Messaggi messaggi;
    // Each new temporary document removes the earlier ones: each is kept as it is written.
    const auto conserva = [&uscita](Documento& d, const QString& nome) {
        d.nome = nome;
        const QString p = uscita + QLatin1Char('/') + nome + QStringLiteral(".rtf");
        // QFile::copy does not overwrite: a file left by an earlier run would make the copy fail.
        QFile::remove(p);
        EXPECT_TRUE(QFile::copy(d.temporaneo, p));
        // From here on the entry points to the copy, which is what the page count and the two
        // conversions read.
        d.temporaneo = p;
    };
    ASSERT_TRUE(StampaSAL(*sal.motore, dati, opzioni, documenti[0].temporaneo, messaggi));
    conserva(documenti[0], QStringLiteral("SAL03"));
    documenti[0].attesi = {QStringLiteral("STATO AVANZAMENTO LAVORI n° 3"),
                           QStringLiteral("Scavo di sbancamento"),
                           QStringLiteral("12.00"),
                           QStringLiteral("1000.00"),
                           QStringLiteral("€ 2.930,00"),
                           QStringLiteral("IMPORTO NETTO € 2.637,00")};
    ASSERT_TRUE(StampaRegistro(*sal.motore, dati, opzioni, documenti[1].temporaneo, messaggi));
    conserva(documenti[1], QStringLiteral("Registro03"));
    documenti[1].attesi = {QStringLiteral("REGISTRO DI CONTABILITA'"), QStringLiteral("Totale Cap. 2° € 110,00"),
                           QStringLiteral("Ammontare complessivo dei Lavori € 2.930,00"),
                           QStringLiteral("Restano da liquidare € 369,00")};
    const RisultatoCertificato r =
        CalcolaCertificato(IngressiDelSal(DatiGenerali(), 3, TotaliCertificatoDalMotore(*sal.motore),
                                          CaricaListaSal(cartella, ValutaEuro), QStringLiteral("15/09/2024")));
    ASSERT_TRUE(StampaCertificato(
        CertificatoDaStampare::DalProgramma(DatiGenerali(), r, 3, false, QStringLiteral("15/09/2024")), dati,
        documenti[2].temporaneo, messaggi));
    conserva(documenti[2], QStringLiteral("Certificato03"));
    documenti[2].attesi = {QStringLiteral("CERTIFICATO n° 3 per il pagamento della 3° RATA"),
                           QStringLiteral("1.512,00"), QStringLiteral("€ 369,00"),
                           QStringLiteral("(diconsi Euro trecentosessantanove/00)")};
    // The certificate must fit on one page; a longer text that spills over fails the check.
    documenti[2].pagine = 1;
    ASSERT_TRUE(StampaSommario(*sal.motore, dati, opzioni, documenti[3].temporaneo, messaggi));
    conserva(documenti[3], QStringLiteral("Sommario03"));
    documenti[3].attesi = {QStringLiteral("Art. A.1"), QStringLiteral("Prezzo Unitario")};
    {
        const QByteArray rtf = DocumentoLetto(documenti[3].temporaneo);
        // The base of 2 stands for the title page and the first page of the body, and each form
        // feed adds one: three of them would make 5 pages.
        documenti[3].pagine = 2 + int(rtf.count("\\page \r\n"));
    }
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    QStringList percorsi;
    for (const Documento& d : documenti)
        percorsi << d.temporaneo;
    // Two exports are needed: the text one to look for the contents, the PDF one to count the
    // pages and to read the page headers.
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("pdf"), uscita));
    for (const Documento& d : documenti) {
        const QString testo = TestoConvertito(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".txt"));
        ASSERT_FALSE(testo.isEmpty()) << d.nome.toStdString();
        for (const QString& atteso : d.attesi)
            EXPECT_TRUE(testo.contains(atteso)) << d.nome.toStdString() << ": manca «" << atteso.toStdString() << "»";
        const int pagine = PagineDelPdf(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".pdf"));
        if (d.pagine > 0)
            EXPECT_EQ(pagine, d.pagine) << d.nome.toStdString();
        else
            EXPECT_GE(pagine, 2) << d.nome.toStdString(); // the title page and the body
    }
    // The page headers, which the text export leaves out, are in the pages themselves.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // pdftotext is optional: where it is not installed the page headers are simply not checked
    // here and the test can still pass.
    if (!pdftotext.isEmpty()) {
        const auto testoPdf = [&](const QString& nome) {
            QProcess p;
            p.start(pdftotext, {uscita + QLatin1Char('/') + nome + QStringLiteral(".pdf"), QStringLiteral("-")});
            // The process runs on its own after start(), so its output is read only once it has
            // ended. The "-" argument sends the text to standard output instead of a file; if
            // nothing arrives, the text is empty and the checks below fail.
            p.waitForFinished(60000);
            return QString::fromUtf8(p.readAllStandardOutput()).simplified();
        };
        const QString statoPdf = testoPdf(QStringLiteral("SAL03"));
        // The match is case sensitive, so the title "STATO AVANZAMENTO LAVORI n° 3" of the first
        // page cannot satisfy it; only the running header can.
        EXPECT_TRUE(statoPdf.contains(QStringLiteral("Stato Avanzamento Lavori n. 3"))) << statoPdf.toStdString();
        EXPECT_TRUE(statoPdf.contains(QStringLiteral("Descrizione Lavori")));
        const QString registro = testoPdf(QStringLiteral("Registro03"));
        EXPECT_TRUE(registro.contains(QStringLiteral("Registro di Contabilità relativo al S.A.L. n. 3")));
        EXPECT_TRUE(registro.contains(QStringLiteral("Libretto")));
    }
    // An environment variable may name a folder to keep the results for viewing: three formats for
    // each of the four documents. The folder must already exist, files already there are not
    // replaced, and a failed copy does not fail the test.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty())
        for (const Documento& d : documenti)
            for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt"), QStringLiteral(".rtf")})
                QFile::copy(uscita + QLatin1Char('/') + d.nome + e, copia + QLatin1Char('/') + d.nome + e);
}
