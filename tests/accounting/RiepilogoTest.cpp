// The summary of a bill: title rows, the eight orderings, the grouping per article with its
// totals, the excess of a progress statement, the incidences against figures worked out by
// hand, notes and dates through the bill's files, and the printed summary as LibreOffice
// reads it.

#include "SupportoQuantitaSal.h"
#include "accounting/GrigliaIncidenze.h"
#include "accounting/NoteDateRiepilogo.h"
#include "accounting/RiepilogoArticoli.h"
#include "accounting/RiepilogoDelPosto.h"
#include "accounting/StampaRiepilogo.h"
#include "accounting/VistaRiepilogo.h"
#include "accounting/finestre/ModelloRiepilogo.h"
#include "accounting/finestre/frmRiepiloghi.h"
#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "supporto/ControlloRtf.h"
#include "supporto/ConversioneLibreOffice.h"
#include "supporto/PercorsiProve.h"
#include "worksheet/ComputoAperto.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace ProvaQuantitaSal;

// Twelve and eight letters: in the title row the group is cut to its first ten, while the
// sub-group still shows whole.
const QString GruppoRiepilogoProva = QStringLiteral("ABCDEFGHIJKL");
const QString SottoRiepilogoProva = QStringLiteral("MNOPQRST");

// Project "Riepilogo_Vlm/Progetto01": A.1 in three chapters, two items without code, a "%%"
// item; chapter 1 under a group and a sub-group.
//   1 Scavi:    1 A.1 10 m3 × 10 = 100   2 B.1 2 m × 50 = 100   3, 4 without code 1 and 2 cad × 100
//   2 Opere:    5 A.1 5 × 10 = 50        6 PQ.1 3 %% of 5000 = 150   7 D.1 1 m2 × 20 = 20
//   3 Finiture: 8 A.1 2 × 10 = 20                                       works: 740
QString ProgettoRiepilogoProva(const QString& nome = QStringLiteral("Progetto01"))
{
    // The folder is emptied at each call, so a test never meets files left by an earlier one. A
    // second call also removes the project made by the first, whatever its name.
    const QString cartella = CartellaProva() + QStringLiteral("/riepilogo/Riepilogo_Vlm");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString percorso = cartella + QLatin1Char('/') + nome;
    Voce sc1 = SenzaCodice(1, 1), sc2 = SenzaCodice(2, 1);
    ScriveComputo(percorso, QStringLiteral("01/02/2024") + Segno::Separatore1 + QStringLiteral("2"),
                  QStringLiteral("0"), {QStringLiteral("Scavi"), QStringLiteral("Opere"), QStringLiteral("Finiture")},
                  {Art("A.1", "m3", 10, 10, 1, "Scavo di sbancamento"), Art("B.1", "m", 50, 2, 1, "Cordolo"), sc1, sc2,
                   Art("A.1", "m3", 10, 5, 2, "Scavo di sbancamento"),
                   Art("PQ.1", "%%", 5000, 3, 2, "Oneri di discarica"), Art("D.1", "m2", 20, 1, 2, "Massetto"),
                   Art("A.1", "m3", 10, 2, 3, "Scavo di sbancamento")});
    // Items without price list and code carry the key the program gives them; chapter 1 has
    // its group and sub-group.
    const QString nb(Segno::SeparatoreTitolo);
    // The bill and its _Prz companion both carry the keys and chapter titles, so the same
    // replacements go through the two files to keep them in agreement.
    for (const QString& file : {percorso, percorso + QStringLiteral("_Prz")}) {
        QStringList righe = LeggeRigheProva(file);
        for (QString& r : righe) {
            // Ten z's take the place of the words in the key, which puts the items without code
            // after the coded articles when keys are compared.
            r.replace(QString(Parola::SenzaCodice) + Segno::Separatore2,
                      QString(10, QLatin1Char('z')) + Segno::Separatore2);
            // The Scavi title starts with an empty group and sub-group, only their closing marks
            // and slashes. The names are put in front of those marks, and the other two chapters
            // stay without a group.
            r.replace(nb + "/" + nb + "/Scavi", GruppoRiepilogoProva + nb + "/" + SottoRiepilogoProva + nb + "/Scavi");
        }
        ScriveFileProva(file, righe);
    }
    return percorso;
}

// A bill open in slot 1 as the worksheet opens it.
struct ComputoRiepilogoProva : ComputoApertoProva {
    VistaRiepilogo vista;

    explicit ComputoRiepilogoProva(const QString& p)
        : ComputoApertoProva(p, true)
    {
        // The base class has opened the bill before this body runs, so the table of slot 1 is
        // already filled when the view reads it.
        vista.Costruisce(IngressiDelComputo(foglio, *motore, TabellaVociSlot(1), 1));
    }
};

// The item numbers of rows in order; "T" + chapter for a title row.
QStringList NumeriRighe(const VistaRiepilogo& v, const std::vector<int>& ordine)
{
    QStringList n;
    // The number cells are padded on the left, hence the trim. A title row has no item number of
    // its own, so its chapter stands in.
    for (int r : ordine)
        n << (v.Titolo(r) ? QStringLiteral("T%1").arg(v.RigaVista(r).capitolo) : v.Testo(r, ColNumero).trimmed());
    return n;
}

} // namespace

TEST(Riepilogo, TitoliDeiCapitoli)
{
    const QString nb(Segno::SeparatoreTitolo);
    // The row title and the full title differ on purpose. In the row a group keeps 10 characters,
    // and a sub-group without a group keeps 20, as in "Sottogruppo lungo ol ...", while
    // LeggeTitolo gives the names uncut. A text after Segno::Corpo, such as IMP, replaces the
    // "Cap. 1°" label.
    struct Caso {
        QString testata;
        QString riga;
        QString titolo;
        QString etichetta;
    } casi[] = {
        {"Scavi" + QString(Segno::FineTitolo) + "010101", "1 - Scavi", "Scavi", "Cap. 1°"},
        {GruppoRiepilogoProva + nb + "/" + SottoRiepilogoProva + nb + "/Scavi" + Segno::FineTitolo + "010101",
         "1 - ABCDEFGHIJ .../MNOPQRST.../Scavi", GruppoRiepilogoProva + nb + "/" + SottoRiepilogoProva + nb + "/Scavi",
         "Cap. 1°"},
        {nb + "/" + "Sottogruppo lungo oltre venti" + nb + "/Opere" + Segno::FineTitolo + "010201",
         "1 - Sottogruppo lungo ol .../Opere", nb + "/Sottogruppo lungo oltre venti" + nb + "/Opere", "Cap. 1°"},
        {"Impianti" + QString(Segno::FineTitolo) + "010101" + Segno::Corpo + "IMP", "1 - Impianti", "Impianti", "IMP"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(TitoloRigaRiepilogo(1, c.testata), c.riga);
        QString titolo, etichetta;
        LeggeTitolo(c.testata, 1, titolo, etichetta);
        EXPECT_EQ(titolo, c.titolo);
        EXPECT_EQ(etichetta, c.etichetta);
    }
    QString titolo, etichetta;
    LeggeTitolo(QStringLiteral("Opere") + Segno::FineTitolo + "010103", 3, titolo, etichetta);
    EXPECT_EQ(etichetta, QStringLiteral("Cap. 3°"));
}

TEST(Riepilogo, VistaEOrdinamenti)
{
    ComputoRiepilogoProva c(ProgettoRiepilogoProva());
    const VistaRiepilogo& v = c.vista;
    // Eight items and three chapter titles. The titles take rows 0, 5 and 9, so item 1 is row 1
    // but item 6 is row 7.
    ASSERT_EQ(v.Righe(), 11);
    EXPECT_EQ(NumeriRighe(v, v.Ordinamento(0)),
              QStringList({"T1", "1", "2", "3", "4", "T2", "5", "6", "7", "T3", "8"}));
    EXPECT_EQ(v.Testo(0, ColTesto), QStringLiteral("1 - ABCDEFGHIJ .../MNOPQRST.../Scavi"));
    EXPECT_EQ(v.Testo(5, ColTesto), QStringLiteral("2 - Opere"));
    // Chapter totals padded with code 160 to 16 characters; the price cell of a title row is the fill.
    EXPECT_EQ(v.Testo(0, ColImporto), QStringLiteral("500,00").rightJustified(16, Segno::SpazioFisso));
    EXPECT_EQ(v.Testo(0, ColPrezzo), QString(16, Segno::SpazioFisso));
    EXPECT_EQ(v.Testo(5, ColImporto).remove(Segno::SpazioFisso), QStringLiteral("220,00"));
    EXPECT_EQ(v.Testo(7, ColPrezzo).remove(Segno::SpazioFisso), QStringLiteral("5.000,00"));
    // The position cell counts view rows from one and includes the titles: item 1 sits in row 1
    // and reads 2.
    EXPECT_EQ(v.Testo(1, ColPosizioneRiepilogo), QStringLiteral("   2"));
    // The view adds four digits to its own copy of the key. The key in the item table still ends
    // at the separator, as the last check of this test confirms.
    EXPECT_EQ(v.Testo(1, ColChiave), QStringLiteral("T1A.1") + Segno::Separatore2 + QStringLiteral("0001"));
    EXPECT_EQ(v.Testo(1, ColNuovoPrezzo), QStringLiteral("T1"));

    // Only order 0 keeps the chapter titles; these return the eight items alone. Order 5 follows
    // the quantities 1, 1, 2, 2, 2, 3, 5, 10 and order 6 the amounts from 20 to 200. A negative
    // number reverses the order but not the ties: with 5 and with -5, items 2, 4 and 8, all of
    // quantity 2, stay in item order.
    struct Caso {
        int k;
        QStringList numeri;
    } casi[] = {
        {2, {"6", "3", "4", "2", "7", "1", "5", "8"}},  {-2, {"1", "5", "8", "7", "2", "3", "4", "6"}},
        {3, {"1", "5", "8", "7", "2", "3", "4", "6"}},  {-3, {"6", "3", "4", "2", "7", "1", "5", "8"}},
        {4, {"2", "7", "3", "4", "6", "1", "5", "8"}},  {5, {"3", "7", "2", "4", "8", "6", "5", "1"}},
        {-5, {"1", "5", "6", "2", "4", "8", "3", "7"}}, {6, {"7", "8", "5", "1", "2", "3", "6", "4"}},
        {7, {"1", "5", "8", "3", "4", "7", "2", "6"}},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(NumeriRighe(v, v.Ordinamento(caso.k)), caso.numeri) << caso.k;

    // The item table is never touched by the view.
    EXPECT_EQ(TabellaVociSlot(1).Cella(1, ColChiave), QStringLiteral("T1A.1") + Segno::Separatore2);
}

// The grid reads most cells in place while painting: every cell of every column, hidden ones
// too, shows as the model's roles give it (fills cut off, amounts without their padding), in the
// view, reordered, with the marks of the sum and grouped per article.
TEST(Riepilogo, CelleLetteSulPostoComeIRuoli)
{
    ComputoRiepilogoProva c(ProgettoRiepilogoProva());
    ModelloRiepilogo m(c.vista);
    const GrigliaPerArticoli g = RaggruppaPerArticoli(c.vista);
    const QSet<int> segnate{1, 3};
    int lette = 0;
    // CellaDipinta is the painting path and Cella the one behind the roles; the two must agree on
    // text, background, foreground, weight and alignment. The row count is read again at each call
    // because the modes differ: 11 rows in the view, 8 items once reordered, 9 rows when grouped.
    auto confronta = [&](const char* modo) {
        for (int r = 0; r < m.rowCount(); ++r)
            for (int col = 0; col < NumeroColonneRiepilogo; ++col) {
                SCOPED_TRACE(
                    QStringLiteral("%1, riga %2, colonna %3").arg(QLatin1String(modo)).arg(r).arg(col).toStdString());
                bool prestito = false;
                const CellaRiepilogo d = m.CellaDipinta(r, col, prestito);
                const CellaRiepilogo e = m.Cella(r, col);
                EXPECT_EQ(d.testo, e.testo);
                EXPECT_EQ(d.sfondo, e.sfondo);
                EXPECT_EQ(d.primo, e.primo);
                EXPECT_EQ(d.grassetto, e.grassetto);
                EXPECT_EQ(d.allineamento, e.allineamento);
                lette += prestito ? 1 : 0;
            }
    };
    confronta("vista");
    // Without this the comparison would also pass if the painting path never read a cell in place,
    // and the test would prove nothing about it.
    EXPECT_GT(lette, 0);
    m.ImpostaOrdine(c.vista.Ordinamento(-6));
    confronta("per importi decrescenti");
    m.ImpostaSomma(&segnate);
    confronta("sommatoria");
    // The sum marks are taken off before grouping, so the last pass compares the grouped grid
    // alone.
    m.ImpostaSomma(nullptr);
    m.ImpostaArticoli(&g);
    confronta("per articoli");
}

// The new-price cell shows the number before the run of 100 blanks that hides the list price,
// wherever that run starts and whatever shorter runs come before it; read in place and as a
// role alike.
TEST(Riepilogo, NuovoPrezzoSenzaLaParteNascosta)
{
    ComputoRiepilogoProva c(ProgettoRiepilogoProva());
    const QString spazi99(99, QLatin1Char(' '));
    // The limit is exactly 100 blanks: 99 between A and B hide nothing, while 150 after X hide the
    // Y. Blanks at the end are cut, as in "NP 3", but the 99 in front of Z are kept.
    struct Caso {
        int voce;
        QString nuovoPrezzo, mostrato;
    } casi[] = {
        {1, QString(), QString()},
        {2, QStringLiteral("NP.12"), QStringLiteral("NP.12")},
        {3, QStringLiteral("NP 3  "), QStringLiteral("NP 3")},
        {4, QStringLiteral("A") + spazi99 + QStringLiteral("B"), QStringLiteral("A") + spazi99 + QStringLiteral("B")},
        {5, QStringLiteral("X") + QString(150, QLatin1Char(' ')) + QStringLiteral("Y"), QStringLiteral("X")},
        {6, spazi99 + QStringLiteral("Z") + spazi99, spazi99 + QStringLiteral("Z")},
    };
    for (const Caso& caso : casi)
        ASSERT_TRUE(TabellaVociSlot(1).ImpostaCella(caso.voce, ColNuovoPrezzo, caso.nuovoPrezzo));
    // The cells were changed in the item table after the helper had built its view, so a new view
    // is built from the table as it now stands.
    VistaRiepilogo vista;
    vista.Costruisce(IngressiDelComputo(c.foglio, *c.motore, TabellaVociSlot(1), 1));
    ModelloRiepilogo m(vista);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.voce);
        // Item and view row are different numbers, because title rows come in between: item 5 is
        // row 6.
        const int r = vista.RigaDellaVoce(caso.voce);
        ASSERT_GE(r, 0);
        EXPECT_EQ(m.Cella(r, ColPrezzoTariffa).testo, caso.mostrato);
        bool prestito = false;
        EXPECT_EQ(m.CellaDipinta(r, ColPrezzoTariffa, prestito).testo, caso.mostrato);
    }
}

TEST(Riepilogo, ClicSulleIntestazioniAlterna)
{
    // The object remembers the last header clicked. A repeated click on it flips the sign, and a
    // click on another header starts again from the ascending order, so column 10 gives 3 both
    // times around column 2. Column 4 returns to order 0, the one with the chapters, and column 8
    // has no ordering.
    ClicIntestazioniRiepilogo clic;
    EXPECT_EQ(clic.Clic(7), 5);
    EXPECT_EQ(clic.Clic(7), -5);
    EXPECT_EQ(clic.Clic(7), 5);
    EXPECT_EQ(clic.Clic(10), 3);
    EXPECT_EQ(clic.Clic(2), 1);
    EXPECT_EQ(clic.Clic(10), 3);
    EXPECT_EQ(clic.Clic(4), 0);
    EXPECT_EQ(clic.Clic(8), NessunOrdinamentoRiepilogo);
}

TEST(Riepilogo, RaggruppamentoPerArticoliEIncidenze)
{
    ComputoRiepilogoProva c(ProgettoRiepilogoProva());
    const GrigliaPerArticoli g = RaggruppaPerArticoli(c.vista);
    // The article cell carries the item number hidden behind 200 blanks, so only its first 30
    // characters are compared. A total row appears only where an article has several items: A.1
    // adds 10 + 5 + 2 to 17 and 100 + 50 + 20 to 170. The two items without code are never joined,
    // even though their code cells look the same.
    QStringList righe;
    for (int r = 0; r < g.Righe(); ++r)
        righe << TrimSpazi(g.Testo(c.vista, r, ColArticolo).left(30)) + QLatin1Char(' ')
                + g.Testo(c.vista, r, ColQuantita) + QLatin1Char(' ')
                + g.Testo(c.vista, r, ColImporto).remove(Segno::SpazioFisso);
    EXPECT_EQ(righe,
              QStringList({"A.1 10.00 100,00", "A.1 5.00 50,00", "A.1 2.00 20,00", "Totali  Articolo A.1 17.00 170,00",
                           "B.1 2.00 100,00", "D.1 1.00 20,00", "PQ.1 3.00 150,00", "SenzaCodice 1.00 100,00",
                           "SenzaCodice 2.00 200,00"}));
    EXPECT_EQ(g.Testo(c.vista, 0, ColArticolo), QStringLiteral("A.1") + QString(200, ' ') + QStringLiteral("1"));
    EXPECT_EQ(g.Testo(c.vista, 3, ColNumero), QStringLiteral("Totali  Articolo A.1  "));
    EXPECT_EQ(g.RigaVista(3), c.vista.RigaDellaVoce(8)); // a total row answers the group's last item
    EXPECT_EQ(g.righiEccedenza, QStringLiteral("/"));    // a project has no excess

    // The works total is the divisor of the percentages below, so the test stops here if it is
    // wrong.
    ASSERT_DOUBLE_EQ(c.vista.Ingressi().importoLavori, 740.0);
    // One row for each article or item without code, the largest amount first. The bar has one
    // character per tenth of a percent, rounded to the nearest: 22,973 % gives 230 characters and
    // 13,514 % gives 135.
    const QList<RigaIncidenza> inc = RiempieGrigliaIncidenze(c.vista, g);
    QStringList cifre;
    for (const RigaIncidenza& i : inc) {
        cifre << i.numero.trimmed() + QLatin1Char(' ') + i.articolo + QLatin1Char(' ') + i.quantita + QLatin1Char(' ')
                + i.importo.trimmed() + QLatin1Char(' ') + i.percentuale + QLatin1Char(' ')
                + QString::number(i.barra.size());
        // The article's first item in the item table: the print of the 75 % list takes that row.
        EXPECT_EQ(c.vista.Ingressi().voci->Cella(i.voce, ColNumero), i.numero);
        // The numeric amount must match the printed one read back, so sums and texts cannot drift
        // apart.
        EXPECT_DOUBLE_EQ(i.valoreImporto, ValNumero(CompattaLire(i.importo.trimmed())));
        EXPECT_FALSE(i.prezzo.contains(Segno::SpazioFisso));
    }
    // 200/740 = 27,027 %; 170/740 = 22,973 %; 150/740 = 20,270 %; 100/740 = 13,514 %; 20/740 = 2,703 %.
    EXPECT_EQ(cifre,
              QStringList({"4 SenzaCodice 2.00 200,00 27,027 270", "1 A.1 17.00 170,00 22,973 230",
                           "6 PQ.1 3.00 150,00 20,270 203", "2 B.1 2.00 100,00 13,514 135",
                           "3 SenzaCodice 1.00 100,00 13,514 135", "7 D.1 1.00 20,00 2,703 27"}));
    EXPECT_EQ(inc.front().importo.size(), 16);

    QString percento, barra;
    double quota = 0;
    // 12.345 % is 123.45 tenths, hence 123 bars.
    QuotaIncidenza(12.345, 100, percento, barra, quota);
    EXPECT_EQ(percento, QStringLiteral("12,345"));
    EXPECT_EQ(barra, QString(123, QLatin1Char('|')));
    QuotaIncidenza(0.4, 100, percento, barra, quota);
    EXPECT_EQ(barra.size(), 4);
    // With a total of zero there is no share to compute, and both texts come back empty.
    QuotaIncidenza(50, 0, percento, barra, quota);
    EXPECT_TRUE(percento.isEmpty());
    EXPECT_TRUE(barra.isEmpty());
}

TEST(Riepilogo, EccedenzeDelSalEOneriSicurezzaEsclusi)
{
    // The two statements are opened in separate blocks, so the first bill is closed before the
    // second one takes slot 1.
    const QString cartella = LavoroProva(QStringLiteral("Riepilogo_Sal_Vlm"));
    {
        // SAL_03: A.1 planned 10, booked 4 + 3 before, 5 now: 2 beyond. B.1 20 - 14 - 6 = 0 is not.
        ComputoRiepilogoProva c(cartella + QStringLiteral("/SAL_03"));
        const GrigliaPerArticoli g = RaggruppaPerArticoli(c.vista);
        ASSERT_EQ(g.Righe(), 4);
        EXPECT_EQ(TrimSpazi(g.Testo(c.vista, 0, ColArticolo)), QStringLiteral("A.1"));
        EXPECT_TRUE(g.righe[0].eccedenza);
        EXPECT_FALSE(g.righe[1].eccedenza);
        // Row numbers are listed between slashes, so row 0 alone gives "/0/" and no excess at all
        // gives a single slash.
        EXPECT_EQ(g.righiEccedenza, QStringLiteral("/0/"));
        // A referring item: the code with its reference, the referenced unit.
        EXPECT_EQ(TrimSpazi(g.Testo(c.vista, 2, ColArticolo)), QStringLiteral("P.1-->B.1"));
        EXPECT_EQ(TrimSpazi(g.Testo(c.vista, 2, ColUnita)), QStringLiteral("m"));
    }
    {
        // SAL_01: S.1 of "ONERI SICUREZZA" takes no part in the grouping; the lump-sum work goes last.
        ComputoRiepilogoProva c(cartella + QStringLiteral("/SAL_01"));
        const GrigliaPerArticoli g = RaggruppaPerArticoli(c.vista);
        QStringList articoli;
        for (int r = 0; r < g.Righe(); ++r)
            articoli << TrimSpazi(g.Testo(c.vista, r, ColArticolo).left(30));
        EXPECT_FALSE(articoli.contains(QStringLiteral("S.1")));
        EXPECT_EQ(articoli.last(), QStringLiteral("C.1"));
        // The view changes the lump-sum item in its own copy: the unit becomes % and the key
        // begins with eleven z's, which belongs with its place at the end. The item table still
        // says cad.
        const int rigaCorpo = c.vista.RigaDellaVoce(7);
        EXPECT_EQ(c.vista.Testo(rigaCorpo, ColUnita), QStringLiteral("%"));
        EXPECT_TRUE(c.vista.Testo(rigaCorpo, ColChiave).startsWith(QString(11, QLatin1Char('z'))));
        EXPECT_EQ(TabellaVociSlot(1).Cella(7, ColUnita), QStringLiteral("cad"));
    }
}

TEST(Riepilogo, NoteEDate)
{
    // Without the separator the whole cell is the note and the date is empty.
    struct Caso {
        QString cella, data, nota;
    } casi[] = {
        {QStringLiteral("12/03/24") + SeparatoreDataNota + QStringLiteral("Getto"), "12/03/24", "Getto"},
        {QStringLiteral("Solo nota"), "", "Solo nota"},
        {QString(), "", ""},
    };
    for (const Caso& c : casi) {
        QString data, nota;
        SeparaDataNota(c.cella, data, nota);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(nota, c.nota);
    }
    // The second argument is how many characters are already there. A dot becomes a slash, a
    // letter is refused with a null character, and at 8, the length of a full date, only the
    // backspace still goes through.
    EXPECT_EQ(TastoDataRiepilogo(QLatin1Char('.'), 2), QLatin1Char('/'));
    EXPECT_EQ(TastoDataRiepilogo(QLatin1Char('7'), 0), QLatin1Char('7'));
    EXPECT_TRUE(TastoDataRiepilogo(QLatin1Char('a'), 0).isNull());
    EXPECT_TRUE(TastoDataRiepilogo(QLatin1Char('1'), 8).isNull());
    EXPECT_EQ(TastoDataRiepilogo(QChar(8), 8), QChar(8));
    // An empty date is accepted because the date is optional. The day may have one digit but the
    // month needs two, so 1/01/03 passes and 1/1/03 does not; 29/02 depends on the leap year.
    for (const char* buona : {"", "1/01/03", "01/01/03", "29/02/24"})
        EXPECT_TRUE(DataRiepilogoValida(QString::fromLatin1(buona))) << buona;
    for (const char* cattiva : {"32/01/03", "1/1/03", "12/13/24", "29/02/23", "//", "010103"})
        EXPECT_FALSE(DataRiepilogoValida(QString::fromLatin1(cattiva))) << cattiva;
    // Tabs and control characters are dropped, as a tab would split the cell when the row is read
    // back. A line break is stored as two AcapoTesto marks, and NotaPerEditore turns the pair back
    // into one newline.
    EXPECT_EQ(NotaPerCella(QStringLiteral("Riga\tuno\x13\r\nriga due\x01")),
              QStringLiteral("Rigauno") + QString(2, Segno::AcapoTesto) + QStringLiteral("riga due"));
    EXPECT_EQ(NotaPerEditore(QStringLiteral("a") + QString(2, Segno::AcapoTesto) + QStringLiteral("b")),
              QStringLiteral("a\nb"));
}

TEST(Riepilogo, NoteEDateScritteERiletteDaiFileDelComputo)
{
    const QString percorso = ProgettoRiepilogoProva();
    // Currency and decimals are program-wide, so they are reset and set before the bill is loaded,
    // whatever an earlier test left there.
    AzzeraStatoProgramma();
    ValutaLavoro = ValutaEuro;
    DecimaliImporti = 2;
    {
        // The bill lives only inside this block, so the next one reads what was saved to disk and
        // not the table in memory.
        Messaggi messaggi;
        auto computo = ComputoAperto::Carica(percorso, 1, messaggi);
        ASSERT_TRUE(computo);
        TabellaVoci& voci = computo->Voci();
        voci.ImpostaCella(2, ColNota, QStringLiteral("Vecchia nota"));
        const QString prima = voci.TestoRiga(3);

        // Edits are held apart from the table until Applica, which returns how many items it
        // changed. Here only item 1 was edited, and item 2 keeps its old note.
        ModificheNoteDate note(voci, ModoNoteDate::Note);
        EXPECT_EQ(note.Parte(2), QStringLiteral("Vecchia nota"));
        EXPECT_FALSE(note.Cambiato());
        ASSERT_TRUE(note.ImpostaParte(1, QStringLiteral("Getto del\r\nmagrone")));
        EXPECT_TRUE(note.Cambiato());
        EXPECT_EQ(note.Applica(voci), 1);

        // The dates are edited after the notes have been applied. Each mode changes only its half
        // of the cell, so item 1 ends up with both the date and the note.
        ModificheNoteDate date(voci, ModoNoteDate::Date);
        // A date that does not exist is refused and stores nothing, which is why the count below
        // is 2.
        EXPECT_FALSE(date.ImpostaParte(1, QStringLiteral("31/02/24")));
        ASSERT_TRUE(date.ImpostaParte(1, QStringLiteral("15/03/24")));
        ASSERT_TRUE(date.ImpostaParte(2, QStringLiteral("1/04/24")));
        EXPECT_EQ(date.Applica(voci), 2);
        EXPECT_EQ(voci.TestoRiga(3), prima); // an item not edited keeps its row
        // Applica changes only the table in memory; the files follow with this save.
        ASSERT_TRUE(computo->Salva());
    }
    {
        Messaggi messaggi;
        auto computo = ComputoAperto::Carica(percorso, 1, messaggi);
        ASSERT_TRUE(computo);
        const TabellaVoci& voci = computo->Voci();
        EXPECT_EQ(voci.Cella(1, ColNota),
                  QStringLiteral("15/03/24") + SeparatoreDataNota + QStringLiteral("Getto del")
                      + QString(2, Segno::AcapoTesto) + QStringLiteral("magrone"));
        EXPECT_EQ(voci.Cella(2, ColNota),
                  QStringLiteral("1/04/24") + SeparatoreDataNota + QStringLiteral("Vecchia nota"));

        // "Rimuovi tutte le N O T E": the notes go, the dates stay.
        ModificheNoteDate note(voci, ModoNoteDate::Note);
        note.SvuotaTutte();
        // The clearing is tried on a copy, because the loaded table is read-only here. A cell with
        // a date keeps the separator after it, and one without a date becomes plain empty.
        TabellaVoci copia = voci;
        note.Applica(copia);
        EXPECT_EQ(copia.Cella(1, ColNota), QStringLiteral("15/03/24") + SeparatoreDataNota);
        EXPECT_EQ(copia.Cella(3, ColNota), QString());
    }
}

TEST(Riepilogo, StampaLettaDaLibreOffice)
{
    ComputoRiepilogoProva c(ProgettoRiepilogoProva());
    // The printed file goes to the temporary path held in this program-wide variable, so its
    // folder must exist before StampaRiepilogo runs.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    OpzioniStampaRiepilogo opzioni;
    RtfScrittore file;
    QList<double> totali;
    // The first total is the whole works and the chapters follow in order: 740 = 500 + 220 + 20.
    ComponeRiepilogo(file, c.vista, opzioni, &totali);
    ASSERT_GE(totali.size(), 4);
    EXPECT_DOUBLE_EQ(totali[0], 740);
    EXPECT_DOUBLE_EQ(totali[1], 500);
    EXPECT_DOUBLE_EQ(totali[2], 220);
    EXPECT_DOUBLE_EQ(totali[3], 20);
    const QString rtf = QString::fromLatin1(file.Dati());
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\lndscpsxn")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Riepilogo Capitoli")));

    QString temporaneo;
    Messaggi messaggi;
    ASSERT_TRUE(StampaRiepilogo(c.vista, opzioni, temporaneo, messaggi));
    QByteArray byte;
    ASSERT_TRUE(LeggeFileByte(temporaneo, byte));
    EXPECT_EQ(VerificaRtf(byte), QString());
    EXPECT_EQ(NomeStampaRiepilogo(PercorsoCorrente), QStringLiteral("Progetto01_Rpg.Rtf"));

    const QString cartella = CartellaProva() + QStringLiteral("/riepilogo-lo");
    // Cleared first because QFile::copy does not overwrite, and so that no text or PDF from an
    // earlier run can be taken for this one.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString documento = cartella + QStringLiteral("/Progetto01_Rpg.rtf");
    ASSERT_TRUE(QFile::copy(temporaneo, documento));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("txt:Text (encoded):UTF8"), cartella));
    ASSERT_TRUE(ConverteConLibreOffice({documento}, QStringLiteral("pdf"), cartella));
    // Collapsing the white space turns the line breaks and tabs of the conversion into single
    // blanks, so the search does not depend on the page layout.
    const QString testo = TestoConvertito(cartella + QStringLiteral("/Progetto01_Rpg.txt")).simplified();
    for (const char* atteso : {"Cap. 1° - ABCDEFGHIJKL", "Descrizione articolo", "Scavo di sbancamento", "10.00",
                               "100,00", "Oneri di discarica", "150,00", "S O M M A N O", "500,00", "220,00",
                               "Riepilogo Capitoli", "T I T O L I", "I M P O R T I", "740,00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_EQ(PagineDelPdf(cartella + QStringLiteral("/Progetto01_Rpg.pdf")), 1);

    // A variant or a statement under MASSIMO RIBASSO asks gross or net; a project never.
    EXPECT_TRUE(MenuStampaRiepilogo(false, TipoGara::MassimoRibasso));
    EXPECT_FALSE(MenuStampaRiepilogo(true, TipoGara::MassimoRibasso));
    EXPECT_FALSE(MenuStampaRiepilogo(false, TipoGara::OffertaPrezziUnitari));
}

TEST(Riepilogo, StampaNettaSottoMassimoRibasso)
{
    // The same items in a variant under MASSIMO RIBASSO of 10 %: every price 10 % less.
    ComputoRiepilogoProva c(ProgettoRiepilogoProva(QStringLiteral("Variante01")));
    // The contract is program-wide state: it is set once the bill is open and before the summary
    // is composed, which takes the discount from it.
    ContrattoLavoro.Gara = TipoGara::MassimoRibasso;
    ContrattoLavoro.DidascaliaRibasso = QStringLiteral("-10");
    OpzioniStampaRiepilogo opzioni;
    opzioni.netto = true;
    opzioni.progetto = false;
    opzioni.gara = TipoGara::MassimoRibasso;
    RtfScrittore file;
    QList<double> totali;
    ComponeRiepilogo(file, c.vista, opzioni, &totali);
    ASSERT_GE(totali.size(), 4);
    // 90 + 90 + 90 + 180; 45 + 4500 × 3 / 100 + 18; 18.
    EXPECT_DOUBLE_EQ(totali[1], 450);
    EXPECT_DOUBLE_EQ(totali[2], 198);
    EXPECT_DOUBLE_EQ(totali[3], 18);
    // The discount is taken on the prices and the sums follow: 450 + 198 + 18 = 666, which is also
    // 740 less 10 %.
    EXPECT_DOUBLE_EQ(totali[0], 666);
    // The quantity stays 3.00 and only the price falls, from 5000 to 4500, so the amount is 4500 ×
    // 3 / 100 = 135.
    EXPECT_TRUE(file.Dati().contains("3.00\\cell 4500.00\\cell 135,00\\cell"));
    // The program-wide discount switch must be off after a net print, or later calculations would
    // come out net as well.
    EXPECT_FALSE(ApplicaRibasso);
    EXPECT_EQ(TestoSommatoriaRiepilogo(0, 0, false), QStringLiteral("Sommano: Lordi 0,00 / Netti 0,00"));
}

TEST(Riepilogo, VoceSenzaArticoloNegliArchivi)
{
    // An item whose article the archives do not have (its code lost): shown, grouped alone and
    // printed as the bill stores it; the bill's files are left as they are.
    const QString percorso = ProgettoRiepilogoProva();
    // Only the prices companion is altered. The row found by its description loses the article
    // code, and its key shrinks to the list prefix and the separator.
    QStringList prezzi = LeggeRigheProva(percorso + QStringLiteral("_Prz"));
    for (QString& r : prezzi)
        if (r.contains(QStringLiteral("Cordolo"))) {
            QStringList celle = r.split(QLatin1Char('\t'));
            celle[ColArticolo].clear();
            celle[ColChiave] = QStringLiteral("T1") + Segno::Separatore2;
            r = celle.join(QLatin1Char('\t'));
        }
    ScriveFileProva(percorso + QStringLiteral("_Prz"), prezzi);
    // Read before the bill is opened, so the last check covers opening, viewing, grouping and
    // printing together.
    const QByteArray prima = LeggeByteProva(percorso + QStringLiteral("_Prz"));
    ComputoRiepilogoProva c(percorso);
    const int r = c.vista.RigaDellaVoce(2);
    EXPECT_EQ(c.vista.Testo(r, ColArticolo), QString());
    EXPECT_EQ(c.vista.Testo(r, ColTesto), QStringLiteral("Cordolo"));
    const GrigliaPerArticoli g = RaggruppaPerArticoli(c.vista);
    EXPECT_EQ(g.RigaDellaVista(r) >= 0, true);
    // Group 0 means the item was joined with no other.
    EXPECT_EQ(g.righe[static_cast<size_t>(g.RigaDellaVista(r))].gruppo, 0);
    RtfScrittore file;
    ComponeRiepilogo(file, c.vista, OpzioniStampaRiepilogo());
    // Fine closes the document; the check needs it complete and answers with an empty string when
    // it finds nothing wrong.
    file.Fine();
    EXPECT_EQ(VerificaRtf(file.Dati()), QString());
    EXPECT_EQ(LeggeByteProva(percorso + QStringLiteral("_Prz")), prima);
}
