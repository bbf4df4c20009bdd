// The release letters: five pages with the work's data, the offices addressed as the user set
// them (blanks while not set), the directors in the singular or the plural, the net of the
// final statement when computed, the refusals, and the pages as LibreOffice shows them.

#include "ComputiDocumenti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "SupportoAtti.h"
#include "core/Cartelle.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "documents/LettereLiberatorie.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Prints the letters through StampaLettereLiberatorie, checks that no message came back and that
// the RTF is well formed, then returns the file's text for the searches of the callers. The checks
// are EXPECTs, so after a failure the text is still returned and the caller's own checks run too.
QString LettereScritte(const ContestoAtti& c, QString* temporaneo = nullptr)
{
    // The path is a global shared by the tests, so it is set here before the program folder is
    // prepared instead of relying on what an earlier test left.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    EXPECT_TRUE(PreparaCartellaProgramma());
    QString percorso;
    Messaggi messaggi;
    EXPECT_TRUE(StampaLettereLiberatorie(c, percorso, messaggi));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    QByteArray byte;
    LeggeFileByte(percorso, byte);
    EXPECT_EQ(VerificaRtf(byte), QString());
    // Only the LibreOffice test asks for the path: it needs the file on disk, not its text.
    if (temporaneo)
        *temporaneo = percorso;
    // Latin-1 turns each byte into one character, so the searches below match the file byte for
    // byte whatever its encoding.
    return QString::fromLatin1(byte);
}

} // namespace

TEST(LettereLiberatorie, CinquePagineConIDatiDelLavoro)
{
    ContestoAtti c = ContestoAttiProva();
    const QString t = LettereScritte(c);
    // Page breaks stand between pages, so five pages have four of them.
    EXPECT_EQ(t.count(QStringLiteral("\\par \\page \\par }")), 4);
    // The closing brace is part of the check: without it the singular would also be found inside
    // the plural "D I C H I A R A N O".
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 D I C H I A R A}")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 C E R T I F I C A}")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("{\\f1\\cf1\\cgrid0 il sottoscritto Direttore dei Lavori Ing. Mario Bianchi}")));
    // The fixed wording with the contractor filled in.
    EXPECT_TRUE(t.contains(QStringLiteral("risulta che l'Impresa Edil Rossi S.r.l., esecutrice dei lavori in oggetto, "
                                          "non ha ceduto")));
    EXPECT_TRUE(t.contains(QStringLiteral("DICHIARAZIONE SOSTITUTIVA AVVISI AD OPPONENDUM}")));
    // The offices are blanks while the user has not set them; the net is a blank while the
    // certificate has not been computed.
    EXPECT_EQ(t.count(QStringLiteral("\\par Sede di {\\ul\\expndtw40 ____________________}")), 3);
    EXPECT_TRUE(
        t.contains(QStringLiteral("{\\f1 Spett/le CASSA EDILE ____________\r\n\\par Via ____________________")));
    // In RTF \'80 is the byte 0x80, the euro sign in Windows-1252; the question marks are the
    // blank for the amount.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1 \\'80  ??????.}")));
    // The effective start, 09/03/2026, differs from the delivery of the same test data,
    // 02/03/2026, so printing one for the other would fail here.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\par\\i INIZIO effettivo DEI LAVORI\\tab\\tab in data }\r\n{\\b\\i "
                                          "09/03/2026}")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\par\\i ULTIMAZIONE DEI LAVORI\\tab\\tab\\tab in data }\r\n{\\b\\i "
                                          "15/07/2026}")));
    EXPECT_TRUE(t.contains(QStringLiteral("\\par \\tab 16)\\tab Sommario del Registro di Contabilit\\'e0")));

    // From here the same context is filled in and printed again, so each blank checked above has
    // its counterpart with a value. The towns are given in mixed case and expected in capitals
    // after "Sede di".
    c.destinatari.sedeInps = QStringLiteral("Lucca");
    c.destinatari.sedeInail = QStringLiteral("Pisa");
    c.destinatari.cassaEdile = QStringLiteral("CASSA EDILE DELLA PROVINCIA DI LUCCA");
    // Braces delimit groups in RTF. Unescaped, these would open a group instead of being printed,
    // hence the \{ and \} expected below.
    c.destinatari.indirizzoCassa = QStringLiteral("Via {Roma} 1");
    c.destinatari.sedeCassa = QStringLiteral("Lucca");
    // Added to the director already in the test data: the second name is what turns the headings
    // and "il sottoscritto Direttore" into the plural, with the names joined by "e".
    c.dati.Direttori << QStringLiteral("Arch. Anna Verdi, direttore");
    // The flag goes with the amount, because the net is printed only for a computed certificate.
    // 123456.78 is expected in Italian form, 123.456,78.
    c.certificatoCalcolato = true;
    c.nettoLavori = 123456.78;
    const QString p = LettereScritte(c);
    EXPECT_TRUE(p.contains(QStringLiteral("\\par Sede di {\\ul\\expndtw40 LUCCA}")));
    EXPECT_TRUE(p.contains(QStringLiteral("\\par Sede di {\\ul\\expndtw40 PISA}")));
    EXPECT_TRUE(p.contains(QStringLiteral("{\\f1 Spett/le CASSA EDILE DELLA PROVINCIA DI LUCCA\r\n\\par Via \\{Roma\\} "
                                          "1\r\n")));
    EXPECT_TRUE(p.contains(QStringLiteral("{\\b\\f1 \\'80  123.456,78.}")));
    EXPECT_TRUE(p.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 D I C H I A R A N O}")));
    EXPECT_TRUE(p.contains(QStringLiteral("{\\b\\f1\\cf1\\cgrid0 C E R T I F I C A N O}")));
    EXPECT_TRUE(
        p.contains(QStringLiteral("i sottoscritti Direttori dei Lavori Ing. Mario Bianchi e Arch. Anna Verdi")));
}

// Missing data, a completion before the delivery, a missing or damaged wording file: no
// document, the reason told.
TEST(LettereLiberatorie, RifiutiSenzaDocumento)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ASSERT_TRUE(PreparaCartellaProgramma());
    const QString file = CartellaProgramma() + QLatin1Char('/') + FileTestiLettere;
    QByteArray originale;
    // Two of the cases delete or rewrite the wording file, so its bytes are kept here and written
    // back after each case.
    ASSERT_TRUE(LeggeFileByte(file, originale));
    // One refusal: guasto spoils either the context or the wording file, and attesi holds the
    // fragments that must all appear in the single message.
    struct CasoLettere {
        const char* nome;
        std::function<void(ContestoAtti&)> guasto;
        QStringList attesi;
    };
    // Each case starts from valid data and breaks one thing, except the first, which has two data
    // missing. A date of 00/00/0000 counts as not given, and a completion on 01/03/2026 is refused
    // because the delivery is on 02/03/2026.
    const QList<CasoLettere> casi = {
        {"senza direttori né impresa",
         [](ContestoAtti& c) {
             c.dati.Direttori.clear();
             // A name made only of blanks counts as missing. With the directors gone too, both
             // must be named in the same message.
             c.dati.Impresa = QStringLiteral("  ");
         },
         {QStringLiteral("Il documento delle Lettere Liberatorie"), MancaDato::Direttori, MancaDato::Impresa}},
        {"senza consegna",
         [](ContestoAtti& c) { c.dgl.ConsegnaLavori = QStringLiteral("00/00/0000"); },
         {MancaDato::Consegna}},
        {"ultimazione prima della consegna",
         [](ContestoAtti& c) { c.dataUltimazione = QStringLiteral("01/03/2026"); },
         {QStringLiteral("la data di ultimazione dei lavori (01/03/2026) precede quella della loro consegna "
                         "(02/03/2026)")}},
        {"file mancante",
         [&](ContestoAtti&) { QFile::remove(file); },
         {QStringLiteral("\"Atti/LettereLiberatorie.txt\""), QStringLiteral("non è stato trovato")}},
        {"sezione mancante",
         [&](ContestoAtti&) {
             // Only the section's heading is renamed. The text goes back to Windows-1252, the
             // encoding it was read from, so the missing section is the only thing that can cause
             // the refusal.
             ScriveByteProva(
                 file, ACp1252(DaCp1252(originale).replace(QStringLiteral("[FineLavoro]"), QStringLiteral("[Fine]"))));
         },
         {QStringLiteral("manca il testo della sezione [FineLavoro]")}},
    };
    for (const CasoLettere& k : casi) {
        SCOPED_TRACE(k.nome);
        ContestoAtti c = ContestoAttiProva();
        k.guasto(c);
        // A path that is not empty beforehand, to prove that a refusal clears it and does not
        // leave the caller with an old document.
        QString percorso = QStringLiteral("vecchio");
        Messaggi messaggi;
        EXPECT_FALSE(StampaLettereLiberatorie(c, percorso, messaggi));
        EXPECT_TRUE(percorso.isEmpty());
        // An ASSERT, because first() below needs a message in the list.
        ASSERT_EQ(messaggi.size(), 1);
        for (const QString& a : k.attesi)
            EXPECT_TRUE(messaggi.first().testo.contains(a)) << messaggi.first().testo.toStdString();
        // Puts the wording file back, recreating it after the case that deletes it, so the next
        // case meets only its own fault.
        ScriveByteProva(file, originale);
    }
}

TEST(LettereLiberatorie, ApertoDaLibreOffice)
{
    QString temporaneo;
    LettereScritte(ContestoAttiProva(), &temporaneo);
    const QString cartella = CartellaProva() + QStringLiteral("/lettere");
    QDir().mkpath(cartella);
    const QString percorso = cartella + QStringLiteral("/LettereLiberatorie.rtf");
    // QFile::copy does not overwrite, so a copy left by an earlier run would make the next line
    // fail.
    QFile::remove(percorso);
    ASSERT_TRUE(QFile::copy(temporaneo, percorso));
    const QString uscita = CartellaProva() + QStringLiteral("/lettere-convertite");
    // The same RTF is converted twice: the text serves to check the wording, the PDF to count the
    // pages.
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice({percorso}, QStringLiteral("pdf"), uscita));
    // When the variable names a folder, the converted files are also copied there to be looked at;
    // unset, nothing happens. Files already in that folder are not replaced.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty())
        for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
            QFile::copy(uscita + QStringLiteral("/LettereLiberatorie") + e,
                        copia + QStringLiteral("/LettereLiberatorie") + e);
    const QString testo = TestoConvertito(uscita + QStringLiteral("/LettereLiberatorie.txt"));
    // These are the words as a reader sees them, without RTF codes. The title of the work carries
    // braces and a backslash, so finding it whole shows that the escaping is undone correctly on
    // opening.
    for (const QString& a :
         {QStringLiteral("D I C H I A R A"), QStringLiteral("DICHIARAZIONE SOSTITUTIVA AVVISI AD OPPONENDUM"),
          QStringLiteral("COMUNICAZIONE DI FINE LAVORO"), QStringLiteral("Edil Rossi S.r.l."),
          QStringLiteral("ELENCO DEGLI ALLEGATI"), QStringLiteral("Sistemazione della strada {comunale} C:\\Via n. 2"),
          QStringLiteral("rata di saldo")})
        EXPECT_TRUE(testo.contains(a)) << "manca «" << a.toStdString() << "»";
    // The four breaks of the first test give five pages only if no letter runs over its own page;
    // one line too many would make six.
    EXPECT_EQ(PagineDelPdf(uscita + QStringLiteral("/LettereLiberatorie.pdf")), 5);
}
