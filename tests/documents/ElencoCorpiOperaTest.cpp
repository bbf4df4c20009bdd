// The lump-sum parts of a bill: chapters joined by their grouping code, titles by the code's
// level, descriptions from the part's first chapter, amounts with the extra amount tied to an
// article, in list and in single mode.

#include "ComputiDocumenti.h"
#include "core/TabellaVoci.h"
#include "core/Vocabolario.h"
#include "documents/ElencoCorpiOpera.h"
#include "worksheet/file/FileComputo.h"

#include <gtest/gtest.h>

namespace {

// Feeds ListaCorpiOpera and SchedaCorpoOpera with bills that exist in memory alone. Capitolo and
// Voce fill two structures side by side, the sheet rows by chapter and the table of items, linked
// by item number and chapter; Computo then closes the rows and hands out pointers to both. The
// calls must come in that order, and the ComputoCorpi must outlive the ComputoElenco made from it.
const QString FoglioCorpi(Segno::Foglio);

// A bill of rows and items built in memory.
struct ComputoCorpi {
    RighiCapitolo righi;
    TabellaVoci voci;
    // Runs on through all the chapters from 1 and goes into both the sheet row and the table row
    // of an item.
    int numero = 0;

    // The two upper titles and the code are fixed, so a test varies just the chapter title, the
    // lump-sum code and the description rows.
    void Capitolo(const QString& titolo, const QString& corpo, const QStringList& descrizione = {})
    {
        const QString s = QString(Segno::SeparatoreTitolo) + QLatin1Char('/');
        QString testata = QStringLiteral("Impianti") + s + QStringLiteral("Elettrico") + s + titolo + Segno::FineTitolo
            + QStringLiteral("020101");
        // The test is for null, not for empty: QString() makes a chapter by measure, with no
        // lump-sum mark at all.
        if (!corpo.isNull())
            testata += Segno::Corpo + corpo;
        GrigliaCapitolo g;
        g << RigoFoglio::DaLinea(QString(testata + QLatin1Char('\t') + FoglioCorpi));
        for (const QString& d : descrizione)
            g << RigoFoglio::DaLinea(d);
        righi.lstQ << g;
    }
    // Adds to the chapter created last, so a Capitolo call has to come first: last() needs a list
    // that is not empty.
    void Voce(const QString& ar, const QString& tp)
    {
        ++numero;
        righi.lstQ.last() << RigoFoglio::DaLinea(
            QString(QString::number(numero).leftJustified(30) + Segno::Marcatore + QLatin1Char('\t') + FoglioCorpi));
        // Creates a full row of empty cells; just the four columns set below carry a value.
        QStringList c(NumeroColonneVoci);
        c[ColNumero] = QString::number(numero).rightJustified(4);
        c[ColArticolo] = ar;
        c[ColImporto] = tp;
        c[ColCapitolo] = QString::number(righi.nSub());
        voci.AggiungeRiga(c);
    }
    // To be called once, after the last item: each call adds another blank closing row to the
    // chapters that have rows.
    ComputoElenco Computo(double totale)
    {
        for (GrigliaCapitolo& g : righi.lstQ)
            if (!g.isEmpty())
                g << RigoFoglio::Vuoto();
        ComputoElenco c;
        c.righi = &righi;
        c.voci = &voci;
        c.totaleCorpi = totale;
        return c;
    }
};

// Shared by several chapters, which is what joins them. The two digits place the code at the first
// level, whose title, "Impianti", opens the text of the part.
const QString Raggruppati = Marche(QStringLiteral("@C@01  Impianto elettrico"));

} // namespace

TEST(ElencoCorpiOpera, PartiUniteDalCodiceDiRaggruppamento)
{
    ComputoCorpi b;
    b.Capitolo(QStringLiteral("Quadri"), Raggruppati,
               {QStringLiteral("Quadro generale  \t") + FoglioCorpi, QStringLiteral("di bassa tensione\t")});
    b.Voce(QStringLiteral("IE.1"), QStringLiteral("100.00"));
    // This description must not show up in the part, which already has that of its first chapter.
    b.Capitolo(QStringLiteral("Linee"), Raggruppati, {QStringLiteral("Non descrive la parte\t") + FoglioCorpi});
    b.Voce(QStringLiteral("IE.2"), QStringLiteral("200.00"));
    b.Capitolo(QStringLiteral("Prese"), Raggruppati);
    b.Voce(QStringLiteral("IE.3"), QStringLiteral("50.50"));
    // The same code after a part of its own does not join the first part.
    b.Capitolo(QStringLiteral("Illuminazione"), QStringLiteral("C4"));
    b.Voce(QStringLiteral("IE.4"), QStringLiteral("40.00"));
    b.Capitolo(QStringLiteral("Citofoni"), Raggruppati);
    b.Voce(QStringLiteral("IE.5"), QStringLiteral("9.50"));
    // A chapter by measure between the lump sums: its 1000.00 enters no part.
    b.Capitolo(QStringLiteral("A misura"), QString());
    b.Voce(QStringLiteral("IE.6"), QStringLiteral("1000.00"));
    // The shares are taken of this given total: 360,50 / 400 = 90,125%. It equals the five
    // lump-sum items, 100 + 200 + 50.50 + 40 + 9.50, without the extra amount.
    ComputoElenco c = b.Computo(400);
    c.importoExtra = [](int voce) { return voce == 2 ? 10.0 : 0.0; };

    const QString nb(Segno::SpazioFisso);
    const QString p(Segno::Prezzo);
    const QList<CorpoOpera> lista = ListaCorpiOpera(c);
    ASSERT_EQ(lista.size(), 3);
    // 100 + 200 + 10 tied to article 2 + 50,50 = 360,50 of 400
    EXPECT_EQ(lista[0].intestazione,
              QStringLiteral("Impianto elettrico") + nb + p + QStringLiteral("360,50  (aliquota 90,125%)"));
    EXPECT_EQ(lista[0].testo, QStringLiteral("Impianti\r\nQuadro generale\r\ndi bassa tensione"));
    EXPECT_EQ(lista[1].intestazione, QStringLiteral("C4") + nb + p + QStringLiteral("40,00  (aliquota 10,000%)"));
    // A plain code such as C4 groups nothing, so the code itself is the heading and the full path
    // of titles, joined by fixed blanks, is the text.
    EXPECT_EQ(lista[1].testo,
              QStringLiteral("Impianti /") + nb + QStringLiteral("Elettrico /") + nb + QStringLiteral("Illuminazione"));
    EXPECT_EQ(lista[2].intestazione,
              QStringLiteral("Impianto elettrico") + nb + p + QStringLiteral("9,50  (aliquota 2,375%)"));

    // Single mode: the record of the part and its last chapter.
    int capitolo = 1;
    QString scheda;
    // The chapter is both input and output: it goes in as 1, the first of the part, and comes back
    // as 3, the last one joined.
    ASSERT_TRUE(SchedaCorpoOpera(c, capitolo, scheda));
    EXPECT_EQ(capitolo, 3);
    const QString u(Segno::Separatore1), d(Segno::Separatore2);
    // Four fields parted by tabs: heading, text, amount and articles. Within the last, one
    // separator parts the fields of an article and the other the articles. The extra amount is
    // already in its article: 200.00 + 10 = 210.00.
    EXPECT_EQ(scheda,
              QStringLiteral("Impianto elettrico\tImpianti\r\nQuadro generale\r\ndi bassa tensione\t360,50\t")
                  + QStringLiteral("1") + u + QStringLiteral("1") + u + QStringLiteral("IE.1") + u
                  + QStringLiteral("100.00") + d + QStringLiteral("2") + u + QStringLiteral("2") + u
                  + QStringLiteral("IE.2") + u + QStringLiteral("210.00") + d + QStringLiteral("3") + u
                  + QStringLiteral("3") + u + QStringLiteral("IE.3") + u + QStringLiteral("50.50"));
    // A chapter that starts no part leaves both alone.
    capitolo = 6;
    // A recognisable value, to show that the refusal writes nothing into the output.
    scheda = QStringLiteral("intatta");
    EXPECT_FALSE(SchedaCorpoOpera(c, capitolo, scheda));
    EXPECT_EQ(capitolo, 6);
    EXPECT_EQ(scheda, QStringLiteral("intatta"));
}

TEST(ElencoCorpiOpera, TitoloDelLivelloENessunaAliquotaSenzaTotale)
{
    ComputoCorpi b;
    // Four digits mean the second level, so the text is the second title, "Elettrico", instead of
    // "Impianti".
    b.Capitolo(QStringLiteral("Quadri"), Marche(QStringLiteral("@C@0101Sottogruppo")));
    b.Voce(QStringLiteral("IE.1"), QStringLiteral("100.00"));
    // A lump-sum chapter without articles is no part.
    b.Capitolo(QStringLiteral("Vuoto"), QStringLiteral("C9"), {QStringLiteral("Solo testo\t") + FoglioCorpi});
    // With a total of zero no share can be worked out, and the heading ends after the amount.
    ComputoElenco c = b.Computo(0);
    const QList<CorpoOpera> lista = ListaCorpiOpera(c);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].intestazione,
              QStringLiteral("Sottogruppo") + Segno::SpazioFisso + Segno::Prezzo + QStringLiteral("100,00"));
    EXPECT_EQ(lista[0].testo, QStringLiteral("Elettrico"));
    // A progress statement lists no parts.
    c.sal = 2;
    EXPECT_TRUE(ListaCorpiOpera(c).isEmpty());
}
