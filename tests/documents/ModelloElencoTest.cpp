// The price-list editor without its window: the list of the bill's articles (each once,
// filtered by the options, the new prices of a submission act), the marked text with parent
// entries and lump-sum parts, and the entry at the caret with what "Elimina" removes.

#include "ComputiDocumenti.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "documents/ModelloElenco.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/FileComputo.h"

#include <gtest/gtest.h>

namespace {

// QString copies of the marks, so that the fixtures and the expected texts can join them with +
// without a conversion each time.
const QString PrezzoME(Segno::Prezzo);
const QString FoglioME(Segno::Foglio);

// A bill in memory: chapters (title, lump-sum part) and items.
struct ComputoModelloElenco {
    // The same items are held twice, as sheet rows under their chapter here and as table rows in
    // voci. Voce fills both, so a bill built by hand must keep them in step.
    RighiCapitolo righi;
    TabellaVoci voci;
    TabellaVoci lista; // the editor's list
    // Runs on across chapters and is never reset, so it is the item's position in the whole bill:
    // in RiempieComputoME the second ED01.020 gets 5, which later shows up as the "5-Art." prefix.
    int numero = 0;

    // Opens a chapter, and the items added afterwards fall into it until the next call. Each
    // heading carries the same code 000001, so tests must tell chapters apart by title or part,
    // not by code.
    void Capitolo(const QString& titolo, const QString& corpo = QString())
    {
        QString testata = titolo + Segno::FineTitolo + QStringLiteral("000001");
        // The part mark is written just for a named part; its presence is what makes the chapter a
        // lump-sum one, so an ordinary chapter must not carry an empty mark.
        if (!corpo.isEmpty())
            testata += Segno::Corpo + corpo;
        // The heading becomes the first row of a new grid; item rows are appended below it.
        righi.lstQ << GrigliaCapitolo{RigoFoglio::DaLinea(QString(testata + QLatin1Char('\t') + FoglioME))};
    }
    // Adds one item to the last chapter and to the table. Capitolo must have been called first,
    // because the row is appended to lstQ.last(), which needs a non-empty list.
    void Voce(const QString& ta, const QString& ar, const QString& um, const QString& prz, const QString& ts,
              const QString& np = QString(), const QString& rif = QString(), const QString& tsc = QString())
    {
        ++numero;
        // The sheet row holds nothing but the item number, padded to 30 characters before the
        // mark; tariff, price and text live in the table row built below with the same number.
        righi.lstQ.last() << RigoFoglio::DaLinea(
            QString(QString::number(numero).leftJustified(30) + Segno::Marcatore + QLatin1Char('\t') + FoglioME));
        // Starts with all columns as empty strings, so those not assigned below read as "no value"
        // rather than being out of range.
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(numero).rightJustified(4);
        c[ColNuovoPrezzo] = np;
        c[ColArticolo] = ar;
        // Read while the item is being added, so it reflects the chapters opened so far; computing
        // it later would tie earlier items to the wrong chapter.
        c[ColCapitolo] = QString::number(righi.nSub());
        c[ColUnita] = um;
        c[ColPrezzo] = prz;
        // The amount equals the price, as if the quantity were 1. Lump-sum totals are therefore
        // not summed from here but handed to Computo.
        c[ColImporto] = prz;
        c[ColTesto] = ts;
        c[ColTestoRidotto] = tsc;
        c[ColTariffa] = ta;
        c[ColRiferimento] = rif;
        // The key has three shapes. A normal tariff gives "ListinoED01.020" plus the separator;
        // internal prices start with five z and items without a tariff with ten, so in plain
        // string order both fall after names such as "Listino" or "Collerosso".
        c[ColChiave] = ta.isEmpty()                 ? QString(10, QLatin1Char('z')) + Segno::Separatore2 + ar
            : ta == QLatin1String("Prezzi Interni") ? QStringLiteral("zzzzz") + Segno::Separatore2 + ar
                                                    : ta + ar + Segno::Separatore2;
        voci.AggiungeRiga(c);
    }
    // Closes the chapters and wraps the bill for the model. Call it after the last Voce, since an
    // item added later would land below the closing empty row.
    ComputoElenco Computo(double totale = 0)
    {
        // Each chapter ends with one empty row. The test on the last row keeps a second call from
        // adding another.
        for (GrigliaCapitolo& g : righi.lstQ)
            if (!g.isEmpty() && !(g.last() == RigoFoglio::Vuoto()))
                g << RigoFoglio::Vuoto();
        ComputoElenco c;
        // The wrapper holds addresses of this object's members, so the fixture must outlive it and
        // must not be moved while it is in use.
        c.righi = &righi;
        c.voci = &voci;
        c.totaleCorpi = totale;
        return c;
    }
};

// The shared bill: eight items in three chapters, numbered 1 to 8 in the order of the calls.
// Several tests count entries or look for these codes, so an added or moved item changes their
// expected numbers.
void RiempieComputoME(ComputoModelloElenco& b)
{
    b.Capitolo(QStringLiteral("Scavi"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("ED01.020"), QStringLiteral("Mc"), QStringLiteral("14.20"),
           QStringLiteral("Scavo a sezione {obbligata}"));
    // An internal price with a reduced text as well: the list is expected to print "Pozzetto", so
    // the reduced text must not win here.
    b.Voce(QStringLiteral("Prezzi Interni"), QStringLiteral("NP.001"), QStringLiteral("Cad"), QStringLiteral("155.23"),
           QStringLiteral("Pozzetto"), QString(), QString(), QStringLiteral("Breve ignorato"));
    // An item with no tariff. It is missing from the expected list, under the tariff headings as
    // well as among the articles outside the tariff.
    b.Voce(QString(), QStringLiteral("A.5"), QStringLiteral("Mq"), QStringLiteral("3"),
           QStringLiteral("Senza tariffa"));
    // Two cases in one item: a new-price code that takes the place of ED01.030 in the heading, and
    // a text that refers to the parent ED01.010, which is not itself an item of the bill.
    b.Voce(QStringLiteral("Listino"), QStringLiteral("ED01.030"), QStringLiteral("Mc"), QStringLiteral("9.50"),
           QStringLiteral("Come sopra ...(come all'art. ED01.010)"), QStringLiteral("Np001"));
    b.Capitolo(QStringLiteral("Rinterri"));
    // Same article as the first item, in another chapter, to prove that the list shows it once.
    b.Voce(QStringLiteral("Listino"), QStringLiteral("ED01.020"), QStringLiteral("Mc"), QStringLiteral("14.20"),
           QStringLiteral("Scavo a sezione {obbligata}"));
    // A percentage item: its price is printed with the article it applies to, "5 di ED01.020", and
    // here the reduced text is the one printed.
    b.Voce(QStringLiteral("Listino"), QStringLiteral("ED01.040"), QStringLiteral("%"), QStringLiteral("5"),
           QStringLiteral("Maggiorazione"), QString(), QStringLiteral("ED01.020"), QStringLiteral("Ridotto"));
    // Second reference to ED01.010. The parent has already been listed before Np001, so it must
    // not be repeated here.
    b.Voce(QStringLiteral("Listino"), QStringLiteral("ED01.050"), QStringLiteral("Mc"), QStringLiteral("8"),
           QStringLiteral("Ancora ...(come all'art. ED01.010)"));
    // The lump-sum chapter. Its item IE.1 stays out of the normal list, and the chapter appears as
    // part C1 in the closing block.
    b.Capitolo(QStringLiteral("Quadri"), QStringLiteral("C1"));
    b.Voce(QStringLiteral("Collerosso"), QStringLiteral("IE.1"), QStringLiteral("Acorpo"), QStringLiteral("1200"),
           QStringLiteral("Quadro"));
}

// Builds a model on the bill's own list. Tests that make several models from one bill hand them
// the same b.lista, so each is loaded and read before the next one is loaded.
ModelloElenco ModelloME(ComputoModelloElenco& b, const ContestoElenco& c, bool atto = false)
{
    ModelloElenco m(b.lista, c, atto);
    // Stands in for the price archive: it knows the parent ED01.010 alone and answers an empty
    // text for other codes, which the model takes as "not found". The line end is part of the
    // text, since the expected list relies on it to separate the next entry.
    m.testoArticolo = [](const QString& tariffa, const QString& codice) {
        return codice == QLatin1String("ED01.010")
            ? QStringLiteral("Testo del padre ") + tariffa + QStringLiteral("\r\n")
            : QString();
    };
    return m;
}

} // namespace

TEST(ModelloElenco, ArticoliUnaVoltaConIPadriEICorpiDopera)
{
    ComputoModelloElenco b;
    RiempieComputoME(b);
    const ComputoElenco computo = b.Computo(1200);
    ModelloElenco m = ModelloME(b, ContestoElenco());
    m.CaricaVoci(computo);
    // A parent has neither unit nor price, and the fixed space follows its code directly. That
    // also makes code plus nb a way to recognise a parent entry, as opposed to a mention inside an
    // item's text.
    const QString nb(Segno::SpazioFisso);
    // Order of the blocks: tariff articles, articles outside the tariff, lump-sum parts. The
    // parent stands right before the first entry that needs it. The part's rate is 1200 out of the
    // 1200 passed to Computo, hence 100,000%.
    const QString atteso = Marche(QStringLiteral("@G@Tariffario Listino@G@\r\n")) + QStringLiteral("Art. ED01.020   Mc")
        + PrezzoME + QStringLiteral("14.20\r\nScavo a sezione {obbligata}\r\n") + QStringLiteral("Art. ED01.010") + nb
        + PrezzoME + QStringLiteral("\r\nTesto del padre Listino\r\n") + QStringLiteral("Art. Np001   Mc") + PrezzoME
        + QStringLiteral("9.50 / ED01.030 - Listino\r\nCome sopra ...(come all'art. ED01.010)\r\n")
        + QStringLiteral("Art. ED01.040   %") + PrezzoME + QStringLiteral("5 di ED01.020\r\nRidotto\r\n")
        + QStringLiteral("Art. ED01.050   Mc") + PrezzoME
        + QStringLiteral("8\r\nAncora ...(come all'art. ED01.010)\r\n")
        + Marche(QStringLiteral("@G@Articoli Fuori Tariffa@G@\r\n")) + QStringLiteral("Art. NP.001   Cad") + PrezzoME
        + QStringLiteral("155.23\r\nPozzetto\r\n")
        + Marche(QStringLiteral("@G@LAVORI A CORPO  (Importo complessivo pari a \u20ac 1.200,00@G@\r\n"))
        + QStringLiteral("C1") + nb + PrezzoME + QStringLiteral("1.200,00  (aliquota 100,000%)\r\nQuadri");
    EXPECT_EQ(m.ComponeTesto(computo), atteso);
    EXPECT_TRUE(m.messaggi.isEmpty());
    // Eight items give five rows: the repeated ED01.020 counts once, while A.5 and the lump-sum
    // IE.1 are left out. The parent ED01.010 is in the text but is not a row.
    EXPECT_EQ(m.RigheSfoglia().size(), 5);
    EXPECT_EQ(m.RigheSfoglia().at(0).codice, QStringLiteral("ED01.020"));

    // "Senza Codici": every item of its own, numbered; a missing parent is said, once.
    ContestoElenco senza;
    senza.senzaCodici = true;
    ModelloElenco n = ModelloME(b, senza);
    // Replaces the archive with one that finds nothing. Two items refer to ED01.010, yet a single
    // message is expected below.
    n.testoArticolo = [](const QString&, const QString&) { return QString(); };
    n.CaricaVoci(computo);
    const QString testo = n.ComponeTesto(computo);
    EXPECT_TRUE(testo.startsWith(Marche(QStringLiteral("@G@Tariffario Listino@G@\r\n1-Art. ED01.020   Mc"))));
    // The fifth item is the second ED01.020: without codes the repetition is kept, under its own
    // number.
    EXPECT_TRUE(testo.contains(QStringLiteral("\r\n5-Art. ED01.020   Mc")));
    // Searches with the fixed space, because the bare code still occurs in the "come all'art."
    // texts.
    EXPECT_FALSE(testo.contains(QStringLiteral("ED01.010") + nb));
    EXPECT_EQ(n.messaggi.size(), 1);

    // The lump-sum parts' own articles, and no block.
    ContestoElenco corpi;
    // Turns the selection round: the items of ordinary chapters drop out and IE.1, excluded above,
    // is the one entry left.
    corpi.corpiOpera = true;
    ModelloElenco o = ModelloME(b, corpi);
    o.CaricaVoci(computo);
    EXPECT_EQ(o.ComponeTesto(computo),
              Marche(QStringLiteral("@G@Tariffario Collerosso@G@\r\nArt. IE.1   Acorpo")) + PrezzoME
                  + QStringLiteral("1200\r\nQuadro\r\n"));
}

TEST(ModelloElenco, StatoAvanzamentoSenzaSicurezzaNeCorpi)
{
    ComputoModelloElenco b;
    b.Capitolo(QStringLiteral("Scavi"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("ED01.020"), QStringLiteral("Mc"), QStringLiteral("14.20"),
           QStringLiteral("Scavo"));
    // Only the chapter title sets this item apart: its tariff is the same Listino as the item that
    // stays, so the exclusion must work by chapter.
    b.Capitolo(QStringLiteral("ONERI SICUREZZA"));
    b.Voce(QStringLiteral("Listino"), QStringLiteral("S.1"), QStringLiteral("Acorpo"), QStringLiteral("500"),
           QStringLiteral("Apprestamenti"));
    b.Capitolo(QStringLiteral("Quadri"), QStringLiteral("C1"));
    b.Voce(QStringLiteral("Collerosso"), QStringLiteral("IE.1"), QStringLiteral("Acorpo"), QStringLiteral("1200"),
           QStringLiteral("Quadro"));
    // Not const, because the statement number is set next. The lump-sum total is given as usual,
    // so the missing block of parts comes from sal and not from a zero total.
    ComputoElenco computo = b.Computo(1200);
    computo.sal = 3;
    ModelloElenco m = ModelloME(b, ContestoElenco());
    m.CaricaVoci(computo);
    EXPECT_EQ(m.ComponeTesto(computo),
              Marche(QStringLiteral("@G@Tariffario Listino@G@\r\nArt. ED01.020   Mc")) + PrezzoME
                  + QStringLiteral("14.20\r\nScavo\r\n"));
}

TEST(ModelloElenco, AttoDiSottomissioneSoloINuoviPrezzi)
{
    // The price lists and statements are real files, because PrezziVociUsate works from a folder
    // and returns paths.
    const QString lavoro = CartellaProva() + QStringLiteral("/Sottomissione_Vlm");
    // The project of reference used ED01.020; SAL_01 accounts against the variant itself, SAL_02
    // against a second project, which used NP.001.
    QStringList prz = {QString(Segno::Separatore2) + QStringLiteral("Scavi") + Segno::Separatore1,
                       VoceProva(1, QStringLiteral("ED01.020"), QStringLiteral("Listino"), QStringLiteral("1"),
                                 QStringLiteral("14.20"), QStringLiteral("14.20"))
                           .join(QLatin1Char('\t'))};
    ScriveFileProva(lavoro + QStringLiteral("/Progetto01_Prz"), prz);
    QStringList interno = VoceProva(1, QStringLiteral("NP.001"), QStringLiteral("Prezzi Interni"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("1"));
    // Gives the row the key of an internal price, in the same shape that Voce builds, so that the
    // used item can be matched with NP.001 of the bill.
    interno[23] = QStringLiteral("zzzzz") + Segno::Separatore2 + QStringLiteral("NP.001");
    ScriveFileProva(lavoro + QStringLiteral("/Progetto02_Prz"), {interno.join(QLatin1Char('\t'))});
    ScriveFileProva(lavoro + QStringLiteral("/SAL_01"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Variante01")));
    ScriveFileProva(lavoro + QStringLiteral("/SAL_02"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto02")));
    // Names a third project, but there is no SAL_03 and no Progetto03_Prz is written, so this
    // statement must add nothing to the result.
    ScriveFileProva(lavoro + QStringLiteral("/SAL_04"),
                    RigheComputoProva(QStringLiteral("0-"), QStringLiteral("0/Progetto03")));
    // The reference project comes first, then the projects the statements account against. SAL_01
    // points to the variant passed as last argument, which is not a list of earlier prices and is
    // skipped.
    const QStringList usati =
        PrezziVociUsate(lavoro, QStringLiteral("Progetto01"), lavoro + QStringLiteral("/Variante01"));
    // Stops the test here on a wrong count, since the next lines index the list.
    ASSERT_EQ(usati.size(), 2);
    EXPECT_TRUE(usati.at(0).endsWith(QStringLiteral("Progetto01_Prz")));
    EXPECT_TRUE(usati.at(1).endsWith(QStringLiteral("Progetto02_Prz")));

    ComputoModelloElenco b;
    RiempieComputoME(b);
    const ComputoElenco computo = b.Computo(1200);
    ModelloElenco m = ModelloME(b, ContestoElenco(), true);
    m.CaricaVoci(computo);
    // Exclusion works on entries already loaded, so it follows CaricaVoci and precedes
    // ComponeTesto; one call for each earlier price list.
    for (const QString& f : usati)
        m.EscludeVociUsate(f);
    const QString testo = m.ComponeTesto(computo);
    // The unit is part of the search on purpose: the bare code may still appear in the price of
    // ED01.040, "5 di ED01.020".
    EXPECT_FALSE(testo.contains(QStringLiteral("ED01.020   Mc")));
    EXPECT_FALSE(testo.contains(QStringLiteral("NP.001")));
    // Neither earlier list contains this article, so it survives as a new price.
    EXPECT_TRUE(testo.contains(QStringLiteral("Art. Np001   Mc")));
    // The act lists the lump-sum chapters' new prices too, and no block of parts.
    EXPECT_TRUE(testo.contains(QStringLiteral("Art. IE.1")));
    EXPECT_FALSE(testo.contains(QStringLiteral("LAVORI A CORPO")));
    EXPECT_TRUE(MessaggioSenzaNuoviPrezzi().startsWith(QStringLiteral("La variante non contiene Nuovi Prezzi.\r\n")));
}

TEST(ModelloElenco, VoceAlCursoreEDaEliminare)
{
    // Offsets of the lines: 0, 21, 37, 47, 66, 76, 101, 119.
    const QString testo = Marche(QStringLiteral("@G@Tariffario Listino@G@\n"
                                                "Art. A.1   Mc@P@1\n"
                                                "testo uno\n"
                                                "12-Art. A.2   Mc@P@2\n"
                                                "testo due\n"
                                                "@G@Articoli Fuori Tariffa@G@\n"
                                                "Art. NP.1   Cad@P@3\n"
                                                "testo tre"));
    // A caret on a heading picks the first entry below it: 0 and 3 give A.1, 80 gives NP.1. A
    // caret in an entry's text gives that entry, and the end of the text, 128, is still valid.
    // Under "Articoli Fuori Tariffa" the tariff reads "Prezzi Interni" and the entry cannot be
    // removed.
    const struct {
        int caret;
        const char* codice;
        const char* tariffa;
        bool eliminabile;
    } casi[] = {
        {0, "A.1", "Listino", true},
        {3, "A.1", "Listino", true},
        {40, "A.1", "Listino", true},
        {47, "A.2", "Listino", true},
        {70, "A.2", "Listino", true},
        {80, "NP.1", "Prezzi Interni", false},
        {int(testo.size()), "NP.1", "Prezzi Interni", false},
    };
    for (const auto& c : casi) {
        const VoceElenco v = SelezionaVoceElenco(testo, c.caret);
        ASSERT_TRUE(v.trovata) << c.caret;
        EXPECT_EQ(v.codice, QString::fromUtf8(c.codice)) << c.caret;
        EXPECT_EQ(v.tariffa, QString::fromUtf8(c.tariffa)) << c.caret;
        EXPECT_EQ(v.eliminabile, c.eliminabile) << c.caret;
    }
    const VoceElenco a2 = SelezionaVoceElenco(testo, 50);
    // An interval is start and length, without the line end: 47 to 65 is the heading line of A.2.
    EXPECT_EQ(a2.intestazione, (IntervalloElenco{47, 18}));
    // The heading text keeps the "12-" prefix and the price, while codice has already been
    // stripped to "A.2".
    EXPECT_EQ(a2.testoIntestazione, Marche(QStringLiteral("12-Art. A.2   Mc@P@2")));
    // The heading stays while its group keeps entries, and goes with the last of them.
    EXPECT_EQ(IntervalloEliminaVoce(testo, SelezionaVoceElenco(testo, 25)), (IntervalloElenco{21, 26}));
    // 19 characters of heading line and 10 of text, line ends included, so the removal stops
    // exactly at 76, where the next group title begins.
    EXPECT_EQ(IntervalloEliminaVoce(testo, a2), (IntervalloElenco{47, 29}));
    // NP.1 is alone in its group: 25 for the title, 18 for the heading and 9 for the last line,
    // which has no line end, make 52. The interval is computed even though eliminabile is false,
    // so the caller has to check that flag.
    EXPECT_EQ(IntervalloEliminaVoce(testo, SelezionaVoceElenco(testo, 110)), (IntervalloElenco{76, 52}));
    QString senzaA1 = testo;
    // Repeats the removal computed above for A.1. A.2 moves from 47 to 21 and becomes the last of
    // its group, so the title goes too: 21 + 29 = 50.
    senzaA1.remove(21, 26);
    EXPECT_EQ(IntervalloEliminaVoce(senzaA1, SelezionaVoceElenco(senzaA1, 25)), (IntervalloElenco{0, 50}));

    // The length of a title includes both group marks but not the line end: 18 letters and 2 marks
    // make 20.
    EXPECT_EQ(TitoliElenco(testo), (QList<IntervalloElenco>{{0, 20}, {76, 24}}));
    EXPECT_EQ(IntestazioniElenco(testo), (QList<IntervalloElenco>{{21, 15}, {47, 18}, {101, 17}}));
    // From the text line of A.1 the caret goes to the end of the next line, 47 + 18 = 65, and
    // upwards to the end of the line above, 21 + 15 = 36. On the first line there is nothing above
    // and it stays put.
    EXPECT_EQ(CaretGiu(testo, 40), 65);
    EXPECT_EQ(CaretSu(testo, 40), 36);
    EXPECT_EQ(CaretSu(testo, 10), 10);
    // Neither an empty text nor a title without entries yields an entry; callers must look at
    // trovata before using the rest.
    EXPECT_FALSE(SelezionaVoceElenco(QString(), 0).trovata);
    EXPECT_FALSE(SelezionaVoceElenco(Marche(QStringLiteral("@G@Solo titolo@G@")), 3).trovata);
}

TEST(ModelloElenco, RimuoveLaVoceDiCodiceEArchivio)
{
    ComputoModelloElenco b;
    RiempieComputoME(b);
    const ComputoElenco computo = b.Computo(1200);
    ModelloElenco m = ModelloME(b, ContestoElenco());
    m.CaricaVoci(computo);
    // The code exists but under another archive, so nothing is removed: both parts must match.
    EXPECT_FALSE(m.RimuoveVoce(QStringLiteral("ED01.020"), QStringLiteral("Altro")));
    // The entry is known by its new-price code, as printed in the list, not by ED01.030.
    EXPECT_TRUE(m.RimuoveVoce(QStringLiteral("Np001"), QStringLiteral("Listino")));
    EXPECT_TRUE(m.RimuoveVoce(QStringLiteral("ED01.020"), QStringLiteral("Listino")));
    EXPECT_FALSE(m.ComponeTesto(computo).contains(QStringLiteral("ED01.020   Mc")));
    // Five rows less the two removed; the refused call has taken none away.
    EXPECT_EQ(m.RigheSfoglia().size(), 3);
}
