// The report agreeing new prices and the submission act: the contract amounts of the project,
// the rebate phrase, the list of new prices, the variant's difference in figures and in words
// (a lower amount said so, never as a negative), the refusals, and the act in LibreOffice.

#include "ComputiDocumenti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "SupportoAtti.h"
#include "core/Cartelle.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/AttoSottomissione.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The figures hang together: the 12.5% applies to 100,000 less 3,000 of safety, so 97,000 gives
// 12,125 and the net is 87,875. A change to one means recomputing the others and the amounts
// written into the expected texts.
ContestoAtti ContestoSottomissioneProva()
{
    ContestoAtti c = ContestoAttiProva();
    c.dgl.Gara = TipoGara::MassimoRibasso;
    // Rebates are negative, with a decimal point and three decimals, while the printed phrase
    // drops the sign and the trailing zeros: "-12.500" becomes "12,5%".
    c.dgl.RibassoContratto = QStringLiteral("-12.500");
    c.progetto.lordo = 100000;
    c.progetto.sicurezza = 3000;
    c.progetto.ribasso = -12125; // 12,5% of 97.000
    c.progetto.netto = 87875;
    c.importiCalcolati = true;
    // Above the contract net by 92,275.55 - 87,875.00 = 4,400.55, so the unaltered context yields
    // an act with a greater amount.
    c.nettoVariante = 92275.55;
    return c;
}

// The unit's abbreviation and its full wording are parted by a tab; "Mc" matches the unit of the
// new price, and the wording is looked for in the converted text.
ContestoElenco ElencoSottomissioneProva()
{
    ContestoElenco e;
    e.unita = {QStringLiteral("Mc\tPer ogni metro cubo")};
    return e;
}

QStringList NuoviPrezziProva()
{
    // The rows come from the list's own row builder instead of being typed here, so the act gets
    // them in the form that builder gives. The braces in the description are there to try the RTF
    // escaping.
    return RigheStampaElenco(QStringLiteral("Art. NP.1 Mc") + Segno::Prezzo
                                 + QStringLiteral("12.50/11.00\r\nScavo in roccia {dura}"),
                             QStringLiteral("Prezzi Interni"), ElencoSottomissioneProva());
}

// Prints the act, checks that it is sound and returns its raw RTF; the path goes to the caller
// only if asked for. The checks are EXPECT because gtest's ASSERT cannot be used in a function
// that returns a value, so a failure here does not stop the calling test.
QString SottomissioneScritta(const ContestoAtti& c, QString* temporaneo = nullptr)
{
    // A global that outlives the call; it is set before printing so that the work stays under the
    // test folder.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    EXPECT_TRUE(PreparaCartellaProgramma());
    QString percorso;
    Messaggi messaggi;
    EXPECT_TRUE(StampaAttoSottomissione(c, NuoviPrezziProva(), ElencoSottomissioneProva(), percorso, messaggi));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    QByteArray byte;
    LeggeFileByte(percorso, byte);
    EXPECT_EQ(VerificaRtf(byte), QString());
    if (temporaneo)
        *temporaneo = percorso;
    // Latin-1 maps each byte to one character, so escapes such as \'80 stay as written and the
    // tests can search for them literally.
    return QString::fromLatin1(byte);
}

} // namespace

// The signed percentage keeps its decimals: "-12,5" is a rebate of 12,5%, not of 12%.
TEST(AttoSottomissione, RibassoDelContratto)
{
    struct CasoRibasso {
        TipoGara gara;
        const char* ribasso;
        const char* percentuale;
        const char* frase;
    };
    // The sign picks the word, "Ribasso" or "Aumento"; the percentage keeps the minus and the
    // phrase does not. The last two rows expect empty texts because of the kind of tender, the
    // final one even though a percentage of -7 is given.
    const CasoRibasso casi[] = {
        {TipoGara::MassimoRibasso, "-12.500", "-12,5%", "Ribasso Contrattuale del 12,5%"},
        {TipoGara::MassimoRibasso, "-10.000", "-10%", "Ribasso Contrattuale del 10%"},
        {TipoGara::MassimoRibasso, "3.000", "3%", "Aumento Contrattuale del 3%"},
        {TipoGara::RibassoNullo, "", "", ""},
        {TipoGara::OffertaPrezziUnitari, "-7.000", "", ""},
    };
    for (const CasoRibasso& k : casi) {
        DatiGeneraliLavoro dgl;
        dgl.Gara = k.gara;
        dgl.RibassoContratto = QString::fromLatin1(k.ribasso);
        const RibassoAtto r = RibassoDelContratto(dgl);
        EXPECT_EQ(r.percentuale, QString::fromLatin1(k.percentuale)) << k.ribasso;
        EXPECT_EQ(r.frase, QString::fromLatin1(k.frase)) << k.ribasso;
    }
}

TEST(AttoSottomissione, ImportiENuoviPrezzi)
{
    ContestoAtti c = ContestoSottomissioneProva();
    // The fragments sought below are raw RTF, line ends included: \'80 is the euro sign, \~ a
    // space that does not break, \'e8 an accented e. A change in where the writer breaks its lines
    // makes them fail even if the page looks the same.
    const QString t = SottomissioneScritta(c);
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\fs22 Che \\tab con contratto Rep. n. 123 del 15/02/2026, }")));
    EXPECT_TRUE(t.contains(QStringLiteral("i lavori indicati in oggetto per l'importo offerto di \r\n\\'80\\~87.875,00 "
                                          "su quello a base di gara di \r\n\\'80\\~100.000,00\r\n, sul quale, a meno "
                                          "dell'importo relativo agli oneri della Sicurezza, \\'e8 stato applicato un "
                                          "Ribasso Contrattuale del 12,5% pari a \\'80\\~-12.125,00; ")));
    EXPECT_TRUE(t.contains(QStringLiteral("con regolare verbale \r\nin data 10/04/2026; \\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("Direttore dei Lavori: Ing. Mario Bianchi\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("in base ai quali, con \r\nil Ribasso Contrattuale del 12,5%, \r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("ELENCO DEI NUOVI PREZZI")));
    // Bare braces open and close groups in RTF, so those of the description must come out with a
    // backslash.
    EXPECT_TRUE(t.contains(QStringLiteral("Scavo in roccia \\{dura\\}")));
    EXPECT_TRUE(t.contains(QStringLiteral("\\'80\\~ 92.275,55, al netto del ribasso anzidetto, ")));
    EXPECT_TRUE(t.contains(QStringLiteral("con un maggiore importo di \\'80\\~4.400,55 (diconsi Euro ")));
    EXPECT_TRUE(t.contains(QStringLiteral("rispetto al Precedente Contratto d'Appalto (pari a \\'80 87.875,00).")));
    EXPECT_TRUE(t.contains(QStringLiteral("Il presente verbale \\'e8 immediatamente impegnativo per l'Impresa")));
    EXPECT_TRUE(t.contains(QStringLiteral(" mentre lo sar\\'e0 per l'Ente Appaltante Comune di Montevara solo dopo "
                                          "intervenute le approvazioni di rito.\\par}")));

    struct CasoDifferenza {
        double netto;
        QString atteso;
    };
    // The first net differs from 87,875 by 0.004, which is nothing at two decimals, so the act
    // must speak of no variation. The second gives 87,875 - 80,000 = 7,875, written without a sign
    // after "minore".
    const QList<CasoDifferenza> casi = {
        {87875.004, QStringLiteral("senza variazione di importo rispetto al Precedente")},
        {80000, QStringLiteral("con un minore importo di \\'80\\~7.875,00 (diconsi Euro ")},
    };
    for (const CasoDifferenza& k : casi) {
        c.nettoVariante = k.netto;
        const QString d = SottomissioneScritta(c);
        EXPECT_TRUE(d.contains(k.atteso)) << k.atteso.toStdString();
        EXPECT_FALSE(d.contains(QStringLiteral("importo di \\'80\\~-")));
        EXPECT_FALSE(d.contains(QStringLiteral("maggiore importo")));
    }
}

TEST(AttoSottomissione, RifiutiSenzaDocumento)
{
    struct CasoSottomissione {
        const char* nome;
        // Spoils one thing in otherwise valid input. Both arguments are references to copies made
        // afresh for each case, so no damage carries over to the next.
        std::function<void(ContestoAtti&, QStringList&)> guasto;
        QStringList attesi;
    };
    const QList<CasoSottomissione> casi = {
        {"senza nuovi prezzi",
         [](ContestoAtti&, QStringList& r) { r.clear(); },
         {QStringLiteral("non vi sono Nuovi Prezzi da concordare")}},
        {"senza contratto né data",
         [](ContestoAtti& c, QStringList&) {
             c.dati.Contratto.clear();
             // The date is not empty, yet this all-zero form must be reported as missing, in the
             // same message as the contract.
             c.dataSal = QStringLiteral("00/00/0000");
         },
         {QStringLiteral("L'Atto di Sottomissione"), MancaDato::Contratto, MancaDato::DataDocumento}},
        {"importi del progetto non letti",
         [](ContestoAtti& c, QStringList&) { c.importiCalcolati = false; },
         {MancaDato::ImportiProgetto}},
    };
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    for (const CasoSottomissione& k : casi) {
        SCOPED_TRACE(k.nome);
        ContestoAtti c = ContestoSottomissioneProva();
        QStringList righe = NuoviPrezziProva();
        k.guasto(c, righe);
        // Filled beforehand so that the check for an empty path proves the refusal cleared it;
        // starting from an empty string it would pass by itself.
        QString percorso = QStringLiteral("vecchio");
        Messaggi messaggi;
        EXPECT_FALSE(StampaAttoSottomissione(c, righe, ElencoSottomissioneProva(), percorso, messaggi));
        EXPECT_TRUE(percorso.isEmpty());
        // One message carries all the missing data of a case. ASSERT, because first() on an empty
        // list is not allowed.
        ASSERT_EQ(messaggi.size(), 1);
        for (const QString& a : k.attesi)
            EXPECT_TRUE(messaggi.first().testo.contains(a)) << messaggi.first().testo.toStdString();
    }
}

TEST(AttoSottomissione, ApertoDaLibreOffice)
{
    QString temporaneo;
    SottomissioneScritta(ContestoSottomissioneProva(), &temporaneo);
    const QString cartella = CartellaProva() + QStringLiteral("/sottomissione");
    QDir().mkpath(cartella);
    const QString percorso = cartella + QStringLiteral("/AttoAggiuntivo.rtf");
    // QFile::copy does not overwrite and returns false if the target exists, so a file left by an
    // earlier run would fail the test.
    QFile::remove(percorso);
    ASSERT_TRUE(QFile::copy(temporaneo, percorso));
    const QString uscita = CartellaProva() + QStringLiteral("/sottomissione-convertito");
    // Text is converted for the wording and PDF for the page count; both outputs take their base
    // name from the copied file, hence AttoAggiuntivo below.
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("pdf"), uscita));
    // Optional: with the variable set, the results are also copied to that folder for viewing. The
    // copies are not checked, and the folder has to exist already.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty())
        for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
            QFile::copy(uscita + QStringLiteral("/AttoAggiuntivo") + e, copia + QStringLiteral("/AttoAggiuntivo") + e);
    const QString testo = TestoConvertito(uscita + QStringLiteral("/AttoAggiuntivo.txt"));
    for (const QString& a :
         {QStringLiteral("VERBALE DI CONCORDAMENTO NUOVI PREZZI"), QStringLiteral("ATTO DI SOTTOMISSIONE"),
          QStringLiteral("ELENCO DEI NUOVI PREZZI"), QStringLiteral("NP.1"), QStringLiteral("Scavo in roccia {dura}"),
          QStringLiteral("Per ogni metro cubo"), QStringLiteral("12,50"),
          QStringLiteral("con un maggiore importo di € 4.400,55 (diconsi Euro quattromilaquattrocento"),
          QStringLiteral("approvazioni di rito")})
        EXPECT_TRUE(testo.contains(a)) << "manca «" << a.toStdString() << "»";
    // A range and not an exact count, as page breaks shift with the fonts installed.
    const int pagine = PagineDelPdf(uscita + QStringLiteral("/AttoAggiuntivo.pdf"));
    EXPECT_GE(pagine, 1);
    EXPECT_LE(pagine, 3);
}
