// The works acts: delivery, suspension, resumption and completion over their title page, the
// director's phrase in the singular or the plural, the completion measured against the
// contractual deadline, the refusals that leave no document, and the acts as LibreOffice
// shows them.

#include "ComputiDocumenti.h"
#include "SupportoAtti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/AttiLavori.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Prints one act and returns its RTF source for searching. The checks here are EXPECT, since
// ASSERT cannot be used in a function that returns a value; a failed print therefore still goes on
// to the read and shows up in the caller's searches too.
QString AttoScritto(const QString& codice, const ContestoAtti& c)
{
    // The global path for temporary files is set before printing, so that the act is written under
    // the test folder.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QString percorso;
    Messaggi messaggi;
    EXPECT_TRUE(StampaAtto(codice, c, percorso, messaggi)) << codice.toStdString();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    QByteArray byte;
    LeggeFileByte(percorso, byte);
    EXPECT_EQ(VerificaRtf(byte), QString()) << codice.toStdString();
    // Latin-1 maps each byte to one character, so the RTF codes and line ends can be searched
    // exactly as written.
    return QString::fromLatin1(byte);
}

} // namespace

// Each act with one director: its own body, the closing formula, its date and the signatures.
TEST(AttiLavori, QuattroVerbaliConUnDirettore)
{
    const ContestoAtti c = ContestoAttiProva();
    // These two dates are the ground the expected texts stand on: if the fixture or the
    // calculation moved them, the test stops here instead of failing on every phrase. The
    // suspension runs from 10/04 to 20/04, which carries 06/07 to 16/07.
    ASSERT_EQ(c.tempo.ultimazione1, QStringLiteral("06/07/2026"));
    ASSERT_EQ(c.tempo.ultimazione2, QStringLiteral("16/07/2026")); // ten days of suspension
    struct CasoAtto {
        QString codice;
        QString data; // "Lì" and the date of the act
        QStringList pezzi;
    };
    // Braces and backslashes have a meaning in RTF, so a title that contains them must come out
    // with a backslash before each one. Unescaped, they would open groups or start control words.
    const QString lavori = QStringLiteral("Sistemazione della strada \\{comunale\\} C:\\\\Via n. 2");
    // The fragments include control words and line ends, so they hold the formatting in place as
    // well as the wording. The completion on 15/07 is after the first deadline, 06/07, but before
    // the extended one, 16/07, so the act has to say it was in time.
    const QList<CasoAtto> casi = {
        {QStringLiteral("consegna"),
         QStringLiteral("02/03/2026"),
         {QStringLiteral("in seguito a preavviso dato dal sottoscritto Direttore dei Lavori Ing. Mario Bianchi, sono "
                         "convenuti"),
          QStringLiteral("dell'Ente Appaltante Comune di Montevara.\\par \\par "),
          QStringLiteral("con la scorta del progetto, il sottoscritto Direttore dei Lavori Ing. Mario Bianchi ha "
                         "designato"),
          QStringLiteral("{\\b\\i\\f1\\ul ") + lavori + QStringLiteral(" }"),
          QStringLiteral("I Lavori avranno inizio in data  09/03/2026 }"),
          QStringLiteral("e quindi dovranno essere ultimati entro il  06/07/2026\\par }")}},
        {QStringLiteral("sospensione"),
         QStringLiteral("10/04/2026"),
         {QStringLiteral("{\\f1 , considerato che _________________________________, il sottoscritto Direttore dei "
                         "Lavori Ing. Mario Bianchi\r\n"),
          QStringLiteral("{\\b\\f1\\fs24 O R D I N A}\r\n{\\f1\\par \\par all'Impresa }\r\n{\\f1\\fs24 Edil Rossi "
                         "S.r.l. }\r\n{\\f1 che i lavori stessi siano sospesi da oggi. }")}},
        {QStringLiteral("ripresa"),
         QStringLiteral("20/04/2026"),
         {QStringLiteral("{\\f1\\par - che con verbale in data }\r\n{\\b\\i\\f1 10/04/2026 }"),
          QStringLiteral("{\\f1 di riprendere i lavori a partire dalla data odierna. }")}},
        {QStringLiteral("ultimazione"),
         QStringLiteral("20/07/2026"),
         {QStringLiteral("{\\b\\f1\\fs24 CERTIFICA}"),
          QStringLiteral("completamente ultimati il giorno }\r\n{\\b\\i\\f1\\fs22\\ul 15/07/2026}\r\n{\\f1\\fs22 , e "
                         "quindi in tempo utile.}")}},
    };
    for (const CasoAtto& k : casi) {
        SCOPED_TRACE(k.codice.toStdString());
        const QString t = AttoScritto(k.codice, c);
        for (const QString& p : k.pezzi)
            EXPECT_TRUE(t.contains(p)) << "manca: " << p.toStdString();
        // The closing formula is common to the four acts and only the date changes. In RTF \'ec is
        // the escape for the byte 0xEC, the "ì" of "Lì".
        EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\par\\par Atto fatto in duplice esemplare, firmato dalle "
                                              "parti.\\par\\par}\r\n{\\f1\\b\\tab L\\'ec ")
                               + k.data + QStringLiteral("\\par \\par }")));
    }
    // The final name carries the number padded to two digits, 3 giving 03, and no number at all
    // when it is 0.
    EXPECT_EQ(NomeDefinitivoAtto(QStringLiteral("sospensione"), 3), QStringLiteral("Sospensione03.Rtf"));
    EXPECT_EQ(NomeDefinitivoAtto(QStringLiteral("consegna"), 0), QStringLiteral("Consegna.Rtf"));
}

// Two or more directors: the plural, the last comma of the list made " e ".
TEST(AttiLavori, DirettoriAlPlurale)
{
    ContestoAtti c = ContestoAttiProva();
    // Each entry holds a name and, after a comma, a role. Only the names reach the text, so the
    // comma inside an entry must not be confused with those that join the list: three entries give
    // "A, B e C".
    c.dati.Direttori = {QStringLiteral("Ing. Mario Bianchi, direttore"), QStringLiteral("Arch. Anna Verdi, direttore"),
                        QStringLiteral("Geom. Luca Neri, assistente")};
    const QString consegna = AttoScritto(QStringLiteral("consegna"), c);
    EXPECT_TRUE(consegna.contains(QStringLiteral("preavviso dato dai sottoscritti Direttori dei Lavori Ing. Mario "
                                                 "Bianchi, Arch. Anna Verdi e Geom. Luca Neri, sono convenuti")));
    // The verb has to agree as well, "hanno" here against the "ha" of the act with one director.
    EXPECT_TRUE(consegna.contains(QStringLiteral("Geom. Luca Neri hanno designato i lavori")));
    EXPECT_TRUE(
        AttoScritto(QStringLiteral("sospensione"), c).contains(QStringLiteral("{\\b\\f1\\fs24 O R D I N A N O}")));
    EXPECT_TRUE(AttoScritto(QStringLiteral("ultimazione"), c).contains(QStringLiteral("{\\b\\f1\\fs24 CERTIFICANO}")));
}

// In time or late is decided by the completion date against the deadline with suspensions
// and extensions, never by the date the act is drawn up.
TEST(AttiLavori, UltimazioneControIlTermineContrattuale)
{
    struct CasoTermine {
        const char* nome;
        QString ultimazione;
        QString dataAtto;
        bool inTempo;
    };
    // The deadline in the fixture is 16/07, and the day itself still counts as in time: 16/07
    // passes and 17/07 is late. The first case dates the act 30/09, well past the deadline, to
    // show that this date has no weight.
    const QList<CasoTermine> casi = {
        {"entro il termine, verbale molto dopo", QStringLiteral("10/07/2026"), QStringLiteral("30/09/2026"), true},
        {"dopo il primo termine ma entro quello con la sospensione", QStringLiteral("16/07/2026"),
         QStringLiteral("16/07/2026"), true},
        {"il giorno dopo il termine", QStringLiteral("17/07/2026"), QStringLiteral("18/07/2026"), false},
    };
    for (const CasoTermine& k : casi) {
        SCOPED_TRACE(k.nome);
        ContestoAtti c = ContestoAttiProva();
        c.dataUltimazione = k.ultimazione;
        // The act's own date stays on or after the completion in each case, because an act dated
        // before its event is refused and would give no text to compare.
        c.dataSal = k.dataAtto;
        const QString t = AttoScritto(QStringLiteral("ultimazione"), c);
        // Both phrases are checked against the same flag, one of them negated, so an act that
        // carried both or neither would fail.
        EXPECT_EQ(t.contains(QStringLiteral(", e quindi in tempo utile.}")), k.inTempo);
        EXPECT_EQ(t.contains(QStringLiteral(", oltre i termini contrattuali.}")), !k.inTempo);
    }
}

// An act asked for without its data, or before its event, is refused with the reason and
// leaves no document.
TEST(AttiLavori, RifiutiSenzaDocumento)
{
    struct CasoRifiuto {
        const char* nome;
        QString codice;
        // Spoils a fresh copy of a complete context, so that the refusal comes from this change
        // alone. It may be empty when the act's code is itself the fault.
        std::function<void(ContestoAtti&)> guasto;
        QStringList attesi;
    };
    const QList<CasoRifiuto> casi = {
        {"consegna senza direttori né data",
         QStringLiteral("consegna"),
         [](ContestoAtti& c) {
             // Two pieces of data are taken away together: the single message must name both, not
             // stop at the first. A date of zeros counts as missing.
             c.dati.Direttori.clear();
             c.dgl.ConsegnaLavori = QStringLiteral("00/00/0000");
         },
         {QStringLiteral("Il Verbale di Consegna dei Lavori"), MancaDato::Direttori, MancaDato::Consegna}},
        {"consegna senza giorni contrattuali",
         QStringLiteral("consegna"),
         [](ContestoAtti& c) {
             c.dgl.Giorni[0].clear();
             // The deadlines are stored in the context, not worked out at printing. Without this
             // new calculation the context would keep those obtained from the days just cleared.
             c.tempo = CalcolaTempoUtile(c.dgl);
         },
         {MancaDato::GiorniContratto}},
        {"sospensione non scelta",
         QStringLiteral("sospensione"),
         [](ContestoAtti& c) { c.sospensione = 0; },
         {QStringLiteral("Il Verbale di Sospensione dei Lavori"), MancaDato::SospensioneScelta}},
        {"ripresa senza data di ripresa",
         QStringLiteral("ripresa"),
         [](ContestoAtti& c) { c.dgl.ElencoSospensioni[0].ripresi = QStringLiteral("00/00/0000"); },
         {MancaDato::DataRipresa}},
        {"sospensione senza impresa",
         QStringLiteral("sospensione"),
         [](ContestoAtti& c) { c.dati.Impresa.clear(); },
         {MancaDato::Impresa}},
        {"ultimazione senza data di ultimazione",
         QStringLiteral("ultimazione"),
         [](ContestoAtti& c) { c.dataUltimazione.clear(); },
         {MancaDato::Ultimazione}},
        {"ultimazione prima dell'evento",
         QStringLiteral("ultimazione"),
         [](ContestoAtti& c) { c.dataSal = QStringLiteral("01/07/2026"); },
         {QStringLiteral("la data del documento (01/07/2026) precede quella di ultimazione dei lavori "
                         "(15/07/2026)")}},
        {"verbale sconosciuto", QStringLiteral("collaudo"), {}, {QStringLiteral("Verbale sconosciuto: \"collaudo\".")}},
    };
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    for (const CasoRifiuto& k : casi) {
        SCOPED_TRACE(k.nome);
        ContestoAtti c = ContestoAttiProva();
        // Calling an empty std::function throws, and the unknown act has none.
        if (k.guasto)
            k.guasto(c);
        // Starts with a value so that the check below proves the refusal empties the path, and
        // does not merely leave it untouched.
        QString percorso = QStringLiteral("vecchio");
        Messaggi messaggi;
        EXPECT_FALSE(StampaAtto(k.codice, c, percorso, messaggi));
        EXPECT_TRUE(percorso.isEmpty());
        // Stops here if the count is wrong, since first() needs a list that is not empty.
        ASSERT_EQ(messaggi.size(), 1);
        for (const QString& a : k.attesi)
            EXPECT_TRUE(messaggi.first().testo.contains(a)) << messaggi.first().testo.toStdString();
    }
}

// LibreOffice opens the four acts: title page and act, the data filled in, the date in words.
TEST(AttiLavori, ApertiDaLibreOffice)
{
    const ContestoAtti c = ContestoAttiProva();
    const QString cartella = CartellaProva() + QStringLiteral("/atti");
    QDir().mkpath(cartella);
    // The order matters: the expected phrases further down are matched to these codes by index.
    const QStringList codici = {QStringLiteral("consegna"), QStringLiteral("sospensione"), QStringLiteral("ripresa"),
                                QStringLiteral("ultimazione")};
    QStringList percorsi;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    for (const QString& codice : codici) {
        QString temporaneo;
        Messaggi messaggi;
        ASSERT_TRUE(StampaAtto(codice, c, temporaneo, messaggi));
        // Each act gets a file named after its code, and the converted files are later looked up
        // by that same name with another extension.
        const QString percorso = cartella + QLatin1Char('/') + codice + QStringLiteral(".rtf");
        // QFile::copy does not overwrite, so a file left by an earlier run would make the copy
        // below fail.
        QFile::remove(percorso);
        ASSERT_TRUE(QFile::copy(temporaneo, percorso));
        percorsi << percorso;
    }
    const QString uscita = CartellaProva() + QStringLiteral("/atti-convertiti");
    // The text conversion serves the search for phrases, with UTF-8 named so that accented letters
    // come through; the PDF one serves the page count. Both take the whole list of acts and write
    // to the same folder.
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("pdf"), uscita));
    // When this variable names a folder, the converted files are copied there for looking at; when
    // it is unset the string is empty and the copies are skipped.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    // The title is expected with plain braces and one backslash, the reverse of the escaped form
    // in the RTF source: LibreOffice has read the escapes back. The month names come from the
    // act's date in words, 02/03 giving MARZO and 10/04 APRILE.
    const QList<QStringList> attesi = {
        {QStringLiteral("Sistemazione della strada {comunale} C:\\Via n. 2"), QStringLiteral("Comune di Montevara"),
         QStringLiteral("MARZO"), QStringLiteral("formale consegna dei lavori"),
         QStringLiteral("ultimati entro il 06/07/2026")},
        {QStringLiteral("O R D I N A"), QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("APRILE"),
         QStringLiteral("sospesi da oggi")},
        {QStringLiteral("Premesso"), QStringLiteral("10/04/2026"), QStringLiteral("riprendere i lavori")},
        {QStringLiteral("CERTIFICA"), QStringLiteral("15/07/2026"), QStringLiteral("in tempo utile"),
         QStringLiteral("LUGLIO")},
    };
    for (int i = 0; i < codici.size(); ++i) {
        SCOPED_TRACE(codici.at(i).toStdString());
        const QString testo = TestoConvertito(uscita + QLatin1Char('/') + codici.at(i) + QStringLiteral(".txt"));
        // An empty text means there is nothing to search, so the test ends here with one clear
        // failure instead of one for each phrase.
        ASSERT_FALSE(testo.isEmpty());
        for (const QString& a : attesi.at(i))
            EXPECT_TRUE(testo.contains(a)) << "manca «" << a.toStdString() << "»";
        EXPECT_TRUE(testo.contains(QStringLiteral("Atto fatto in duplice esemplare")));
        const int pagine = PagineDelPdf(uscita + QLatin1Char('/') + codici.at(i) + QStringLiteral(".pdf"));
        // Title page and act may share a page or take two; a third would mean the layout has
        // overflowed, and zero that no page was found.
        EXPECT_GE(pagine, 1);
        EXPECT_LE(pagine, 2);
        if (!copia.isEmpty())
            for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
                QFile::copy(uscita + QLatin1Char('/') + codici.at(i) + e, copia + QLatin1Char('/') + codici.at(i) + e);
    }
}
