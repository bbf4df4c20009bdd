// The tariffs window, the tariff replacement dialog, the notes viewer and the material tables
// viewer, driven offscreen on copies of the test tariffs.

#include "supporto/PercorsiProve.h"
#include "SupportoPrezzi.h"

#include "prices/archivi/AvvertenzeTariffa.h"
#include "prices/ricerca/RicercaPrezzi.h"
#include "prices/archivi/SostituzioneTariffa.h"
#include "prices/archivi/TabelleMateriali.h"
#include "prices/archivi/Tariffe.h"
#include "prices/finestre/frmAvvertenze.h"
#include "prices/finestre/frmCambiaTar.h"
#include "prices/finestre/frmTabelleMat.h"
#include "prices/finestre/frmTariffe.h"

#include "core/FileImpostazioni.h"
#include "core/PostiComputo.h"
#include "core/RtfLettore.h"
#include "core/StatoProgramma.h"
#include "core/TabellaVoci.h"
#include "core/TestoFile.h"
#include "core/Vocabolario.h"
#include "supporto/ComputiProva.h"
#include "supporto/InterfacciaProva.h"
#include "supporto/StampaQt.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A bill in the slot, nothing more: the tariffs window only tells it its prices changed.
class ComputoTariffeProva : public ComputoDelPosto {
public:
    // Each override gives the smallest valid answer: saving a row does nothing, saving the bill
    // reports success without writing, and the data list is empty.
    void Salvarigo(int) override { }
    bool Salva(const QString&, QString*, QString*) override { return true; }
    QString ListaDati(int, int, int) const override { return {}; }
    int NumeroCapitoli() const override { return 1; }
};

// Common start of the tests below. The price files are written first, then the settings path is
// set, and only then are the price lists and default settings loaded, so the load finds the two
// tariffs as rewritten here.
struct Programma {
    // As a member it is initialised before the constructor body runs, so its folders can be used
    // by the writes below.
    ProgrammaProva p{QStringLiteral("finestre-tariffe")};
    Programma()
    {
        ScriveByteProva(p.prezzari + QStringLiteral("/Campania 13/0_Indice"), B("Euro\nE.01\tScavi\n"));
        ScriveByteProva(p.prezzari + QStringLiteral("/Campania 13/E.01"),
                        B("Art. E.01.010.010.a Mc|100.00\nScavo\n<>\n\n"));
        ScriveByteProva(p.prezzari + QStringLiteral("/Da Incrementare/0_Indice"), B("Euro\nG1\tGruppo\n"));
        // The two prices serve the increment test: 100.00 gives a round result, while 9.99 needs
        // rounding.
        ScriveByteProva(p.prezzari + QStringLiteral("/Da Incrementare/G1"),
                        B("Art. G1.1 Mq|100.00\nCento\n<>\n\nArt. G1.2 Mq|9.99\nNove\n<>\n\n"));
        PercorsoImpostazioni = p.cartella + QStringLiteral("/defCOM");
        Messaggi m;
        // The fatal ASSERT macros return from the function and cannot be used in a constructor, so
        // a failed load is recorded here and the test goes on.
        EXPECT_TRUE(CaricaPrezzari(m));
        EXPECT_TRUE(LeggeImpostazioniDefault(m));
    }
};

// Rows are found by name each time because the arrows and newly created tariffs change their
// order. Returns -1 when the name is absent.
int RigaDellaTariffa(frmTariffe& f, const QString& nome)
{
    for (int i = 0; i < f.Righe().size(); ++i) {
        if (f.Righe().at(i).nome == nome)
            return i;
    }
    return -1;
}

// An answer of the input dialog: the text typed, then O.K. (or Annulla for an empty text).
std::function<int(QDialog&)> RispostaTesto(const QString& testo, int casella = 3)
{
    // Captured by value, since the dialog opens after this function has returned.
    return [testo, casella](QDialog& d) {
        // Answers are used in the order they were queued, so the name check reveals a dialog that
        // opens out of turn.
        EXPECT_EQ(d.objectName(), QStringLiteral("frmInput01"));
        if (testo.isEmpty()) {
            d.findChild<QPushButton*>(QStringLiteral("Command1(1)"))->click();
        } else {
            // The box number becomes part of the object name: 3 gives "txtEdit(3)", used for names
            // and prefixes, while the percentage is typed in "txtEdit(0)".
            d.findChild<QLineEdit*>(QStringLiteral("txtEdit(%1)").arg(casella))->setText(testo);
            d.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
        }
        return d.result();
    };
}

// Answers the option dialog by checking the radio button with the given number and confirming with
// "cmdOK(1)". The dialog's own result is passed back, as a user's click would leave it.
std::function<int(QDialog&)> SceltaOpzione(int opzione)
{
    return [opzione](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSoloHelp"));
        d.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(opzione))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("cmdOK(1)"))->click();
        return d.result();
    };
}

} // namespace

TEST(frmTariffe, SenzaComputoOrdinaIncrementaEdEsceConEsc)
{
    Programma a;
    frmTariffe f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gestione Tariffe - PARAMETRI DI DEFAULT"));
    const int campania = RigaDellaTariffa(f, QStringLiteral("Campania 13"));
    // At least 1, not 0: a tariff already on top would leave the loop below without a single move
    // to test.
    ASSERT_GE(campania, 1);
    // Campania 13 to the top with the up arrow; the first row's up arrow changes nothing.
    f.GrigliaTariffe()->setCurrentCell(campania, 0);
    // Each click raises the tariff by one row, so from row 2 two clicks reach row 0. The row is
    // not selected again between clicks, so this works only if the selection follows the moved
    // tariff.
    for (int i = 0; i < campania; ++i)
        ClicPulsante(f, "cmdSuGiu(0)");
    ClicPulsante(f, "cmdSuGiu(0)");
    EXPECT_EQ(f.Righe().at(0).nome, QStringLiteral("Campania 13"));
    EXPECT_EQ(TariffaCorrente, QStringLiteral("Campania 13"));
    EXPECT_EQ(f.GrigliaGruppi()->item(0, 1)->text(), QStringLiteral("E.01"));
    // Looked up after the moves, which may have shifted the other rows.
    const int prova = RigaDellaTariffa(f, TariffaUtenteProva);
    // Changing the item's text acts like an edit in the cell: the window rewrites "5" with three
    // decimals, and below it puts the last good value back when the text is not a number.
    f.GrigliaTariffe()->item(prova, 1)->setText(QStringLiteral("5"));
    EXPECT_EQ(f.GrigliaTariffe()->item(prova, 1)->text(), QStringLiteral("5.000"));
    f.GrigliaTariffe()->item(prova, 1)->setText(QStringLiteral("abc"));
    EXPECT_EQ(f.GrigliaTariffe()->item(prova, 1)->text(), QStringLiteral("5.000"));
    // Leaving with reject(), as Esc does, must still save the order and the increments. For this
    // reason the result expected at the end is Accepted.
    f.reject();
    QStringList righe;
    LeggeRigheFile(PercorsoImpostazioni, righe);
    // The fifth line of the settings holds the currency, then each tariff's name and increment in
    // grid order. value() gives an empty string for a missing line, so a short file fails the
    // check without an index error.
    EXPECT_TRUE(righe.value(4).startsWith(QStringLiteral("Euro,Campania 13,0.000,"))) << qPrintable(righe.value(4));
    EXPECT_TRUE(righe.value(4).contains(QString::fromUtf8(",§Prova,5.000"))) << qPrintable(righe.value(4));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

TEST(frmTariffe, CreaTariffaUtenteEPrefissoUsato)
{
    Programma a;
    frmTariffe f;
    // A used prefix is refused naming its tariff and asked again; then a free one.
    Prova().dialoghi = {RispostaTesto(QStringLiteral("Nuova")), RispostaTesto(QStringLiteral("PR")),
                        RispostaTesto(QStringLiteral("NU"))};
    // One Ok for the single message expected, the refusal of prefix PR. The prefix is then asked
    // again without asking for the name a second time.
    Prova().risposte = {QMessageBox::Ok};
    ClicPulsante(f, "cmdTariffa(0)");
    // Fatal, because the next line takes the first message of the list.
    ASSERT_EQ(Prova().messaggi.size(), 1);
    EXPECT_EQ(Prova().messaggi.at(0).testo, TestiTariffe::PrefissoUsato(TariffaUtenteProva));
    // The name was typed as "Nuova": the window adds the § mark of user tariffs and puts the new
    // one in the first row.
    ASSERT_EQ(f.Righe().value(0).nome, QString::fromUtf8("§Nuova"));
    EXPECT_EQ(f.RigaCorrente(), 0);
    ASSERT_EQ(f.GrigliaGruppi()->rowCount(), 1);
    // The first group code is the accepted prefix followed by 01, and its first article is "NU01
    // 001". The article is fetched through Preleva, which shows that the group's price file was
    // written as well as the grid filled.
    EXPECT_EQ(f.GrigliaGruppi()->item(0, 1)->text(), QStringLiteral("NU01"));
    EXPECT_EQ(f.GrigliaGruppi()->item(0, 2)->text(), QStringLiteral("Descrizione prezzi gruppo 01"));
    EXPECT_EQ(Preleva(QString::fromUtf8("§Nuova"), QStringLiteral("NU01 001")).unita, QStringLiteral("Mc"));
    QStringList righe;
    // The window is still open, so the settings must have been saved by the creation itself and
    // not on closing.
    LeggeRigheFile(PercorsoImpostazioni, righe);
    EXPECT_TRUE(righe.value(4).startsWith(QString::fromUtf8("Euro,§Nuova,0.000,"))) << qPrintable(righe.value(4));

    // After PR07 comes PR08; the name in use is refused and asked again.
    f.GrigliaTariffe()->setCurrentCell(RigaDellaTariffa(f, TariffaUtenteProva), 0);
    // The index is rewritten behind the window's back with a single group numbered 7. The next
    // code must come from that number, 7 + 1 = 8, and not from the count of groups, which would
    // give PR02.
    ScriveByteProva(a.p.prezzari + QStringLiteral("/") + TariffaUtenteProva + QStringLiteral("/0_Indice"),
                    B("Euro\nPR07\tSettimo\n"));
    // The tariff is already the current row, and selecting it again would raise no change signal.
    // It is shown explicitly so that the grid takes the rewritten index.
    f.MostraTariffa(RigaDellaTariffa(f, TariffaUtenteProva));
    ClicPulsante(f, "cmdAggiunge");
    ASSERT_EQ(f.GrigliaGruppi()->rowCount(), 2);
    EXPECT_EQ(f.GrigliaGruppi()->item(1, 1)->text(), QStringLiteral("PR08"));
    // "Nuova" is refused although the existing tariff is called "§Nuova". The empty second answer
    // cancels the repeated request and so ends the loop.
    Prova().dialoghi = {RispostaTesto(QStringLiteral("Nuova")), RispostaTesto(QString())};
    Prova().risposte = {QMessageBox::Ok};
    ClicPulsante(f, "cmdTariffa(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiTariffe::NomeEsistente());
}

TEST(frmTariffe, CopiaIncrementataEExplorer)
{
    Programma a;
    frmTariffe f;
    f.GrigliaTariffe()->setCurrentCell(RigaDellaTariffa(f, QStringLiteral("Da Incrementare")), 0);
    // The copy asks three things in this order: the new name, the kind of operation, and the
    // percentage, which goes in box 0 instead of the usual box 3.
    Prova().dialoghi = {RispostaTesto(QStringLiteral("Piu Dieci")), SceltaOpzione(0),
                        RispostaTesto(QStringLiteral("10"), 0)};
    ClicPulsante(f, "cmdTariffa(1)");
    // The copy of an unmarked tariff gets the typed name without the § mark, and takes the first
    // row.
    ASSERT_EQ(f.Righe().value(0).nome, QStringLiteral("Piu Dieci"));
    DimenticaArchiviPrelevati();
    EXPECT_EQ(Preleva(QStringLiteral("Piu Dieci"), QStringLiteral("G1.1")).prezzo, QStringLiteral("110.00"));
    // 9.99 plus 10% is 10.989, written with two decimals as 10.99. The source tariff, checked
    // next, keeps its 100.00.
    EXPECT_EQ(Preleva(QStringLiteral("Piu Dieci"), QStringLiteral("G1.2")).prezzo, QStringLiteral("10.99"));
    EXPECT_EQ(Preleva(QStringLiteral("Da Incrementare"), QStringLiteral("G1.1")).prezzo, QStringLiteral("100.00"));

    // Explorer opens "Prezzari" through the shell, the program stays.
    Prova().dialoghi = {SceltaOpzione(0)};
    ClicPulsante(f, "cmdCartellaWin");
    EXPECT_EQ(Prova().apertiConShell, QStringList{CartellaPrezzari()});
    // A QDialog's result starts at 0, so this shows that the click did not accept the window.
    EXPECT_EQ(f.result(), 0);
}

TEST(frmTariffe, ConComputoApertoNienteCopieEIncrementiNelLavoro)
{
    Programma a;
    // Copies every field of every tariff from set 0 to set 1, the one for the slot opened just
    // below. Tariffs are counted from 1 and fields from 0.
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i) {
        for (int c = 0; c < TabellaTariffeLavoro::Campi; ++c)
            TariffeLavoro(c, i, 1) = TariffeLavoro.Valore(c, i, 0);
    }
    // The slot and the path are set before the window is built, because its title already tells
    // whether it works on the defaults or on the current job.
    SlotCorrente = 1;
    PercorsoCorrente = a.p.lavoro + QStringLiteral("/Progetto01");
    frmTariffe f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gestione Tariffe - PARAMETRI ASSOCIATI AL LAVORO CORRENTE"));
    // Two answers for two refusals: the copy button and the folder button each show a message
    // while a bill is open.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    ClicPulsante(f, "cmdTariffa(1)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiTariffe::ConComputoAperto());
    ClicPulsante(f, "cmdCartellaWin");
    // The second refusal comes before the shell is called, so no folder is recorded as opened.
    EXPECT_TRUE(Prova().apertiConShell.isEmpty());
    // The open bill is asked to recompute: its window does it and reports.
    auto computo = std::make_shared<ComputoTariffeProva>();
    // Places are global to the program: they are created only if there are none, so those already
    // present are kept.
    if (NumeroPosti() < 1)
        CreaPosti(1);
    AffidaComputo(1, computo);
    int ricalcoli = 0;
    // The counter is captured by reference, so each request for a recalculation made while this
    // test runs is seen here.
    QObject::connect(computo.get(), &ComputoDelPosto::RicalcoloChiesto, [&ricalcoli] { ++ricalcoli; });
    f.GrigliaTariffe()->item(RigaDellaTariffa(f, TariffaUtenteProva), 1)->setText(QStringLiteral("7"));
    ClicPulsante(f, "cmdOK");
    // Confirming with a changed increment asks for one recalculation, not one for each tariff or
    // each edit.
    EXPECT_EQ(ricalcoli, 1);
    // Gives up the place's hold on this test's bill, so the global slot does not keep it for
    // whatever runs next.
    AffidaComputo(1, nullptr);
    QStringList dgl;
    // With a bill open the increments go to the job's own 0_dgl, in the folder of
    // PercorsoCorrente, and not to the default settings. The typed 7 is saved as 7.000.
    LeggeRigheFile(a.p.lavoro + QStringLiteral("/0_dgl"), dgl);
    EXPECT_TRUE(dgl.join(QLatin1Char('\n')).contains(QString::fromUtf8(",§Prova,7.000"))) << qPrintable(dgl.join("|"));
}

TEST(frmCambiaTar, SceltaRifiutataEConfermata)
{
    Programma a;
    SlotCorrente = 1;
    TabellaVoci& voci = TabellaVociSlot(1);
    voci.ImpostaRighe(3);
    const int ta = ColonnaDaChiave(QStringLiteral("ta"));
    const int ai = ColonnaDaChiave(QStringLiteral("ai"));
    // Column "ta" holds the tariff's name alone, while "ai" holds the name joined directly to the
    // article code, here "Ufficiale Prova" and "A1.01".
    voci.ImpostaCella(1, ta, QStringLiteral("Ufficiale Prova"));
    voci.ImpostaCella(1, ai, QStringLiteral("Ufficiale ProvaA1.01"));
    // A row of internal prices must not count as a tariff to replace, and the third row is left
    // unfilled. This is why the left list is expected to have just one entry.
    voci.ImpostaCella(2, ta, Archivi::PrezziInterni);
    // Only field 1 of each tariff is copied to the slot's set, and before the dialog is built,
    // since its lists are read right after.
    for (int i = 1; i <= TariffeLavoro.NumeroTariffe(); ++i)
        TariffeLavoro(1, i, 1) = TariffeLavoro.Valore(1, i, 0);
    frmCambiaTar d;
    auto* sinistra = d.findChild<QListWidget*>(QStringLiteral("List1(0)"));
    auto* destra = d.findChild<QListWidget*>(QStringLiteral("List1(1)"));
    ASSERT_EQ(sinistra->count(), 1);
    // Selecting an item from code does not raise itemClicked, so the signal is emitted by hand. A
    // failed ASSERT inside the lambda leaves only the lambda, not the test.
    auto sceglie = [](QListWidget* lista, const QString& nome) {
        const auto trovate = lista->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(trovate.size(), 1) << qPrintable(nome);
        emit lista->itemClicked(trovate.first());
    };
    sceglie(sinistra, QStringLiteral("Ufficiale Prova"));
    sceglie(destra, QStringLiteral("Ufficiale Prova"));
    // One answer for each of the two refusals below, equal tariffs and mixed kinds. The final
    // confirmation shows no message.
    Prova().risposte = {QMessageBox::Ok, QMessageBox::Ok};
    ClicPulsante(d, "cmdOK(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(), TestiSostituzione::TariffeUguali());
    // Only the right side is chosen again: the left choice must survive the refusals for the later
    // confirmation to work.
    sceglie(destra, TariffaUtenteProva);
    ClicPulsante(d, "cmdOK(0)");
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("Impossibile scambiare una tariffa normale con una utente o viceversa."));
    // A refused exchange leaves the result empty, so a caller cannot take a pair that was never
    // accepted.
    EXPECT_EQ(d.ScambioTariffe[0], QString());
    sceglie(destra, QStringLiteral("Campania 13"));
    ClicPulsante(d, "cmdOK(0)");
    // Element 0 is the tariff to be replaced and element 1 the one taking its place.
    EXPECT_EQ(d.ScambioTariffe[0], QStringLiteral("Ufficiale Prova"));
    EXPECT_EQ(d.ScambioTariffe[1], QStringLiteral("Campania 13"));
}

TEST(frmAvvertenze, PaginaDelGruppoETutteInUnDocumento)
{
    Programma a;
    const QString t = a.p.prezzari + QStringLiteral("/Ufficiale Prova/");
    ScriveByteProva(t + QStringLiteral("AvvertenzeGenerali.rtf"),
                    QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Avvertenze generali\\par}\r\n"));
    ScriveByteProva(t + QStringLiteral("E02.Rtf"), QByteArray("{\\rtf1\\ansi\\pard { \\b Murature}\\par}\r\n"));
    // A page that leaves a group open must not swallow the others.
    ScriveByteProva(t + QStringLiteral("A1.Rtf"), QByteArray("{\\rtf1\\ansi\\pard {\\i aperto\\par}\r\n"));
    frmAvvertenze f;
    // The second argument is the path of the group's price file without an extension. Its name,
    // E02, matches the page E02.Rtf in spite of the different case of the extension.
    ASSERT_TRUE(f.Carica(QStringLiteral("Ufficiale Prova"), t + QStringLiteral("E02")));
    ASSERT_GE(f.NodoMostrato(), 0);
    EXPECT_EQ(f.Nodi().at(f.NodoMostrato()).testo, QStringLiteral("E02"));
    EXPECT_TRUE(f.findChild<QTextBrowser*>(QStringLiteral("RichTextBox1"))->toPlainText().contains("Murature"));
    // Group A10 has no page. The general page is shown, and not A1, so a name that is only the
    // beginning of the group's does not match.
    ASSERT_TRUE(f.Carica(QStringLiteral("Ufficiale Prova"), t + QStringLiteral("A10")));
    EXPECT_EQ(f.Nodi().at(f.NodoMostrato()).testo, QStringLiteral("AvvertenzeGenerali"));

    RtfScrittore documento;
    CompilaAvvertenze(f.Nodi(), documento);
    EXPECT_EQ(documento.Anomalie(), 0);
    // The document is read back as text to prove that it can be parsed to its end and that all
    // three pages are in it, including the text of the unclosed one.
    const EsitoRtf esito = RtfInTesto(documento.Dati());
    ASSERT_TRUE(esito.ok) << qPrintable(esito.errore);
    EXPECT_TRUE(esito.testo.contains(QStringLiteral("Avvertenze generali"))) << qPrintable(esito.testo);
    EXPECT_TRUE(esito.testo.contains(QStringLiteral("Murature")));
    EXPECT_TRUE(esito.testo.contains(QStringLiteral("aperto")));
    // Page A1 opens two groups and closes one. Equal counts show that the missing brace was made
    // up for when the pages were joined.
    EXPECT_EQ(documento.Dati().count('{'), documento.Dati().count('}'));

    // The offer of the document is the documents' own window, tested with them.
    Prova().dialoghiQualsiasi = true;
    Prova().messaggiQualsiasi = true;
    f.StampaTutte();
    EXPECT_GE(Prova().dialoghiMostrati.size(), 1);
}

TEST(frmAvvertenze, CapitoliConTitoliUgualiESenzaPagine)
{
    Programma a;
    const QString t = a.p.prezzari + QStringLiteral("/Doppia/");
    // Unindented lines are chapters and tabbed ones their subchapters. "Scavi" appears under both
    // chapters on purpose, so a lookup by title alone could not tell the two apart.
    ScriveByteProva(t + QStringLiteral("0_Indice"), B("\\Uno\\Scavi\nUno\n\tScavi (A-B)\nDue\n\tScavi (C-D)\n"));
    ScriveByteProva(t + QStringLiteral("AvvertenzeGenerali.rtf"), QByteArray("{\\rtf1 \\pard Radice\\par}\r\n"));
    ScriveByteProva(t + QStringLiteral("Uno/Scavi/Pagina.rtf"), QByteArray("{\\rtf1 \\pard Uno\\par}\r\n"));
    ScriveByteProva(t + QStringLiteral("Due/Scavi/Pagina.rtf"), QByteArray("{\\rtf1 \\pard Due\\par}\r\n"));
    const QList<NodoAvvertenze> nodi = AlberoAvvertenze(QStringLiteral("Doppia"));
    QStringList chiavi;
    // Each key is the full path from the tariff down, which keeps the two "Scavi" and their
    // equally named pages distinct.
    for (const NodoAvvertenze& n : nodi)
        chiavi << n.chiave;
    EXPECT_EQ(chiavi,
              (QStringList{"Doppia", "Doppia/AvvertenzeGenerali", "Doppia/Uno", "Doppia/Uno/Scavi",
                           "Doppia/Uno/Scavi/Pagina", "Doppia/Due", "Doppia/Due/Scavi", "Doppia/Due/Scavi/Pagina"}));
    // "Uno" is followed by another chapter: no page of its own.
    EXPECT_EQ(PaginaDelCapitolo(nodi, 2), -1);
    // Node 3, "Doppia/Uno/Scavi", is directly followed by its page, node 4.
    EXPECT_EQ(PaginaDelCapitolo(nodi, 3), 4);
    frmAvvertenze f;
    // With no group path the window opens on the first page of the tree, node 1, since node 0 is
    // the tariff itself.
    ASSERT_TRUE(f.Carica(QStringLiteral("Doppia"), QString()));
    EXPECT_EQ(f.NodoMostrato(), 1);
    Prova().risposte = {QMessageBox::Ok};
    f.SelezionaNodo(2);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggioSenzaAvvertenze(QStringLiteral("Doppia/Uno")));
    // After the message the page already on view stays: a chapter without pages does not blank the
    // viewer.
    EXPECT_EQ(f.NodoMostrato(), 1);
    // Node 6 is the second "Scavi", so its page must be 7. Landing on 4 would mean that the
    // chapters had been confused by title.
    f.SelezionaNodo(6);
    EXPECT_EQ(f.NodoMostrato(), 7);

    // A tariff without pages gives the price-list window's message only.
    TariffaCorrente = QStringLiteral("Senza Marca");
    Prova().risposte = {QMessageBox::Ok};
    MostraAvvertenze(nullptr);
    EXPECT_EQ(Prova().UltimoMessaggio(),
              QStringLiteral("L'archivio selezionato non comprende \"Note Particolari e/o Avvertenze\"."));

    // Proposed names: only the file name is cleaned.
    EXPECT_EQ(NomeFileProposto(QStringLiteral("/opt/Il Programma/PrezzariDoc"), QStringLiteral("Avvertenze A/B: c"),
                               QStringLiteral(".rtf")),
              QStringLiteral("/opt/Il Programma/PrezzariDoc/Avvertenze_AB_c.rtf"));
}

TEST(frmTabelleMat, TabelleSpediteEFileMancante)
{
    Programma a;
    QByteArray spedito;
    // The table file is taken from the source tree and copied into the test's folder, so the
    // checks run on the real contents and the removal further down touches only the copy.
    ASSERT_TRUE(LeggeFileByte(CartellaSorgenti() + QStringLiteral("/data/Gruppi/TabelleMateriali.txt"), spedito));
    ScriveByteProva(a.p.cartella + QStringLiteral("/Gruppi/TabelleMateriali.txt"), spedito);
    frmTabelleMat f;
    auto* sezioni = f.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* tabelle = f.findChild<QListWidget*>(QStringLiteral("List2"));
    // Nothing has been selected yet: the title, label and grid checked below show that the window
    // opens on the first table of the first section.
    ASSERT_EQ(sezioni->count(), 2);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("D.M. 11 dicembre 1978 - 1  Laterizi"));
    ASSERT_EQ(tabelle->count(), 2);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Mattoni pieni e semipieni"));
    // The pointer is kept through the whole test, because the window refills this same grid when
    // the table or section changes.
    QTableWidget* g = f.Griglia();
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("A"));
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("Mattone pieno comune 5,5x12x25"));
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("kg"));
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("2,50")); // moved right
    EXPECT_EQ(g->item(3, 2)->text(), QStringLiteral("sommano"));
    EXPECT_EQ(g->item(3, 5)->text(), QStringLiteral("peso medio 2,17"));
    tabelle->setCurrentRow(1);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(g->item(1, 5)->text(), QStringLiteral("13,50")); // before "D)": moved right
    // The section is changed before the table, since the second list depends on it. Row 1 then
    // means the second table of the second section.
    sezioni->setCurrentRow(1);
    tabelle->setCurrentRow(1);
    // The label must be emptied and not keep the text of a table shown earlier.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QString());
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(2, 2)->text(), QStringLiteral("Malta di calce"));

    // With the file gone, the entry function must answer with a message that names the path it
    // looked for.
    QFile::remove(a.p.cartella + QStringLiteral("/Gruppi/TabelleMateriali.txt"));
    Prova().risposte = {QMessageBox::Ok};
    MostraTabelleMateriali(nullptr);
    EXPECT_EQ(Prova().UltimoMessaggio(), MessaggioTabelleMancanti(FileTabelleMateriali()));
}

// With the group grid in use, the index buttons are offered for an official tariff too, and
// tell why its index stays as it is.
TEST(frmTariffe, IndiceUfficialeRifiutaConIlSuoMessaggio)
{
    Programma a;
    frmTariffe f;
    const int campania = RigaDellaTariffa(f, QStringLiteral("Campania 13"));
    ASSERT_GE(campania, 0);
    f.GrigliaTariffe()->setCurrentCell(campania, 0);
    // The buttons depend on the group grid having the focus, and a widget gets it only in a shown
    // and active window. The pending events are processed before the buttons are examined.
    f.show();
    QApplication::setActiveWindow(&f);
    f.GrigliaGruppi()->setFocus();
    QApplication::processEvents();
    // Taken before the clicks, to show at the end that neither button added or removed a group.
    const int gruppi = f.GrigliaGruppi()->rowCount();
    for (const char* nome : {"cmdAggiunge", "cmdRimuove"}) {
        auto* p = f.findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_TRUE(p->isEnabled()) << nome;
        // One answer is added for each click, so each button has to show its own message.
        Prova().risposte.append(QMessageBox::Ok);
        // click() does not move the focus to the button, so the grid still has it when the second
        // button is checked.
        p->click();
        EXPECT_EQ(Prova().UltimoMessaggio(),
                  QStringLiteral("Questa operazione \u00e8 consentita solamente per Tariffe create dall'utente."))
            << nome;
    }
    EXPECT_EQ(f.GrigliaGruppi()->rowCount(), gruppi);
    f.hide();
}
