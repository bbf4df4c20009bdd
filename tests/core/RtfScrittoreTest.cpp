/*
 * Checks the RTF writer by feeding it pieces of markup and data, then comparing the bytes it holds
 * or reading them back through the RTF reader. Data goes through RtfTesto or RtfTestoConAcapo
 * before it is joined to markup, while Riga takes finished markup and keeps count of the open
 * groups. A document starts with the header line, which opens the outermost group, and is read
 * back once Fine or Salva has closed it. Reading gives either plain text or a QTextDocument, so
 * formatting and pictures can be checked as well.
 */
#include "core/RtfLettore.h"
#include "core/RtfScrittore.h"
#include "core/TestoFile.h"
#include "supporto/InterfacciaProva.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString Intestazione = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0");

// EXPECT does not stop the test: after a failed read the caller still gets the text in the result,
// with the reader's error and the raw document in the log.
QString TestoLetto(const RtfScrittore& s)
{
    const EsitoRtf esito = RtfInTesto(s.Dati());
    EXPECT_TRUE(esito.ok) << esito.errore.toStdString() << "\n" << s.Dati().toStdString();
    return esito.testo;
}

} // namespace

TEST(RtfScrittore, TestoDeiDatiProtetto)
{
    struct Caso {
        QString dati;
        QString atteso;
    } casi[] = {
        {QStringLiteral("a{b}c\\d"), QStringLiteral("a\\{b\\}c\\\\d")},
        {QStringLiteral("\\par {\\b x}"), QStringLiteral("\\\\par \\{\\\\b x\\}")},
        {QStringLiteral("città è € œ ¨ ©"), QStringLiteral("citt\\'e0 \\'e8 \\'80 \\'9c \\'a8 \\'a9")},
        {QStringLiteral("\u00A0"), QStringLiteral("\\'a0")},
        {QStringLiteral("≥ 中"), QStringLiteral("\\u8805? \\u20013?")},
        {QStringLiteral("\uFB01"), QStringLiteral("\\u-1279?")}, // above 32767: signed
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("\\u-10179?\\u-8704?")},
        // A Tab and a line break as a word processor keeps them, the other control characters dropped.
        {QStringLiteral("a\tb\r\nc\x04"), QStringLiteral("a\\tab b\\line c")},
        {QStringLiteral("Riga uno\nRiga due\rRiga tre"), QStringLiteral("Riga uno\\line Riga due\\line Riga tre")},
        {QStringLiteral("\x01\x02\x07\x0b\x1b\x1f"), QString()},
        {QString(), QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dati.toStdString());
        EXPECT_EQ(RtfTesto(c.dati), c.atteso);
    }
    // This variant ends a line with \par, a new paragraph, where RtfTesto writes \line. CR LF
    // counts as one break, just like a lone CR or LF, so three breaks give three \par.
    EXPECT_EQ(RtfTestoConAcapo(QStringLiteral("a\r\nb\rc\nd\te{")), QStringLiteral("a\\par b\\par c\\par d\\tab e\\{"));
    // The literal is split because a hex escape takes every hex digit that follows: \x01b would be
    // the single character 0x1B.
    EXPECT_EQ(RtfTestoConAcapo(QStringLiteral("a\x01"
                                              "b\x07")),
              QStringLiteral("ab"));
    // The price archives keep the characters that mark their fields.
    EXPECT_EQ(RtfTestoConAcapo(QStringLiteral("a\x01"
                                              "b\r\nc"),
                               true),
              QStringLiteral("a\\'01b\\par c"));
}

TEST(RtfScrittore, OgniCarattereDeiDatiTornaComeEra)
{
    // Every character cp1252 stores (control characters aside), a few it does not, and the
    // characters that have a meaning in RTF, in the data of one document.
    QString dati;
    // Bytes below 32 are left out because escaping drops some of them and rewrites the line
    // breaks, so they could not be compared one to one.
    for (int b = 32; b < 256; ++b)
        dati += DaCp1252(QByteArray(1, char(b)));
    // The last part is data that looks like markup: unescaped, its } would close the group early
    // and \'e0 would come back as à.
    dati += QStringLiteral("≥中\u2212") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\\par}{\\'e0");

    RtfScrittore s;
    s.Riga(Intestazione);
    s.Riga(QStringLiteral("{\\fonttbl{\\f0\\fswiss Arial;}}"));
    s.Riga(QStringLiteral("{\\f0\\fs20 ") + RtfTesto(dati) + QStringLiteral("\\par }"));
    s.Riga(QStringLiteral("{\\b ") + RtfTestoConAcapo(QStringLiteral("uno\r\ndue\tfine")) + QStringLiteral("}"));
    EXPECT_TRUE(s.Fine());
    // Compared as uchar, since a signed char above 127 is negative and would pass.
    for (char c : s.Dati())
        ASSERT_LT(uchar(c), 128) << "ogni byte del documento è di 7 bit";
    EXPECT_EQ(TestoLetto(s), dati + QStringLiteral("\r\nuno\r\ndue\tfine"));
}

TEST(RtfScrittore, IGruppiApertiSiChiudonoEIlDocumentoFinisceUnaVolta)
{
    RtfScrittore s;
    s.Riga(Intestazione);
    EXPECT_EQ(s.Profondita(), 1);
    s.Riga(QStringLiteral("{\\b\\f1 aperto")); // a piece may leave a group for a later one
    s.Riga(QStringLiteral("{\\i ancora"));
    EXPECT_EQ(s.Profondita(), 3);
    s.Riga(QStringLiteral("}"));
    // Escaped braces are text, so the depth stays at the 2 left by the single closing brace.
    s.Riga(QStringLiteral("\\{ \\} \\\\ non contano"));
    EXPECT_EQ(s.Profondita(), 2);
    EXPECT_TRUE(s.Fine());
    EXPECT_EQ(s.Profondita(), 0);
    EXPECT_TRUE(s.Finito());
    // Fine adds the two braces still missing, one for the \b group and one for the document.
    EXPECT_TRUE(s.Dati().endsWith("non contano\r\n}}\r\n"));

    // A second end, or more text, changes nothing and counts as a fault.
    const QByteArray chiuso = s.Dati();
    EXPECT_FALSE(s.Fine());
    s.Riga(QStringLiteral("dopo la fine"));
    EXPECT_EQ(s.Dati(), chiuso);
    EXPECT_EQ(s.Anomalie(), 1);
    EXPECT_EQ(TestoLetto(s), QStringLiteral("apertoancora{ } \\ non contano")); // line ends are no text
}

TEST(RtfScrittore, LaChiusuraDelDocumentoScrittaDalloScrittoreVale)
{
    // The document's own closing brace printed as a piece: the end, exactly once.
    RtfScrittore a;
    a.Riga(Intestazione);
    a.Riga(QStringLiteral("testo\\par }"));
    // The final brace is held back instead of ending the document at once. Fine then writes it on
    // its own line, which is why the expected bytes have a line end between \par and }.
    EXPECT_FALSE(a.Finito());
    EXPECT_TRUE(a.Fine());
    EXPECT_EQ(a.Anomalie(), 0);
    EXPECT_EQ(a.Dati(), (Intestazione + QStringLiteral("\r\ntesto\\par \r\n}\r\n")).toLatin1());
    EXPECT_EQ(TestoLetto(a), QStringLiteral("testo\r\n"));

    // Closed too early: the brace is dropped, what follows stays in the document.
    RtfScrittore b;
    b.Riga(Intestazione);
    b.Riga(QStringLiteral("uno\\par }}"));
    b.Riga(QStringLiteral("due\\par"));
    b.Fine();
    // Two closing braces against a depth of 1 give two faults, yet Fine can still close the
    // document and both lines are read.
    EXPECT_EQ(b.Anomalie(), 2);
    EXPECT_EQ(TestoLetto(b), QStringLiteral("uno\r\ndue\r\n"));
}

TEST(RtfScrittore, GruppoSiChiudeAllaFineDelBlocco)
{
    RtfScrittore s;
    s.Riga(Intestazione);
    {
        // The destructor goes back to the depth found before the group was opened, so it also
        // closes the \i group left open inside: 3 falls to 1.
        GruppoRtf gruppo(s, QStringLiteral("\\b "));
        EXPECT_EQ(s.Profondita(), 2);
        s.Riga(QStringLiteral("grassetto {\\i e corsivo")); // left open inside the block
        EXPECT_EQ(s.Profondita(), 3);
    }
    EXPECT_EQ(s.Profondita(), 1);
    s.ChiudeGruppo(); // never the document's own
    EXPECT_EQ(s.Profondita(), 1);
    s.Riga(QStringLiteral(" normale"));
    s.Fine();
    // Neither the \i group closed on the caller's behalf nor the ChiudeGruppo that did nothing
    // counts as a fault.
    EXPECT_EQ(s.Anomalie(), 0);
    QTextDocument doc;
    ASSERT_TRUE(RtfInDocumento(s.Dati(), doc));
    // find returns a cursor with the word selected, and charFormat then describes the character
    // before the cursor, the last of the word.
    EXPECT_TRUE(doc.find(QStringLiteral("grassetto")).charFormat().font().bold());
    EXPECT_TRUE(doc.find(QStringLiteral("corsivo")).charFormat().font().italic());
    EXPECT_FALSE(doc.find(QStringLiteral("normale")).charFormat().font().bold());
}

TEST(RtfScrittore, ImmaginePngIncorporata)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    // One odd pixel in the corner makes a flipped or shifted picture fail the comparison.
    img.setPixelColor(29, 19, QColor(255, 255, 0));

    RtfScrittore s;
    s.Riga(Intestazione);
    s.Riga(QStringLiteral("prima"));
    // The goal sizes are twips, 1440 to the inch. At 96 pixels per inch a pixel is 15 twips, so
    // 900 by 600 gives the 60 by 40 checked at the end, twice the picture's own 30 by 20.
    EXPECT_TRUE(s.Immagine(img, 900, 600));
    EXPECT_FALSE(s.Immagine(QImage()));
    s.Riga(QStringLiteral("dopo"));
    s.Fine();
    EXPECT_TRUE(s.Dati().contains("{\\pict\\pngblip\\picw30\\pich20\\picwgoal900\\pichgoal600\r\n89504e47"));
    EXPECT_EQ(TestoLetto(s), QStringLiteral("primadopo"));

    QTextDocument doc;
    ASSERT_TRUE(RtfInDocumento(s.Dati(), doc));
    QImage letta;
    QTextImageFormat formato;
    // The picture is a fragment of the first block. Its format carries only a name and a size; the
    // pixels are a document resource stored under that name.
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
            formato = it.fragment().charFormat().toImageFormat();
            letta = doc.resource(QTextDocument::ImageResource, QUrl(formato.name())).value<QImage>();
        }
    ASSERT_FALSE(letta.isNull());
    EXPECT_EQ(letta.convertToFormat(QImage::Format_RGB32), img);
    EXPECT_EQ(int(formato.width()), 60);
    EXPECT_EQ(int(formato.height()), 40);
}

TEST(RtfScrittore, SalvaChiudeEScriveIlFile)
{
    const QString percorso = CartellaProva() + QStringLiteral("/FileTemp.rtf");
    RtfScrittore s;
    s.Riga(Intestazione);
    // The \f0 group stays open here, so Salva has to close it together with the document.
    s.Riga(QStringLiteral("{\\f0 ") + RtfTesto(QStringLiteral("Lì, {data}")));
    QString errore;
    ASSERT_TRUE(s.Salva(percorso, &errore)) << errore.toStdString();
    EXPECT_TRUE(s.Finito());
    QString testo;
    ASSERT_TRUE(LeggeTestoRicco(percorso, testo, &errore)) << errore.toStdString();
    EXPECT_EQ(testo, QStringLiteral("Lì, {data}"));

    // A folder that does not exist: the writer says so.
    RtfScrittore t;
    t.Riga(Intestazione);
    EXPECT_FALSE(t.Salva(CartellaProva() + QStringLiteral("/manca/FileTemp.rtf"), &errore));
    EXPECT_FALSE(errore.isEmpty());
}
