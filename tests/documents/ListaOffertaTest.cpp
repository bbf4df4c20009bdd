// The tender list: the measured articles once per key with their quantities summed, the rows
// of the list byte for byte, and the optional rows and lines of the document.

#include "ComputiDocumenti.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "documents/ListaOfferta.h"
#include "worksheet/file/FileComputo.h"

#include <gtest/gtest.h>

namespace {

const QString FoglioLO(Segno::Foglio);

// Builds a small estimate for the tests, keeping the grid rows and the item table in step: each
// item gets a row in the last chapter's grid and a row in voci under the same number. Capitolo
// must be called before the first Voce.
struct ComputoListaOfferta {
    RighiCapitolo righi;
    TabellaVoci voci;
    // Runs on across the chapters without starting again; the first item is 1.
    int numero = 0;

    // Opens a chapter as a new grid whose first row is the heading. With corpo empty the body mark
    // is left out altogether, which makes it an ordinary chapter and not a lump-sum body.
    void Capitolo(const QString& titolo, const QString& corpo = QString())
    {
        QString testata = titolo + Segno::FineTitolo + QStringLiteral("000001");
        if (!corpo.isEmpty())
            testata += Segno::Corpo + corpo;
        righi.lstQ << GrigliaCapitolo{RigoFoglio::DaLinea(QString(testata + QLatin1Char('\t') + FoglioLO))};
    }
    // The values are stored as given, already formatted with a decimal point. In order they are
    // the tariff, article, unit, quantity, amount and text; then, optional, the new price code,
    // the article a percentage refers to, and the list price.
    void Voce(const QString& ta, const QString& ar, const QString& um, const QString& qt, const QString& tp,
              const QString& ts, const QString& np = QString(), const QString& rif = QString(),
              const QString& pt = QString())
    {
        ++numero;
        // Appends to the last grid, so without a chapter there would be nothing to append to.
        righi.lstQ.last() << RigoFoglio::DaLinea(
            QString(QString::number(numero).leftJustified(30) + Segno::Marcatore + QLatin1Char('\t') + FoglioLO));
        // Creates all the columns as empty strings; those not assigned below stay empty.
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(numero).rightJustified(4);
        c[ColNuovoPrezzo] = np;
        c[ColArticolo] = ar;
        c[ColCapitolo] = QString::number(righi.nSub());
        c[ColUnita] = um;
        c[ColQuantita] = qt;
        c[ColImporto] = tp;
        c[ColPrezzoTariffa] = pt;
        c[ColTesto] = ts;
        c[ColTariffa] = ta;
        c[ColRiferimento] = rif;
        voci.AggiungeRiga(c);
    }
    // The result points to righi and voci of this object, which must therefore outlive it. The
    // total of the bodies is fixed at 1000, the amount of the one item under C1 in the test that
    // uses it.
    ComputoElenco Computo()
    {
        ComputoElenco c;
        c.righi = &righi;
        c.voci = &voci;
        c.totaleCorpi = 1000;
        return c;
    }
};

// Ends every line with CR LF, the last one too, as the expected rows need.
QByteArray RigheLO(std::initializer_list<const char*> righe)
{
    QByteArray b;
    for (const char* r : righe)
        b += QByteArray(r) + "\r\n";
    return b;
}

} // namespace

TEST(ListaOfferta, ArticoliUnitiPerChiave)
{
    ComputoListaOfferta b;
    b.Capitolo(QStringLiteral("Scavi"));
    // Two line breaks in a row, of which the expected description keeps a single \par.
    b.Voce(QStringLiteral("Listino"), QStringLiteral("B.2"), QStringLiteral("Mc"), QStringLiteral("10.00"),
           QStringLiteral("100"), QStringLiteral("Scavo") + QString(2, Segno::AcapoTesto) + QStringLiteral("{a mano}"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("A.1"), QStringLiteral("Acorpo"), QStringLiteral("0.50"),
           QStringLiteral("500"), QStringLiteral("Opere"));
    // A "%" item with a new price code: it is listed as Np004, not as C.3, and its description
    // gains a line naming article B.2.
    b.Voce(QStringLiteral("Listino"), QStringLiteral("C.3"), QStringLiteral("%"), QStringLiteral("1"),
           QStringLiteral("12"), QStringLiteral("Maggiorazione"), QStringLiteral("Np004"), QStringLiteral("B.2"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("D.4"), QStringLiteral("%%"), QStringLiteral("1"),
           QStringLiteral("30"), QStringLiteral("Spese"), QString(), QString(), QStringLiteral("2000"));
    b.Capitolo(QStringLiteral("Rinterri"));
    // The same article as the first B.2, in another chapter and in lower case: 10.00 + 2.25 gives
    // 12.25. Its text is shorter, and the expected description is that of the first occurrence.
    b.Voce(QStringLiteral("listino"), QStringLiteral("b.2"), QStringLiteral("Mc"), QStringLiteral("2.25"),
           QStringLiteral("22.50"), QStringLiteral("Scavo"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("D.4"), QStringLiteral("%%"), QStringLiteral("1"),
           QStringLiteral("10"), QStringLiteral("Spese"), QString(), QString(), QStringLiteral("2000"));
    // A lump-sum body: its item E.5 must not appear among the measured articles.
    b.Capitolo(QStringLiteral("Quadri"), QStringLiteral("C1"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("E.5"), QStringLiteral("Acorpo"), QStringLiteral("1"),
           QStringLiteral("1000"), QStringLiteral("Quadro"));
    // The safety costs are left out of the list as well, though this chapter has no body mark.
    b.Capitolo(QStringLiteral("ONERI SICUREZZA"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("S.1"), QStringLiteral("Acorpo"), QStringLiteral("1"),
           QStringLiteral("300"), QStringLiteral("Sicurezza"));

    const QList<VoceListaGara> voci = VociListaGara(b.Computo());
    // Eight items give four articles: the two B.2 and the two D.4 are merged, E.5 and S.1 dropped.
    // They come out ordered by code, so A.1 precedes B.2 although it was entered after it. An
    // ASSERT, since the indexes below need all four.
    ASSERT_EQ(voci.size(), 4);
    EXPECT_EQ(voci[0].codice, QStringLiteral("A.1"));
    EXPECT_EQ(voci[0].unita, QStringLiteral("A CORPO"));
    EXPECT_EQ(voci[0].quantita, QStringLiteral("0.50"));
    // Keys compared without regard to case: the two B.2 are one article.
    EXPECT_EQ(voci[1].codice, QStringLiteral("B.2"));
    EXPECT_EQ(voci[1].quantita, QStringLiteral("12.25"));
    EXPECT_EQ(voci[1].descrizioneRtf, QStringLiteral("Scavo\\par \\{a mano\\}"));
    // "%%": the amounts summed as a percentage of the list price, (30 + 10) / 2000.
    EXPECT_EQ(voci[2].codice, QStringLiteral("D.4"));
    // 40 / 2000 is 0.02, that is 2 per cent, written with three decimals where the other
    // quantities have two.
    EXPECT_EQ(voci[2].quantita, QStringLiteral("2.000"));
    EXPECT_EQ(voci[3].codice, QStringLiteral("Np004"));
    EXPECT_EQ(voci[3].descrizioneRtf, QStringLiteral("Maggiorazione\\par Prezzo in PerCento sull'articolo B.2"));
}

TEST(ListaOfferta, RigheESezioniDelDocumento)
{
    RtfScrittore s;
    // The rows are only a fragment, so the opening group is written by hand and appears in the
    // expected bytes too.
    s.Riga(QStringLiteral("{\\rtf1"));
    // The last argument selects the row: 1 gives a title in one cell across the table, 2 the seven
    // cells of an article, and 3 writes nothing, which is why "niente" is absent from the expected
    // bytes.
    ScriveRigoListaGara(s, QStringLiteral("L A V O R I"), QString(), QString(), QString(), 1);
    ScriveRigoListaGara(s, QStringLiteral("Scavo"), QStringLiteral("A{1}"), QStringLiteral("Mc"),
                        QStringLiteral("12.25"), 2);
    ScriveRigoListaGara(s, QStringLiteral("niente"), QString(), QString(), QString(), 3);
    const QByteArray bordi = "\\trowd\\trgaph70\\trleft-284\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb"
                             "\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs"
                             "\\brdrw10\r\n";
    // Ends at \cellx so that each use can append the cell's right edge, in twips.
    const QByteArray cella = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr"
                             "\\brdrs\\brdrw10\\cellx";
    const QByteArray fine =
        RigheLO({"\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright", "{\\f1\\fs16\\charscalex90 \\row }"});
    const QByteArray primo =
        "\\pard\\plain\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright\\fs20\\lang1040\\cgrid\r\n";
    QByteArray atteso = "{\\rtf1\r\n" + bordi + "\\clvertalt" + cella + "14628\r\n" + primo
        + "{\\f1\\fs20\\charscalex150 L A V O R I\\cell }\r\n" + fine + bordi + "\\clvertalt" + cella + "1020\r\n";
    // With the 1020 above these are the right edges of the seven columns. The last, 14628, is also
    // the edge of the title row, so both rows are equally wide.
    for (const char* b : {"4988", "5838", "6830", "8107", "12927", "14628"})
        atteso += "\\clvertalb" + cella + b + "\r\n";
    // Code, text, unit and quantity fill four cells. The three bare \cell after 12.25 are the
    // columns left empty, making up the seven that the row defines.
    atteso += primo + "{\\f1\\fs16\\charscalex85 A\\{1\\}\\cell }\r\n"
        + RigheLO({"\\pard \\qj\\sl-200\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright",
                   "{\\f1\\fs16 Scavo\\cell }", "\\pard \\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright",
                   "{\\f1\\fs16\\charscalex90 Mc\\cell }",
                   "\\pard \\qr\\sl-260\\slmult0\\nowidctlpar\\widctlpar\\intbl\\adjustright",
                   "{\\f1\\fs16\\charscalex90 12.25\\cell \\cell \\cell \\cell }"})
        + fine;
    EXPECT_EQ(s.Dati(), atteso);

    DatiLavoroDocumenti dati;
    dati.Ente[0] = QStringLiteral("Comune di {Prova}");
    dati.Lavori = QStringLiteral("Strada comunale");
    ImportiListaGara importi;
    // The base for the bids is the gross less the safety costs: 10000 - 300 = 9.700,00, the figure
    // expected in the heading and in the "Ribasso Medio" line.
    importi.lordo = 10000;
    importi.sicurezza = 300;
    // The code comes before the mark and the price with its remark after it. The second string is
    // the description, whose CR LF must become \par and whose own brackets must survive.
    const CorpoOpera corpo{QStringLiteral("C1") + Segno::SpazioFisso + Segno::Prezzo
                               + QStringLiteral("1.000,00  (aliquota 100,000%)"),
                           QStringLiteral("Quadri (parte elettrica)\r\nQuadro generale")};
    RtfScrittore conCorpi;
    // No measured articles and one body, so only the lump-sum part may be written.
    ScriveListaGara(conCorpi, dati, importi, {}, {corpo}, QStringLiteral("Euro"), 2);
    const QByteArray rtf = conCorpi.Dati();
    EXPECT_EQ(VerificaRtf(rtf), QString());
    EXPECT_TRUE(rtf.contains("{\\fs28\\charscalex200 Comune di \\{Prova\\}\\par }"));
    EXPECT_TRUE(rtf.contains("{\\b\\f1\\fs24 Importo a Base d'Asta  \\'80  9.700,00\\par }"));
    EXPECT_TRUE(rtf.contains("{\\f1\\fs20 (Importo per il Piano della Sicurezza  \\'80  300,00)\\par }"));
    // Only the gross and the safety costs are set, so the optional labour line must not appear.
    EXPECT_FALSE(rtf.contains("Costo Mano d'Opera"));
    EXPECT_FALSE(rtf.contains("M I S U R A"));
    EXPECT_TRUE(rtf.contains("L A V O R I   a   C O R P O                "));
    // The remark ends at the first ")" of the price field; the text keeps its own.
    EXPECT_TRUE(rtf.contains("{\\f1\\fs16 Quadri (parte elettrica)\\par Quadro generale (aliquota 100,000%)\\cell }"));
    EXPECT_TRUE(rtf.contains("{\\f1\\fs16\\charscalex85 C1\\cell }"));
    // The runs of 25 and 10 spaces are blanks in the formula; only the divisor is printed.
    EXPECT_TRUE(rtf.contains("Ribasso Medio = " + QByteArray(25, ' ') + " / 9.700,00 = " + QByteArray(10, ' ')));
    EXPECT_EQ(rtf.count("{\\sect }"), 2);

    // The opposite case: one measured article, no bodies and the amounts at their defaults. The
    // lump-sum heading and the safety line must both disappear.
    RtfScrittore senzaCorpi;
    ScriveListaGara(senzaCorpi, dati, ImportiListaGara{},
                    {{QStringLiteral("A.1"), QStringLiteral("Scavo"), QStringLiteral("Mc"), QStringLiteral("1.00")}},
                    {}, QStringLiteral("Euro"), 2);
    EXPECT_TRUE(senzaCorpi.Dati().contains("L A V O R I   a   M I S U R A"));
    EXPECT_FALSE(senzaCorpi.Dati().contains("C O R P O"));
    EXPECT_FALSE(senzaCorpi.Dati().contains("Piano della Sicurezza"));
}
