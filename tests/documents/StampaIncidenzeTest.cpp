// The incidence document: items merged by key (over the earlier statements too), the
// percentage of the work or of the price list, the cost from the amount as shown, the totals
// and the overall incidence; the whole bill with its date, the lump-sum parts in one
// document, and what LibreOffice shows of it.

#include "ComputiDocumenti.h"
#include "supporto/ConversioneLibreOffice.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "documents/StampaIncidenze.h"
#include "supporto/InterfacciaProva.h"
#include "worksheet/file/FileComputo.h"
#include "worksheet/file/FilePrezziComputo.h"
#include "core/NomiComputo.h"
#include "supporto/ComputiProva.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a small bill in memory, with the chapter headers in righi and the item rows in voci, and
// hands both to the code under test through Computo. Capitolo has to be called before the items
// that belong to it, because Voce files each row under the chapter added last. The
// ComputoIncidenze that comes out holds pointers to the two members, so the fixture must outlive
// it.
struct ComputoIncidenzeProva {
    RighiCapitolo righi;
    TabellaVoci voci;
    // Runs on across the chapters and is raised before use, so the first item is number 1.
    int numero = 0;

    void Capitolo(const QString& titolo, const QString& corpo = QString())
    {
        // A stored header is the title, the end-of-title mark and a code; a lump-sum chapter adds
        // the body mark and its own code before the tab. PartiIncidenze finds the parts by
        // chapters built with a corpo, so leaving it empty makes an ordinary chapter.
        QString testata = titolo + Segno::FineTitolo + QStringLiteral("000001");
        if (!corpo.isEmpty())
            testata += Segno::Corpo + corpo;
        righi.lstQ << GrigliaCapitolo{RigoFoglio::DaLinea(QString(testata + QLatin1Char('\t') + Segno::Foglio))};
    }
    // An item of the last chapter: unit, quantity, price, amount, labour and safety of the
    // work and of the price list.
    void Voce(const QString& ar, const QString& um, const QString& qt, const QString& prz, const QString& tp,
              const QString& ma, const QString& mat, const QString& si = QString(), const QString& sit = QString(),
              const QString& ts = QStringLiteral("Lavorazione"))
    {
        ++numero;
        // Every column starts as an empty string, so those not set below, such as ColTestoRidotto,
        // stay empty instead of shifting the others.
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(numero).rightJustified(4);
        c[ColArticolo] = ar;
        // The count of chapters so far is also the number of the last one, counted from 1: an item
        // added after the second Capitolo call gets "2", the number VociIncidenze is later asked
        // for.
        c[ColCapitolo] = QString::number(righi.nSub());
        c[ColUnita] = um;
        c[ColQuantita] = qt;
        c[ColPrezzo] = prz;
        c[ColImporto] = tp;
        c[ColTesto] = ts;
        c[ColTariffa] = QStringLiteral("Regione2024");
        c[ColManodopera] = ma;
        c[ColManodoperaTariffa] = mat;
        c[ColSicurezza] = si;
        c[ColSicurezzaTariffa] = sit;
        // The merge key joins price list and article code. The price list is the same for all
        // items made here, so two of them merge when their codes agree apart from case, as A.1 and
        // a.1 do.
        c[ColChiave] = c[ColTariffa] + ar + Segno::Separatore2;
        voci.AggiungeRiga(c);
    }
    ComputoIncidenze Computo(const QString& tipo = QStringLiteral("progetto"))
    {
        ComputoIncidenze c;
        // Only addresses are handed over: items added to the fixture after this call are seen
        // through the returned value too.
        c.computo.righi = &righi;
        c.computo.voci = &voci;
        c.tipo = tipo;
        return c;
    }
};

// The whole-bill document written by the command, as text.
QString IncidenzeScritte(const ComputoIncidenze& c, TipoIncidenza tipo, bool prezziProgetto = false,
                         const QString& data = QStringLiteral("15/12/2026"))
{
    // Set before the call, so that the temporary document is written inside the test folder; the
    // command returns the actual path in percorso.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    DatiLavoroDocumenti dati;
    QString percorso;
    Messaggi messaggi;
    // EXPECT is needed here, since the ASSERT macros leave with a plain return and this function
    // must return a string. After a failure the remaining checks therefore still run.
    EXPECT_TRUE(StampaIncidenze(c, tipo, dati, data, prezziProgetto, percorso, messaggi));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    QByteArray byte;
    LeggeFileByte(percorso, byte);
    EXPECT_EQ(VerificaRtf(byte), QString());
    // Latin-1 maps each byte to one character, so RTF escapes such as \'80 stay as written and the
    // tests can search for them literally.
    return QString::fromLatin1(byte);
}

// The amounts line of an item row: quantity, unit price, amount, percentage, cost.
QString ImportiRigaIncidenze(const QString& qt, const QString& prezzo, const QString& importo, const QString& perc,
                             const QString& costo)
{
    // The arguments must already be in printed form: the quantity keeps its decimal point, while
    // price, amount, percentage and cost use a comma. An empty costo leaves two \cell marks in a
    // row, which is how a row without a cost is recognised.
    return QStringLiteral("{\\f1\\fs16\\charscalex90 ") + qt + QStringLiteral("\\cell ") + prezzo
        + QStringLiteral("\\cell ") + importo + QStringLiteral("\\cell ") + perc + QStringLiteral("\\cell ") + costo
        + QStringLiteral("\\cell\\row }\r\n");
}

} // namespace

// Labour of the whole bill: the work's percentage, else the price list's, else none; an
// article repeated in two chapters is one row with its quantities and amounts summed; the
// safety chapter is left out; the cost is taken from the amount as shown and the percentage
// as shown.
TEST(Incidenze, ManodoperaDelComputo)
{
    // A program-wide setting, so each test that prints totals sets it again instead of relying on
    // the order of the tests. With Euro the totals carry \'80, the euro sign in the RTF text.
    ValutaLavoro = QStringLiteral("Euro");
    ComputoIncidenzeProva p;
    p.Capitolo(QStringLiteral("Scavi"));
    // Entered before A.1, so the order checked below can only come from the key. The amount is not
    // quantity by price, which would be 123.46: a cost worked out again from those would print
    // 31,56 instead of 31,55.
    p.Voce(QStringLiteral("B.2"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("12.346"),
           QStringLiteral("123.45"), QStringLiteral("25.556"), QStringLiteral("30"));
    // A labour percentage of "0" in the work counts as not given, so the 10 of the price list
    // applies.
    p.Voce(QStringLiteral("A.1"), QStringLiteral("m2"), QStringLiteral("4.50"), QStringLiteral("20.00"),
           QStringLiteral("90.00"), QStringLiteral("0"), QStringLiteral("10"));
    p.Capitolo(QStringLiteral("Murature"));
    // No percentage in either column, and a text with braces and a backslash, which RTF would read
    // as control characters if they were not escaped.
    p.Voce(QStringLiteral("C.3"), QStringLiteral("Acorpo"), QStringLiteral("1.00"), QStringLiteral("500.00"),
           QStringLiteral("500.00"), QString(), QString(), QString(), QString(),
           QStringLiteral("Opera {speciale} C:\\x"));
    // Same article as A.1 in another chapter and in lower case: the two rows must become one, 4.50
    // + 0.50 = 5.00 and 90.00 + 10.00 = 100.00.
    p.Voce(QStringLiteral("a.1"), QStringLiteral("m2"), QStringLiteral("0.50"), QStringLiteral("20.00"),
           QStringLiteral("10.00"), QStringLiteral("0"), QStringLiteral("10"));
    p.Capitolo(QStringLiteral("ONERI SICUREZZA"));
    // If this chapter were counted, the works total would be 1722,45 instead of 723,45 and the
    // overall incidence would change with it.
    p.Voce(QStringLiteral("S.1"), QStringLiteral("cad"), QStringLiteral("1.00"), QStringLiteral("999.00"),
           QStringLiteral("999.00"), QStringLiteral("50"), QString());

    // Chapter 0 stands for the whole bill; a positive number picks a single chapter.
    const QList<VoceIncidenza> voci = VociIncidenze(p.Computo(), 0);
    // ASSERT stops the test here, because the at() calls that follow need three elements.
    ASSERT_EQ(voci.size(), 3);
    EXPECT_EQ(voci.at(0).celle.at(ColArticolo), QStringLiteral("a.1")); // key order, case ignored; the last merged
    EXPECT_EQ(voci.at(0).celle.at(ColQuantita), QStringLiteral("5.00"));
    EXPECT_EQ(voci.at(0).celle.at(ColImporto), QStringLiteral("100.00"));
    EXPECT_EQ(voci.at(1).celle.at(ColArticolo), QStringLiteral("B.2"));
    EXPECT_EQ(voci.at(2).celle.at(ColArticolo), QStringLiteral("C.3"));

    const QString t = IncidenzeScritte(p.Computo(), TipoIncidenza::Manodopera);
    // a.1: 100,00 × 10% (price list) = 10,00; B.2: 123,45 × 25,56% = 31,553... → 31,55; C.3 none.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\fs16\\charscalex85 1\\cell a.1\\cell }\r\n")));
    // The quantity is printed as stored, with its point, while the money columns are turned to the
    // comma form.
    EXPECT_TRUE(
        t.contains(ImportiRigaIncidenze(QStringLiteral("5.00"), QStringLiteral("20,00"), QStringLiteral("100,00"),
                                        QStringLiteral("10,00"), QStringLiteral("10,00"))));
    // Price and percentage are rounded to two decimals for printing, 12.346 to 12,35 and 25.556 to
    // 25,56, but the amount is the stored one.
    EXPECT_TRUE(
        t.contains(ImportiRigaIncidenze(QStringLiteral("10.00"), QStringLiteral("12,35"), QStringLiteral("123,45"),
                                        QStringLiteral("25,56"), QStringLiteral("31,55"))));
    // Without a percentage the row still prints 0,00, while the cost cell stays empty and adds
    // nothing to the total.
    EXPECT_TRUE(t.contains(ImportiRigaIncidenze(QStringLiteral("1.00"), QStringLiteral("500,00"),
                                                QStringLiteral("500,00"), QStringLiteral("0,00"), QString())));
    // The stored unit "Acorpo" is spelled out for the reader.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\fs16\\charscalex90 A CORPO\\cell }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\f1\\fs16 Opera \\{speciale\\} C:\\\\x\\cell }")));
    EXPECT_FALSE(t.contains(QStringLiteral("S.1")));
    // 10,00 + 31,55 = 41,55 over 723,45 = 5,74%.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1 Importo dei Lavori in progetto\\tab \\'80\\tab 723,45\\par}\r\n"
                                          "{\\b\\f1 Costo della Mano d'Opera\\tab \\'80\\tab 41,55\\par }\r\n"
                                          "{\\b\\f1 Incidenza complessiva\\tab 5,74%\\par }\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\f1\\par Data: 15/12/2026\\par \\par}")));
    // Column headings on the first page and on the others.
    EXPECT_TRUE(t.contains(QStringLiteral("\\titlepg\\sectdefaultcl")));
    // The headings are expected twice in the text, once for the first page and once for the
    // following ones, because \titlepg gives the first page a header of its own.
    EXPECT_EQ(t.count(QStringLiteral("Descrizione Lavori\\cell Unit\\'e0 di Misura\\cell Quantit\\'e0\\cell PREZZO"
                                     "\\cell MANO D'OPERA\\cell }")),
              2);
    EXPECT_TRUE(t.contains(QStringLiteral("{\\headerf ")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\b\\i\\f1 Incidenza Costo Mano d'Opera\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("\\clvertalt") + QStringLiteral("\\clbrdrt\\brdrs\\brdrw10 ")));
}

// Safety, the captions that change with the kind of document and of bill, and the bill
// without items.
TEST(Incidenze, SicurezzaEComputoVuoto)
{
    ValutaLavoro = QStringLiteral("Euro");
    ComputoIncidenzeProva p;
    p.Capitolo(QStringLiteral("Scavi"));
    // Labour is 40 and safety 0 with 3 in the price list, so a cost of 3,00 on 100,00 proves both
    // that the safety columns are read and that a zero falls back to the list, as it does for
    // labour.
    p.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("2.00"), QStringLiteral("50.00"),
           QStringLiteral("100.00"), QStringLiteral("40"), QString(), QStringLiteral("0"), QStringLiteral("3"));
    const QString s = IncidenzeScritte(p.Computo(QStringLiteral("sal")), TipoIncidenza::Sicurezza, true);
    EXPECT_TRUE(s.contains(QStringLiteral("\\cell PREZZO\\cell SICUREZZA\\cell }")));
    EXPECT_TRUE(s.contains(QStringLiteral("{\\b\\i\\f1 Incidenza Costo Sicurezza\\par }")));
    EXPECT_TRUE(
        s.contains(ImportiRigaIncidenze(QStringLiteral("2.00"), QStringLiteral("50,00"), QStringLiteral("100,00"),
                                        QStringLiteral("3,00"), QStringLiteral("3,00"))));
    // The project prices flag decides the caption even though the bill is a "sal"; the same bill
    // without it is captioned as a variant.
    EXPECT_TRUE(s.contains(QStringLiteral("{\\b\\f1 Importo dei Lavori con i Prezzi di Progetto\\tab ")));
    EXPECT_TRUE(s.contains(QStringLiteral("{\\b\\f1 Costo della Sicurezza\\tab \\'80\\tab 3,00\\par }")));
    // Without the safety caller's flag, a statement reads as a variant.
    EXPECT_TRUE(IncidenzeScritte(p.Computo(QStringLiteral("sal")), TipoIncidenza::Sicurezza)
                    .contains(QStringLiteral("{\\b\\f1 Importo dei Lavori in variante\\tab ")));

    ComputoIncidenzeProva vuoto;
    // A chapter without items leaves the total at nothing, so there is no amount to divide by.
    vuoto.Capitolo(QStringLiteral("Scavi"));
    const QString v = IncidenzeScritte(vuoto.Computo(), TipoIncidenza::Manodopera);
    // This font scale opens the number and article cells of an item row, so its absence means that
    // no row was written.
    EXPECT_FALSE(v.contains(QStringLiteral("charscalex85")));
    // The currency sign stays but the amount after it is blank, not 0,00.
    EXPECT_TRUE(v.contains(QStringLiteral("Importo dei Lavori in progetto\\tab \\'80\\tab \\par}")));
    EXPECT_TRUE(v.contains(QStringLiteral("{\\b\\f1 Incidenza complessiva\\tab 0.00%\\par }")));
}

// A progress statement accumulates the quantities and amounts of the earlier statements; a
// lump-sum part takes only its chapter, of the statement alone.
TEST(Incidenze, StatiPrecedentiEParti)
{
    ValutaLavoro = QStringLiteral("Euro");
    ComputoIncidenzeProva primo;
    primo.Capitolo(QStringLiteral("Scavi"));
    // Three decimals here against two in the current statement: the sum 3.000 + 2.00 keeps the
    // longer form and reads 5.000.
    primo.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("3.000"), QStringLiteral("10.00"),
               QStringLiteral("30.00"), QStringLiteral("20"), QString());
    // Booked only in the earlier statement, so it has no row of its own in the current one.
    primo.Voce(QStringLiteral("Z.9"), QStringLiteral("cad"), QStringLiteral("1"), QStringLiteral("5.00"),
               QStringLiteral("5.00"), QStringLiteral("20"), QString());
    ComputoIncidenzeProva p;
    p.Capitolo(QStringLiteral("Scavi"));
    p.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("2.00"), QStringLiteral("11.00"),
           QStringLiteral("22.00"), QStringLiteral("20"), QString());
    // The second argument makes this chapter a lump-sum part; Scavi, added without it, must stay
    // out of the per-part document.
    p.Capitolo(QStringLiteral("Impianto elettrico"), QStringLiteral("C1"));
    p.Voce(QStringLiteral("E.1"), QStringLiteral("cad"), QStringLiteral("2.00"), QStringLiteral("100.00"),
           QStringLiteral("200.00"), QStringLiteral("15"), QString());
    p.Capitolo(QStringLiteral("Impianto idrico"), QStringLiteral("C2"));
    p.Voce(QStringLiteral("I.1"), QStringLiteral("cad"), QStringLiteral("1.00"), QStringLiteral("300.00"),
           QStringLiteral("300.00"), QStringLiteral("10"), QString());
    p.Capitolo(QStringLiteral("Finiture"), QStringLiteral("C3"));
    p.Voce(QStringLiteral("F.1"), QStringLiteral("m2"), QStringLiteral("10.00"), QStringLiteral("8.00"),
           QStringLiteral("80.00"), QStringLiteral("0"), QString());
    ComputoIncidenze c = p.Computo(QStringLiteral("sal"));
    // The list holds pointers to the earlier tables, so primo has to stay alive as long as c is
    // used.
    c.precedenti = {&primo.voci};

    const QList<VoceIncidenza> voci = VociIncidenze(c, 0);
    // Five keys from two statements: A.1 is shared, E.1, F.1 and I.1 come from the current one and
    // Z.9 from the earlier one.
    ASSERT_EQ(voci.size(), 5);
    EXPECT_EQ(voci.at(0).celle.at(ColQuantita), QStringLiteral("5.000"));
    // 30.00 + 22.00. The amounts are added as booked, so the sum is not the total quantity by the
    // current price, which would give 55.00.
    EXPECT_EQ(voci.at(0).celle.at(ColImporto), QStringLiteral("52.00"));
    EXPECT_EQ(voci.at(0).celle.at(ColPrezzo), QStringLiteral("11.00")); // the statement's own price
    // riga is the item's row in the current statement, counted from 1; 0 marks an item found only
    // in the earlier ones.
    EXPECT_EQ(voci.at(0).riga, 1);
    EXPECT_EQ(voci.at(4).celle.at(ColArticolo), QStringLiteral("Z.9")); // booked earlier only
    EXPECT_EQ(voci.at(4).riga, 0);
    // With a chapter number the earlier statements are ignored: otherwise A.1 or Z.9 could turn up
    // beside I.1.
    ASSERT_EQ(VociIncidenze(c, 3).size(), 1);
    EXPECT_EQ(VociIncidenze(c, 3).at(0).celle.at(ColArticolo), QStringLiteral("I.1"));

    const QList<ParteIncidenza> parti = PartiIncidenze(c.computo);
    ASSERT_EQ(parti.size(), 3);
    // The part keeps its number in the bill, 2, and not its place among the parts, so it can be
    // passed to VociIncidenze as it is.
    EXPECT_EQ(parti.at(0).capitolo, 2);
    EXPECT_EQ(parti.at(2).nome, QStringLiteral("Finiture"));

    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    DatiLavoroDocumenti dati;
    QString percorso;
    Messaggi messaggi;
    ASSERT_TRUE(StampaIncidenzeCorpi(c, TipoIncidenza::Manodopera, dati, false, percorso, messaggi));
    QByteArray byte;
    LeggeFileByte(percorso, byte);
    EXPECT_EQ(VerificaRtf(byte), QString());
    const QString t = QString::fromLatin1(byte);
    // One works total for each part, all captioned as a variant because the bill is a "sal" and
    // the project prices flag is off.
    EXPECT_EQ(t.count(QStringLiteral("{\\b\\f1 Importo dei Lavori in variante\\tab ")), 3);
    // Each part has its own incidence, worked out on its own amount: 15% of 200,00 is 30,00, and
    // 30,00 over 200,00 gives back 15,00%.
    EXPECT_TRUE(t.contains(QStringLiteral("{\\i\\f1 Incidenza Impianto elettrico = 15,00%\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\i\\f1 Incidenza Impianto idrico = 10,00%\\par }")));
    EXPECT_TRUE(t.contains(QStringLiteral("{\\i\\f1 Incidenza Finiture = 0,00%\\par }")));
    EXPECT_FALSE(t.contains(QStringLiteral("Incidenza complessiva")));
    EXPECT_FALSE(t.contains(QStringLiteral("Data:")));
    EXPECT_FALSE(t.contains(QStringLiteral("A.1\\cell")));
    // The three parts share one RTF document: a second opening group would mean that whole
    // documents had been joined end to end.
    EXPECT_EQ(t.count(QStringLiteral("{\\rtf1")), 1);

    // A bill without lump-sum parts: nothing written, the user told why.
    ComputoIncidenzeProva senza;
    senza.Capitolo(QStringLiteral("Scavi"));
    // Emptied so that the count of one below can only refer to the call that follows.
    messaggi.clear();
    EXPECT_FALSE(StampaIncidenzeCorpi(senza.Computo(), TipoIncidenza::Manodopera, dati, false, percorso, messaggi));
    // percorso still held the path of the previous document, so the refused call must have cleared
    // it.
    EXPECT_TRUE(percorso.isEmpty());
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.first().testo, MessaggioNessunCorpo);
    // The second argument, true for the per-part document, adds the "C" to the file name and keeps
    // it apart from the whole-bill one.
    EXPECT_EQ(SuffissoIncidenze(TipoIncidenza::Sicurezza, true), QStringLiteral("_SicurezzaC.Rtf"));
    EXPECT_EQ(SuffissoIncidenze(TipoIncidenza::Manodopera, false), QStringLiteral("_Manodopera.Rtf"));
}

// The earlier statements are read from their prices companions, without their safety
// chapter; a missing one refuses the document.
TEST(Incidenze, SalPrecedentiDaiFile)
{
    const QString cartella = CartellaProva() + QStringLiteral("/Precedenti_Vlm");
    QDir().mkpath(cartella);
    // Statement k books a quantity of k and an amount of 10 × k, so every figure below shows which
    // statement it came from.
    for (int k = 1; k <= 2; ++k) {
        ComputoIncidenzeProva sal;
        sal.Capitolo(QStringLiteral("Scavi"));
        sal.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QString::number(k) + QStringLiteral(".00"),
                 QStringLiteral("10.00"), QString::number(10 * k) + QStringLiteral(".00"), QStringLiteral("20"),
                 QString());
        sal.Capitolo(QStringLiteral("ONERI SICUREZZA"));
        sal.Voce(QStringLiteral("S.1"), QStringLiteral("cad"), QStringLiteral("1.00"), QStringLiteral("50.00"),
                 QStringLiteral("50.00"), QString(), QString());
        QString testo;
        ASSERT_TRUE(ComponeFilePrezzi(sal.voci, IntestazionePrezzi(true, QString(), sal.righi), testo));
        // The bill itself gets only a placeholder line: the figures checked below can come only
        // from the prices file written beside it.
        ScriveFileProva(cartella + QLatin1Char('/') + NomeSal(k), {QStringLiteral("computo")});
        // The text is converted to code page 1252 before it is written, the encoding the prices
        // file is stored in.
        ScriveByteProva(PercorsoFilePrezzi(cartella + QLatin1Char('/') + NomeSal(k)), ACp1252(testo));
    }
    QList<TabellaVoci> tabelle;
    Messaggi messaggi;
    // The number is that of the current statement, so 3 asks for statements 1 and 2.
    ASSERT_TRUE(TabellePrecedentiIncidenze(cartella, 3, tabelle, messaggi));
    EXPECT_TRUE(messaggi.isEmpty());
    ASSERT_EQ(tabelle.size(), 2);
    // Row 0 is not an item, so two rows mean A.1 alone; with the safety item there would be three.
    ASSERT_EQ(tabelle.at(1).Righe(), 2); // the safety item left out
    EXPECT_EQ(tabelle.at(1).Cella(1, ColImporto), QStringLiteral("20.00"));

    ComputoIncidenzeProva p;
    p.Capitolo(QStringLiteral("Scavi"));
    p.Voce(QStringLiteral("A.1"), QStringLiteral("m3"), QStringLiteral("3.00"), QStringLiteral("10.00"),
           QStringLiteral("30.00"), QStringLiteral("20"), QString());
    ComputoIncidenze c = p.Computo(QStringLiteral("sal"));
    // The loop variable has to be a reference: the address of a copy would be invalid after each
    // turn. The pointers lead into tabelle, which must not change until VociIncidenze has run.
    for (const TabellaVoci& t : tabelle)
        c.precedenti << &t;
    const QList<VoceIncidenza> voci = VociIncidenze(c, 0);
    ASSERT_EQ(voci.size(), 1);
    // 1.00 + 2.00 + 3.00 over the three statements, and in the same way 10.00 + 20.00 + 30.00 for
    // the amount.
    EXPECT_EQ(voci.at(0).celle.at(ColQuantita), QStringLiteral("6.00"));
    EXPECT_EQ(voci.at(0).celle.at(ColImporto), QStringLiteral("60.00"));

    // Only the prices file goes, the bill stays: that is enough to refuse the document.
    QFile::remove(PercorsoFilePrezzi(cartella + QLatin1Char('/') + NomeSal(1)));
    EXPECT_FALSE(TabellePrecedentiIncidenze(cartella, 3, tabelle, messaggi));
    // The tables of the first call are dropped as well, so the pointers in c.precedenti no longer
    // lead anywhere and c must not be used after this point.
    EXPECT_TRUE(tabelle.isEmpty());
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.first().testo, MessaggioSalPrecedentiMancanti);
}

// The printed description: the reduced text, the user's short text of an official price
// list, the full text; cut at a blank after 4 × the line width and marked " ..."; a
// percentage item names the article it refers to.
TEST(Incidenze, DescrizioneDellaVoce)
{
    ComputoIncidenze c;
    // Stands in for the user's short texts: it knows only article B.1 of Regione2024 and answers
    // with an empty string for anything else, which lets the full text through.
    c.testoBreve = [](const QString& tariffa, const QString& codice) {
        return tariffa == QLatin1String("Regione2024") && codice == QLatin1String("B.1") ? QStringLiteral("Breve")
                                                                                         : QString();
    };
    // Stands in for the lookup of the article a percentage item refers to. It writes through both
    // pointers without testing them, so the caller must supply them; at 12.5 it returns 5, a price
    // the description does not print.
    c.prezzoRiferimento = [](int, double percentuale, QString* codice, QString* unita) {
        *codice = QStringLiteral("A.7");
        *unita = QStringLiteral("m2");
        return 40 * percentuale / 100;
    };
    const auto voce = [](const QString& ar, const QString& ta, const QString& ts, const QString& tsc,
                         const QString& um = QStringLiteral("m2"), const QString& prz = QString()) {
        VoceIncidenza v;
        // Sized to the full number of columns first, because the assignments by index below need
        // elements that already exist.
        v.celle = QStringList(NumeroColonneVoci);
        v.celle[ColArticolo] = ar;
        v.celle[ColTariffa] = ta;
        v.celle[ColTesto] = ts;
        v.celle[ColTestoRidotto] = tsc;
        v.celle[ColUnita] = um;
        v.celle[ColPrezzo] = prz;
        v.riga = 1;
        return v;
    };
    // Two newline characters make one paragraph break of the description, so the expected text has
    // a single \par.
    const QString acapo = QString(2, Segno::AcapoTesto);
    const QString lungo = QStringLiteral("parola ").repeated(40); // 280 characters
    struct CasoDescrizione {
        const char* nome;
        VoceIncidenza voce;
        QString atteso;
    };
    // The first cases fix the precedence: the reduced text wins over the user's short text, which
    // wins over the full one. In the cutting case 28 of the 40 words remain, 195 characters ending
    // on a whole word, followed by " ...". A trailing break is removed, yet the text is still
    // marked as cut.
    const QList<CasoDescrizione> casi = {
        {"testo ridotto",
         voce(QStringLiteral("B.1"), QStringLiteral("Regione2024"), QStringLiteral("Intero"),
              QStringLiteral("Ridotto")),
         QStringLiteral("Ridotto")},
        {"testo breve dell'utente",
         voce(QStringLiteral("B.1"), QStringLiteral("Regione2024"), QStringLiteral("Intero"), QString()),
         QStringLiteral("Breve")},
        {"prezzi interni: niente testo breve",
         voce(QStringLiteral("B.1"), QStringLiteral("Prezzi Interni"), QStringLiteral("Intero"), QString()),
         QStringLiteral("Intero")},
        {"a capo",
         voce(QStringLiteral("B.2"), QStringLiteral("Regione2024"),
              QStringLiteral("Uno") + acapo + QStringLiteral("Due {x}"), QString()),
         QStringLiteral("Uno\\par Due \\{x\\}")},
        {"a capo finale tolto", voce(QStringLiteral("B.2"), QString(), QStringLiteral("Uno") + acapo, QString()),
         QStringLiteral("Uno ...")},
        {"taglio", voce(QStringLiteral("B.2"), QString(), lungo, QString()),
         QStringLiteral("parola ").repeated(27) + QStringLiteral("parola ...")},
        {"percentuale",
         voce(QStringLiteral("P.1"), QString(), QStringLiteral("Maggiorazione"), QString(), QStringLiteral("%"),
              QStringLiteral("12.5")),
         QStringLiteral("Maggiorazione\\par Prezzo Articolo A.7 al 12,5%")},
    };
    // The name of the case goes into the failure message, as all the cases share this one check.
    for (const CasoDescrizione& k : casi)
        EXPECT_EQ(TestoVoceIncidenza(c, k.voce), k.atteso) << k.nome;
}

// LibreOffice opens the whole-bill and the per-part documents, shows the headings on every
// page, the rows and the totals.
TEST(Incidenze, ApertiDaLibreOffice)
{
    ValutaLavoro = QStringLiteral("Euro");
    ComputoIncidenzeProva p;
    p.Capitolo(QStringLiteral("Scavi"));
    // Sixty rows with a long description are enough to run past one page, which the page count at
    // the end relies on. The two-digit codes keep A.02 before A.10 in key order.
    for (int i = 1; i <= 60; ++i)
        p.Voce(QStringLiteral("A.%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("m3"), QStringLiteral("2.00"),
               QStringLiteral("10.00"), QStringLiteral("20.00"), QStringLiteral("25"), QString(), QString(), QString(),
               QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici in terreno di qualsiasi natura e "
                              "consistenza, compreso il carico e il trasporto a rifiuto"));
    p.Capitolo(QStringLiteral("Impianto elettrico"), QStringLiteral("C1"));
    p.Voce(QStringLiteral("E.1"), QStringLiteral("cad"), QStringLiteral("2.00"), QStringLiteral("100.00"),
           QStringLiteral("200.00"), QStringLiteral("15"), QString());
    p.Capitolo(QStringLiteral("Finiture"), QStringLiteral("C2"));
    p.Voce(QStringLiteral("F.1"), QStringLiteral("m2"), QStringLiteral("10.00"), QStringLiteral("8.00"),
           QStringLiteral("80.00"), QStringLiteral("10"), QString());
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    DatiLavoroDocumenti dati;
    Messaggi messaggi;
    const QString cartella = CartellaProva() + QStringLiteral("/incidenze");
    QDir().mkpath(cartella);
    const QStringList percorsi = {cartella + QStringLiteral("/Manodopera.rtf"),
                                  cartella + QStringLiteral("/SicurezzaC.rtf")};
    // QFile::copy does not overwrite, so files left by an earlier run would make the copies below
    // fail.
    for (const QString& d : percorsi)
        QFile::remove(d);
    // Each temporary document is copied before the next one is written (which may remove it).
    QString temporaneo;
    ASSERT_TRUE(StampaIncidenze(p.Computo(), TipoIncidenza::Manodopera, dati, QStringLiteral("15/12/2026"), false,
                                temporaneo, messaggi));
    ASSERT_TRUE(QFile::copy(temporaneo, percorsi.at(0)));
    // The items carry no safety percentages, so the check on this document looks for the captions
    // of the parts and not for figures.
    ASSERT_TRUE(StampaIncidenzeCorpi(p.Computo(), TipoIncidenza::Sicurezza, dati, true, temporaneo, messaggi));
    ASSERT_TRUE(QFile::copy(temporaneo, percorsi.at(1)));
    const QString uscita = CartellaProva() + QStringLiteral("/incidenze-convertiti");
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("txt:Text (encoded):UTF8"), uscita));
    ASSERT_TRUE(ConverteConLibreOffice(percorsi, QStringLiteral("pdf"), uscita));
    // Optional: when the variable names a folder, the converted files are copied there to be
    // looked at. The result of these copies is not checked, so it cannot make the test fail.
    const QString copia = qEnvironmentVariable("VELMIRAN_PDF_DOCUMENTI");
    if (!copia.isEmpty())
        for (const QString& n : {QStringLiteral("Manodopera"), QStringLiteral("SicurezzaC")})
            for (const QString& e : {QStringLiteral(".pdf"), QStringLiteral(".txt")})
                QFile::copy(uscita + QLatin1Char('/') + n + e, copia + QLatin1Char('/') + n + e);

    const QString m = TestoConvertito(uscita + QStringLiteral("/Manodopera.txt"));
    // Total 60 × 20,00 + 200,00 + 80,00 = 1.480,00; labour 60 × 5,00 + 30,00 + 8,00 = 338,00; and
    // 338,00 over 1.480,00 is 22,84%.
    for (const QString& atteso :
         {QStringLiteral("A.01"), QStringLiteral("A.60"), QStringLiteral("E.1"), QStringLiteral("F.1"),
          QStringLiteral("Scavo di sbancamento"), QStringLiteral("25,00"),
          QStringLiteral("Importo dei Lavori in progetto"), QStringLiteral("1.480,00"),
          QStringLiteral("Costo della Mano d'Opera"), QStringLiteral("338,00"), QStringLiteral("Incidenza complessiva"),
          QStringLiteral("22,84%"), QStringLiteral("Data: 15/12/2026")})
        EXPECT_TRUE(m.contains(atteso)) << "manca «" << atteso.toStdString() << "»";
    const QString s = TestoConvertito(uscita + QStringLiteral("/SicurezzaC.txt"));
    for (const QString& atteso :
         {QStringLiteral("Incidenza Impianto elettrico = "), QStringLiteral("Incidenza Finiture = "),
          QStringLiteral("Importo dei Lavori con i Prezzi di Progetto")})
        EXPECT_TRUE(s.contains(atteso)) << "manca «" << atteso.toStdString() << "»";
    // A lower bound, because the exact number of pages depends on the fonts LibreOffice finds.
    EXPECT_GE(PagineDelPdf(uscita + QStringLiteral("/Manodopera.pdf")), 2);
    EXPECT_EQ(PagineDelPdf(uscita + QStringLiteral("/SicurezzaC.pdf")), 1);
}
