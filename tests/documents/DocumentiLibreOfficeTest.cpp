// Bills of quantities and measurement books of fixture bills: every document is sound RTF
// (groups balanced, as many cells as cell edges in every row, 7-bit bytes), and LibreOffice
// Writer, run headless with a profile of its own, opens it, shows the headings, amounts and
// carried-forward rows, and counts the pages the writer counted.

#include "ComputiDocumenti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestataComputo.h"
#include "core/TestoFile.h"
#include "documents/StampaComputo.h"
#include "supporto/InterfacciaProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Builds small bills on disk through ComputoDocumenti, has StampaComputoRtf write each one as RTF,
// and gathers one record per document. The records pair what the writer claimed (its page count)
// with the strings a reader must find. After the last bill, the files are converted to text and to
// PDF, and the closing loop holds both results against the records. The fixtures share global
// settings: currency, decimals and temporary path are set once before the first bill, and
// SalCorrente is changed for the measurement book alone.
struct DocumentoScritto {
    QString nome;
    // Path of the copy under the test folder; it is this file, not the writer's temporary one,
    // that goes to LibreOffice.
    QString percorso;
    // Filled by StampaComputoRtf through its output argument and compared at the end with the page
    // count of the converted PDF.
    int pagine = 0;
    // Each string must occur somewhere in the converted text; neither order nor position is
    // checked.
    QStringList attesi;
};

// Writes the bill (or book) of the bill in slot 1 into a file named nome of the test folder.
DocumentoScritto ScriveDocumentoComputo(const QString& nome, MotoreComputo& motore, ModoStampaComputo modo,
                                        const QStringList& attesi, const OpzioniDocumenti& opzioni = {})
{
    DocumentoScritto d;
    d.nome = nome;
    d.attesi = attesi;
    DatiLavoroDocumenti dati;
    // The first text carries braces, backslashes and a sign beyond cp1252, all of which RTF must
    // escape. UnCapitolo later looks for it unchanged, so it also shows that the escapes read back
    // as the original characters.
    dati.DirLav = QStringLiteral("Lavori di {manutenzione} C:\\Strade\\x ≥ 2") + QChar(1)
        + QStringLiteral("Studio Tecnico") + QChar(2);
    Messaggi messaggi;
    QString temporaneo;
    // EXPECT instead of ASSERT, because the fatal macros of gtest return without a value and
    // cannot be used in a function that returns a record.
    EXPECT_TRUE(StampaComputoRtf(motore, dati, opzioni, modo, temporaneo, d.pagine, messaggi));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    d.percorso = CartellaProva() + QStringLiteral("/documenti/") + nome + QStringLiteral(".rtf");
    QDir().mkpath(CartellaProva() + QStringLiteral("/documenti"));
    // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first or the
    // copy would fail.
    QFile::remove(d.percorso);
    EXPECT_TRUE(QFile::copy(temporaneo, d.percorso));
    QByteArray byte;
    LeggeFileByte(d.percorso, byte);
    // VerificaRtf answers with an empty string for a sound document; otherwise the text it returns
    // appears in the failure.
    EXPECT_EQ(VerificaRtf(byte), QString()) << nome.toStdString();
    return d;
}

} // namespace

// Each block builds its own bill, opens it, writes one or two documents and lets the fixture go at
// the closing brace. Conversion waits until all the blocks are done, so that LibreOffice gets the
// complete list in one call per format.
TEST(DocumentiLibreOffice, ComputiELibrettiSiApronoConLePagineDelloScrittore)
{
    // These globals must stand before the first bill is written: the expected amounts, such as
    // 7.200,00, are spelled with two decimals.
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QList<DocumentoScritto> documenti;
    // Long enough to wrap over several lines in its cell, so the six items that use it fill pages
    // and test the writer's line counting.
    const QString testoLungo =
        QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici in terreno di qualsiasi "
                       "natura e consistenza, compreso il carico, il trasporto e lo scarico a "
                       "rifiuto del materiale di risulta, la regolarizzazione delle pareti e del "
                       "fondo dello scavo, ogni onere compreso per dare il lavoro finito.");
    {
        // One chapter, enough rows for three pages.
        ComputoDocumenti c(CartellaProva() + QStringLiteral("/Uno_Vlm/Progetto01"));
        // The two empty strings are the upper group levels: this chapter belongs to no group.
        c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
        for (int v = 0; v < 6; ++v) {
            // The quantity handed over here must agree with the rows below: 2 × 4.00 × 2.00 × 0.50
            // = 8.00 for a row, and 12 rows give 96.00. At 12.50 each that makes the 1.200,00
            // expected beside "Sommano".
            c.Voce(QStringLiteral("A.%1").arg(v + 1), QStringLiteral("m3"), QStringLiteral("12.50"),
                   QStringLiteral("96.00"), testoLungo);
            for (int r = 0; r < 12; ++r)
                c.Misura(QStringLiteral("Locale %1").arg(r + 1), QStringLiteral("2"), QStringLiteral("4.00"),
                         QStringLiteral("2.00"), QStringLiteral("0.50"), QStringLiteral("8.00"));
        }
        // Chapters, items and rows are all added before Apre. Among the strings expected below, "a
        // riportare" and "pag. 2" need a page break inside the bill, so shortening the fixture too
        // much would make them vanish.
        MotoreComputo& m = c.Apre();
        // 6 × 96 × 12.50 = 7.200,00
        documenti << ScriveDocumentoComputo(
            QStringLiteral("UnCapitolo"), m, ModoStampaComputo::Computo,
            {QStringLiteral("COMPUTO METRICO"), QStringLiteral("INDICAZIONE DEI LAVORI"), QStringLiteral("a riportare"),
             QStringLiteral("Sommano"), QStringLiteral("1.200,00"), QStringLiteral("TOTALE COMPUTO"),
             QStringLiteral("7.200,00"), QStringLiteral("pag. 2"),
             QStringLiteral("Lavori di {manutenzione} C:\\Strade\\x ≥ 2")},
            [] {
                // The lambda is called on the spot, so that one option can be changed within the
                // argument list while the others keep their defaults.
                OpzioniDocumenti o;
                o.testata = 1;
                return o;
            }());
    }
    {
        // Several chapters: groups, a lump-sum chapter, the safety chapter; texts with RTF
        // characters and characters outside cp1252.
        ComputoDocumenti c(CartellaProva() + QStringLiteral("/Piu_Vlm/Progetto01"));
        // The code is read two digits for each level: 010101 gives the headings "01 - Edilizia",
        // "01 - Murature" and "01 - Tramezzi", and the total line "01.01.01 - Tramezzi".
        c.Capitolo(QStringLiteral("Edilizia"), QStringLiteral("Murature"), QStringLiteral("Tramezzi"),
                   QStringLiteral("010101"));
        c.Testo(QStringLiteral("Opere murarie interne {lotto 1}"));
        c.Voce(QStringLiteral("B.1"), QStringLiteral("m2"), QStringLiteral("30.00"), QStringLiteral("20.00"),
               QStringLiteral("Tramezzo in laterizio \\ spessore 8 cm"));
        // An empty dimension is left out of the product: 2 × 5.00 × 2.00 = 20.00, which at 30.00
        // makes 600.
        c.Misura(QStringLiteral("Parete {nord}"), QStringLiteral("2"), QStringLiteral("5.00"), QString(),
                 QStringLiteral("2.00"), QStringLiteral("20.00"));
        // Same group names and same first four digits as the chapter before, so both fall under
        // Edilizia, whose total in the summary is 600 + 600 = 1.200,00.
        c.Capitolo(QStringLiteral("Edilizia"), QStringLiteral("Murature"), QStringLiteral("Intonaci"),
                   QStringLiteral("010102"));
        c.Voce(QStringLiteral("B.2"), QStringLiteral("m2"), QStringLiteral("15.00"), QStringLiteral("40.00"),
               QStringLiteral("Intonaco civile"));
        c.Misura(QStringLiteral("Pareti"), QStringLiteral("4"), QStringLiteral("5.00"), QString(),
                 QStringLiteral("2.00"), QStringLiteral("40.00"));
        // The last argument is the lump-sum code, expected in the heading as "(C1)".
        c.Capitolo(QStringLiteral("Impianti"), QStringLiteral("Elettrico"), QStringLiteral("Quadri"),
                   QStringLiteral("020101"), QStringLiteral("C1"));
        c.Voce(QStringLiteral("C.1"), QStringLiteral("cad"), QStringLiteral("450.00"), QStringLiteral("2.00"),
               QStringLiteral("Quadro elettrico"));
        c.Misura(QStringLiteral("Piano terra"), QStringLiteral("2"), QString(), QString(), QString(),
                 QStringLiteral("2.00"));
        // The safety chapter is told by its title; its total is expected as "TOTALE ONERI
        // SICUREZZA", with no chapter number in between.
        c.Capitolo(QString(), QString(), QStringLiteral("ONERI SICUREZZA"), QStringLiteral("000004"));
        c.Voce(QStringLiteral("S.1"), QStringLiteral("a corpo"), QStringLiteral("1000.00"), QStringLiteral("1.00"),
               QStringLiteral("Apprestamenti di cantiere"));
        c.Misura(QStringLiteral("Cantiere"), QStringLiteral("1"), QString(), QString(), QString(),
                 QStringLiteral("1.00"));
        MotoreComputo& m = c.Apre();
        // 600 + 600 + 900 + 1000 = 3.100,00
        documenti << ScriveDocumentoComputo(
            QStringLiteral("PiuCapitoli"), m, ModoStampaComputo::Computo,
            {QStringLiteral("01 - Edilizia"), QStringLiteral("01 - Murature"), QStringLiteral("01 - Tramezzi"),
             QStringLiteral("(C1)"), QStringLiteral("Opere murarie interne {lotto 1}"),
             QStringLiteral("Tramezzo in laterizio \\ spessore 8 cm"), QStringLiteral("Parete {nord}"),
             QStringLiteral("TOTALE 01.01.01 - Tramezzi"), QStringLiteral("TOTALE ONERI SICUREZZA"),
             QStringLiteral("RIEPILOGO CAPITOLI"), QStringLiteral("Tot. 01 - Edilizia"), QStringLiteral("1.200,00"),
             QStringLiteral("3.100,00"), QStringLiteral("Riporto Generale")});
        // The same open bill is printed a second time with other options. Without prices and
        // without a new page for each chapter the layout differs, so its page count is a separate
        // check against the PDF.
        documenti << ScriveDocumentoComputo(QStringLiteral("PiuCapitoliSenzaPrezzi"), m, ModoStampaComputo::Computo,
                                            {QStringLiteral("TOTALE COMPUTO"), QStringLiteral("RIEPILOGO CAPITOLI")},
                                            [] {
                                                OpzioniDocumenti o;
                                                o.conPrezzi = false;
                                                o.saltoPaginaCapitolo = false;
                                                return o;
                                            }());
    }
    {
        // Every row kind, in a variant: averages, quantity reference, percentage reference,
        // half-sums, a lump-sum item, "%%" and negative rows.
        ComputoDocumenti c(CartellaProva() + QStringLiteral("/Tipi_Vlm/Variante01"));
        c.Capitolo(QString(), QString(), QStringLiteral("Strutture"), QStringLiteral("000001"));
        // The quantity 6.00 is the net of the two measured rows that follow: 8.00 − 2.00.
        c.Voce(QStringLiteral("D.1"), QStringLiteral("m3"), QStringLiteral("100.00"), QStringLiteral("6.00"),
               QStringLiteral("Calcestruzzo"));
        // The expected strings look for "Media:" and "altezze medie" apart, because the marker
        // character between them is not to be printed as text.
        c.Rigo(QStringLiteral("Media: ") + QChar(0x153) + QStringLiteral("altezze medie"),
               {QString(), QString(), QString(), QString(), QString(), QString()});
        // The entry "3+5+" stands for the half-sum (3 + 5) / 2 = 4, so the row is worth 2 × 1.00 ×
        // 4 × 1.00 = 8.00. The sum itself is expected in print as "3+5".
        c.Misura(QStringLiteral("Plinto"), QStringLiteral("2"), QStringLiteral("1.00"), QStringLiteral("3+5+"),
                 QStringLiteral("1.00"), QStringLiteral("8.00"));
        // The negative count gives the measurement book a row for its "Negativi" column.
        c.Misura(QStringLiteral("Detrazione"), QStringLiteral("-2"), QStringLiteral("1.00"), QStringLiteral("1.00"),
                 QStringLiteral("1.00"), QStringLiteral("-2.00"));
        c.Voce(QStringLiteral("D.2"), QStringLiteral("m3"), QStringLiteral("50.00"), QStringLiteral("6.00"),
               QStringLiteral("Casseforme"));
        // The reference row is put together in steps: star and marker first, then three keyed
        // fields added to the same string. The quantity 6.00 repeats that of item D.1, and the row
        // is expected to read "Quantità di cui al n.".
        QString riferimento = QStringLiteral("*") + QChar(0x153);
        CampoRigoRiferimento(riferimento, QStringLiteral("n"), QStringLiteral("1"));
        CampoRigoRiferimento(riferimento, QStringLiteral("c"), QStringLiteral("1"));
        CampoRigoRiferimento(riferimento, QStringLiteral("q"), QStringLiteral("6.00"));
        c.Rigo(riferimento.trimmed(),
               {QStringLiteral("1"), QString(), QString(), QString(), QStringLiteral("="), QStringLiteral("6.00")});
        c.Voce(QStringLiteral("D.3"), QStringLiteral("%%"), QStringLiteral("2000.00"), QStringLiteral("5.00"),
               QStringLiteral("Spese tecniche"));
        c.Misura(QStringLiteral("Quota"), QString(), QString(), QString(), QString(), QStringLiteral("5.00"));
        // For a lump-sum item the quantity is a share of the price: 0.50 is expected in print as
        // "Nella misura del 50,00% di".
        c.Voce(QStringLiteral("D.4"), QStringLiteral("Acorpo"), QStringLiteral("12000.00"), QStringLiteral("0.50"),
               QStringLiteral("Opere a corpo"));
        // The control character between "Prezzo" and "a Corpo" has to come out as a blank, since
        // the expected text is "Prezzo a Corpo".
        c.Rigo(QStringLiteral("Prezzo") + QChar(0x10) + QStringLiteral("a Corpo (F12 per aiuto)"),
               {QString(), QString(), QString(), QStringLiteral("Acorpo"), QString(), QStringLiteral("0.50")});
        c.Rigo(QStringLiteral("Descrizione della parte a corpo"));
        MotoreComputo& m = c.Apre();
        documenti << ScriveDocumentoComputo(
            QStringLiteral("TipiDiRigo"), m, ModoStampaComputo::Computo,
            {QStringLiteral("Media:"), QStringLiteral("altezze medie"), QStringLiteral("Quantità di cui al n."),
             QStringLiteral("3+5"), QStringLiteral("Spese tecniche"), QStringLiteral("Prezzo a Corpo"),
             QStringLiteral("Nella misura del 50,00% di"), QStringLiteral("Importo dei Lavori in Variante")});
        // The heading of the book takes its "1° S.A.L." from this global, so it is set after the
        // bill has been written and before the book is.
        SalCorrente = 1;
        documenti << ScriveDocumentoComputo(QStringLiteral("Libretto"), m, ModoStampaComputo::Libretto,
                                            {QStringLiteral("Libretto delle Misure 1° S.A.L."),
                                             QStringLiteral("Negativi"), QStringLiteral("Positivi"),
                                             QStringLiteral("( Fine )"), QStringLiteral("La Direzione Lavori")});
        // Put back so that the bill of the next block is written in the same state as the earlier
        // ones.
        SalCorrente = 0;
    }
    {
        // Measurement rows whose text is a word longer than its cell: the writer breaks it where
        // it stops fitting and counts every line, so the pages are the word processor's.
        ComputoDocumenti c(CartellaProva() + QStringLiteral("/Parole_Vlm/Progetto01"));
        c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
        // Sixty rows of 1.00 make up the 60.00 given here.
        c.Voce(QStringLiteral("E.1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("60.00"),
               QStringLiteral("Scavo"));
        // Two padded digits make the first and last rows findable as Vano00 and Vano59. With the
        // 70 letters each text is one word of 76 characters, without a blank where a line could
        // break.
        for (int r = 0; r < 60; ++r)
            c.Misura(QStringLiteral("Vano%1").arg(r, 2, 10, QLatin1Char('0')) + QString(70, QLatin1Char('k')),
                     QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("1.00"), QStringLiteral("1.00"),
                     QStringLiteral("1.00"));
        MotoreComputo& m = c.Apre();
        documenti << ScriveDocumentoComputo(
            QStringLiteral("ParoleLunghe"), m, ModoStampaComputo::Computo,
            {QStringLiteral("Vano00"), QStringLiteral("Vano59"), QStringLiteral("TOTALE COMPUTO")});
        // Guards the fixture itself: with fewer pages the long words would hardly test how broken
        // lines are counted.
        EXPECT_GE(documenti.last().pagine, 3);
    }
    QStringList percorsi;
    for (const DocumentoScritto& d : documenti)
        percorsi << d.percorso;
    const QString uscita = CartellaProva() + QStringLiteral("/convertiti");
    // Fatal, because the loop below reads what these two calls produce. The filter string asks for
    // UTF-8, needed for expected texts such as "≥" and "à".
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("pdf"), uscita));
    for (const DocumentoScritto& d : documenti) {
        // LibreOffice keeps the base name and changes the extension, so nome leads to both
        // converted files and has to be unique among the documents.
        const QString testo = TestoConvertito(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".txt"));
        // An empty text would make each expected string fail in turn, so the test stops here with
        // a single message.
        ASSERT_FALSE(testo.isEmpty()) << d.nome.toStdString() << " non convertito";
        for (const QString& atteso : d.attesi)
            EXPECT_TRUE(testo.contains(atteso)) << d.nome.toStdString() << ": manca «" << atteso.toStdString() << "»";
        // The writer works out its page breaks, and with them the carried-forward rows, by itself.
        // One page more or less here means that its line heights or widths no longer agree with
        // the word processor's.
        EXPECT_EQ(PagineDelPdf(uscita + QLatin1Char('/') + d.nome + QStringLiteral(".pdf")), d.pagine)
            << d.nome.toStdString();
    }
    // The documents are kept for a look when asked.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    // With the variable unset nothing is copied. QFile::copy neither creates the folder nor
    // replaces files already in it.
    if (!copia.isEmpty())
        for (const DocumentoScritto& d : documenti)
            for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
                QFile::copy(uscita + QLatin1Char('/') + d.nome + e, copia + QLatin1Char('/') + d.nome + e);
}
