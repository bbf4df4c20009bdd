// The price list: the marked text filtered into the print file (price lines with units,
// prices in figures and in words, source lines, held-back short texts), the increment texts,
// and the RTF of headings, entries, parent texts and price lines, byte for byte.

#include "ComputiDocumenti.h"
#include "core/StatoProgramma.h"
#include "core/Vocabolario.h"
#include "documents/ElencoPrezzi.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Follows a price list through its two stages: RigheStampaElenco turns the marked text into a flat
// list of print lines, and ConverteElencoRtf turns those lines into RTF. The lines between the two
// are a small format of their own: a heading ends with the group mark, an entry starts with the
// marker, and a price line holds wording, unit and figure parted by two markers. ContestoElenco
// steers both stages with its unit table, increment factors and flags. The last tests cover the
// document shared by several groups and the print file that carries the lines on disk.
const QString PrezzoEP(Segno::Prezzo);        // "¨"
const QString MarcaEP(Segno::Marcatore);      // "œ"
const QString GruppoEP(MarcheElenco::Gruppo); // "·"
const QString FissoEP(Segno::SpazioFisso);
// A line break stored inside a text is this character twice; it splits a description into
// paragraphs without ending the print line.
const QString AcapoEP = QString(2, Segno::AcapoTesto);
const QString ApreEP(Marcatori::ApreIncidenze);
const QString ChiudeEP(Marcatori::ChiudeIncidenze);

// Returns a fresh context for each test, so flags changed by one do not reach another.
ContestoElenco ContestoProvaElenco()
{
    ContestoElenco c;
    // Each entry is the unit, a tab and the wording that opens the price in words.
    c.unita = {QStringLiteral("Mc\tPer ogni metro cubo"), QStringLiteral("N.\tNumero"),
               QStringLiteral("Mq\tPer ogni metro quadrato"), QStringLiteral("kg\tPer ogni chilogrammo")};
    // The factor depends on the tariff named in the heading: 1.08 raises, 0.95 lowers, and 1.0
    // leaves the prices without an increment text.
    c.fattoreIncremento = [](const QString& tariffa) {
        return tariffa == QLatin1String("Listino") ? 1.08 : (tariffa == QLatin1String("Ridotto") ? 0.95 : 1.0);
    };
    return c;
}

QString TestoEP(const QStringList& righe)
{
    return righe.join(QStringLiteral("\r\n"));
}

// The pieces the converter writes after the document's opening line.
QByteArray ConverteEP(const QStringList& righe, bool intestazioni, const ContestoElenco& c)
{
    RtfScrittore s;
    // The opening line is written here and cut off again below by its length, line break included,
    // so the expected bytes start with the converter's own output.
    s.Riga(QStringLiteral("{\\rtf1"));
    ConverteElencoRtf(s, righe, intestazioni, c);
    return s.Dati().mid(QByteArray("{\\rtf1\r\n").size());
}

// Puts a line break after the last piece too, as the writer does; a missing final break in the
// output would therefore fail the comparison.
QByteArray RigheEP(std::initializer_list<const char*> righe)
{
    QByteArray b;
    for (const char* r : righe)
        b += QByteArray(r) + "\r\n";
    return b;
}

} // namespace

// Each entry stands for one case: plain unit, new price with a source article, lump sum,
// percentage, a price too large for its column, and a starred price under a second heading.
TEST(ElencoPrezzi, FileDiStampaConPrezziInCifreEInLettere)
{
    // Here the price stands on the article's first line, before the description. In the print
    // lines it comes after it, so the filter has to hold it back until the description has ended.
    const QString testo = TestoEP({
        GruppoEP + QStringLiteral("Tariffario Listino") + GruppoEP,
        QStringLiteral("Art. A.1   Mc") + PrezzoEP + QStringLiteral("6.85"),
        QStringLiteral("  Scavo di sbancamento  "),
        QStringLiteral("Art. A.2   N.") + PrezzoEP + QStringLiteral("12.50 / B.7 - Listino Vecchio"),
        QStringLiteral("Pozzetto"),
        QStringLiteral("Art. A.3   Acorpo") + PrezzoEP + QStringLiteral("1200"),
        QStringLiteral("Opere a corpo"),
        QString(),
        QStringLiteral("Art. A.4   %") + PrezzoEP + QStringLiteral("5 di A.1"),
        QStringLiteral("Maggiorazione"),
        QStringLiteral("Art. A.5   kg") + PrezzoEP + QStringLiteral("123456789012.50"),
        QStringLiteral("Acciaio"),
        GruppoEP + QStringLiteral("Tariffario Altro") + GruppoEP,
        QStringLiteral("Art. C.1   Mc") + PrezzoEP + QStringLiteral("*3"),
        QStringLiteral("Rinterro"),
    });
    // The wording takes whole euros in letters and cents in figures: 6.85 becomes "sei/85", 1200
    // becomes "milleduecento/00". Unit "N." is printed as "Cad.", and a lump sum has the currency
    // sign without a unit. A percentage drops what follows its number: "5 di A.1" leaves 5,00.
    const QStringList attese = {
        QStringLiteral("Tariffario Listino") + GruppoEP,
        MarcaEP + QStringLiteral("A.1"),
        QStringLiteral("Scavo di sbancamento"),
        QStringLiteral("Per ogni metro cubo Euro sei/85") + MarcaEP + QStringLiteral("\u20ac/Mc") + MarcaEP
            + QStringLiteral("6,85"),
        MarcaEP + QStringLiteral("A.2"),
        QStringLiteral("Pozzetto"),
        // A new price names its source article, two blanks after "Articolo".
        QStringLiteral("Articolo  B.7 - Listino Vecchio"),
        QStringLiteral("Numero Euro dodici/50") + MarcaEP + QStringLiteral("\u20ac/Cad.") + MarcaEP
            + QStringLiteral("12,50"),
        MarcaEP + QStringLiteral("A.3"),
        QStringLiteral("Opere a corpo"),
        QStringLiteral("Prezzo a Corpo Euro milleduecento/00") + MarcaEP + QStringLiteral("\u20ac") + MarcaEP
            + QStringLiteral("1.200,00"),
        MarcaEP + QStringLiteral("A.4"),
        QStringLiteral("Maggiorazione"),
        QStringLiteral("In percento") + MarcaEP + QStringLiteral("%") + MarcaEP + QStringLiteral("5,00"),
        MarcaEP + QStringLiteral("A.5"),
        QStringLiteral("Acciaio"),
        // Too wide for its column; the unit found on the table's last row.
        QStringLiteral("Per ogni chilogrammo Euro ") + MarcaEP + QStringLiteral("\u20ac/kg") + MarcaEP
            + QStringLiteral("========="),
        QStringLiteral("Tariffario Altro") + GruppoEP,
        // The "*" that marks a tariff price is no part of it.
        MarcaEP + QStringLiteral("C.1"),
        QStringLiteral("Rinterro"),
        QStringLiteral("Per ogni metro cubo Euro tre/00") + MarcaEP + QStringLiteral("\u20ac/Mc") + MarcaEP
            + QStringLiteral("3,00"),
    };
    EXPECT_EQ(RigheStampaElenco(testo, QStringLiteral("Listino"), ContestoProvaElenco()), attese);

    ContestoElenco senza = ContestoProvaElenco();
    // Despite its name the flag removes the price in words; the figures 6,85 and 1.200,00 remain
    // in the last field.
    senza.senzaImporti = true;
    const QStringList righe = RigheStampaElenco(testo, QStringLiteral("Listino"), senza);
    // Positions 3 and 10 are the price lines of A.1 and A.3, so they move if an entry is added
    // before them in the text.
    EXPECT_EQ(righe.at(3),
              QStringLiteral("Per ogni metro cubo") + MarcaEP + QStringLiteral("\u20ac/Mc") + MarcaEP
                  + QStringLiteral("6,85"));
    // With its wording gone the lump-sum line still starts with a blank, so the marker is not its
    // first character and the line cannot be taken for the start of an entry.
    EXPECT_EQ(righe.at(10),
              QStringLiteral(" ") + MarcaEP + QStringLiteral("\u20ac") + MarcaEP + QStringLiteral("1.200,00"));
    // Text made of blank lines alone gives an empty list, not empty print lines.
    EXPECT_TRUE(RigheStampaElenco(QStringLiteral(" \r\n \r\n"), QString(), senza).isEmpty());
}

// The same text is filtered under two archive names. The name alone decides where the short text
// "Scavo breve" goes: after the price, or before it.
TEST(ElencoPrezzi, IncidenzeETestiBreviSecondoLArchivio)
{
    // The short text is the line after the closing mark of the incidences. ED01.010 has one and
    // ED01.020 has none; P.1 has an analysis that closes some lines further down.
    const QString testo = TestoEP({
        QStringLiteral("Art. ED01.010 Mc") + PrezzoEP + QStringLiteral("6.85"),
        QStringLiteral("Scavo di sbancamento."),
        ApreEP + QStringLiteral("Manodopera=18.40% Sicurezza=2.10%") + ChiudeEP,
        QStringLiteral("Scavo breve"),
        QStringLiteral("Art. ED01.020 Mc") + PrezzoEP + QStringLiteral("14.20"),
        QStringLiteral("Scavo a sezione."),
        ApreEP + QStringLiteral("Manodopera=0.00% Sicurezza=0.00%") + ChiudeEP,
        QStringLiteral("Art. P.1 Mq") + PrezzoEP + QStringLiteral("10"),
        QStringLiteral("Con analisi"),
        ApreEP + QStringLiteral("Manodopera=10.00% Sicurezza=1.00%"),
        QStringLiteral("MATERIALI\t10,00"),
        ChiudeEP,
        QStringLiteral("Breve dopo l'analisi"),
    });
    const QString prezzo685 = QStringLiteral("Per ogni metro cubo Euro sei/85") + MarcaEP + QStringLiteral("\u20ac/Mc")
        + MarcaEP + QStringLiteral("6,85");
    const QString prezzo1420 = QStringLiteral("Per ogni metro cubo Euro quattordici/20") + MarcaEP
        + QStringLiteral("\u20ac/Mc") + MarcaEP + QStringLiteral("14,20");
    const QString prezzo10 = QStringLiteral("Per ogni metro quadrato Euro dieci/00") + MarcaEP
        + QStringLiteral("\u20ac/Mq") + MarcaEP + QStringLiteral("10,00");
    const QString incidenze = ApreEP + QStringLiteral("Manodopera=18.40% Sicurezza=2.10%") + ChiudeEP;
    // In the source the first line of the analysis lacks the closing mark, which comes two lines
    // later. The print line gets it added, so it has the same form as plain incidences.
    const QString analisi = ApreEP + QStringLiteral("Manodopera=10.00% Sicurezza=1.00%") + ChiudeEP;
    // An official tariff keeps the short text for after the price; zero incidences vanish;
    // nothing after the first line of an analysis is printed.
    EXPECT_EQ(RigheStampaElenco(testo, QStringLiteral("Listino Valmorena 2024"), ContestoProvaElenco()),
              (QStringList{MarcaEP + QStringLiteral("ED01.010"), QStringLiteral("Scavo di sbancamento."), incidenze,
                           prezzo685, QStringLiteral("Scavo breve"), MarcaEP + QStringLiteral("ED01.020"),
                           QStringLiteral("Scavo a sezione."), prezzo1420, MarcaEP + QStringLiteral("P.1"),
                           QStringLiteral("Con analisi"), analisi, prezzo10}));
    // The user's own archives print their short texts in place.
    EXPECT_EQ(RigheStampaElenco(testo, Marche(QStringLiteral("@S@Lavori Propri")), ContestoProvaElenco()),
              (QStringList{MarcaEP + QStringLiteral("ED01.010"), QStringLiteral("Scavo di sbancamento."), incidenze,
                           QStringLiteral("Scavo breve"), prezzo685, MarcaEP + QStringLiteral("ED01.020"),
                           QStringLiteral("Scavo a sezione."), prezzo1420, MarcaEP + QStringLiteral("P.1"),
                           QStringLiteral("Con analisi"), analisi, prezzo10}));
    // An internal price carries project and contract price: the contract price is no article.
    const QStringList interni =
        RigheStampaElenco(QStringLiteral("Art. NP.1 Mc") + PrezzoEP + QStringLiteral("12.50/11.00\r\nTesto"),
                          QStringLiteral("Prezzi Interni"), ContestoProvaElenco());
    // Of "12.50/11.00" just the first price is printed, and no "Articolo" line appears, unlike the
    // price followed by an article code in the test above.
    EXPECT_EQ(interni,
              (QStringList{MarcaEP + QStringLiteral("NP.1"), QStringLiteral("Testo"),
                           QStringLiteral("Per ogni metro cubo Euro dodici/50") + MarcaEP + QStringLiteral("\u20ac/Mc")
                               + MarcaEP + QStringLiteral("12,50")}));
}

TEST(ElencoPrezzi, TestoDellIncremento)
{
    // The Italian preposition follows the sound of the number: "dell'" before a vowel (otto,
    // undici, ottantacinque, uno), "dello" before zero and "del" for the others here. The factor
    // 1.11 gives 11,00, hence "dell' 11,00%", and exactly 1.0 gives an empty text.
    const struct {
        double fattore;
        const char* atteso;
    } casi[] = {
        {1.08, "con l'incremento dell' 8,00%"},
        {0.95, "con la riduzione del 5,00%"},
        {1.11, "con l'incremento dell' 11,00%"},
        {1.85, "con l'incremento dell' 85,00%"},
        // 1.9 - 1 is 0.8999... in binary: the article follows the printed 90,00.
        {1.9, "con l'incremento del 90,00%"},
        {1.01, "con l'incremento dell' 1,00%"},
        // A small increment applies all the same and is printed.
        {1.004, "con l'incremento dello 0,40%"},
        {1.0, ""},
    };
    // The factor is streamed into the message because all the rows share this one comparison.
    for (const auto& c : casi)
        EXPECT_EQ(TestoIncremento(c.fattore), QString::fromUtf8(c.atteso)) << c.fattore;
}

// Checks the RTF as exact bytes, so a change of a single control word or line break in the
// converter shows up here.
TEST(ElencoPrezzi, TitoliVociEPrezziInRtf)
{
    ContestoElenco c = ContestoProvaElenco();
    // Two headings with different factors, a description of two paragraphs with characters RTF
    // reserves, one of a single paragraph, and a price line with all its fields empty.
    const QStringList righe = {
        QStringLiteral("Tariffario Listino") + GruppoEP,
        MarcaEP + QStringLiteral("A.1"),
        QStringLiteral("Scavo {a} mano C:\\scavi") + AcapoEP + QStringLiteral("seconda riga  "),
        QStringLiteral("Per ogni metro cubo Euro sei/85") + MarcaEP + QStringLiteral("\u20ac/Mc") + MarcaEP
            + QStringLiteral("6,85"),
        QStringLiteral("Tariffario Ridotto") + GruppoEP,
        MarcaEP + QStringLiteral("B.1"),
        QStringLiteral("Un solo rigo"),
        QStringLiteral(" ") + MarcaEP + MarcaEP,
    };
    // The page break comes before the second heading and not before the first. Braces and
    // backslashes are escaped, the euro sign becomes the cp1252 escape \'80, and trailing blanks
    // go. A text with a stored break gets its first paragraph in a group of its own, and an empty
    // price line shrinks to a bare paragraph end.
    EXPECT_EQ(
        ConverteEP(righe, true, c),
        RigheEP({"\\pard",
                 "\\pard\\s15\\ri-37\\nowidctlpar\\widctlpar\\adjustright",
                 "{\\b\\f1\\fs24\\ul ",
                 "Tariffario Listino\\par",
                 "}",
                 "{\\f1\\fs18 con l'incremento dell' 8,00%\\par \\par}",
                 "\\pard\\plain\\margl1418\\qj\\fi-1474\\li1474\\nowidctlpar\\widctlpar\\tx1474\\adjustright\\fs20"
                 "\\lang1040\\cgrid",
                 "{\\f1\\charscalex75 A.1",
                 "{\\f1\\tab Scavo \\{a\\} mano C:\\\\scavi\\par}",
                 "\\tab seconda riga\\par",
                 "}",
                 "\\pard\\qj\\fi-1474\\li1474\\nowidctlpar\\widctlpar\\tx8000\\adjustright",
                 "{\\f1\\fs20\\tab\\charscalex75 Per ogni metro cubo Euro sei/85",
                 "\\tab \\'80/Mc 6,85\\line\\par}",
                 "\\page",
                 "\\pard\\s15\\ri-37\\nowidctlpar\\widctlpar\\adjustright",
                 "{\\b\\f1\\fs24\\ul ",
                 "Tariffario Ridotto\\par",
                 "}",
                 "{\\f1\\fs18 con la riduzione del 5,00%\\par \\par}",
                 "\\pard\\plain\\margl1418\\qj\\fi-1474\\li1474\\nowidctlpar\\widctlpar\\tx1474\\adjustright\\fs20"
                 "\\lang1040\\cgrid",
                 "{\\f1\\charscalex75 B.1",
                 "\\tab Un solo rigo\\par",
                 "}",
                 "\\pard\\qj\\fi-1474\\li1474\\nowidctlpar\\widctlpar\\tx8000\\adjustright",
                 "{\\f1\\fs20\\tab\\charscalex75 ",
                 "\\par }"}));

    // Without a bill: sub-articles under their article; the submission act ignores headings.
    c.conComputo = false;
    // ED01.010.a continues the code of the entry before it, which makes it a sub-article. Order
    // matters: the parent has to come first.
    const QByteArray senzaComputo = ConverteEP({MarcaEP + QStringLiteral("ED01.010"), QStringLiteral("Padre"),
                                                QStringLiteral(" ") + MarcaEP + MarcaEP + QStringLiteral("1,00"),
                                                MarcaEP + QStringLiteral("ED01.010.a"), QStringLiteral("Figlio"),
                                                QStringLiteral(" ") + MarcaEP + MarcaEP + QStringLiteral("2,00")},
                                               true, c);
    // Without a bill the hanging indent is 1160 instead of 1474, while the tab stop stays at 1474.
    EXPECT_TRUE(senzaComputo.contains(
        "\\pard\\plain\\qj\\fi-1160\\li1160\\nowidctlpar\\widctlpar\\tx1474\\adjustright\\fs20\\lang1040\\cgrid\r\n"
        "{\\f1\\charscalex75 ED01.010\r\n"));
    // The parent's code is not repeated: fixed blanks take its place and only the suffix ".a" is
    // printed.
    EXPECT_TRUE(senzaComputo.contains("{\\f1\\charscalex75 " + QByteArray("\\~").repeated(18) + ".a\r\n"));
    EXPECT_TRUE(senzaComputo.contains("\\pard\\qj\\fi-1160\\li1160\\nowidctlpar\\widctlpar\\tx8000\\adjustright\r\n"));
    // With headings switched off the tariff lines are dropped along with the page break, and the
    // second paragraph is written in a group of its own.
    const QByteArray atto = ConverteEP(righe, false, ContestoProvaElenco());
    EXPECT_FALSE(atto.contains("Tariffario"));
    EXPECT_FALSE(atto.contains("\\page"));
    EXPECT_TRUE(atto.contains("{\\f1\\tab\\charscalex75 seconda riga \\par }\r\n"));
}

// With codes hidden, a reference to ED01.010 would mean nothing to the reader. The converter
// therefore keeps the parent's text aside, prints it in the first child and sends later children
// to that child's number.
TEST(ElencoPrezzi, SenzaCodiciIlPadrePrestaIlTestoAlPrimoFiglio)
{
    ContestoElenco c = ContestoProvaElenco();
    c.senzaCodici = true;
    // The parent has a price mark with nothing after it. Its children carry their item number
    // before "Art." and open with a reference to the parent, followed by a stored break and their
    // own text.
    const QString testo = TestoEP({
        GruppoEP + QStringLiteral("Tariffario Listino") + GruppoEP,
        QStringLiteral("Art. ED01.010") + FissoEP + PrezzoEP,
        QStringLiteral("Testo del padre"),
        QStringLiteral("12-Art. ED01.011   Mc") + PrezzoEP + QStringLiteral("6.85"),
        QStringLiteral("...(come all'art. ED01.010)") + AcapoEP + QStringLiteral("Proprio testo"),
        QStringLiteral("13-Art. ED01.012   Mc") + PrezzoEP + QStringLiteral("7"),
        QStringLiteral("...(come all'art. ED01.010)") + AcapoEP + QStringLiteral("Altro testo"),
        GruppoEP + QStringLiteral("LAVORI A CORPO  (Importo complessivo pari a \u20ac 1.200,00") + GruppoEP,
        QStringLiteral("C1") + FissoEP + PrezzoEP + QStringLiteral("1.200,00  (aliquota 100,000%)"),
        QStringLiteral("Impianti / Quadri"),
    });
    const QStringList righe = RigheStampaElenco(testo, QStringLiteral("Listino"), c);
    // The share in brackets is left out of the price line, and the unit between the two markers is
    // empty.
    EXPECT_EQ(righe.at(righe.size() - 1),
              QStringLiteral("Prezzo a Corpo Euro milleduecento/00") + MarcaEP + MarcaEP + QStringLiteral("1.200,00"));
    const QByteArray rtf = ConverteEP(righe, true, c);
    // No heading text, no parent entry, its text before the first child's own.
    EXPECT_FALSE(rtf.contains("Tariffario Listino"));
    // Neither the parent's own entry nor the references to it in the children may leave its code
    // behind.
    EXPECT_FALSE(rtf.contains("ED01.010"));
    // The heading keeps its empty bold group, and the increment text still follows, since it tells
    // something about the prices.
    EXPECT_TRUE(rtf.contains("{\\b\\f1\\fs24\\ul \r\n}\r\n{\\f1\\fs18 con l'incremento dell' 8,00%\\par \\par}\r\n"));
    // The number before "Art." becomes "N. 12", and the reference gives way to the parent's text.
    EXPECT_TRUE(rtf.contains("{\\f1\\charscalex75 N. 12\r\n\\tab Testo del padre\\par\\tab Proprio testo\\par\r\n}"));
    // The second child points to number 12, where the text was printed, instead of repeating it.
    EXPECT_TRUE(rtf.contains("{\\f1\\charscalex75 N. 13\r\n\\tab Come all'Articolo N. 12\\par\r\n"
                             "\\tab Altro testo\\par\r\n}"));
    // The lump-sum part is no parent: it is printed, with its amount.
    EXPECT_TRUE(rtf.contains("LAVORI A CORPO\\par}\r\n{\\f1\\fs18\\b Importo complessivo pari a \\'80 1.200,00\\par "
                             "\\par}\r\n"));
    // This entry has no "Art." before its code, and the code C1 is printed although codes are
    // hidden.
    EXPECT_TRUE(rtf.contains("{\\f1\\charscalex75 C1\r\n\\tab Impianti / Quadri\\par\r\n}"));
    // An empty unit leaves just its blank, hence the two blanks after \tab; the second belongs to
    // the text.
    EXPECT_TRUE(rtf.contains("{\\f1\\fs20\\tab\\charscalex75 Prezzo a Corpo Euro milleduecento/00\r\n"
                             "\\tab  1.200,00\\line\\par}\r\n"));
}

// Three calls add to one DocumentoElenco, and the file is complete once Chiude has been called.
TEST(ElencoPrezzi, UnDocumentoPerTuttiIGruppiDiUnaCorsa)
{
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    ContestoElenco c = ContestoProvaElenco();
    c.conComputo = false;
    DocumentoElenco documento(c);
    const QStringList gruppo = {MarcaEP + QStringLiteral("A.1"), QStringLiteral("Testo"),
                                QStringLiteral(" ") + MarcaEP + MarcaEP + QStringLiteral("1,00")};
    // The first two calls return false and the one with 1000 returns true; the document is closed
    // after that one.
    EXPECT_FALSE(
        StampaElencoPrezzi(documento, 1, gruppo, QStringLiteral("Listino {2024}"), QStringLiteral("Gruppo 1")));
    EXPECT_FALSE(
        StampaElencoPrezzi(documento, 2, gruppo, QStringLiteral("Listino {2024}"), QStringLiteral("Gruppo 2")));
    EXPECT_TRUE(
        StampaElencoPrezzi(documento, 1000, gruppo, QStringLiteral("Listino {2024}"), QStringLiteral("Gruppo 3")));
    QString percorso;
    Messaggi messaggi;
    // Fatal, because the checks below read the file whose path Chiude has just filled in.
    ASSERT_TRUE(documento.Chiude(percorso, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    const QByteArray rtf = LeggeByteProva(percorso);
    EXPECT_EQ(VerificaRtf(rtf), QString());
    // The title belongs to the run: one occurrence for three groups, with its braces escaped,
    // while each group name appears once. The page setup counted below must likewise be written a
    // single time.
    EXPECT_EQ(rtf.count("{\\f1\\b\\fs28 Listino \\{2024\\}\\par}"), 1);
    for (const char* g :
         {"{\\f1\\b Gruppo 1\\par \\par}", "{\\f1\\b Gruppo 2\\par \\par}", "{\\f1\\b Gruppo 3\\par \\par}"})
        EXPECT_EQ(rtf.count(g), 1) << g;
    EXPECT_EQ(rtf.count("\\margl1418\\margr851"), 1);
    // A run that wrote nothing writes no document.
    DocumentoElenco vuoto(c);
    // Chiude returns false when no group was added, so a caller has to look at the result before
    // using the path.
    EXPECT_FALSE(vuoto.Chiude(percorso, messaggi));
}

TEST(ElencoPrezzi, FileDiStampaScrittoELettoUnaVolta)
{
    // Writer and reader both find the file through this global, so it has to be set before either
    // is called.
    PercorsoFileStampa = CartellaProva() + QStringLiteral("/Temp/Stampa");
    Messaggi messaggi;
    const QStringList righe = {MarcaEP + QStringLiteral("A.1"), QStringLiteral("Perch\u00e9 \u20ac"),
                               QStringLiteral(" ") + MarcaEP + MarcaEP + QStringLiteral("1,00")};
    ASSERT_TRUE(ScriveFileStampaElenco(righe, messaggi));
    // One byte for each character in cp1252: the marker is 9C, "é" is E9 and the euro sign is 80.
    // The literals are split after \x9c because a following "A" or "1" would be read as another
    // hexadecimal digit.
    EXPECT_EQ(LeggeByteProva(PercorsoFileStampa),
              QByteArray("\x9c"
                         "A.1\r\nPerch\xe9 \x80\r\n \x9c\x9c"
                         "1,00\r\n"));
    // Reading gives back the same lines and removes the file, so a second read finds nothing and
    // returns an empty list.
    EXPECT_EQ(LeggeFileStampaElenco(), righe);
    EXPECT_FALSE(QFile::exists(PercorsoFileStampa));
    EXPECT_TRUE(LeggeFileStampaElenco().isEmpty());
    ASSERT_TRUE(ScriveFileStampaElenco(righe, messaggi));
    // Writing an empty list removes the file just written, so the lines of an earlier list cannot
    // be picked up in its place.
    ASSERT_TRUE(ScriveFileStampaElenco({}, messaggi));
    EXPECT_FALSE(QFile::exists(PercorsoFileStampa));
}
