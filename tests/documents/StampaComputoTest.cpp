// The bill writer on small bills: pages ended by the writer, carried-forward rows, a bill
// without items, data that could break the RTF.

#include "ComputiDocumenti.h"
#include "core/Cartelle.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "supporto/ComputiProva.h"
#include "documents/StampaComputo.h"
#include "supporto/InterfacciaProva.h"

#include <gtest/gtest.h>

namespace {

// Writes the bill into memory and returns its bytes, with no file on disk. The default arguments
// give the plain bill without options; pagine may be null when the caller doesn't need the number
// of pages.
QByteArray RtfDelComputo(MotoreComputo& m, ModoStampaComputo modo = ModoStampaComputo::Computo,
                         const OpzioniDocumenti& o = {}, int* pagine = nullptr)
{
    RtfScrittore file;
    DatiLavoroDocumenti dati;
    StampaComputo s(file, m, dati, o, modo);
    s.Scrive();
    if (pagine)
        *pagine = s.PagineDocumento();
    // Fine comes before the other two calls, so that the count of anomalies and the bytes are
    // those of the finished document.
    file.Fine();
    EXPECT_EQ(file.Anomalie(), 0);
    return file.Dati();
}

} // namespace

// A chapter with a text but no items is the smallest bill with something to print: the document
// must stay well formed and keep its total, with nothing to add up.
TEST(StampaComputo, ComputoSenzaVociRestaRtfValido)
{
    // The currency is global program state, so it is set before the bill is opened and printed.
    ValutaLavoro = QStringLiteral("Euro");
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/Vuoto_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi"), QStringLiteral("000001"));
    c.Testo(QStringLiteral("Capitolo ancora da compilare"));
    MotoreComputo& m = c.Apre();
    int pagine = 0;
    const QByteArray rtf = RtfDelComputo(m, ModoStampaComputo::Computo, {}, &pagine);
    EXPECT_EQ(VerificaRtf(rtf), QString());
    EXPECT_EQ(pagine, 1);
    // The final total is expected even with no amounts, unlike the chapter total checked below.
    EXPECT_TRUE(rtf.contains("TOTALE COMPUTO"));
    // No Sommano row for a chapter without items.
    EXPECT_FALSE(rtf.contains("Sommano"));
}

// One long bill tests the page breaks, the carried-forward amount, the page numbers of the summary
// and the escaping of braces and backslashes in titles, codes, texts and rows.
TEST(StampaComputo, PagineRiportiEDatiProtetti)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/Righe_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Scavi {A}"), QStringLiteral("000001"));
    // The quantity of 80.00 is the sum of the 80 rows of 1.00 added below, so changing the number
    // of rows means changing it too. At 10.00 each the item is worth 800,00.
    c.Voce(QStringLiteral("A\\1"), QStringLiteral("m3"), QStringLiteral("10.00"), QStringLiteral("80.00"),
           QStringLiteral("Testo con {graffe} e \\rovescia"));
    // The lone closing brace in each row is deliberate: unescaped, it would close a group too
    // early and unbalance the RTF.
    for (int r = 0; r < 80; ++r)
        c.Misura(QStringLiteral("Rigo } %1").arg(r), QString(), QStringLiteral("1.00"), QString(), QString(),
                 QStringLiteral("1.00"));
    c.Capitolo(QString(), QString(), QStringLiteral("Murature"), QStringLiteral("000002"));
    c.Voce(QStringLiteral("B.1"), QStringLiteral("m2"), QStringLiteral("2.00"), QStringLiteral("1.00"),
           QStringLiteral("Muro"));
    c.Misura(QStringLiteral("Muro"), QString(), QStringLiteral("1.00"), QString(), QString(), QStringLiteral("1.00"));
    MotoreComputo& m = c.Apre();
    int pagine = 0;
    const QByteArray rtf = RtfDelComputo(m, ModoStampaComputo::Computo, {}, &pagine);
    EXPECT_EQ(VerificaRtf(rtf), QString());
    // 80 rows of 0.431 cm after the heading fill two pages; the second chapter its own; the summary one more.
    EXPECT_EQ(pagine, 4);
    // The break inside the first chapter carries an amount forward; the passage to the second
    // chapter, whose total starts afresh, must not.
    EXPECT_EQ(rtf.count("a riportare"), 1);
    // In the RTF each brace gets a backslash and each backslash is doubled; the C++ literal then
    // doubles every backslash once more.
    EXPECT_TRUE(rtf.contains("Testo con \\{graffe\\} e \\\\rovescia"));
    EXPECT_TRUE(rtf.contains("Rigo \\} 0"));
    // The first chapter takes pages 1 and 2, so the second starts on page 3, and the summary on
    // page 4 must point there.
    EXPECT_TRUE(rtf.contains("{\\f1\\fs18 3\\cell }")) << "pagina del secondo capitolo nel riepilogo";
    EXPECT_TRUE(rtf.contains("TOTALE 01 - Scavi \\{A\\}"));
    // 10,00 × 80 + 2,00 × 1 = 802,00, the two chapters together.
    EXPECT_TRUE(rtf.contains("802,00"));
    // The same engine is printed a second time in another mode, so the first printing must leave
    // it usable.
    const QByteArray libretto = RtfDelComputo(m, ModoStampaComputo::Libretto);
    EXPECT_EQ(VerificaRtf(libretto), QString());
    EXPECT_TRUE(libretto.contains("( Fine )"));
}

namespace {

// A tariff of the program folder with an article whose text others take as parent, and a
// short text typed by the user for another.
void TariffaTesti()
{
    // The program folder is made as the program makes it, then the tariff is added.
    EXPECT_TRUE(PreparaCartellaProgramma());
    const QString cartella = CartellaProgramma() + QStringLiteral("/Prezzari/Prova Testi/");
    // The capitals mark the middle of the text: if they are missing while the opening words are
    // present, the text was cut; if they are there, it was printed whole.
    const QString padre = QStringLiteral("Pavimento in piastrelle di gres porcellanato posato a colla su "
                                         "massetto esistente, compresi tagli, sfridi, pulizia finale e ogni "
                                         "altro onere per dare il lavoro finito a regola d'arte secondo le "
                                         "prescrizioni della direzione dei lavori, con fughe sigillate e "
                                         "battiscopa coordinato in tinta, ZONA CENTRALE DEL TESTO, e ancora "
                                         "altri oneri accessori di cantiere per la posa e lo smaltimento degli "
                                         "imballaggi in discarica autorizzata, fino alla consegna finale");
    ScriveFileProva(cartella + QStringLiteral("0_Indice"), {QStringLiteral("Euro"), QStringLiteral("B.01\tGruppo B")});
    // Every article is a heading with the price after the character 0xA8, a line of text and an
    // empty pair of « and ». The QString around the first of the two makes + join them as text.
    ScriveFileProva(cartella + QStringLiteral("B.01"),
                    {QStringLiteral("Art. B.01.001 m2") + QChar(0xA8) + QStringLiteral("30.00"), padre,
                     QString(QChar(0xAB)) + QChar(0xBB),
                     QStringLiteral("Art. B.01.002 m2") + QChar(0xA8) + QStringLiteral("32.00"),
                     QStringLiteral("Testo lungo della tariffa"), QString(QChar(0xAB)) + QChar(0xBB),
                     QStringLiteral("Art. B.01.003 m2") + QChar(0xA8) + QStringLiteral("35.00"),
                     QStringLiteral("Testo della tariffa"), QString(QChar(0xAB)) + QChar(0xBB), QString()});
    // Code and short text are set apart by the characters 1 and 2. B.01.003 alone gets one, so the
    // effect of the option that ignores it shows on a single item.
    ScriveFileProva(cartella + QStringLiteral("0_Ridotti"),
                    {QChar(1) + QStringLiteral("B.01.003") + QChar(2) + QStringLiteral("Breve scritto dall'utente")});
}

} // namespace

// The printed text of an item: the parent's text instead of the reference, the user's short
// text of the tariff, the reduced text typed in the bill, and the cut that keeps the item's own
// lines after a long parent text.
TEST(StampaComputo, TestiDelleVoci)
{
    ValutaLavoro = QStringLiteral("Euro");
    DecimaliImporti = 2;
    TariffaTesti();
    const QString ta = QStringLiteral("Prova Testi");
    // Two characters 4 divide the reference to the parent article from the lines that belong to
    // the item itself.
    const QString a4 = QString(2, QChar(4));
    ComputoDocumenti c(CartellaProva() + QStringLiteral("/Testi_Vlm/Progetto01"));
    c.Capitolo(QString(), QString(), QStringLiteral("Pavimenti"), QStringLiteral("000001"));
    // The reference names B.01.001, whose text in the tariff is the long one. The words VARIANTE
    // PROPRIA show whether the item's own lines survive when that text takes the place of the
    // reference.
    c.Voce(QStringLiteral("B.01.002"), QStringLiteral("m2"), QStringLiteral("32.00"), QStringLiteral("1.00"),
           QStringLiteral("Come sopra ma ...(come all'art. B.01.001)") + a4
               + QStringLiteral("ma in formato grande 60x60 VARIANTE PROPRIA"),
           ta);
    c.Misura(QStringLiteral("Sala"), QString(), QStringLiteral("1.00"), QString(), QString(), QStringLiteral("1.00"));
    c.Voce(QStringLiteral("B.01.003"), QStringLiteral("m2"), QStringLiteral("35.00"), QStringLiteral("1.00"),
           QStringLiteral("Testo della tariffa"), ta);
    c.Misura(QStringLiteral("Bagno"), QString(), QStringLiteral("1.00"), QString(), QString(), QStringLiteral("1.00"));
    // This item has the same text as the one before, plus a reduced text typed in the bill. It
    // must print the reduced text in both cases that look for it, even when the user's short text
    // of the tariff is ignored.
    c.Voce(QStringLiteral("B.01.001"), QStringLiteral("m2"), QStringLiteral("30.00"), QStringLiteral("1.00"),
           QStringLiteral("Testo della tariffa"), ta, QString(), QString(), QStringLiteral("Ridotto nel computo"));
    c.Misura(QStringLiteral("Cucina"), QString(), QStringLiteral("1.00"), QString(), QString(), QStringLiteral("1.00"));
    MotoreComputo& m = c.Apre();

    // One row for each printing: the options, the phrases that must be found and those that must
    // not. The name goes into the failure message.
    struct Caso {
        const char* nome;
        bool padre, ignoraBreve;
        QString primeRighe;
        QStringList presenti, assenti;
    };
    // In the first case the absence of Testo della tariffa covers two items at once: B.01.003
    // replaced by the user's short text and B.01.001 by the reduced one. The second and third
    // differ only in primeRighe, so the cut of the middle depends on that value.
    const QList<Caso> casi = {
        {"senza opzioni",
         false,
         false,
         QStringLiteral("2"),
         {QStringLiteral("Come sopra ma ...(come all'art. B.01.001)"), QStringLiteral("VARIANTE PROPRIA"),
          QStringLiteral("Breve scritto dall'utente"), QStringLiteral("Ridotto nel computo")},
         {QStringLiteral("Pavimento in piastrelle"), QStringLiteral("Testo della tariffa")}},
        {"testo del padre, tagliato",
         true,
         false,
         QStringLiteral("2"),
         {QStringLiteral("Pavimento in piastrelle"), QStringLiteral(" ..."), QStringLiteral("VARIANTE PROPRIA"),
          QStringLiteral("Breve scritto dall'utente")},
         {QStringLiteral("come all'art."), QStringLiteral("ZONA CENTRALE")}},
        {"testo del padre intero",
         true,
         false,
         QStringLiteral("TUTTO"),
         {QStringLiteral("ZONA CENTRALE"), QStringLiteral("VARIANTE PROPRIA")},
         {QStringLiteral("come all'art.")}},
        {"breve dell'utente ignorato",
         false,
         true,
         QStringLiteral("2"),
         {QStringLiteral("Testo della tariffa"), QStringLiteral("Ridotto nel computo")},
         {QStringLiteral("Breve scritto dall'utente")}},
    };
    for (const Caso& caso : casi) {
        // Fresh options for every case, so nothing set for one printing passes to the next; the
        // bill is the same for all four.
        OpzioniDocumenti o;
        o.testoPadre = caso.padre;
        o.ignoraTestoRidotto = caso.ignoraBreve;
        o.primeRighe = caso.primeRighe;
        const QByteArray rtf = RtfDelComputo(m, ModoStampaComputo::Computo, o);
        EXPECT_EQ(VerificaRtf(rtf), QString()) << caso.nome;
        // Reading the RTF back as text and reducing every run of white space to one blank lets a
        // phrase be found even if it was wrapped over two lines.
        const QString testo = RtfInTesto(rtf).testo.simplified();
        for (const QString& p : caso.presenti)
            EXPECT_TRUE(testo.contains(p)) << caso.nome << ": manca " << qPrintable(p);
        for (const QString& a : caso.assenti)
            EXPECT_FALSE(testo.contains(a)) << caso.nome << ": non atteso " << qPrintable(a);
    }
}
