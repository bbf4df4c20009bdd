// The economic summary's window driven offscreen: typing into the table, rows added and deleted,
// the preview and its exact undoing, the save with the bill, schemes, and the safety-options use.

#include "accounting/finestre/CasellaQuadro.h"
#include "accounting/finestre/frmQuadroEconomico.h"
#include "accounting/finestre/frmQuadroEconomico2.h"
#include "core/Cartelle.h"
#include "core/finestre/GrigliaFlex.h"
#include "core/PostiComputo.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "prices/finestre/frmIndice.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace C = CellaQuadro;

namespace {

// Each test passes its own folder name, and the folder is emptied first, so a summary saved by an
// earlier run is not found beside the new bill. The argument to RigheComputoProva is the header
// line with the works amount and, after the dash, options still at "*".
QString ComputoFinestra(const char* lavoro)
{
    const QString cartella = CartellaProva() + QStringLiteral("/frmqdr/") + QString::fromLatin1(lavoro);
    QDir(cartella).removeRecursively();
    const QString computo = cartella + QStringLiteral("/Progetto01");
    ScriveFileProva(computo, RigheComputoProva(QStringLiteral("14000-*")));
    // This path does not depend on the bill, so emptying the folder above is not enough; a default
    // scheme left behind could change the rows the tests count.
    QFile::remove(PercorsoSchemaPredefinito());
    return computo;
}

// The figures are chosen to be told apart: 14000 of works less 4000 leaves the 10.000,00 expected
// on row 2, and 420 is the safety amount of option 2.
ContestoQuadro ContestoFinestra(const QString& computo)
{
    ContestoQuadro c;
    c.percorsoComputo = computo;
    c.importoLavori = 14000;
    c.totaleCorpi = 4000;
    c.sicurezza = c.sicurezzaConIncrementi = 420;
    c.testoSicurezza = QStringLiteral("Opzione 2");
    return c;
}

// Header line 4 takes the options text, as the worksheet's save does.
SalvaComputoQuadro RigaQuattro(const QString& computo, int* salvataggi)
{
    // The path is copied, but the counter is held by pointer and must outlive the window that
    // keeps this link. The bill needs at least four lines, since righe[3] is replaced in place and
    // the other lines are written back unchanged.
    return [computo, salvataggi](const QString& opzioni, Messaggi&) {
        ++*salvataggi;
        QStringList righe;
        LeggeRigheFile(computo, righe);
        righe[3] = QStringLiteral("14000-") + opzioni;
        return ScriveRigheFile(computo, righe);
    };
}

// A fatal ASSERT cannot be used in a function that returns a value, so a missing button is
// reported here by its name.
QPushButton* Pulsante(QWidget& w, const QString& nome)
{
    QPushButton* p = w.findChild<QPushButton*>(nome);
    EXPECT_TRUE(p) << nome.toStdString();
    return p;
}

// The characters travel as the event's text, with key code 0. sendEvent delivers each one before
// returning, so the table already reflects the whole text when this ends, and the event can live
// on the stack.
void Digita(QWidget* w, const QString& testo)
{
    for (QChar c : testo) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

// The search starts at row 1, skipping the heading row, and compares the whole description. The
// first match wins; -1 means that no row has it.
int RigaDi(const TabellaQuadro& t, const QString& descrizione)
{
    for (int i = 1; i < t.Righe(); ++i)
        if (t.Cella(i, C::Descrizione) == descrizione)
            return i;
    return -1;
}

// The answer of the common message box: its SI or its NO.
std::function<int(QDialog&)> Risponde(bool si, QString* testo = nullptr)
{
    // The text is read before the click that closes the box. The pointer in testo must stay valid
    // until the dialog has run, which is after this function returns.
    return [si, testo](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSoloHelp"));
        if (testo)
            *testo = d.findChild<QWidget*>(QStringLiteral("Text1"))->property("plainText").toString();
        d.findChild<QPushButton*>(si ? QStringLiteral("cmdOK(1)") : QStringLiteral("cmdOK(2)"))->click();
        return d.result();
    };
}

} // namespace

TEST(frmQuadroEconomico, SiScriveNellaTabellaESiSalvaColComputo)
{
    const QString computo = ComputoFinestra("Finestra_Vlm");
    // Declared before the window because the save link keeps its address.
    int salvataggi = 0;
    frmQuadroEconomico::Collegamenti collegamenti;
    collegamenti.salvaComputo = RigaQuattro(computo, &salvataggi);
    frmQuadroEconomico f(ContestoFinestra(computo), collegamenti);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quadro Economico Riepilogativo"));
    // The count includes the heading row 0, so the last row is 29, used further down.
    EXPECT_EQ(f.Griglia()->Rows(), 30);
    EXPECT_EQ(f.Griglia()->TextMatrix(2, C::TotaleSotto), QStringLiteral("10.000,00"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbSic1"))->text(), QStringLiteral("420,00"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lbSic2"))->text(), QStringLiteral("Opzione 2"));
    EXPECT_FALSE(Pulsante(f, QStringLiteral("Command1"))->isEnabled()); // no options window linked

    // Typing an amount: the cell, the totals and the grand total follow at once.
    const int imprevisti = RigaDi(f.Tabella(), QStringLiteral("Per Imprevisti"));
    // On the window this call moves the edit box to a cell; the method of the same name on the
    // table, used in the preview test, writes a value.
    f.ModificaCella(imprevisti, C::TotaleSotto);
    EXPECT_EQ(f.Griglia()->Col(), C::TotaleSotto);
    EXPECT_FALSE(f.Casella()->isReadOnly());
    Digita(f.Casella(), QStringLiteral("1500"));
    EXPECT_EQ(f.Tabella().Cella(imprevisti, C::TotaleSotto), QStringLiteral("1.500,00"));
    // Row 4 is the title of chapter B, which gathers the amounts of the rows below it; so far that
    // is just the 1500.
    EXPECT_EQ(f.Griglia()->TextMatrix(4, C::TotaleCapitolo), QStringLiteral("1.500,00"));
    // 14000 of works plus 1500 makes 15.500,00: the 420 of safety is not added on top.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Totale  \u20AC   15.500,00"));
    // A base row's description stays as loaded.
    f.ModificaCella(imprevisti, C::Descrizione);
    // The request for the description is not refused outright: the edit box lands on the
    // percentage column of the same row.
    EXPECT_EQ(f.Griglia()->Col(), C::Percentuale);
    // Row 1 belongs to the works, so its text is read-only and no row can be added there.
    f.ModificaCella(1, C::Descrizione);
    EXPECT_TRUE(f.Casella()->isReadOnly());
    EXPECT_FALSE(Pulsante(f, QStringLiteral("cmdMove(3)"))->isEnabled());

    // "&Aggiunge" on an item row inserts an item at once; "&Elimina" asks first.
    const int rilievi = RigaDi(f.Tabella(), QStringLiteral("Rilievi"));
    f.ModificaCella(rilievi, C::Importo);
    Pulsante(f, QStringLiteral("cmdMove(3)"))->click();
    // The new item takes the current row's place and its number 3, and "Rilievi" moves down to
    // become 4.
    EXPECT_EQ(f.Tabella().Cella(rilievi, C::Voce), QStringLiteral("3"));
    EXPECT_EQ(f.Tabella().Cella(rilievi + 1, C::Voce), QStringLiteral("4"));
    EXPECT_EQ(f.Griglia()->Rows(), 31);
    // No cell is selected first: adding the row has already put the edit box on the new
    // description.
    Digita(f.Casella(), QStringLiteral("Rilievi aerei"));
    EXPECT_EQ(f.Tabella().Cella(rilievi, C::Descrizione), QStringLiteral("Rilievi aerei"));
    // Two answers for two clicks: No leaves the 31 rows, Yes brings them back to 30.
    Prova().risposte = {QMessageBox::No, QMessageBox::Yes};
    Pulsante(f, QStringLiteral("cmdMove(4)"))->click();
    EXPECT_EQ(f.Griglia()->Rows(), 31);
    Pulsante(f, QStringLiteral("cmdMove(4)"))->click();
    EXPECT_EQ(f.Griglia()->Rows(), 30);
    // Both messages come from the two deletions; adding the item asked nothing.
    EXPECT_EQ(Prova().messaggi.size(), 2);
    EXPECT_EQ(Prova().messaggi[0].testo, MessaggioEliminaRigo());

    // At the last row the kind is asked: a sub-chapter of B.
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmQuadroEconomico2"));
        auto& q = static_cast<frmQuadroEconomico2&>(d);
        // The first kind cannot be chosen at this row, so the test takes the second, the
        // sub-chapter.
        EXPECT_FALSE(q.Option1(0)->isEnabled());
        q.Option1(1)->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        return d.result();
    }};
    f.ModificaCella(29, C::Descrizione);
    Pulsante(f, QStringLiteral("cmdMove(3)"))->click();
    // The sub-chapter takes row 29 itself and the next number, 15.
    EXPECT_EQ(f.Tabella().Cella(29, C::Sotto), QStringLiteral("15"));

    // "&Salva": the options differ from the bill's "*": NO keeps the window as it is.
    Prova().dialoghi = {Risponde(false)};
    Pulsante(f, QStringLiteral("cmdVai(0)"))->click();
    // The refusal stops the save before either file is touched: the link is not called and the
    // summary's file is not created.
    EXPECT_EQ(f.RisultatoSalva(), QStringLiteral("annulla"));
    EXPECT_EQ(salvataggi, 0);
    EXPECT_FALSE(QFile::exists(PercorsoFileQuadro(computo)));
    Prova().dialoghi = {Risponde(true)};
    Pulsante(f, QStringLiteral("cmdVai(0)"))->click();
    EXPECT_EQ(salvataggi, 1);
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(computo, righe));
    // The safety options stand before "^" and the labour ones after it: 420.00 with option 2, then
    // no labour amount with option 5.
    EXPECT_EQ(righe.at(3), QStringLiteral("14000-420.00*/2^*/5"));
    ASSERT_TRUE(LeggeRigheFile(PercorsoFileQuadro(computo), righe));
    // The same amount is written with a comma in the summary's file and with a dot in the bill's
    // header.
    EXPECT_EQ(righe.at(1), QStringLiteral("420,00^"));

    // "OK" saves again, now without asking, and closes.
    Pulsante(f, QStringLiteral("cmdVai(2)"))->click();
    EXPECT_EQ(salvataggi, 2);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The three are the kind of row, the NO and the SI. The deletion messages are counted apart,
    // in messaggi.
    EXPECT_EQ(Prova().dialoghiMostrati.size(), 3);
}

TEST(frmQuadroEconomico, AnteprimaEAnnullaRendonoLaTabellaComEra)
{
    const QString computo = ComputoFinestra("Anteprima_Vlm");
    frmQuadroEconomico f(ContestoFinestra(computo));
    f.show();
    // Without works there is no preview.
    TabellaQuadro& t = f.Tabella();
    const int tecniche = RigaDi(t, QStringLiteral("spese tecniche:"));
    // The item between these two is left empty on purpose, to see it dropped and the next one
    // renumbered in the preview.
    t.ModificaCella(tecniche + 1, C::Importo, QStringLiteral("2.000"));
    t.ModificaCella(tecniche + 3, C::Importo, QStringLiteral("500"));
    const int iva = RigaDi(t, QStringLiteral("- sulle spese tecniche"));
    t.ModificaCella(iva, C::Percentuale, QStringLiteral("22"));
    // A reference is stored as the row number of the sub-chapter; the preview turns it into the
    // label "B1" in the text.
    t.ModificaCella(iva, C::Riferimento, QString::number(tecniche));
    t.importoProgetto = 20000;
    // Values written straight into the table skip the edit box, so the totals must be worked out
    // before the copy below is taken.
    t.CalcolaTotaliQuadro();
    // A QList copy has value semantics, so the preview's changes to the table do not reach it and
    // it can serve as the yardstick for the undoing.
    const QList<RigoQuadro> prima = t.righi;

    Pulsante(f, QStringLiteral("cmdVai(1)"))->click();
    ASSERT_TRUE(f.InAnteprima());
    // The same buttons change role in the preview: this one now prints, and cmdRipristina saves a
    // scheme instead of loading one.
    EXPECT_EQ(Pulsante(f, QStringLiteral("cmdVai(1)"))->text(), QStringLiteral("STAMPA"));
    EXPECT_EQ(Pulsante(f, QStringLiteral("cmdRipristina"))->text(),
              QStringLiteral("Salva questo schema come Quadro Utente"));
    for (const char* nascosto : {"cmdHelp(0)", "cmdHelp(1)", "cmdMove(3)", "cmdMove(4)", "cmdVai(0)", "cmdVai(2)"})
        EXPECT_FALSE(Pulsante(f, QString::fromLatin1(nascosto))->isVisible()) << nascosto;
    EXPECT_FALSE(Pulsante(f, QStringLiteral("Command2"))->isEnabled());
    // The percentage column is folded to nothing because its figure has moved into the
    // description, as the check on the 22.000% text shows.
    EXPECT_EQ(f.Griglia()->ColWidth(C::Percentuale), 0);
    EXPECT_EQ(f.Tabella().ColonneModificabili(2), QList<int>());
    EXPECT_EQ(f.Griglia()->TextMatrix(f.Griglia()->Rows() - 1, C::Descrizione),
              QStringLiteral("TOTALE  \"B\" - SOMME A DISPOSIZIONE DELL'AMMINISTRAZIONE:"));
    EXPECT_GT(RigaDi(f.Tabella(), QStringLiteral("- sulle spese tecniche (22.000% di \"B1\")")), 0);

    // The preview saved as a user scheme.
    QDir(CartellaGruppiQuadro()).removeRecursively();
    // Two dialogs follow one another: the list for choosing the place, then the input for the name
    // that goes in brackets in the file name.
    Prova().dialoghi = {[](QDialog& d) {
                            auto& indice = static_cast<frmIndice&>(d);
                            EXPECT_EQ(d.windowTitle(), QStringLiteral("Salva come ..."));
                            EXPECT_EQ(indice.Lista()->count(), 1);
                            indice.Lista()->setCurrentRow(0);
                            indice.Conferma();
                            return d.result();
                        },
                        [](QDialog& d) {
                            d.findChild<QLineEdit*>(QStringLiteral("txtEdit(3)"))->setText(QStringLiteral("scuole"));
                            d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
                            return d.result();
                        }};
    Pulsante(f, QStringLiteral("cmdRipristina"))->click();
    QStringList schema;
    ASSERT_TRUE(LeggeRigheFile(CartellaGruppiQuadro() + QStringLiteral("/QuadroUtente01(scuole).Txt"), schema));
    // A number before the first tab marks a sub-chapter, one after it an item. Amounts are left
    // out, and the third technical item has become number 2 because the empty one before it is
    // gone.
    EXPECT_EQ(schema,
              (QStringList{"1\t\tspese tecniche:", "\t1\tProgettazione, direzione, contabilità, piano particellare",
                           "\t2\tSpese per conferenze di servizi",
                           "2\t\tI.V.A.:", "\t1\t- sulle spese tecniche (22.000% di \"B1\")"}));

    // "Annulla" gives the table back cell for cell, references and markers included.
    Pulsante(f, QStringLiteral("cmdVai(3)"))->click();
    EXPECT_FALSE(f.InAnteprima());
    // The whole rows are compared, not just the visible text, so a reference left in its preview
    // form would fail here.
    EXPECT_EQ(f.Tabella().righi, prima);
    EXPECT_EQ(Pulsante(f, QStringLiteral("cmdVai(1)"))->text(), QStringLiteral("Pre - Stampa"));
    EXPECT_TRUE(Pulsante(f, QStringLiteral("cmdVai(0)"))->isVisible());
    EXPECT_GT(f.Griglia()->ColWidth(C::Percentuale), 0);
    // The reference is a row number again, no longer "B1".
    EXPECT_EQ(f.Griglia()->TextMatrix(iva, C::Riferimento), QString::number(tecniche));

    // The user scheme comes back through "Reimposta Quadro".
    Prova().risposte = {QMessageBox::Yes};
    Prova().dialoghi = {[](QDialog& d) {
        auto& indice = static_cast<frmIndice&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Chiamata Quadri Disponibili"));
        EXPECT_EQ(indice.Lista()->item(0)->text(), QStringLiteral("Quadro Generale"));
        // Row 0 is the general scheme, so the user's scheme saved above is row 1.
        indice.Lista()->setCurrentRow(1);
        indice.Conferma();
        return d.result();
    }};
    Pulsante(f, QStringLiteral("cmdRipristina"))->click();
    EXPECT_EQ(Prova().messaggi.last().testo, DomandaReimpostaQuadro());
    // Counted with the heading: 1 + 3 + 1 + 5 + 1 = 11. The five are the lines of the saved
    // scheme, which therefore begin at row 5, right after chapter B on row 4.
    EXPECT_EQ(f.Tabella().Righe(), 11); // three of the works, chapter B, five rows, the empty one
    EXPECT_EQ(f.Tabella().Cella(5, C::Descrizione), QStringLiteral("spese tecniche:"));
}

TEST(frmQuadroEconomico, StampaDallAnteprima)
{
    ValutaLavoro = QStringLiteral("Euro");
    // The print writes under this path, so its folder is created before the window is used.
    PercorsoFileTemp = CartellaProva() + QStringLiteral("/Temp/FileTemp");
    QDir().mkpath(CartellaProva() + QStringLiteral("/Temp"));
    const QString computo = ComputoFinestra("Stampa_Vlm");
    PercorsoCorrente = computo;
    frmQuadroEconomico f(ContestoFinestra(computo));
    f.show();
    // The first click opens the preview; the second one, on the same button, prints.
    Pulsante(f, QStringLiteral("cmdVai(1)"))->click();
    ASSERT_TRUE(f.InAnteprima());
    Prova().dialoghi = {[](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmOpzioniStampe"));
        return int(QDialog::Rejected);
    }};
    Pulsante(f, QStringLiteral("cmdVai(1)"))->click();
    // Giving up at the print options still leaves the preview, and the single dialog recorded
    // shows that nothing else was opened after it.
    EXPECT_FALSE(f.InAnteprima());
    EXPECT_EQ(Prova().dialoghiMostrati, QStringList{QStringLiteral("frmOpzioniStampe")});
}

TEST(frmQuadroEconomico, GestioneOneriSicurezzaSenzaFinestra)
{
    const QString computo = ComputoFinestra("Oneri_Vlm");
    // Fixed so that the options can be read back from slot 1 at the end.
    SlotCorrente = 1;
    int salvataggi = 0;
    frmQuadroEconomico::Collegamenti collegamenti;
    collegamenti.salvaComputo = RigaQuattro(computo, &salvataggi);
    bool conferma = false;
    // The link plays the options window: it fills the table and returns conferma, captured by
    // reference so that one link can first refuse and later confirm.
    collegamenti.opzioniSicurezza = [&conferma](QWidget*, TabellaQuadro& t) {
        // The mode is set for the length of this call and put back afterwards; the "prima"
        // assigned below is there to show the restoring, after a refusal as well as after a
        // confirmation.
        EXPECT_EQ(ModoScambio, QStringLiteral("onerisic"));
        t.testoSicurezza = QStringLiteral("5.00% sui Lavori");
        t.testoManodopera = QStringLiteral("Opzione 5");
        t.manodopera = t.manodoperaConIncrementi = 1200;
        return conferma;
    };
    ModoScambio = QStringLiteral("prima");
    // Annulla in the options window: nothing saved.
    EXPECT_FALSE(GestioneOneriSicurezza(nullptr, ContestoFinestra(computo), collegamenti));
    EXPECT_FALSE(QFile::exists(PercorsoFileQuadro(computo)));
    EXPECT_EQ(ModoScambio, QStringLiteral("prima"));

    conferma = true;
    QString domanda;
    Prova().dialoghi = {Risponde(true, &domanda)};
    EXPECT_TRUE(GestioneOneriSicurezza(nullptr, ContestoFinestra(computo), collegamenti));
    EXPECT_EQ(domanda, DomandaOpzioniModificate(true));
    EXPECT_EQ(salvataggi, 1);
    QStringList righe;
    ASSERT_TRUE(LeggeRigheFile(computo, righe));
    // Safety chosen as a percentage writes 5.00% after the "*" and no amount before it; labour
    // after the "^" has its 1200.00 and option 5.
    EXPECT_EQ(righe.at(3), QStringLiteral("14000-*5.00%^1200.00*/5"));
    // Element 3 holds the safety percentage, and element 2 of the labour options the free amount.
    EXPECT_EQ(OpzioniSicurezza(1, 3), 5);
    EXPECT_EQ(OpzioniManodopera(1, 2), 1200);
    EXPECT_EQ(ModoScambio, QStringLiteral("prima"));
}
