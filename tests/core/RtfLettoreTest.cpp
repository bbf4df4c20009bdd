/*
 * Tests the RTF reader on sound, damaged and very large input. The same bytes can go two ways:
 * RtfInTesto returns plain text with CR LF line ends and tabs after cells, while RtfInDocumento
 * fills a QTextDocument whose fonts, tables and pictures are then inspected. Both report failure
 * with the same message, and the text read up to the fault is kept. LeggeTestoRicco is tested on
 * files on disk, where plain text is accepted too. Sample files come from the fixtures folder, and
 * the small cases are written in place.
 */
#include "supporto/PercorsiProve.h"
#include "core/RtfLettore.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QFile>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
// If the file does not open, the test is marked as failed and goes on with empty bytes.
QByteArray Fixture(const QString& nome)
{
    QFile f(CartellaFixtures() + QStringLiteral("/rtf/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

// For input that must be read without errors. The text is returned even after a failure, so the
// caller's comparison still shows how far the reader got.
QString Testo(const QByteArray& rtf)
{
    const EsitoRtf esito = RtfInTesto(rtf);
    EXPECT_TRUE(esito.ok) << esito.errore.toStdString();
    return esito.testo;
}

// Makes line ends and tabs visible in failure messages; the comparisons themselves use the
// untouched text.
std::string TestoLeggibile(const QString& s)
{
    QString v = s;
    v.replace(QStringLiteral("\r\n"), QStringLiteral("⏎\n")).replace(QLatin1Char('\t'), QStringLiteral("→"));
    return v.toStdString();
}

// Looks just at the direct children of the root frame, so a table nested inside a cell would not
// be listed.
QList<QTextTable*> Tabelle(QTextDocument& doc)
{
    QList<QTextTable*> tabelle;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            tabelle.append(t);
    return tabelle;
}

} // namespace

TEST(RtfLettore, FixtureDiventanoIlTestoAtteso)
{
    // Together the samples cover cells, non-breaking spaces, escaped braces and backslashes, and
    // characters given with a fallback. A row leaves a tab after its last cell too, as in
    // "Importo\t" followed by CR LF, while text laid out with plain tabs does not.
    struct Caso {
        const char* file;
        QString atteso;
    } casi[] = {
        {"documento.rtf",
         QStringLiteral("Ente Appaltante\tComune di Montevara \r\nProvincia di Pratolungo\r\n\t\r\n"
                        "Lavori\tRistrutturazione della scuola \"Città di Montevara\"\r\n\t\r\n"
                        "\r\n"
                        "Importo dei lavori:\t€ 1.234,50\r\n"
                        "Calcolo: 2,00×3,00 = 6,00\u00A0mq\r\n"
                        "\r\n"
                        "\tLì _________________\r\n")},
        {"archivio.rtf",
         QStringLiteral("Art. A.01.001 mc¨12.50\r\n"
                        "Scavo di sbancamento in terreno di qualsiasi natura, compreso l'onere per\r\n"
                        "il carico su automezzo.\r\n"
                        "«Manodopera=35.00% Sicurezza=2.50%»\r\n"
                        "Scavo di sbancamento\r\n"
                        "Art. A.01.002 m²¨8.00\r\n"
                        "Rinterro con materiale d'arido {vagliato}.\r\n"
                        "«Manodopera=20.00% Sicurezza=1.00%»\r\n"
                        "Rinterro\r\n")},
        // Saved by LibreOffice Writer from libreoffice-sorgente.html (soffice --headless
        // --convert-to rtf): \uN with \'xx fallbacks, style and page tables, a hyperlink
        // field and a picture given twice (PNG and metafile).
        {"libreoffice.rtf",
         QStringLiteral("Computo metrico dei lavori\r\n"
                        "Città di Sant’Agata: € 1.234,50 — {voce} e C:\\Lavori\\Scuola\r\n"
                        "N.\tDescrizione\tImporto\t\r\n"
                        "1\tScavo di sbancamento\t12,00\t\r\n"
                        "Vedi il sito per i dettagli.\r\n"
                        "Fine.\r\n")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        const QString testo = Testo(Fixture(QString::fromLatin1(c.file)));
        EXPECT_EQ(testo, c.atteso) << TestoLeggibile(testo) << "\n----\n" << TestoLeggibile(c.atteso);
    }
}

TEST(RtfLettore, CaratteriEDestinazioni)
{
    struct Caso {
        const char* rtf;
        QString atteso;
    } casi[] = {
        {R"({\rtf1 a\par b})", QStringLiteral("a\r\nb")},
        {"{\\rtf1 a\\\r\nb}", QStringLiteral("a\r\nb")}, // backslash before a line end is \par
        {R"({\rtf1 a\tab b\line c\~d\emdash e\endash f\bullet\lquote g\rquote\ldblquote h\rdblquote})",
         QStringLiteral("a\tb\x0B"
                        "c\u00A0d—e–f•‘g’“h”")},
        {R"({\rtf1 \{x\} \\ y})", QStringLiteral("{x} \\ y")},
        {R"({\rtf1 pe\-r\_fetto})", QStringLiteral("per-fetto")},
        {R"({\rtf1\ansi\ansicpg1252 \'e0\'e8\'80\'9c})", QStringLiteral("àè€œ")},
        {R"({\rtf1\ansi\ansicpg1251 \'e4\'e0})", QStringLiteral("да")},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f1 \'e8\f0 \'e8})", QStringLiteral("čè")},
        // \uN with the fallback skipped: \uc0, the default of 1, and 2; a negative N
        {R"({\rtf1\uc0 \u232 x})", QStringLiteral("èx")},
        {R"({\rtf1 \u232\'e8 x})", QStringLiteral("è x")},
        {R"({\rtf1\uc2 \u8364\'80\'80 x\u-4064??y})", QStringLiteral("€ x\uF020y")},
        {R"({\rtf1 \u-10179?\u-8704?})", QString::fromUtf8("\xF0\x9F\x98\x80")},
        // the skip stops at the end of the group
        {R"({\rtf1\uc3 {\u233}x})", QStringLiteral("éx")},
        // destinations with no text
        {R"({\rtf1{\fonttbl{\f0\froman Times;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{\s1 Titolo;}})"
         R"({\info{\title T}{\author A}}{\header H}{\footer F}{\*\ignota X}{\*\bkmkstart b}testo})",
         QStringLiteral("testo")},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt risultato}} fine})", QStringLiteral("risultato fine")},
        {R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 3}}})", QStringLiteral("3")},
        {R"({\rtf1 {\listtext 1.\tab}voce\par {\pntext a)\tab}altra})", QStringLiteral("voce\r\naltra")},
        // pictures give no text, hexadecimal or binary
        {R"({\rtf1 a{\pict\pngblip\picw1\pich1 89504e47}b})", QStringLiteral("ab")},
        {"{\\rtf1 a{\\pict\\wmetafile8\\bin4 }}{x}b}", QStringLiteral("ab")},
        {R"({\rtf1 a{\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}b})", QStringLiteral("ab")},
        // table: each cell followed by a Tab, the row ended by CR LF
        {R"({\rtf1\trowd\cellx100\cellx200\intbl a\cell b\par c\cell\row\pard dopo\par})",
         QStringLiteral("a\tb\r\nc\t\r\ndopo\r\n")},
        // raw control characters and high bytes pass as they are
        {"{\\rtf1 a\x04"
         "b\xE0\xA0}",
         QStringLiteral("a\x04"
                        "bà\u00A0")},
        // a literal tab and blanks after the end are fine
        {"{\\rtf1 a\tb}\r\n\r\n  ", QStringLiteral("a\tb")},
        {"  \r\n{\\rtf1 x}", QStringLiteral("x")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(Testo(QByteArray(c.rtf)), c.atteso) << TestoLeggibile(Testo(QByteArray(c.rtf)));
    }
}

TEST(RtfLettore, FileDanneggiatiDannoUnErroreETengonoIlTestoLetto)
{
    // Each input comes with the text that must survive it. Characters before the fault are kept,
    // even inside a group left open, while an input that does not start as RTF yields nothing.
    struct Caso {
        QByteArray rtf;
        QString testoParziale;
    } casi[] = {
        {"", QString()},
        {"testo semplice", QString()},
        {"{\\rtf1 abc", QStringLiteral("abc")}, // truncated
        {"{\\rtf1 abc\\par {\\b def", QStringLiteral("abc\r\ndef")},
        {"{\\rtf1 abc}}", QStringLiteral("abc")},                   // one brace too many
        {"{\\rtf1 abc} altro", QStringLiteral("abc")},              // text after the end
        {"{\\rtf1 a\\'zzb}", QStringLiteral("a")},                  // bad hexadecimal
        {"{\\rtf1 a\\'e", QStringLiteral("a")},                     // cut inside \'xx
        {"{\\rtf1 a\\", QStringLiteral("a")},                       // cut after a backslash
        {"{\\rtf1 a{\\pict\\bin999 xx}}", QStringLiteral("a")},     // binary longer than the file
        {"{\\rtf1 a" + QByteArray(5000, '{'), QStringLiteral("a")}, // nesting beyond reason
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.rtf.left(40).toStdString());
        const EsitoRtf esito = RtfInTesto(c.rtf);
        EXPECT_FALSE(esito.ok);
        EXPECT_FALSE(esito.errore.isEmpty());
        EXPECT_EQ(esito.testo, c.testoParziale) << TestoLeggibile(esito.testo);
        QTextDocument doc;
        QString errore;
        // The document reader must refuse the same inputs with the same words, so the user sees
        // one message whichever way the file is opened.
        EXPECT_FALSE(RtfInDocumento(c.rtf, doc, &errore));
        EXPECT_EQ(errore, esito.errore);
    }
    // The exact message matters here: text that is not RTF at all is told apart from RTF that is
    // broken.
    EXPECT_EQ(RtfInTesto("testo").errore, QStringLiteral("Il file non è un documento RTF."));
}

TEST(RtfLettore, OgniTroncamentoEOgniByteGuastoSonoSopportati)
{
    for (const char* nome : {"documento.rtf", "archivio.rtf", "libreoffice.rtf"}) {
        SCOPED_TRACE(nome);
        const QByteArray intero = Fixture(QString::fromLatin1(nome));
        // The position just after the last closing brace. Any cut before it leaves the outer group
        // open, so it must give an error; a cut after it would lose nothing but trailing bytes and
        // could be read well.
        const qsizetype fine = intero.lastIndexOf('}') + 1;
        // Files over 4000 bytes are cut at every 13th position instead of at each one.
        const qsizetype passo = intero.size() > 4000 ? 13 : 1;
        for (qsizetype n = 0; n < fine; n += passo) {
            const EsitoRtf esito = RtfInTesto(intero.left(n));
            ASSERT_FALSE(esito.ok) << n;
            ASSERT_FALSE(esito.errore.isEmpty()) << n;
        }
        // Each byte in turn replaced by a brace, a backslash or a zero byte.
        QTextDocument doc;
        // Positions go in steps of 17, and four different bytes are tried at each of them.
        for (qsizetype k = 0; k < intero.size(); k += 17) {
            for (char guasto : {'{', '}', '\\', '\0'}) {
                QByteArray rotto = intero;
                rotto[k] = guasto;
                const EsitoRtf esito = RtfInTesto(rotto);
                // A changed byte may still leave valid RTF, so success is not fixed in advance.
                // What must hold is that a message is there exactly when the read fails.
                ASSERT_EQ(esito.ok, esito.errore.isEmpty());
                // Building a document is tried at every tenth of these positions, since 170 is 10
                // x 17. The same doc is used throughout, so each load also has to cope with what
                // the one before left in it.
                if (k % 170 == 0)
                    RtfInDocumento(rotto, doc);
            }
        }
    }
}

TEST(RtfLettore, DocumentoPerLaVisualizzazione)
{
    QTextDocument doc;
    QString errore;
    ASSERT_TRUE(RtfInDocumento(Fixture(QStringLiteral("libreoffice.rtf")), doc, &errore)) << errore.toStdString();
    // Qt separates paragraphs with a bare \n here, unlike the CR LF of RtfInTesto.
    const QString testo = doc.toPlainText();
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Computo metrico dei lavori\nCittà di Sant’Agata: € 1.234,50")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Vedi il sito per i dettagli.")));

    // Bold where the file says so, and the font of the text
    QTextCursor c = doc.find(QStringLiteral("Computo"));
    // A failed search gives a null cursor, whose format would say nothing about the file; the test
    // stops here in that case.
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c.charFormat().font().bold());
    // From the same paragraph as the bold word, so bold must end where its run ends and not at the
    // paragraph's end.
    c = doc.find(QStringLiteral("dei lavori"));
    EXPECT_FALSE(c.charFormat().font().bold());
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});

    // The table, with its cells where they belong
    const QList<QTextTable*> tabelle = Tabelle(doc);
    ASSERT_EQ(tabelle.size(), 1);
    QTextTable* t = tabelle.first();
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 3);
    // Rows and columns count from 0, so this is the second cell of the second row. The cursor is
    // set at its start and then dragged to its end with the anchor kept, which selects the whole
    // content.
    QTextCursor cella = t->cellAt(1, 1).firstCursorPosition();
    cella.setPosition(t->cellAt(1, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    EXPECT_EQ(cella.selectedText(), QStringLiteral("Scavo di sbancamento"));

    // The PNG picture, once (the metafile copy is not read)
    int immagini = 0;
    // Pictures are found as fragments with an image format, so each block is searched fragment by
    // fragment. A second copy of the picture would raise the count to 2.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++immagini;
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                // The format holds just a name; the pixels are a resource of the document stored
                // under that name. Reading it back proves that the picture was decoded and
                // registered.
                const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                EXPECT_EQ(img.size(), QSize(8, 4));
                EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 0, 0));
                // At 1440 twips to the inch and 96 pixels to the inch, 15 twips make a pixel: 120
                // / 15 = 8.
                EXPECT_EQ(int(f.width()), 8); // 120 twips
            }
    EXPECT_EQ(immagini, 1);
}

TEST(RtfLettore, DocumentoConTabellaEFormatiDeiNostriDocumenti)
{
    QTextDocument doc;
    ASSERT_TRUE(RtfInDocumento(Fixture(QStringLiteral("documento.rtf")), doc));
    const QList<QTextTable*> tabelle = Tabelle(doc);
    ASSERT_EQ(tabelle.size(), 1);
    EXPECT_EQ(tabelle.first()->rows(), 2);
    EXPECT_EQ(tabelle.first()->columns(), 2);
    // Column widths come from the differences between cell edges, turned into whole pixels: 2552 /
    // 15 = 170.13 gives 170, and 5998 / 15 = 399.87 gives 400.
    const QVector<QTextLength> larghezze = tabelle.first()->format().columnWidthConstraints();
    ASSERT_EQ(larghezze.size(), 2);
    EXPECT_DOUBLE_EQ(larghezze[0].rawValue(), 170.0); // 2552 twips
    EXPECT_DOUBLE_EQ(larghezze[1].rawValue(), 400.0); // 8550 - 2552 twips

    QTextCursor c = doc.find(QStringLiteral("Ente Appaltante"));
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c.charFormat().font().bold());
    EXPECT_TRUE(c.charFormat().font().italic());
    EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 14.0);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
    c = doc.find(QStringLiteral("Importo dei lavori"));
    EXPECT_EQ(c.blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_FALSE(c.charFormat().font().bold());
    c = doc.find(QStringLiteral("Lì"));
    // The colour must be set as black in the format itself, not left to the default of the view.
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 0));
}

TEST(RtfLettore, TestoRiccoDaFile)
{
    const QString cartella = CartellaProva();
    const QString rtf = cartella + QStringLiteral("/nota.rtf");
    const QString semplice = cartella + QStringLiteral("/nota.txt");
    const QString rotto = cartella + QStringLiteral("/rotto.rtf");
    // Three files: sound RTF, plain text that contains braces, and RTF without its closing brace.
    ASSERT_TRUE(ScriveFileTesto(rtf, QStringLiteral("{\\rtf1 Perché\\par no}")));
    ASSERT_TRUE(ScriveFileTesto(semplice, QStringLiteral("Perché {no}\r\n")));
    ASSERT_TRUE(ScriveFileTesto(rotto, QStringLiteral("{\\rtf1 Perché")));

    QString testo, errore;
    EXPECT_TRUE(LeggeTestoRicco(rtf, testo, &errore));
    EXPECT_EQ(testo, QStringLiteral("Perché\r\nno"));
    // A file that is not RTF comes back as it is, braces and line end included. This differs from
    // RtfInTesto, which refuses such input.
    EXPECT_TRUE(LeggeTestoRicco(semplice, testo, &errore));
    EXPECT_EQ(testo, QStringLiteral("Perché {no}\r\n"));
    // A file that starts as RTF but is cut short must be reported and not shown as plain text with
    // its control words.
    EXPECT_FALSE(LeggeTestoRicco(rotto, testo, &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("incompleto"))) << errore.toStdString();
    EXPECT_FALSE(LeggeTestoRicco(cartella + QStringLiteral("/manca.rtf"), testo, &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST(RtfLettore, MoltissimeRigheDiTabella)
{
    // Many rows in one table, then tables of one and two cells taking turns: every row stands
    // in its place, with its text.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Inizio\\par\n";
    // Large enough that a cost growing with the square of the number of rows would show up as a
    // very slow test.
    const int righe = 20000;
    for (int r = 0; r < righe; ++r)
        rtf += "\\trowd\\cellx3000\\intbl Riga " + QByteArray::number(r) + "\\cell\\row\n";
    // A paragraph outside any table closes the first one; the rows after it must not be joined to
    // it.
    rtf += "\\pard Mezzo\\par\n";
    const int alterne = 3000;
    // The number of cells changes at every row, and a table has one number of columns, so each of
    // these rows must become a table of its own.
    for (int r = 0; r < alterne; ++r) {
        if (r % 2 == 0)
            rtf += "\\trowd\\cellx2000\\intbl Sola " + QByteArray::number(r) + "\\cell\\row\n";
        else
            rtf += "\\trowd\\cellx2000\\cellx4000\\intbl A " + QByteArray::number(r) + "\\cell B\\cell\\row\n";
    }
    rtf += "\\pard Fine\\par}";

    QTextDocument doc;
    QString errore;
    ASSERT_TRUE(RtfInDocumento(rtf, doc, &errore)) << errore.toStdString();
    const QList<QTextTable*> tabelle = Tabelle(doc);
    // One table for the 20000 equal rows plus one for each of the 3000 alternating rows.
    ASSERT_EQ(tabelle.size(), 1 + alterne);
    EXPECT_EQ(tabelle[0]->rows(), righe);
    EXPECT_EQ(tabelle[0]->columns(), 1);
    EXPECT_EQ(tabelle[0]->cellAt(0, 0).firstCursorPosition().block().text(), "Riga 0");
    EXPECT_EQ(tabelle[0]->cellAt(righe - 1, 0).firstCursorPosition().block().text(), QString("Riga %1").arg(righe - 1));
    EXPECT_EQ(tabelle[1]->columns(), 1);
    EXPECT_EQ(tabelle[2]->columns(), 2);
    // The last row has r = 2999, which is odd, so it is one of those with two cells.
    QTextTable* ultima = tabelle.last();
    EXPECT_EQ(ultima->columns(), 2);
    EXPECT_EQ(ultima->cellAt(0, 0).firstCursorPosition().block().text(), QString("A %1").arg(alterne - 1));
    EXPECT_EQ(ultima->cellAt(0, 1).firstCursorPosition().block().text(), "B");
    // The paragraphs around stay in order, outside the tables.
    EXPECT_EQ(doc.firstBlock().text(), "Inizio");
    // The \par that closes the text must not leave an empty paragraph after "Fine".
    EXPECT_EQ(doc.lastBlock().text(), "Fine");
    EXPECT_LT(doc.find("Mezzo").position(), doc.find("Sola 0").position());
    // Loading is no edit the user could undo.
    EXPECT_FALSE(doc.isUndoAvailable());
}

TEST(RtfLettore, LarghezzeDiTabellaEstreme)
{
    // Edges at the ends of the int range, backwards, or equal: no overflow, sound widths.
    const QByteArray casi[] = {
        "{\\rtf1\\trowd\\trleft-2147483648\\cellx2147483647\\intbl a\\cell\\row}",
        "{\\rtf1\\trowd\\trleft2147483647\\cellx-2147483648\\cellx2147483647\\intbl a\\cell b\\cell\\row}",
        "{\\rtf1\\trowd\\trleft99999999999\\cellx-99999999999\\intbl a\\cell\\row}",
        "{\\rtf1\\trowd\\cellx500\\cellx500\\intbl a\\cell b\\cell\\row}",
    };
    for (const QByteArray& rtf : casi) {
        QTextDocument doc;
        ASSERT_TRUE(RtfInDocumento(rtf, doc)) << rtf.constData();
        const QList<QTextTable*> tabelle = Tabelle(doc);
        ASSERT_EQ(tabelle.size(), 1) << rtf.constData();
        for (const QTextLength& l : tabelle.first()->format().columnWidthConstraints()) {
            // Even a column of zero or negative width must come out at least one unit wide, and a
            // huge one is held to an upper limit.
            EXPECT_GE(l.rawValue(), 1.0) << rtf.constData();
            EXPECT_LE(l.rawValue(), 100000.0) << rtf.constData();
        }
        // The margin comes from the left edge, so an extreme negative edge must not push the table
        // out of the page.
        EXPECT_GE(tabelle.first()->format().leftMargin(), 0.0);
        // Qt lays a document out when its size is asked for, so this call makes it work with the
        // widths just checked.
        doc.documentLayout()->documentSize(); // laid out without fault
    }
}
