// The contract price of a new price: the items offered as similar, the three methods, the
// record that reopens the window on its method, the justification, and the window itself.

#include "SupportoPrezzi.h"

#include "prices/analisi/PrezzoContratto.h"
#include "prices/finestre/frmAnalisi2.h"

#include "core/Importi.h"
#include "core/Numeri.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/RtfScrittore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// An item of the bill: code, price list, unit, list price, corrected and contract price, Np.
QStringList CelleVoceContratto(int numero, const QString& ar, const QString& ta, const QString& um, const QString& pt,
                               const QString& pu = {}, const QString& puc = {}, const QString& np = {})
{
    // VoceProva gives a complete row for the number, code and price list; the named columns below
    // then overwrite the cells the price tests depend on. An empty pu or puc stands for an item
    // with no corrected or contract price.
    QStringList c = VoceProva(numero, ar, ta, QStringLiteral("1"), pt, pt);
    c[ColNuovoPrezzo] = np;
    c[ColUnita] = um;
    c[ColPrezzoTariffa] = pt;
    c[ColPrezzoCorretto] = pu;
    c[ColPrezzoContratto] = puc;
    return c;
}

// Items in number order, not key order; one code twice, "%" and "%%" items, the new price
// itself and its namesake from a tariff, an item with no price.
void RiempieVoci(TabellaVoci& t)
{
    // Writes the headings and leaves the table without items, so the rows below are its whole
    // content; the last test calls it alone to empty a filled bill.
    IntestaGrigliaVoci(t);
    // With no corrected price the list price is the project price: 45.00 against 50.00 gives
    // -10.000. The cell "Np012" comes back from VociSimilari as "12".
    t.AggiungeRiga(CelleVoceContratto(1, "B.02", "Lombardia", "m2", "50.00", {}, "45.00", "Np012"));
    t.AggiungeRiga(CelleVoceContratto(2, "NP.01", "Prezzi Interni", "cad", "12.50"));
    // The corrected price wins over the list price for the project side, while the empty contract
    // cell falls back to the list price: (100 - 120) / 120 = -16.667%.
    t.AggiungeRiga(CelleVoceContratto(3, "A.01", "Lombardia", "m3", "100.00", "*120.00"));
    t.AggiungeRiga(CelleVoceContratto(4, "C.03", "Lombardia", "%", "5"));
    // Same key as item 3 but other prices: had this row been picked, the result would read 90.00,
    // 80.00 and -11.111, so the test can tell which of the two was kept.
    t.AggiungeRiga(CelleVoceContratto(5, "A.01", "Lombardia", "m3", "100.00", "90.00", "80.00"));
    t.AggiungeRiga(CelleVoceContratto(6, "C.04", "Lombardia", "%%", "5"));
    t.AggiungeRiga(CelleVoceContratto(7, "NP.01", "Lombardia", "cad", "30.00", {}, "33.00"));
    t.AggiungeRiga(CelleVoceContratto(8, "D.04", "Lombardia", "a corpo", "0"));
}

// Prices as the work shows them, without any price list's increment or currency.
QString SenzaAdeguare(const QString&, const QString& prezzo)
{
    // The leading "*" of a corrected price goes before the conversion, so "*120.00" becomes
    // "120.00" and "0" becomes "0.00". The price list name is ignored, which keeps the expected
    // figures independent of any list.
    QString p = prezzo;
    if (p.startsWith('*'))
        p.remove(0, 1);
    return FormatN(ValNumero(p), "0.00");
}

// Builds an item by field order: code, Np (empty), description, unit, project price, contract
// price, price list, rebate. The rebate is taken as given, not computed, so callers must pass one
// that agrees with the two prices. The mark is left out, and items start unmarked.
VoceSimilare Similare(const QString& codice, const QString& progetto, const QString& contratto, const QString& ribasso)
{
    return {codice, {}, "Testo di " + codice, "m3", progetto, contratto, "Lombardia", ribasso};
}

// The contract price is fixed at "99,00", a figure the rebate calculations in these tests do not
// produce: reading it back means nothing has replaced the opener's price. Prices here use a
// decimal comma, those of the similar items a point.
NuovoPrezzoContratto Nuovo(const QString& progetto)
{
    NuovoPrezzoContratto n;
    n.codice = "NP.01";
    n.descrizione = "Pozzetto prefabbricato";
    n.unita = "cad";
    n.prezzoProgetto = progetto;
    n.prezzoContratto = "99,00";
    return n;
}

} // namespace

// Of the eight rows four survive: item 2 is the new price itself, items 4 and 6 are percentages,
// and item 5 repeats the key of item 3.
TEST(PrezzoContratto, VociSimilariDelComputo)
{
    TabellaVoci t;
    RiempieVoci(t);
    const TabellaVoci prima = t;
    // Code and price list together identify the new price, so item 7, NP.01 of "Lombardia", is
    // still offered.
    const QList<VoceSimilare> v = VociSimilari(t, "NP.01", "Prezzi Interni", SenzaAdeguare);

    struct Atteso {
        const char *codice, *np, *progetto, *contratto, *ribasso;
    };
    // Key order; the first A.01 is the one listed; C.03, C.04 and the new price itself are not.
    const Atteso attesi[] = {
        {"A.01", "", "120.00", "100.00", "-16.667"},
        {"B.02", "12", "50.00", "45.00", "-10.000"},
        {"D.04", "", "0.00", "0.00", ""}, // no project price: no rebate, no division by zero
        {"NP.01", "", "30.00", "33.00", "10.000"},
    };
    // Stops the test on a wrong count, since the loop and the check after it index v up to the
    // expected size.
    ASSERT_EQ(v.size(), std::size(attesi));
    for (size_t i = 0; i < std::size(attesi); ++i) {
        SCOPED_TRACE(attesi[i].codice);
        EXPECT_EQ(v[i].codice, attesi[i].codice);
        EXPECT_EQ(v[i].np, attesi[i].np);
        EXPECT_EQ(v[i].progetto, attesi[i].progetto);
        EXPECT_EQ(v[i].contratto, attesi[i].contratto);
        EXPECT_EQ(v[i].ribasso, attesi[i].ribasso);
        EXPECT_FALSE(v[i].marcata);
    }
    EXPECT_EQ(v[3].tariffa, "Lombardia");
    // The table is only read: its other readers find it in number order.
    for (int r = 0; r < t.Righe(); ++r)
        EXPECT_EQ(t.TestoRiga(r), prima.TestoRiga(r));
}

TEST(PrezzoContratto, NuovoPrezzoDallaGestionePrezzi)
{
    // The price management's row: the item is one of the bill's, so it is not offered as similar;
    // its namesake of "Prezzi Interni" follows it in key order and counts as the same item.
    const NuovoPrezzoContratto n = NuovoPrezzoDaRiga("NP.01\tNp007\tPozzetto\tcad\t30,00\t33,00\tLombardia\t10.000");
    // The tab-separated fields are code, number, description, unit, project price, contract price,
    // price list and rebate. The number keeps its "Np007" form here, unlike the shortened one of
    // the similar items.
    EXPECT_EQ(n.numero, "Np007");
    EXPECT_EQ(n.prezzoContratto, "33,00");
    EXPECT_EQ(n.ribasso, "10.000");
    TabellaVoci t;
    RiempieVoci(t);
    QStringList codici;
    for (const VoceSimilare& v : VociSimilari(t, n.codice, n.tariffa, SenzaAdeguare))
        codici << v.codice + "/" + v.tariffa;
    EXPECT_EQ(codici, (QStringList{"A.01/Lombardia", "B.02/Lombardia", "D.04/Lombardia"}));
}

// The conversion used by the program drops the "*" and formats to two decimals. The current price
// list is global state, so the test sets a recognisable name and checks that the call leaves it as
// it was.
TEST(PrezzoContratto, PrezzoAdeguatoDelProgramma)
{
    TariffaCorrente = "Ufficiale Prova";
    EXPECT_EQ(PrezzoVoceAdeguato("Prezzi Interni", "*12.5"), "12.50");
    EXPECT_EQ(TariffaCorrente, "Ufficiale Prova");
}

TEST(PrezzoContratto, Metodi)
{
    CalcoloPrezzoContratto c;
    c.Avvia(Nuovo("12,50"), {});
    // The amounts must be in place for the whole-work method, which derives its rebate from them:
    // (90000 - 100000) / 100000 = -10%, and 12,50 x 0.90 = 11,25.
    c.importi = {100000, 90000};
    c.ImpostaMetodo(MetodoContratto::InteroLavoro);
    EXPECT_EQ(c.Ribasso(), "-10.000");
    EXPECT_EQ(c.Prezzo(), "11,25");
    // A whole-work record has five blanks where an item's code would be, then the price twice and
    // the rebate; the price after the last "/" closes it, as in the other methods.
    EXPECT_EQ(c.Record(), "     \t11,25\t11,25\t-10.000\t/11,25");

    // Starting again on the same object drops the method and the price computed before.
    c.Avvia(Nuovo("100,00"),
            {Similare("A.01", "100.00", "90.00", "-10.000"), Similare("B.02", "50.00", "40.00", "-20.000"),
             Similare("D.04", "0.00", "0.00", "")});
    EXPECT_EQ(c.Prezzo(), "99,00"); // the opener's price until something is chosen
    // Marking is enough to compute, without choosing the method first. The rebate is the plain
    // average of the marked ones: (-10 - 20) / 2 = -15%, so 100,00 becomes 85,00.
    c.Marca(0);
    c.Marca(1);
    EXPECT_EQ(c.Ribasso(), "-15.000");
    EXPECT_EQ(c.Prezzo(), "85,00");
    c.Marca(2); // an item without a rebate does not pull the average towards 0
    EXPECT_EQ(c.Ribasso(), "-15.000");
    // A second call on the same item removes its mark, so D.04 does not appear in the record. Each
    // marked item takes four fields (code, project price, contract price, "SI"), followed by the
    // average and "/" with the price.
    c.Marca(2);
    EXPECT_EQ(c.Record(), "A.01\t100.00\t90.00\tSI\tB.02\t50.00\t40.00\tSI\t-15.000/85,00");
    c.Marca(0);
    c.Marca(1);
    // With no marks left the rebate is empty rather than zero, and the price goes back to the
    // project price, not to the opener's 99,00.
    EXPECT_EQ(c.Ribasso(), "");
    EXPECT_EQ(c.Prezzo(), "100,00");

    c.ImpostaMetodo(MetodoContratto::Concordato);
    // The typed figure is read with point for thousands and comma for decimals, then normalised to
    // two decimals. An agreed price has no rebate, so its record begins with "/".
    c.ImpostaConcordato("1.234,5");
    EXPECT_EQ(c.Prezzo(), "1.234,50");
    EXPECT_EQ(c.Record(), "/1.234,50");

    // The whole-work rebate divides by the project amount and needs a contract amount.
    for (const ImportiLavori importi : {ImportiLavori{0, 90000}, ImportiLavori{100000, 0}}) {
        // With a zero contract amount the formula would give a rebate of -100% and a price of
        // zero, so the method is refused just as it is for a zero project amount.
        c.importi = importi;
        EXPECT_FALSE(c.InteroLavoroPossibile());
    }
}

// Each record is restored and, where it selects a method, written again: it must come back
// identical, since this text is how a choice is stored.
TEST(PrezzoContratto, UnRecordRiapreIlSuoMetodo)
{
    const QList<VoceSimilare> voci = {Similare("A/1", "100.00", "90.00", "-10.000"),
                                      Similare("B.02", "50.00", "40.00", "-20.000"),
                                      Similare("C.03", "10.00", "11.00", "10.000")};
    struct Caso {
        const char* record;
        MetodoContratto metodo;
        const char* ribasso;
        const char* prezzo;
        QList<bool> marcate;
    };
    // Prices follow from the project price 12,50: x 0.85 = 10,625, rounded to 10,63; x 1.10 =
    // 13,75. In the last case the opener's 99,00 stays.
    const Caso casi[] = {
        {"/11,25", MetodoContratto::Concordato, "", "11,25", {false, false, false}},
        {"     \t11,25\t11,25\t-10.000\t/11,25",
         MetodoContratto::InteroLavoro,
         "-10.000",
         "11,25",
         {false, false, false}},
        // A code holding "/" keeps its item: the price follows the last "/".
        {"A/1\t100.00\t90.00\tSI\tB.02\t50.00\t40.00\tSI\t-15.000/10,63",
         MetodoContratto::ArticoliSimilari,
         "-15.000",
         "10,63",
         {true, true, false}},
        {"C.03\t10.00\t11.00\tSI\t10.000/13,75",
         MetodoContratto::ArticoliSimilari,
         "10.000",
         "13,75",
         {false, false, true}},
        {"11,25", MetodoContratto::Nessuno, "", "99,00", {false, false, false}}, // no "/": ignored
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.record);
        CalcoloPrezzoContratto c;
        // The items must be loaded before restoring, because the record's codes are matched
        // against them to set the marks. The amounts come first too, since they decide whether a
        // whole-work record can reopen its method.
        c.Avvia(Nuovo("12,50"), voci);
        c.importi = {100000, 90000};
        c.Ripristina(caso.record);
        EXPECT_EQ(c.Metodo(), caso.metodo);
        EXPECT_EQ(c.Ribasso(), caso.ribasso);
        EXPECT_EQ(c.Prezzo(), caso.prezzo);
        for (int i = 0; i < voci.size(); ++i)
            EXPECT_EQ(c.voci[i].marcata, caso.marcate[i]) << i;
        if (caso.metodo != MetodoContratto::Nessuno) {
            EXPECT_EQ(c.Record(), caso.record);
        }
    }

    // A stored whole-work price whose contract amount is now zero: no method is forced on it
    // and the price stays as stored.
    CalcoloPrezzoContratto c;
    c.Avvia(Nuovo("12,50"), voci);
    c.importi = {100000, 0};
    c.Ripristina("     \t11,25\t11,25\t-10.000\t/11,25");
    // The price comes from the text after "/", not from the opener's 99,00, even though no method
    // is selected.
    EXPECT_EQ(c.Metodo(), MetodoContratto::Nessuno);
    EXPECT_EQ(c.Prezzo(), "11,25");
}

TEST(PrezzoContratto, ImportiDelLavoro)
{
    ProgrammaProva programma("importi_contratto");
    // The expected project amount of 100000 is 102000 less the 1500 and the 500 of this string.
    ScriveFileProva(QDir(programma.lavoro).filePath("Progetto01"), RigheComputoProva("102000-1500*/1^500*/1"));
    ScriveFileProva(QDir(programma.lavoro).filePath("Variante01"), RigheComputoProva());
    SlotCorrente = 1;
    PercorsoCorrente = QDir(programma.lavoro).filePath("Variante01");
    // The reference is a file name looked up in the folder of the current bill, which is why both
    // files are written to the same work folder.
    ComputiRiferimento(1, 0) = "Progetto01";
    ContrattoLavoro.Gara = TipoGara::OffertaPrezziUnitari;
    ContrattoLavoro.ImportoContratto = "90.000,00";
    // An arbitrary value in a global: reading the reference project must not leave a trace in it.
    UltimaSicurezza = 7;
    const ImportiLavori i = ImportiLavoriContratto();
    EXPECT_DOUBLE_EQ(i.progetto, 100000);
    EXPECT_DOUBLE_EQ(i.contratto, 90000);
    EXPECT_EQ(UltimaSicurezza, 7);

    // No project of reference to read: nothing to divide by.
    ComputiRiferimento(1, 0) = "../Progetto01";
    // A zero project amount is what makes InteroLavoroPossibile answer false, so an unreadable
    // reference disables the method instead of causing a division by zero.
    EXPECT_EQ(ImportiLavoriContratto().progetto, 0);
}

// The justification is written as RTF and read back as plain text, so the checks concern the words
// a reader sees and not the control codes.
TEST(PrezzoContratto, Giustificazione)
{
    struct Caso {
        MetodoContratto metodo;
        QList<VoceSimilare> voci;
        QStringList presenti, assenti;
    };
    // The sign of the rebate picks the wording: -15.000 gives "il Ribasso", "15%" and a minus in
    // the formula, 5.000 gives "l'Aumento" and a plus. The absent texts make sure the other
    // wording is not printed as well.
    const Caso casi[] = {
        {MetodoContratto::ArticoliSimilari,
         {Similare("A.01", "100.00", "90.00", "-10.000"), Similare("B.02", "50.00", "40.00", "-20.000")},
         {"PREZZO DI CONTRATTO:", "voci di categorie similari:", "Articolo di Riferimento", "A.01", "B.02",
          "il Ribasso Medio pari a:   15%,", "Prezzo di Contratto = 100,00 - 100,00 x 15% =  \u20AC / cad  85,00"},
         {"l'Aumento"}},
        {MetodoContratto::ArticoliSimilari,
         {Similare("C.03", "10.00", "10.50", "5.000")},
         {"l'Aumento Medio pari a:   5%,", "100,00 + 100,00 x 5%", "105,00"},
         {"il Ribasso"}},
        {MetodoContratto::InteroLavoro,
         {},
         {"determinato sulla base del ribasso medio offerto:", "Importo dei Lavori di Progetto =\t\u20AC\t100.000,00",
          "Importo dei Lavori come da Contratto =\t\u20AC\t90.000,00", "il Ribasso Medio pari a:   10%,"},
         {"Articolo di Riferimento"}},
        {MetodoContratto::Concordato, {}, {"Prezzo di Contratto concordato =  \u20AC / cad  99,00"}, {"PREZZO DI"}},
    };
    for (const Caso& caso : casi) {
        CalcoloPrezzoContratto c;
        c.Avvia(Nuovo("100,00"), caso.voci);
        c.importi = {100000, 90000};
        for (int i = 0; i < c.voci.size(); ++i)
            c.Marca(i);
        // Chosen after the marks; in the cases without items it is the only thing that selects a
        // method. No agreed price is set for the last case, so it prints the opener's 99,00.
        c.ImpostaMetodo(caso.metodo);
        RtfScrittore rtf;
        // The outer RTF group is still open after this line, and diContrattoRTF writes inside it
        // with these two fonts declared. Fine must come before the anomalies and the data are
        // read.
        rtf.Riga("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}");
        diContrattoRTF(rtf, c, "\u20AC");
        rtf.Fine();
        EXPECT_EQ(rtf.Anomalie(), 0);
        const EsitoRtf letto = RtfInTesto(rtf.Dati());
        ASSERT_TRUE(letto.ok) << letto.errore.toStdString();
        const QString testo = letto.testo;
        for (const QString& p : caso.presenti)
            EXPECT_TRUE(testo.contains(p)) << p.toStdString() << "\n" << testo.toStdString();
        for (const QString& a : caso.assenti)
            EXPECT_FALSE(testo.contains(a)) << a.toStdString() << "\n" << testo.toStdString();
    }
}

TEST(PrezzoContratto, GiustificazioneDalRecord)
{
    // What the analyses document has of an analysis: the new price and its stored record.
    const CalcoloPrezzoContratto c = CalcoloDaRecord(
        Nuovo("100,00"), "A/1\t100.00\t90.00\tSI\tB.02\t50.00\t40.00\tSI\t-15.000/85,00", {100000, 90000});
    EXPECT_EQ(c.Metodo(), MetodoContratto::ArticoliSimilari);
    // No items are passed in: they are rebuilt from the record, already marked. The record holds
    // just the average, so each rebate is worked out again from its prices: (40 - 50) / 50 =
    // -20.000.
    ASSERT_EQ(c.voci.size(), 2);
    EXPECT_TRUE(c.voci[0].marcata && c.voci[1].marcata);
    EXPECT_EQ(c.voci[1].ribasso, "-20.000");
    EXPECT_EQ(c.Prezzo(), "85,00");
    EXPECT_EQ(CalcoloDaRecord(Nuovo("12,50"), "/11,25", {}).Prezzo(), "11,25");
}

// --- the window -------------------------------------------------------------------------

namespace {

// Each test gets a new window with three similar items. Grid rows 0 and 1 are fixed (the new price
// and the titles), so A.01, B.02 and C.03 are on rows 2, 3 and 4. The tests then call
// RipristinaDatiContratto to supply the amounts and any stored record.
class FinestraContratto : public ::testing::Test {
protected:
    void SetUp() override
    {
        finestra.GestionePrezzi(Nuovo("100,00"),
                                {Similare("A.01", "100.00", "90.00", "-10.000"),
                                 Similare("B.02", "50.00", "40.00", "-20.000"),
                                 Similare("C.03", "10.00", "11.00", "10.000")});
    }
    // The index follows the methods: 0 similar items, 1 whole work, 2 agreed price.
    QRadioButton* Opzione(int i) { return finestra.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(i)); }
    // The name must be that of an existing label, because findChild returns null when nothing
    // matches and the result is used directly.
    QString Etichetta(const QString& nome) { return finestra.findChild<QLabel*>(nome)->text(); }
    QString Marca(int riga) { return finestra.Griglia()->item(riga, 6)->text(); }
    // A click on a cell, as the mouse does it.
    void Clic(int riga)
    {
        QTableWidget* g = finestra.Griglia();
        // The rectangle is in viewport coordinates, and the events go to the viewport, which is
        // where an item view receives the mouse.
        const QPoint punto = g->visualItemRect(g->item(riga, 1)).center();
        for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // On release the left button is still the one that caused the event, but it is no
            // longer among the buttons held down.
            QMouseEvent evento(tipo, punto, g->viewport()->mapToGlobal(punto), Qt::LeftButton,
                               tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &evento);
        }
    }

    frmAnalisi2 finestra;
};

} // namespace

TEST_F(FinestraContratto, ArticoliSimilariColMouseEInvio)
{
    finestra.RipristinaDatiContratto({100000, 90000}, {});
    finestra.show();
    EXPECT_EQ(finestra.Griglia()->item(0, 0)->text(), "NP.01");
    EXPECT_EQ(finestra.Griglia()->item(0, 0)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(finestra.Griglia()->item(1, 7)->text(), "Ribasso\nmedio(%)");
    Clic(2);
    Clic(3);
    Clic(1); // the titles do nothing
    EXPECT_EQ(Marca(2), "SI");
    EXPECT_EQ(Marca(3), "SI");
    EXPECT_EQ(Etichetta("lbRibasso"), "-15.000");
    EXPECT_EQ(Etichetta("lbImporto(3)"), "85,00");
    // Return acts on the current cell's row as a click does: B.02 loses its mark and the average
    // falls back to the -10% of A.01 alone.
    finestra.Griglia()->setCurrentCell(3, 0);
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(finestra.Griglia(), &invio);
    EXPECT_EQ(Marca(3), "");
    EXPECT_EQ(Etichetta("lbImporto(3)"), "90,00");

    // Another method locks the list; coming back recomputes from the marks left.
    Opzione(1)->click();
    // The whole-work rebate is also -10%, so the price does not move; the disabled grid is what
    // shows that the method changed.
    EXPECT_EQ(Etichetta("lbImporto(3)"), "90,00");
    EXPECT_FALSE(finestra.Griglia()->isEnabled());
    Opzione(0)->click();
    EXPECT_TRUE(finestra.Griglia()->isEnabled());
    EXPECT_EQ(Etichetta("lbRibasso"), "-10.000");
    finestra.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_TRUE(finestra.Confermato());
    EXPECT_EQ(finestra.Risposta(), "A.01\t100.00\t90.00\tSI\t-10.000/90,00");
}

TEST_F(FinestraContratto, ConcordatoDigitato)
{
    finestra.RipristinaDatiContratto({100000, 90000}, {});
    finestra.show();
    Opzione(2)->click();
    auto* casella = finestra.findChild<QLineEdit*>("txtPrezzo");
    ASSERT_TRUE(casella->isVisible());
    // With no agreed price yet, the box opens on the contract price the window was given.
    EXPECT_EQ(casella->text(), "99,00");
    casella->clear();
    // The box keeps its decimal comma after the caret: the decimals come after End.
    auto digita = [casella](const QString& testo) {
        // The key code is 0 and the character travels as the event's text, one key press for each
        // character.
        for (const QChar c : testo) {
            QKeyEvent tasto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(casella, &tasto);
        }
    };
    digita("1234");
    // Without End the 5 would land before the comma and join the whole part; after it, the box
    // holds 1234,5, shown as 1.234,50.
    QKeyEvent fine(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(casella, &fine);
    digita("5");
    EXPECT_EQ(Etichetta("lbImporto(3)"), "1.234,50");
    EXPECT_EQ(Etichetta("lbRibasso"), "");
    finestra.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(finestra.Risposta(), "/1.234,50");
}

TEST_F(FinestraContratto, RiapreSulMetodoSalvato)
{
    // The average mixes a rebate and an increase: (-20 + 10) / 2 = -5%, hence 95,00. A.01 is not
    // in the record and stays unmarked.
    finestra.RipristinaDatiContratto({100000, 90000}, "B.02\t50.00\t40.00\tSI\tC.03\t10.00\t11.00\tSI\t-5.000/95,00");
    EXPECT_TRUE(Opzione(0)->isChecked());
    EXPECT_EQ(Marca(2), "");
    EXPECT_EQ(Marca(3), "SI");
    EXPECT_EQ(Marca(4), "SI");
    EXPECT_EQ(Etichetta("lbRibasso"), "-5.000");
    EXPECT_EQ(Etichetta("lbImporto(3)"), "95,00");
    EXPECT_EQ(Etichetta("lbImporto(1)"), "100.000,00");
    EXPECT_EQ(Etichetta("lbImporto(2)"), "90.000,00");

    frmAnalisi2 concordato;
    concordato.GestionePrezzi(Nuovo("100,00"), {});
    concordato.RipristinaDatiContratto({100000, 90000}, "/11,25");
    EXPECT_TRUE(concordato.findChild<QRadioButton*>("Option1(2)")->isChecked());
    EXPECT_EQ(concordato.findChild<QLineEdit*>("txtPrezzo")->text(), "11,25");
    EXPECT_FALSE(concordato.Griglia()->isEnabled());
}

TEST_F(FinestraContratto, ContrattoNulloEModoStampa)
{
    finestra.RipristinaDatiContratto({100000, 0}, {});
    EXPECT_FALSE(Opzione(1)->isEnabled());
    EXPECT_EQ(Opzione(1)->text(), "L'IMPORTO DI CONTRATTO RISULTA NULLO");
    // Choosing the method from code is refused too, so the rule does not depend on the button
    // being disabled.
    finestra.SceglieMetodo(MetodoContratto::InteroLavoro);
    EXPECT_FALSE(Opzione(1)->isChecked());

    NuovoPrezzoContratto n = Nuovo("100,00");
    n.stampa = true;
    frmAnalisi2 stampa;
    stampa.GestionePrezzi(n, {});
    stampa.RipristinaDatiContratto({100000, 90000}, "/11,25"); // print mode restores nothing
    EXPECT_FALSE(stampa.findChild<QRadioButton*>("Option1(2)")->isChecked());
    // This window is never shown, so isVisible would be false whatever the mode; isVisibleTo tells
    // whether the button would appear along with its window.
    EXPECT_TRUE(stampa.findChild<QPushButton*>("cmdStampa")->isVisibleTo(&stampa));
    stampa.findChild<QPushButton*>("cmdOK")->click();
    // In print mode confirming answers "X" in place of a record.
    EXPECT_EQ(stampa.Risposta(), "X");
}

TEST(PrezzoContratto, DallEditoreSulComputoCorrente)
{
    ProgrammaProva programma("prezzo_contratto");
    ScriveFileProva(QDir(programma.lavoro).filePath("Progetto01"), RigheComputoProva("100000-0*/1"));
    SlotCorrente = 1;
    PercorsoCorrente = QDir(programma.lavoro).filePath("Variante01");
    ComputiRiferimento(1, 0) = "Progetto01";
    ContrattoLavoro.Gara = TipoGara::OffertaPrezziUnitari;
    ContrattoLavoro.ImportoContratto = "90.000,00";
    RiempieVoci(TabellaVociSlot(1));

    // The dialog is modal, so the user's actions are queued before the call that opens it; the
    // value returned is taken as the dialog's result.
    Prova().dialoghi << [](QDialog& d) {
        auto& f = static_cast<frmAnalisi2&>(d);
        EXPECT_EQ(f.Griglia()->rowCount(), 6); // the two fixed rows and four items
        f.findChild<QRadioButton*>("Option1(1)")->click();
        f.findChild<QPushButton*>("cmdOK")->click();
        return d.result();
    };
    // The record goes both ways: this one opens the window on the agreed price, and confirming
    // with the whole-work option replaces it. The price is an output.
    QString record = "/11,00";
    QString prezzo;
    ASSERT_TRUE(MostraPrezzoContratto(nullptr, Nuovo("12,50"), record, prezzo));
    EXPECT_EQ(prezzo, "11,25");
    EXPECT_EQ(record, "     \t11,25\t11,25\t-10.000\t/11,25");

    // Annulla answers nothing.
    Prova().dialoghi << [](QDialog& d) {
        d.findChild<QPushButton*>("cmdAnnulla")->click();
        return d.result();
    };
    EXPECT_FALSE(MostraPrezzoContratto(nullptr, Nuovo("12,50"), record, prezzo));
    // Cancelling must leave the caller's stored record intact, here the one from the confirmed
    // call.
    EXPECT_EQ(record, "     \t11,25\t11,25\t-10.000\t/11,25");

    // A bill without items: the message, then the window with nothing to choose.
    IntestaGrigliaVoci(TabellaVociSlot(1));
    // The message box needs its own queued answer, separate from the dialog's, because it comes up
    // before the window.
    Prova().risposte << QMessageBox::Ok;
    Prova().dialoghi << [](QDialog& d) {
        EXPECT_EQ(static_cast<frmAnalisi2&>(d).Griglia()->rowCount(), 2);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(MostraPrezzoContratto(nullptr, Nuovo("12,50"), record, prezzo));
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().UltimoMessaggio(), "Il Lavoro non contiene articoli codificati, nè interni nè di Tariffe.");
}
