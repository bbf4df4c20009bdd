// The contract scheme: its own header (fonts of every character set, styles, the list table,
// a US Letter page), the works title and the authority filled in as data, the wording read
// from the program folder's file, refusals that leave no document, and the document as
// LibreOffice Writer shows it.

#include "ComputiDocumenti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "core/Cartelle.h"
#include "core/StatoProgramma.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "documents/ContestoAtti.h"
#include "documents/SchemaContratto.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the contract scheme at three depths: the header alone in a memory writer, the complete
// RTF as bytes, and the pages LibreOffice makes of it. The helpers supply the sample data, run the
// print command and turn the bytes into a string that can be searched. One test instead spoils the
// data or the wording file on disk, expects a refusal, and puts the file back after each case. The
// tests that write share the program-wide temporary path and the program folder, so each prepares
// both before calling the command.
DatiLavoroDocumenti DatiSchemaProva()
{
    DatiLavoroDocumenti d;
    // The braces and backslashes are RTF syntax, placed here so that the tests can tell whether
    // typed data is escaped or read as formatting.
    d.Lavori = QStringLiteral("Ristrutturazione della scuola {plesso B} C:\\Via\\x");
    d.Ente[0] = QStringLiteral("Comune di Montevara");
    // The trailing space is deliberate input: the document must show "(Provincia di Lucca)", with
    // no space before the closing parenthesis.
    d.Ente[1] = QStringLiteral("Provincia di Lucca ");
    return d;
}

// The scheme written by the command, as bytes; percorso gets the temporary document.
QByteArray SchemaScritto(const DatiLavoroDocumenti& dati, QString& percorso)
{
    // The path and the program folder must be ready before the command runs, since the command
    // writes under the first and reads its wording from the second.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    EXPECT_TRUE(PreparaCartellaProgramma());
    Messaggi messaggi;
    EXPECT_TRUE(StampaSchemaContratto(dati, percorso, messaggi));
    // A successful run must leave no message at all. On an empty list value(0) returns a default
    // item, so building the failure text does not index past the end.
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    QByteArray byte;
    LeggeFileByte(percorso, byte);
    return byte;
}

// Latin-1 maps each byte to one character, so positions in the string are byte positions. Escapes
// such as \'e0 stay as written, and the tests look for them in that form.
QString TestoSchema(const QByteArray& byte)
{
    return QString::fromLatin1(byte);
}

} // namespace

// Runs the header routine by itself on a writer in memory, with no data, wording file or temporary
// path involved.
TEST(SchemaContratto, IntestazioneEPaginaProprie)
{
    RtfScrittore file;
    ScriveIntestazioneSchemaContratto(file);
    const QString t = TestoSchema(file.Dati());
    EXPECT_TRUE(
        t.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1 \\deff0\\deflang1040\\deflangfe1040\r\n")));
    // The three families, then each in seven character sets; 36, 44 and 52 are not used.
    const QStringList pezzi = {
        QStringLiteral("{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"),
        QStringLiteral("{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}"),
        QStringLiteral("{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}"),
        QStringLiteral("{\\f34\\froman\\fcharset238\\fprq2 Times New Roman CE;}"),
        QStringLiteral("{\\f35\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}"),
        QStringLiteral("{\\f37\\froman\\fcharset161\\fprq2 Times New Roman Greek;}"),
        QStringLiteral("{\\f41\\froman\\fcharset186\\fprq2 Times New Roman Baltic;}"),
        QStringLiteral("{\\f42\\fswiss\\fcharset238\\fprq2 Arial CE;}"),
        QStringLiteral("{\\f47\\fswiss\\fcharset177\\fprq2 Arial (Hebrew);}"),
        QStringLiteral("{\\f50\\fmodern\\fcharset238\\fprq1 Courier New CE;}"),
        QStringLiteral("{\\f57\\fmodern\\fcharset186\\fprq1 Courier New Baltic;}"),
        // The heading style, Plain Text, the hyperlink styles.
        QStringLiteral("{\\s1\\qc \\li360\\ri0\\sa100\\sl360\\slmult1\\keepn\\nowidctlpar\\faauto\\outlinelevel0\\rin0"
                       "\\lin360\\itap0 \\b\\f1\\fs18"),
        QStringLiteral("\\f2\\fs20"),
        QStringLiteral("\\snext15 Plain Text;}"),
        QStringLiteral("{\\*\\cs16 \\additive \\ul\\cf2 \\sbasedon10 Hyperlink;}"),
        QStringLiteral("{\\*\\cs17 \\additive \\ul\\cf12 \\sbasedon10 FollowedHyperlink;}"),
        // List 1 leads with a bold "che", the others number or letter their first level.
        QStringLiteral("\\levelnfc255\\levelnfcn255"),
        QStringLiteral("\\'03che;}{\\levelnumbers;}\\b \\fi-360\\li720\\jclisttab\\tx720\\lin720 }"),
        QStringLiteral("\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li1287"),
        QStringLiteral("\\'02\\'00);}{\\levelnumbers\\'01;}\\fi-360\\li927"),
        QStringLiteral("{\\listoverride\\listid1100\\listoverridecount0\\ls1}"),
        QStringLiteral("{\\listoverride\\listid1104\\listoverridecount0\\ls5}"),
        QStringLiteral("{\\info{\\title STAMPA DOCUMENTI PRODOTTA DAL PROGRAMMA DI CONTABILITA'}{\\author ING. ZARVIDO "
                       "QUESSONI - MONTEVARA}{\\operator QUESSONI ing. Zarvido}\r\n{\\creatim\\yr2003\\mo3\\dy15\\hr17"
                       "\\min18}{\\revtim\\yr2003\\mo3\\dy15\\hr17\\min18}{\\version2}{\\edmins7}{\\nofpages6}"
                       "{\\nofwords2200}{\\nofchars12541}{\\*\\company  }{\\nofcharsws0}{\\vern8249}}\r\n"),
        QStringLiteral("\\paperw12242\\paperh15842\\margl1134\\margr1134\\margt1417\\margb1600 \\deftab709"),
        QStringLiteral("\\fet0\\sectd \\linex0\\footery1600\\sectdefaultcl "),
        QStringLiteral("{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}"),
        QStringLiteral("{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang {\\pntxtb (}{\\pntxta )}}"),
    };
    // Each piece is searched in the whole header, so a failure names the missing piece, but the
    // order of the pieces is not checked here.
    for (const QString& p : pezzi)
        EXPECT_TRUE(t.contains(p)) << "manca: " << p.toStdString();
    // Each family takes a block of eight numbers, starting at 34, 42 and 50, and skips the third:
    // 34 + 2 = 36, 42 + 2 = 44, 50 + 2 = 52. The last block ends at 57, so f58 would mean one font
    // too many.
    for (const char* assente : {"{\\f36", "{\\f44", "{\\f52", "{\\f58"})
        EXPECT_FALSE(t.contains(QLatin1String(assente))) << assente;
    // Five lists of nine levels each; the deeper levels of a list step in by 720 twips.
    EXPECT_EQ(t.count(QStringLiteral("{\\listlevel")), 45);
    EXPECT_EQ(t.count(QStringLiteral("\\listtemplateid")), 5);
    EXPECT_TRUE(t.contains(QStringLiteral("\\fi-360\\li1440\\jclisttab\\tx1440\\lin1440 }"))); // ls1 level 2
    EXPECT_TRUE(t.contains(QStringLiteral("\\fi-180\\li2160\\jclisttab\\tx2160\\lin2160 }"))); // ls1 level 3, roman
    // The second list starts at 1287, so its ninth level stands at 1287 + 8 × 720 = 7047. The same
    // step takes the first list from 720 to 1440 and 2160.
    EXPECT_TRUE(t.contains(QStringLiteral("\\fi-180\\li7047\\jclisttab\\tx7047\\lin7047 }"))); // ls2 level 9
    // Only the header: the document's group is still open.
    EXPECT_EQ(file.Profondita(), 1);
    EXPECT_EQ(file.Anomalie(), 0);
}

// The title block and the articles as the command writes them; data texts stay text.
TEST(SchemaContratto, DocumentoConTitoloEdEnte)
{
    QString percorso;
    const QByteArray byte = SchemaScritto(DatiSchemaProva(), percorso);
    ASSERT_FALSE(byte.isEmpty());
    // VerificaRtf answers with an empty string when it finds nothing wrong, and comparing with
    // QString() prints its complaint on failure.
    EXPECT_EQ(VerificaRtf(byte), QString());
    const QString t = TestoSchema(byte);
    // The title as it must stand in the file: each brace and backslash of the data gains a
    // backslash in front. The doubled backslashes of the C++ literal come on top of that.
    const QString titolo = QStringLiteral("Ristrutturazione della scuola \\{plesso B\\} C:\\\\Via\\\\x");
    EXPECT_TRUE(
        t.contains(QStringLiteral("{\\b\\f1\\fs24 Schema di\r\n\\par CONTRATTO DI APPALTO\r\n\\par }{\\f1\\fs24 "
                                  "per lavori di\r\n\\par \r\n\\par }{\\b\\f1\\fs24 ")
                   + titolo + QStringLiteral("\r\n\\par \r\n\\par }\\pard \\qc \\fi567\\li0\\ri0\\sb120\\keepn")));
    // Of the two spaces after \fs28, the first ends the control word and the second is part of the
    // text.
    EXPECT_TRUE(t.contains(QStringLiteral("\\outlinelevel3\\rin0\\lin0\\itap0 {\\b\\f1\\fs28  Comune di Montevara\r\n"
                                          "\\par }{\\f1 (Provincia di Lucca)\r\n\\par \r\n\\par }\r\n")));
    // Title block, first premise, article 2.
    EXPECT_EQ(t.count(titolo), 3);
    // The title sits in its own bold and italic groups, so both styles end with the closing braces
    // and "come risulta" returns to plain text.
    EXPECT_TRUE(t.contains(QStringLiteral("i lavori di {\\b {\\i ") + titolo + QStringLiteral("}}, come risulta")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\fs18 N. di Rep. _____________\\par }")));
    // Accented letters are written as Windows-1252 bytes in hexadecimal: à is \'e0, and further
    // down ò is \'f2 and the euro sign is \'80.
    EXPECT_TRUE(t.contains(QStringLiteral("Detti Comparenti, della cui identit\\'e0 personale sono certo, mi chiedono "
                                          "di ricevere questo atto, ai fini del quale:")));
    EXPECT_TRUE(t.contains(QStringLiteral("\\langfenp1040 PREMETTONO\\par }")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("{\\listtext\\pard\\plain \\b\\f1\\fs18 che\\tab}{\\f1\\fs18 a seguito di gara "
                                  "a mezzo di _______________, sono stati provvisoriamente aggiudicati all'")));
    // The wording offers alternatives for the user to choose from. These notes are in italics,
    // which sets them apart from the contract text.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\i\\f1\\fs18 oppure, nel caso l'Atto non sia sottoscritto dal legale "
                                          "rappresentante della Ditta aggiudicataria\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\i\\f1\\fs18 oppure, nel caso di Ditta individuale\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tutto ci\\'f2 premesso, le Parti come sopra costituite, convengono e "
                                          "stipulano quanto segue:")));
    // Article 4's lists: numbered 1) to 5) (ls3), lettered a) to h) (ls5).
    EXPECT_TRUE(t.contains(QStringLiteral("\\ls3\\adjustright\\rin0\\lin927\\itap0 {\\listtext\\pard\\plain \\f1\\fs18 "
                                          "5)\\tab}{\\f1\\fs18 il Piano di Sicurezza e di Coordinamento.")));
    EXPECT_TRUE(t.contains(QStringLiteral("\\ls5\\adjustright\\rin0\\lin927\\itap0 {\\listtext\\pard\\plain \\f1\\fs18 "
                                          "h)\\tab}{\\f1\\fs18 modalit\\'e0 e termini del collaudo")));
    // The numbers must stop at 5 and the letters at h. A sixth number or a ninth letter would mean
    // an extra entry, or a counter running on from one list into another.
    EXPECT_FALSE(t.contains(QStringLiteral("6)\\tab}")));
    EXPECT_FALSE(t.contains(QStringLiteral("i)\\tab}")));
    // The sixteen articles in order, each with its subtitle.
    const QStringList sottotitoli = {QStringLiteral("(Premesse)"),
                                     QStringLiteral("(Oggetto dell'appalto)"),
                                     QStringLiteral("(Corrispettivo dell'appalto)"),
                                     QStringLiteral("(Obblighi dell'Appaltatore)"),
                                     QStringLiteral("(Risoluzione e recesso)"),
                                     QStringLiteral("(Clausola arbitrale)"),
                                     QStringLiteral("(Cauzione definitiva)"),
                                     QStringLiteral("(Polizza assicurativa)"),
                                     QStringLiteral("(Divieto di cessione del contratto)"),
                                     QStringLiteral("(Subappalto)"),
                                     QStringLiteral("(Obblighi dell'Appaltatore nei confronti dei propri lavoratori "
                                                    "dipendenti)"),
                                     QStringLiteral("(Obblighi in materia di assunzioni obbligatorie)"),
                                     QStringLiteral("(Domicilio dell'appaltatore)"),
                                     QStringLiteral("(Spese contrattuali)"),
                                     QStringLiteral("(Registrazione)"),
                                     QStringLiteral("(Trattamento dei dati personali)")};
    // Position of the last heading found. Each search starts from it, so headings that are all
    // present but out of order fail.
    qsizetype dove = 0;
    for (int a = 1; a <= 16; ++a) {
        // The \par right after the number keeps "ARTICOLO 1" from matching "ARTICOLO 10" to
        // "ARTICOLO 16".
        const QString intestazione = QStringLiteral("{\\b\\f1\\fs18 ARTICOLO %1\\par }\r\n").arg(a);
        const qsizetype trovato = t.indexOf(intestazione, dove);
        // A heading that is not found gives -1 and fails here too. The test stops, because the
        // positions computed next would mean nothing.
        ASSERT_GT(trovato, dove) << "ARTICOLO " << a;
        const QString sotto = QStringLiteral("{\\i\\f1\\fs18 ") + sottotitoli.at(a - 1) + QStringLiteral("\\par }");
        // On the line right after the heading.
        const qsizetype riga = trovato + intestazione.size();
        // Two conditions together: the first italic run after the heading is this article's
        // subtitle, and it begins before the next line break. An italic note in between, or a
        // subtitle moved down, would fail.
        EXPECT_EQ(t.indexOf(sotto, trovato), t.indexOf(QStringLiteral("{\\i\\f1\\fs18 "), riga))
            << sottotitoli.at(a - 1).toStdString();
        EXPECT_LT(t.indexOf(sotto, trovato), t.indexOf(QStringLiteral("\r\n"), riga));
        dove = trovato;
    }
    EXPECT_FALSE(t.contains(QStringLiteral("ARTICOLO 17")));
    // After the loop dove marks article 16, so the space for notes must come after the last
    // article.
    EXPECT_GT(t.indexOf(QStringLiteral("Spazio per eventuali postille inserite prima del completamento della lettura "
                                       "dell'Atto")),
              dove);
    // Signatures: the authority's and the contractor's on the left, the secretary's on the
    // right; the document ends there, once.
    EXPECT_TRUE(t.contains(QStringLiteral("\\ri6005\\sa100")));
    EXPECT_TRUE(t.contains(QStringLiteral("\\par IL RAPPRESENTANTE DEL COMUNE\\par \\par \\par \\par L'APPALTATORE")));
    EXPECT_TRUE(
        t.endsWith(QStringLiteral("\\lin6521\\itap0 {\\b\\f1\\fs18 IL SEGRETARIO COMUNALE\r\n\\par }\r\n}\r\n")))
        << t.right(200).toStdString();
    // No amount or other datum is filled in: blanks only.
    EXPECT_TRUE(t.contains(QStringLiteral("fissato in \\'80 ______________ (euro ______________)")));

    // Bold stays where it is asked: the heading and "Appaltatore", not the text after them.
    QTextDocument documento;
    // The bytes are read back into a document because bold is easier to judge as a result than
    // from nested groups: a style left open would show on the text that follows.
    ASSERT_TRUE(RtfInDocumento(byte, documento));
    // The search ignores case and takes the first match, and the format is that of the last
    // character found. Without the null check a missing phrase would count as not bold, and the
    // negative checks below would pass.
    const auto grassetto = [&](const QString& cerca) {
        const QTextCursor c = documento.find(cerca);
        EXPECT_FALSE(c.isNull()) << cerca.toStdString();
        return c.charFormat().fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(grassetto(QStringLiteral("PREMETTONO")));
    EXPECT_TRUE(grassetto(QStringLiteral("ARTICOLO 4")));
    EXPECT_FALSE(grassetto(QStringLiteral("con provvedimento n.")));
    EXPECT_FALSE(grassetto(QStringLiteral("Tutto ciò premesso")));
    EXPECT_FALSE(grassetto(QStringLiteral("Il presente contratto non può essere ceduto")));

    // An empty second line of the authority gives an empty pair of parentheses.
    DatiLavoroDocumenti senzaProvincia = DatiSchemaProva();
    senzaProvincia.Ente[1] = QStringLiteral("   ");
    // The path is reused for a second document. The checks on the first are not affected, since
    // its bytes are already in memory.
    const QString t2 = TestoSchema(SchemaScritto(senzaProvincia, percorso));
    EXPECT_TRUE(t2.contains(QStringLiteral("\\par }{\\f1 ()\r\n")));
}

// Missing data and a missing or damaged wording file refuse the scheme with a message that
// says why; no temporary document is offered.
TEST(SchemaContratto, RifiutiSenzaDocumento)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ASSERT_TRUE(PreparaCartellaProgramma());
    const QString file = CartellaProgramma() + QLatin1Char('/') + FileTestiSchemaContratto;
    QByteArray originale;
    // The intact bytes are needed to put the file back after each case, so the test stops here,
    // before any damage, if they cannot be read.
    ASSERT_TRUE(LeggeFileByte(file, originale));
    // The wording is edited as text and written back in Windows-1252, so that accents and the « »
    // of the fields keep their encoding and the planned damage is the one change.
    const QString testoOriginale = DaCp1252(originale);
    // Names of the files in the temporary folder before any attempt. The comparison at the end
    // fails if a refusal leaves a file behind or removes one that was there.
    const QStringList temporaneiPrima = QDir(CartellaProva() + QStringLiteral("/Temp")).entryList(QDir::Files);

    // One refusal: the data passed to the command, the damage done beforehand and the words its
    // message must contain. The functions capture locals of this test by reference, so they must
    // run inside it.
    struct CasoSchema {
        const char* nome;
        QString lavori;
        QString ente;
        std::function<void()> guasto; // what happens to the file first (nothing when empty)
        QStringList attesi;           // pieces of the message
    };
    const auto riscrive = [&](const QString& testo) { ScriveByteProva(file, ACp1252(testo)); };
    const QString lavori = QStringLiteral("Strada comunale");
    const QString ente = QStringLiteral("Comune di Prova");
    // Each case spoils one thing and keeps the rest valid, so the message can be traced to that
    // cause.
    const QList<CasoSchema> casi = {
        {"senza oggetto dei lavori",
         QStringLiteral("  "),
         ente,
         {},
         {QStringLiteral("Lo Schema di Contratto d'Appalto"), MancaDato::Lavori}},
        {"senza ente", lavori, QString(), {}, {MancaDato::Ente}},
        {"file mancante",
         lavori,
         ente,
         [&] { QFile::remove(file); },
         {QStringLiteral("\"Atti/SchemaContratto.txt\""), QStringLiteral("non è stato trovato")}},
        {"sezione mancante",
         lavori,
         ente,
         [&] {
             // Renaming the heading leaves the text of the section in the file but under a name
             // the command does not look for. If the heading were absent from the file, the
             // replacement would change nothing and the scheme would be accepted, which fails the
             // case.
             QString t = testoOriginale;
             t.replace(QStringLiteral("[Articolo7]"), QStringLiteral("[Articolo 7 bis]"));
             riscrive(t);
         },
         {QStringLiteral("manca il testo della sezione [Articolo7]")}},
        {"campo sconosciuto",
         lavori,
         ente,
         [&] { riscrive(testoOriginale + QStringLiteral("\r\n[Chiusura]\r\nImporto: «Importo»\r\n")); },
         {QStringLiteral("il campo «Importo» non è tra quelli che il programma riempie (Lavori, Ente, Ente2)")}},
        {"grassetto non chiuso",
         lavori,
         ente,
         [&] {
             // Removes the closing tag and leaves the opening one. The search text must match the
             // wording file to the letter, quotation marks included.
             QString t = testoOriginale;
             t.replace(QStringLiteral("\"<b>Committente</b>\""), QStringLiteral("\"<b>Committente\""));
             riscrive(t);
         },
         {QStringLiteral("«<b>» non è chiuso")}},
    };
    for (const CasoSchema& c : casi) {
        SCOPED_TRACE(c.nome);
        // An empty std::function throws when called, and the cases about missing data have no
        // damage to do.
        if (c.guasto)
            c.guasto();
        DatiLavoroDocumenti dati;
        dati.Lavori = c.lavori;
        dati.Ente[0] = c.ente;
        // Starts from a stale value, so the check below proves that a refusal clears the path and
        // does not merely leave it unset.
        QString percorso = QStringLiteral("vecchio");
        Messaggi messaggi;
        EXPECT_FALSE(StampaSchemaContratto(dati, percorso, messaggi));
        EXPECT_TRUE(percorso.isEmpty());
        // Exactly one message is required, and the test stops otherwise because first() needs a
        // list that is not empty.
        ASSERT_EQ(messaggi.size(), 1);
        for (const QString& a : c.attesi)
            EXPECT_TRUE(messaggi.first().testo.contains(a)) << messaggi.first().testo.toStdString();
        // Puts the intact bytes back, so the next case starts from a good file and its damage does
        // not add to this one.
        ScriveByteProva(file, originale);
    }
    EXPECT_EQ(QDir(CartellaProva() + QStringLiteral("/Temp")).entryList(QDir::Files), temporaneiPrima);
}

// LibreOffice shows the title block, the parties, the premises led by "che", the lists of
// article 4, all sixteen articles and the signatures.
TEST(SchemaContratto, ApertoDaLibreOffice)
{
    QString temporaneo;
    const QByteArray byte = SchemaScritto(DatiSchemaProva(), temporaneo);
    ASSERT_FALSE(byte.isEmpty());
    const QString cartella = CartellaProva() + QStringLiteral("/schema");
    QDir().mkpath(cartella);
    // LibreOffice names its output after the input file, so this name decides the .txt and .pdf
    // names read below.
    const QString percorso = cartella + QStringLiteral("/SchemaContratto.rtf");
    ASSERT_TRUE(QFile::copy(temporaneo, percorso));
    const QString uscita = CartellaProva() + QStringLiteral("/schema-convertito");
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("pdf"), uscita));
    const QString testo = TestoConvertito(uscita + QStringLiteral("/SchemaContratto.txt"));
    ASSERT_FALSE(testo.isEmpty());
    // Optional copy for viewing, done before the texts are checked. Nothing is copied when the
    // variable is not set.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty())
        for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
            QFile::copy(uscita + QStringLiteral("/SchemaContratto") + e,
                        copia + QStringLiteral("/SchemaContratto") + e);
    // Here the texts are as a reader sees them, with the escapes gone. List markers are matched
    // with a single space before their text, although the RTF puts a tab there.
    const QStringList attesi = {
        QStringLiteral("Schema di"),
        QStringLiteral("CONTRATTO DI APPALTO"),
        QStringLiteral("Ristrutturazione della scuola {plesso B} C:\\Via\\x"),
        QStringLiteral("Comune di Montevara"),
        QStringLiteral("(Provincia di Lucca)"),
        QStringLiteral("N. di Rep. _____________"),
        QStringLiteral("REPUBBLICA ITALIANA"),
        QStringLiteral("SONO COMPARSI"),
        QStringLiteral("oppure, nel caso di Ditta individuale"),
        QStringLiteral("PREMETTONO"),
        QStringLiteral("che a seguito di gara a mezzo di"),
        QStringLiteral("1) il Capitolato Generale d'Appalto"),
        QStringLiteral("5) il Piano di Sicurezza e di Coordinamento."),
        QStringLiteral("a) termini di esecuzione dei lavori"),
        QStringLiteral("h) modalità e termini del collaudo"),
        QStringLiteral("ARTICOLO 16"),
        QStringLiteral("(Trattamento dei dati personali)"),
        QStringLiteral("IL RAPPRESENTANTE DEL COMUNE"),
        QStringLiteral("L'APPALTATORE"),
        QStringLiteral("IL SEGRETARIO COMUNALE"),
    };
    for (const QString& a : attesi)
        EXPECT_TRUE(testo.contains(a)) << "manca «" << a.toStdString() << "»";
    // A model of some pages, US Letter.
    const int pagine = PagineDelPdf(uscita + QStringLiteral("/SchemaContratto.pdf"));
    // A range and not an exact count, since line and page breaks shift with the fonts available to
    // LibreOffice.
    EXPECT_GE(pagine, 4);
    EXPECT_LE(pagine, 8);
    QByteArray pdf;
    LeggeFileByte(uscita + QStringLiteral("/SchemaContratto.pdf"), pdf);
    // The page size is in points, a twentieth of a twip count: 12242 / 20 and 15842 / 20 give
    // about 612 and 792, that is 8.5 by 11 inches. Both spellings, with and without the space, are
    // valid PDF.
    EXPECT_TRUE(pdf.contains("/MediaBox[0 0 612 792]") || pdf.contains("/MediaBox [0 0 612 792]"));
}
